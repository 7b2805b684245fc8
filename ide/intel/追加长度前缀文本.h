// Texts in the IDE's binary files: a u32 little-endian byte count (the low 32 bits of the
// length), then the bytes, without terminator.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline void 追加小端u32(std::string& 缓冲, uint32_t 值) {
    const char 字节[4] = {static_cast<char>(值), static_cast<char>(值 >> 8), static_cast<char>(值 >> 16),
                          static_cast<char>(值 >> 24)};
    缓冲.append(字节, 4);
}

inline void 追加长度前缀文本(std::string& 缓冲, std::string_view 文本) {
    追加小端u32(缓冲, static_cast<uint32_t>(文本.size()));
    缓冲.append(文本);
}
