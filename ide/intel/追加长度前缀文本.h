// Integers and texts of the IDE's binary files, little-endian: a text is a u32 byte count (the
// low 32 bits of the length), then the bytes, without terminator.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline void 追加小端u16(std::string& 缓冲, uint16_t 值) {
    const char 字节[2] = {static_cast<char>(值), static_cast<char>(值 >> 8)};
    缓冲.append(字节, 2);
}

inline void 追加小端u32(std::string& 缓冲, uint32_t 值) {
    const char 字节[4] = {static_cast<char>(值), static_cast<char>(值 >> 8), static_cast<char>(值 >> 16),
                          static_cast<char>(值 >> 24)};
    缓冲.append(字节, 4);
}

inline void 追加小端u64(std::string& 缓冲, uint64_t 值) {
    追加小端u32(缓冲, static_cast<uint32_t>(值));
    追加小端u32(缓冲, static_cast<uint32_t>(值 >> 32));
}

inline void 追加小端i32(std::string& 缓冲, int32_t 值) { 追加小端u32(缓冲, static_cast<uint32_t>(值)); }
inline void 追加小端i64(std::string& 缓冲, int64_t 值) { 追加小端u64(缓冲, static_cast<uint64_t>(值)); }

// IEEE 754 single precision.
inline void 追加小端f32(std::string& 缓冲, float 值) {
    uint32_t 位;
    std::memcpy(&位, &值, 4);
    追加小端u32(缓冲, 位);
}

inline void 追加长度前缀文本(std::string& 缓冲, std::string_view 文本) {
    追加小端u32(缓冲, static_cast<uint32_t>(文本.size()));
    缓冲.append(文本);
}
