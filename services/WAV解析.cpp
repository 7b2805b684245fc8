// The RIFF/WAVE reader of the background music: only the format and data chunks are used.
#include <cstring>
#include "services/音频.h"

namespace {

// Little-endian reads; the caller makes sure that four (or two) bytes lie at 处.
uint32_t 读u32(const std::string& s, size_t 处) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + 处);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t 读u16(const std::string& s, size_t 处) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + 处);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool 音频_解析WAV(const std::string& 文件, 波形格式& 格式, std::vector<uint8_t>& 数据) {
    // Needs at least a 12-byte RIFF header and one 32-byte space for chunks; the RIFF size field
    // is never read.
    if (文件.size() < 44 || 文件.compare(0, 4, "RIFF") != 0 || 文件.compare(8, 4, "WAVE") != 0) return false;
    bool 有格式 = false;
    size_t 数据处 = 0, 数据长 = 0;
    bool 有数据 = false;
    size_t 处 = 12;
    // Continues as long as a whole 8-byte chunk header fits after 处.
    while (文件.size() - 处 >= 8) {
        const uint32_t 长 = 读u32(文件, 处 + 4);
        const size_t 体 = 处 + 8;
        // Only a chunk that lies wholly inside the file is used.
        if (长 <= 文件.size() - 体) {
            // A fmt chunk shorter than 16 bytes is passed over; a later fmt chunk overwrites an
            // earlier one, just as a later data chunk replaces an earlier one.
            if (文件.compare(处, 4, "fmt ") == 0 && 长 >= 16) {
                格式.格式标签 = 读u16(文件, 体);
                格式.声道数 = 读u16(文件, 体 + 2);
                格式.采样率 = 读u32(文件, 体 + 4);
                格式.平均字节率 = 读u32(文件, 体 + 8);
                格式.块对齐 = 读u16(文件, 体 + 12);
                格式.位深 = 读u16(文件, 体 + 14);
                有格式 = true;
            } else if (文件.compare(处, 4, "data") == 0) {
                数据处 = 体;
                数据长 = 长;
                有数据 = true;
            }
        }
        // Odd-sized chunks carry a pad byte: a chunk at 12 with length 17 leads to the next header
        // at 38. The 64-bit sum cannot wrap on a huge announced length.
        const uint64_t 下一 = static_cast<uint64_t>(体) + 长 + (长 & 1u);
        if (下一 >= 文件.size()) break;
        处 = static_cast<size_t>(下一);
    }
    // A block alignment of 0 is refused, together with a missing fmt or data chunk.
    if (!有格式 || !有数据 || 格式.块对齐 == 0) return false;
    数据.assign(文件.begin() + static_cast<std::ptrdiff_t>(数据处),
                文件.begin() + static_cast<std::ptrdiff_t>(数据处 + 数据长));
    return true;
}
