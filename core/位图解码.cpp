// The portable BMP reader. Everything it reads comes from a file: each header field is checked
// against the bytes actually present before it sizes anything.
#include <algorithm>
#include <cstring>
#include "core/位图解码.h"

namespace {

// These readers do no bounds check of their own; each header read in 解码BMP comes after a size
// check that covers it.
uint32_t 读u16(std::string_view s, size_t i) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[i])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[i + 1])) << 8;
}
uint32_t 读u32(std::string_view s, size_t i) { return 读u16(s, i) | 读u16(s, i + 2) << 16; }

// One channel of a bit-field pixel scaled to 0..255.
// Narrow channels are widened by repeating their bits (5 bits abcde give abcdeabc), as the
// system's conversion does; wide ones keep their top 8 bits.
struct 位域 {
    uint32_t 掩码 = 0;
    int 移位 = 0;
    int 位数 = 0;

    // 移位 becomes the lowest set bit and 位数 the run of set bits above it, so mask 0x03e0 gives 移位 5
    // and 位数 5. A zero mask leaves both at 0, and 取 then returns 0.
    explicit 位域(uint32_t m = 0) : 掩码(m) {
        if (!m) return;
        while (!((m >> 移位) & 1)) ++移位;
        while (移位 + 位数 < 32 && ((m >> (移位 + 位数)) & 1)) ++位数;
    }
    uint8_t 取(uint32_t 像素) const {
        if (!位数) return 0;
        uint32_t v = (像素 & 掩码) >> 移位;
        if (位数 >= 8) return static_cast<uint8_t>(v >> (位数 - 8));
        // The value is repeated until at least 8 bits are built, and the top 8 are kept. For 5
        // bits the loop builds 10 and shifts right by 2, so 31 becomes 255; for 1 bit it builds
        // exactly 8.
        uint32_t 出 = 0;
        for (int 已 = 0; 已 < 8; 已 += 位数) 出 = (出 << 位数) | v;
        return static_cast<uint8_t>(出 >> ((8 + 位数 - 1) / 位数 * 位数 - 8));
    }
};

struct 调色板 {
    std::vector<uint8_t> 色;  // blue, green, red per entry
    void 写(uint8_t* p, uint32_t 索引) const {
        // An index past the palette writes black; the fourth byte is always 0.
        if (索引 * 3 + 2 < 色.size()) { p[0] = 色[索引 * 3]; p[1] = 色[索引 * 3 + 1]; p[2] = 色[索引 * 3 + 2]; }
        else p[0] = p[1] = p[2] = 0;
        p[3] = 0;
    }
};

// Run-length data (4 or 8 bits per index) into bottom-up rows; pixels it skips stay zero.
bool 解RLE(std::string_view 数据, int 位, const 调色板& 板, int32_t 宽, int32_t 高, 位图像素行& 行) {
    size_t i = 0;
    int64_t x = 0, y = 0;  // y counts from the bottom
    auto 放 = [&](uint32_t 索引) {
        // Pixels outside the image are dropped but still advance x, so a run past the row end
        // writes nothing out of bounds.
        if (x < 宽 && y < 高) 板.写(&行[static_cast<size_t>(高 - 1 - y)][static_cast<size_t>(x) * 4], 索引);
        ++x;
    };
    while (i + 1 < 数据.size()) {
        uint8_t n = static_cast<uint8_t>(数据[i]), c = static_cast<uint8_t>(数据[i + 1]);
        i += 2;
        if (n > 0) {
            // An encoded run repeats c n times at 8 bits; at 4 bits it alternates c's high and low
            // nibble, high first.
            for (int k = 0; k < n; ++k) 放(位 == 8 ? c : (k % 2 == 0 ? c >> 4 : c & 0xf));
            continue;
        }
        // Escape 0 ends the line, 1 ends the image, 2 is a delta of two unsigned bytes, and 3 or
        // more is an absolute run of c indices.
        if (c == 0) { x = 0; ++y; continue; }
        if (c == 1) return true;
        if (c == 2) {
            if (i + 1 >= 数据.size()) return false;
            x += static_cast<uint8_t>(数据[i]);
            y += static_cast<uint8_t>(数据[i + 1]);
            i += 2;
            continue;
        }
        // An absolute run takes c bytes at 8 bits or ceil(c/2) at 4 bits; with c = 5 at 4 bits
        // that is 3 bytes, and the padding step then advances 4.
        size_t 字节 = 位 == 8 ? c : (c + 1u) / 2;
        if (i + 字节 > 数据.size()) return false;
        for (int k = 0; k < c; ++k) {
            uint8_t b = static_cast<uint8_t>(数据[i + (位 == 8 ? k : k / 2)]);
            放(位 == 8 ? b : (k % 2 == 0 ? b >> 4 : b & 0xf));
        }
        i += (字节 + 1) & ~size_t{1};  // absolute runs are padded to a 16-bit boundary
        if (y >= 高) break;
    }
    return true;  // data that ends without its end marker keeps what it drew
}

}  // namespace

