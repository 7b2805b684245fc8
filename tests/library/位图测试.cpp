// Bitmap reading: the same picture in every stored form reads back as the same grey rows, on both
// loaders; damaged or foreign files are refused before anything large is allocated.
#include <filesystem>
#include "core/平台.h"
#include "library/位图.h"
#include "tests/interpreter/库测试辅助.h"

using namespace 库测试;
namespace fs = std::filesystem;

namespace {

struct 色 { uint8_t r, g, b; };
// 3 × 2, top row first: white, red, green / blue, black, grey 128.
const 色 图[2][3] = {{{255, 255, 255}, {255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {0, 0, 0}, {128, 128, 128}}};
const char* const 期望灰度 = "[[255,76,150],[29,0,128]]";

void 放16(std::string& s, uint32_t v) { s += char(v & 0xff); s += char(v >> 8 & 0xff); }
void 放32(std::string& s, uint32_t v) { 放16(s, v & 0xffff); 放16(s, v >> 16); }

// A BMP file with a 40-byte header; 像素 holds the rows as stored, 调色板 the palette entries.
std::string BMP(int32_t 宽, int32_t 高, uint16_t 位, uint32_t 压缩, const std::string& 调色板,
                const std::string& 像素) {
    std::string s = "BM";
    const uint32_t 偏移 = 14 + 40 + static_cast<uint32_t>(调色板.size());
    放32(s, 偏移 + static_cast<uint32_t>(像素.size()));
    放32(s, 0);
    放32(s, 偏移);
    放32(s, 40); 放32(s, static_cast<uint32_t>(宽)); 放32(s, static_cast<uint32_t>(高));
    放16(s, 1); 放16(s, 位); 放32(s, 压缩); 放32(s, static_cast<uint32_t>(像素.size()));
    放32(s, 2835); 放32(s, 2835); 放32(s, static_cast<uint32_t>(调色板.size() / 4)); 放32(s, 0);
    return s + 调色板 + 像素;
}

std::string 行补齐(std::string 行) {
    while (行.size() % 4) 行 += '\0';
    return 行;
}

std::string 直接色(int 位, bool 自上而下) {
    std::string 像素;
    for (int i = 0; i < 2; ++i) {
        const auto& 行色 = 图[自上而下 ? i : 1 - i];
        std::string 行;
        for (const 色& c : 行色) {
            if (位 == 24) { 行 += char(c.b); 行 += char(c.g); 行 += char(c.r); }
            else if (位 == 32) { 行 += char(c.b); 行 += char(c.g); 行 += char(c.r); 行 += '\0'; }
            else 放16(行, static_cast<uint32_t>((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)));
        }
        像素 += 行补齐(行);
    }
    return BMP(3, 自上而下 ? -2 : 2, static_cast<uint16_t>(位), 0, "", 像素);
}

std::string 调色板图() {
    std::string 板;
    for (const auto& 行色 : 图)
        for (const 色& c : 行色) { 板 += char(c.b); 板 += char(c.g); 板 += char(c.r); 板 += '\0'; }
    return 板;  // index = row * 3 + column, top row first
}

std::string 八位(bool 行程) {
    if (!行程) return BMP(3, 2, 8, 0, 调色板图(), 行补齐("\3\4\5") + 行补齐(std::string("\0\1\2", 3)));
    // Bottom row: three runs of one pixel; top row: one absolute run of three (padded).
    std::string d = std::string("\1\3\1\4\1\5", 6) + std::string("\0\0", 2) +
                    std::string("\0\3\0\1\2\0", 6) + std::string("\0\1", 2);
    return BMP(3, 2, 8, 1, 调色板图(), d);
}

std::string 四位() {
    std::string 板 = 调色板图();
    板.resize(16 * 4, '\0');
    return BMP(3, 2, 4, 0, 板, 行补齐("\x34\x50") + 行补齐(std::string("\x01\x20", 2)));
}

std::string 一位() {
    std::string 板 = std::string("\0\0\0\0", 4) + "\xff\xff\xff" + '\0';  // black, white
    // Top row white, black, white; bottom row black, black, white.
    return BMP(3, 2, 1, 0, 板, 行补齐("\x20") + 行补齐("\xa0"));
}

std::string 写出(const std::string& 名, const std::string& 内容) {
    auto u = (fs::temp_directory_path() / fs::path(std::u8string(reinterpret_cast<const char8_t*>(名.c_str())))).u8string();
    const std::string 路径(u.begin(), u.end());
    EXPECT_TRUE(平台_替换文件(路径, 内容));
    return 路径;
}


}  // namespace

TEST(位图, 各种存储形式读出相同灰度) {
    const struct { const char* 名; std::string 文件; } 表格[] = {
        {"zq_24下上.bmp", 直接色(24, false)},
#ifndef _WIN32
        // The system loader's reading of top-down files is its own affair (the emulator's differs).
        {"zq_24上下.bmp", 直接色(24, true)},
#endif
        {"zq_32.bmp", 直接色(32, false)},
        {"zq_8.bmp", 八位(false)},
        {"zq_4.bmp", 四位()},
        {"zq_rle8.bmp", 八位(true)},
    };
    解释器 解;
    for (const auto& c : 表格) {
        const 值 路径(utf8转utf32(写出(c.名, c.文件)));
        EXPECT_EQ(描述(调用(解, U"读取位图灰度", {路径})), 期望灰度) << c.名;
        值 信息 = 调用(解, U"读取位图信息", {路径});
        EXPECT_EQ(描述(信息.取字典()->at(U"成功")), "真") << c.名;
        EXPECT_EQ(描述(信息.取字典()->at(U"宽")), "3") << c.名;
        EXPECT_EQ(描述(信息.取字典()->at(U"高")), "2") << c.名;
        EXPECT_EQ(描述(信息.取字典()->at(U"位深度")), "32") << c.名;
    }
    // 16 bits hold five bits per channel: grey 128 widens to 132.
    EXPECT_EQ(描述(调用(解, U"读取位图灰度", {值(utf8转utf32(写出("zq_16.bmp", 直接色(16, false))))})),
              "[[255,76,150],[29,0,132]]");
    EXPECT_EQ(描述(调用(解, U"读取位图灰度", {值(utf8转utf32(写出("zq_1.bmp", 一位())))})),
              "[[255,0,255],[0,0,255]]");
}

TEST(位图, 像素坐标) {
    解释器 解;
    const 值 路径(utf8转utf32(写出("zq_坐标.bmp", 直接色(24, false))));
    核对表格({
        {"左上白", U"读取像素灰度", {路径, 数(0), 数(0)}, "255"},
        {"右下灰", U"读取像素灰度", {路径, 数(2), 数(1)}, "128"},
        {"小数截断", U"读取像素灰度", {路径, 数(2.9), 数(0)}, "150"},
        {"负小数向零", U"读取像素灰度", {路径, 数(-0.5), 数(1)}, "29"},
        {"文本当零", U"读取像素灰度", {路径, 数(1), 值(U"1")}, "76"},
        {"x 等于宽", U"读取像素灰度", {路径, 数(3), 数(0)}, "-1"},
        {"y 等于高", U"读取像素灰度", {路径, 数(0), 数(2)}, "-1"},
        {"负坐标", U"读取像素灰度", {路径, 数(-1), 数(0)}, "-1"},
        {"非数坐标", U"读取像素灰度", {路径, 数(非数), 数(0)}, "-1"},
        {"参数不足", U"读取像素灰度", {路径, 数(0)}, "-1"},
        {"无参数的信息", U"读取位图灰度", {}, "[]"},
    });
}

TEST(位图, 拒绝损坏与外来文件) {
    std::string 截断 = 直接色(24, false);
    截断.resize(截断.size() - 5);
    std::string 巨大 = BMP(1 << 20, 1 << 20, 24, 0, "", std::string(64, '\0'));
    std::string 巨大行程 = BMP(1 << 20, 1 << 20, 8, 1, 调色板图(), std::string("\0\1", 2));
    std::string 头长越界 = 直接色(24, false);
    头长越界[14] = '\xff';
    头长越界[15] = '\xff';
    const struct { const char* 名; std::string 文件; } 表格[] = {
        {"zq_png.bmp", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
#ifndef _WIN32
        // The system loader reads what a cut-off file holds; the portable reader refuses it.
        {"zq_截断.bmp", 截断},
#endif
        {"zq_巨大.bmp", 巨大},
        {"zq_巨大行程.bmp", 巨大行程},
        {"zq_头长.bmp", 头长越界},
        {"zq_空.bmp", ""},
    };
    解释器 解;
    for (const auto& c : 表格) {
        const 值 路径(utf8转utf32(写出(c.名, c.文件)));
        值 信息 = 调用(解, U"读取位图信息", {路径});
        EXPECT_EQ(描述(信息.取字典()->at(U"成功")), "假") << c.名;
        EXPECT_EQ(描述(调用(解, U"读取像素灰度", {路径, 数(0), 数(0)})), "-1") << c.名;
        EXPECT_EQ(描述(调用(解, U"读取位图灰度", {路径})), "[]") << c.名;
    }
    值 无 = 调用(解, U"读取位图信息", {值(U"不存在的文件.bmp")});
    EXPECT_EQ(描述(无.取字典()->at(U"成功")), "假");
    EXPECT_EQ(描述(无.取字典()->at(U"宽")), "0");
    EXPECT_EQ(描述(无.取字典()->at(U"位深度")), "0");
    EXPECT_EQ(调用(解, U"读取位图信息", {}).取字典()->size(), 1u);
}