bool 解码BMP(std::string_view 文件, int32_t& 宽出, int32_t& 高出, 位图像素行& 行) {
    宽出 = 高出 = 0;
    行.clear();
    if (文件.size() < 14 + 12 || 文件[0] != 'B' || 文件[1] != 'M') return false;
    const uint32_t 数据偏移 = 读u32(文件, 10);
    const uint32_t 头长 = 读u32(文件, 14);
    // The subtraction cannot underflow, because the first check guarantees at least 26 bytes.
    if (头长 < 12 || 头长 > 文件.size() - 14) return false;

    int64_t 宽 = 0, 高 = 0;
    uint32_t 位 = 0, 压缩 = 0, 色数 = 0;
    size_t 板项长 = 4;
    uint32_t 掩码[3] = {0, 0, 0};
    size_t 掩码后 = 14 + 头长;
    // A 12-byte header has 16-bit width, height and bit count at 18, 20 and 24, with 3-byte
    // palette entries. Larger headers use signed 32-bit sizes and 4-byte entries, of which only
    // the first three bytes are copied.
    if (头长 == 12) {
        宽 = 读u16(文件, 18);
        高 = 读u16(文件, 20);
        位 = 读u16(文件, 24);
        板项长 = 3;
    } else {
        if (头长 < 40) return false;
        宽 = static_cast<int32_t>(读u32(文件, 18));
        高 = static_cast<int32_t>(读u32(文件, 22));
        位 = 读u16(文件, 28);
        压缩 = 读u32(文件, 30);
        色数 = 读u32(文件, 46);
        if (压缩 == 3 || 压缩 == 6) {
            // Masks follow a 40-byte header, and sit inside the longer ones.
            if (头长 == 40) {
                if (文件.size() < 掩码后 + 12) return false;
                for (int k = 0; k < 3; ++k) 掩码[k] = 读u32(文件, 掩码后 + 4 * static_cast<size_t>(k));
                掩码后 += 压缩 == 6 ? 16 : 12;
            } else {
                if (头长 < 52) return false;
                for (int k = 0; k < 3; ++k) 掩码[k] = 读u32(文件, 54 + 4 * static_cast<size_t>(k));
            }
        }
    }
    // A negative height means top-down rows. 高 is 64-bit, so negating the smallest 32-bit value
    // cannot overflow.
    const bool 自上而下 = 高 < 0;
    if (自上而下) 高 = -高;
    if (!位图尺寸可接受(宽, 高)) return false;
    if (自上而下 && (压缩 == 1 || 压缩 == 2)) return false;

    调色板 板;
    if (位 <= 8) {
        if (位 != 1 && 位 != 4 && 位 != 8) return false;
        // A colour count of 0 means the full 2^bits palette. The fit check divides rather than
        // multiplies, so a huge count cannot overflow.
        uint32_t 项数 = 色数 ? 色数 : (1u << 位);
        if (项数 > 256) return false;
        if (掩码后 > 文件.size() || (文件.size() - 掩码后) / 板项长 < 项数) return false;
        板.色.resize(size_t{项数} * 3);
        for (uint32_t k = 0; k < 项数; ++k)
            std::memcpy(&板.色[k * 3], 文件.data() + 掩码后 + k * 板项长, 3);
    } else if (位 != 16 && 位 != 24 && 位 != 32) {
        return false;
    }
    if (数据偏移 >= 文件.size()) return false;
    std::string_view 数据 = 文件.substr(数据偏移);

    const bool 行程 = 压缩 == 1 || 压缩 == 2;
    // Code 1 requires 8 bits and code 2 requires 4; otherwise only codes 0, 3 and 6 pass, and 3 or
    // 6 also need 16 or 32 bits.
    if (行程 ? (压缩 == 1 ? 位 != 8 : 位 != 4) : (压缩 != 0 && 压缩 != 3 && 压缩 != 6)) return false;
    if ((压缩 == 3 || 压缩 == 6) && 位 != 16 && 位 != 32) return false;
    // Source rows are padded to four bytes: width 3 at 24 bits needs 72 bits, which rounds up to
    // 12 bytes.
    const size_t 跨距 = ((static_cast<size_t>(宽) * 位 + 31) / 32) * 4;
    // Rows must be present in full (checked before the image is allocated).
    if (!行程 && 数据.size() / 跨距 < static_cast<size_t>(高)) return false;

    // Output rows run top-down with four bytes per pixel (blue, green, red, 0) and start
    // zero-filled, so pixels a run skips stay black.
    行.assign(static_cast<size_t>(高), std::vector<uint8_t>(static_cast<size_t>(宽) * 4, 0));
    if (行程) {
        if (!解RLE(数据, static_cast<int>(位), 板, static_cast<int32_t>(宽), static_cast<int32_t>(高), 行)) {
            行.clear();
            return false;
        }
    } else {
        位域 红, 绿, 蓝;
        // Without masks, 16-bit pixels are read as 5-5-5 and 32-bit pixels as 8-8-8, with the top
        // byte ignored.
        if (压缩 == 3 || 压缩 == 6) { 红 = 位域(掩码[0]); 绿 = 位域(掩码[1]); 蓝 = 位域(掩码[2]); }
        else if (位 == 16) { 红 = 位域(0x7c00); 绿 = 位域(0x03e0); 蓝 = 位域(0x001f); }
        else if (位 == 32) { 红 = 位域(0x00ff0000); 绿 = 位域(0x0000ff00); 蓝 = 位域(0x000000ff); }
        for (int64_t r = 0; r < 高; ++r) {
            const uint8_t* 源 = reinterpret_cast<const uint8_t*>(数据.data()) + static_cast<size_t>(r) * 跨距;
            // Bottom-up files store the last image row first, so source row r lands at row 高 - 1 -
            // r.
            uint8_t* 目 = 行[static_cast<size_t>(自上而下 ? r : 高 - 1 - r)].data();
            for (int64_t x = 0; x < 宽; ++x, 目 += 4) {
                switch (位) {
                    // At 1 bit the most significant bit is the leftmost pixel, and at 4 bits the
                    // high nibble comes first.
                    case 1: 板.写(目, (源[x >> 3] >> (7 - (x & 7))) & 1); break;
                    case 4: 板.写(目, (源[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xf); break;
                    case 8: 板.写(目, 源[x]); break;
                    case 24: 目[0] = 源[x * 3]; 目[1] = 源[x * 3 + 1]; 目[2] = 源[x * 3 + 2]; 目[3] = 0; break;
                    default: {
                        uint32_t p = 位 == 16 ? static_cast<uint32_t>(源[x * 2] | 源[x * 2 + 1] << 8)
                                              : static_cast<uint32_t>(源[x * 4] | 源[x * 4 + 1] << 8 |
                                                                      源[x * 4 + 2] << 16) | static_cast<uint32_t>(源[x * 4 + 3]) << 24;
                        目[0] = 蓝.取(p); 目[1] = 绿.取(p); 目[2] = 红.取(p); 目[3] = 0;
                    }
                }
            }
        }
    }
    宽出 = static_cast<int32_t>(宽);
    高出 = static_cast<int32_t>(高);
    return true;
}
