/*
 * Tests the scene text format. 场景写成文本 writes a header line, scalar lines, one 物体 line per object
 * and one 关节 line per joint. 从文本加载场景 reads such text into a new engine scene and returns its
 * number, or 0 when it rejects the text. The fixture resets the engine around each test, so the
 * first scene made is number 1. The last test runs the save and load builtins through a temporary
 * directory and compares the file's bytes with the text form.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "extensions/场景扩展内置.h"
#include "extensions/场景文件.h"
#include "场景扩展测试辅助.h"

namespace {

using 场景文件测试 = 扩展场景测试;

// Returns the number of the scene the text created, or 0.
int32_t 读文本(const std::string& 文本) {
    std::istringstream 入(文本);
    return 从文本加载场景(三D引擎(), 入);
}

const std::string 文件头 = "ZQ场景V1\n";

// Paths built from UTF-8 and handed to the builtins as UTF-8, the same on every system.
值 路径值(const std::filesystem::path& p) {
    // Goes through u8string so a non-ASCII directory name reaches the builtins as UTF-8 on every
    // system.
    const std::u8string u = p.u8string();
    return 值(utf8转utf32(std::string(u.begin(), u.end())));
}

}  // namespace

TEST_F(场景文件测试, 写出逐字节) {
    三D场景& s = 新场景();
    // Numbers are written with six significant digits: 1234567.8 gives 1.23457e+06 and 0.1234567
    // gives 0.123457; -0 keeps its sign.
    s.视距 = 1234567.8;
    s.相机偏航 = -0.0;
    s.相机俯仰 = 0.1234567;
    s.重力 = {0, -9.8, 1.5e-05};
    三D物体V3& 旧 = 放物体(s, 种类_球体, {0, 0, 0});
    三D物体V3& 盒 = 放物体(s, 种类_立方体, {1, -2, 3.5}, {2, 2, 2});
    // Colours are written in decimal, so 0xFF6428 appears as 16737320.
    盒.颜色 = 0xFF6428;
    盒.透明度 = 0.5;
    盒.可见 = false;
    盒.速度 = {0, 1, 0};
    盒.质量 = 2;
    盒.物理启用 = true;
    盒.材质.金属度 = 0.25;
    // An unrecognised kind is written as 未知, and infinity and NaN appear as inf and nan.
    三D物体V3& 怪 = 放物体(s, 9, {0, 0, 0}, {0, 0, 0});
    怪.旋转.y = INFINITY;
    怪.透明度 = NAN;
    // A joint line carries the two object numbers and the length, not the joint's own number.
    s.关节表[1] = {1, 2, 3, 4.5};
    s.关节表[2] = {2, 1, 2, 1};
    s.物体表.erase(旧.编号);  // its joint stays and is written
    EXPECT_EQ(场景写成文本(s),
              "ZQ场景V1\n"
              "视距 1.23457e+06\n"
              "相机位置 0 0 -500\n"
              "相机角 -0 0.123457\n"
              "光源方向 0.5 -0.7 -0.5\n"
              "光源强度 1.2\n"
              "重力 0 -9.8 1.5e-05\n"
              "物体 立方体 2 1 -2 3.5 0 0 0 2 2 2 16737320 0.5 0 0 1 0 0 0 0 2 1 0 0.25 0.5 0.3 0\n"
              "物体 未知 3 0 0 0 0 inf 0 0 0 0 0 nan 1 0 0 0 0 0 0 1 0 0 0 0.5 0.3 0\n"
              "关节 2 3 4.5\n"
              "关节 1 2 1\n");
}

TEST_F(场景文件测试, 往返重新编号并映射关节) {
    三D场景& s = 新场景();
    // Objects 1 to 7 alternate between cube and sphere; removing 1 and 2 leaves five.
    for (int i = 0; i < 7; ++i) 放物体(s, i % 2 ? 种类_球体 : 种类_立方体, {i * 1.0, 0.1234567, 0});
    s.物体表.erase(1);
    s.物体表.erase(2);
    s.找物体(3)->物理启用 = true;
    s.找物体(3)->受重力 = true;
    s.找物体(3)->颜色 = 0xFFFFFFFF;
    s.关节表[1] = {1, 3, 7, 2.5};
    s.关节表[2] = {2, 1, 7, 1};  // its anchor is gone: dropped on load
    s.关节表[3] = {3, 7, 4, 3};
    s.重力 = {1, 2, 3};
    // Loading renumbers objects in file order from 1, so 3 becomes 1 and 7 becomes 5, and the next
    // free number is 6.
    const int32_t n = 读文本(场景写成文本(s));
    ASSERT_EQ(n, 2);
    const 三D场景& t = *三D引擎().找场景(n);
    ASSERT_EQ(t.物体表.size(), 5u);
    EXPECT_EQ(t.下一个物体编号, 6);
    const 三D物体V3& 首 = t.物体表.at(1);  // was 3
    EXPECT_EQ(首.位置.x, 2);
    // 0.1234567 comes back as 0.123457 because the writer kept only six digits.
    EXPECT_EQ(首.位置.y, 0.123457);
    EXPECT_EQ(首.种类, 种类_立方体);
    EXPECT_TRUE(首.物理启用 && 首.受重力);
    EXPECT_EQ(首.颜色, 0xFFFFFFFFu);
    EXPECT_EQ(首.材质.颜色, 0xFFFFFFFFu);
    // A loaded cube gets its mesh rebuilt.
    EXPECT_TRUE(首.网格 && !首.网格->三角形.empty());
    EXPECT_EQ(t.物体表.at(5).位置.x, 6);  // was 7
    ASSERT_EQ(t.关节表.size(), 2u);
    // Joints are remapped to new numbers: {3,7} becomes {1,5} and {7,4} becomes {5,2}. Joint 2
    // anchored on the removed object 1 is dropped, so the next joint number is 3.
    EXPECT_EQ(t.关节表.at(1).锚物体, 1);
    EXPECT_EQ(t.关节表.at(1).摆物体, 5);
    EXPECT_EQ(t.关节表.at(1).长度, 2.5);
    EXPECT_EQ(t.关节表.at(2).锚物体, 5);
    EXPECT_EQ(t.关节表.at(2).摆物体, 2);
    EXPECT_EQ(t.下一个关节编号, 3);
    EXPECT_EQ(t.重力.z, 3);
    // Up to 60 characters of the two texts must match.
    EXPECT_EQ(场景写成文本(t).substr(0, 60), 场景写成文本(s).substr(0, 60));
}

TEST_F(场景文件测试, 魔数) {
    struct 例 {
        std::string 文本;
        bool 接受;
    } 表[] = {
        {"", false},
        {"ZQ场景V2\n视距 500\n", false},
        {"ZQ场景V\n", false},
        {"zq场景V1\n", false},
        {"ZQ场景V1", true},
        {"ZQ场景V1\r\n", true},
        {"ZQ场景V1 whatever\n", true},
    };
    for (const 例& e : 表) {
        三D引擎().重置();
        // The header line must begin with the exact magic. Trailing text, a \r, or a missing
        // newline is accepted; a rejected text creates no scene.
        EXPECT_EQ(读文本(e.文本), e.接受 ? 1 : 0) << e.文本;
        EXPECT_EQ(三D引擎().场景表.size(), e.接受 ? 1u : 0u) << e.文本;
    }
    // A header-only file gives the defaults: view distance 800, camera z -500, light y -0.7,
    // intensity 1.2 and gravity y -9.8.
    const 三D场景& s = *三D引擎().找场景(1);
    EXPECT_EQ(s.视距, 800);
    EXPECT_EQ(s.相机位置.z, -500);
    EXPECT_EQ(s.光照方向.y, -0.7);
    EXPECT_EQ(s.光照强度, 1.2);
    EXPECT_EQ(s.重力.y, -9.8);
    EXPECT_TRUE(s.物体表.empty());
}

TEST_F(场景文件测试, 标量行缺数保留坏词置零后面不读) {
    const int32_t n = 读文本(文件头 +
                             "视距 50\n"
                             "相机位置 1e-400 7\n"
                             "光源方向 8 8 1e400 9\n"
                             "光源方向 1 abc 3\n"
                             "重力 1 2 3\n"
                             "重力\t4   5\n"
                             "光源强度 inf\n"
                             "相机角 -1.5e2 2x\n"
                             "\n"
                             "不认识 1 2 3\n");
    // A later line of a key overrides an earlier one field by field. A missing number leaves its
    // field as it was (相机位置.z -500, 重力.z 3). A word that is not a number sets its field to 0 and
    // ends the line, so "1 abc 3" gives 1, 0 and keeps the earlier z. "2x" reads as 2. inf and
    // 1e400 count as no number. Blank lines and unknown keys are skipped.
    const 三D场景& s = *三D引擎().找场景(n);
    EXPECT_EQ(s.视距, 50);  // as read, not held above 100
    EXPECT_EQ(s.相机位置.x, 0);  // too small to tell from zero
    EXPECT_EQ(s.相机位置.y, 7);
    EXPECT_EQ(s.相机位置.z, -500);
    EXPECT_EQ(s.光照方向.x, 1);
    EXPECT_EQ(s.光照方向.y, 0);
    EXPECT_EQ(s.光照方向.z, 0);  // from the earlier line: too large is no number
    EXPECT_EQ(s.重力.x, 4);
    EXPECT_EQ(s.重力.y, 5);
    EXPECT_EQ(s.重力.z, 3);
    EXPECT_EQ(s.光照强度, 0);
    EXPECT_EQ(s.相机偏航, -150);
    EXPECT_EQ(s.相机俯仰, 2);
}

TEST_F(场景文件测试, 物体记录截断坏值与种类) {
    const int32_t n = 读文本(文件头 +
                             "物体 未知 1 1 1 1\n"
                             "物体 方块 2 1 1 1\n"
                             "物体\n"
                             "物体 球体 5 1 2 3\n"
                             "物体 立方体 6 1 2 3 0 0 0 1 1 1 255 5 1 0 0 0 0 0 0 -3 1 1 0 0 0 0\n"
                             "物体 平面 7 1 2 3 4 nan 6 1 1 1 255 1 1\n"
                             "物体 粒子板 8 1 2 3 0 0 0 1 1 1 1e30 1 1 0 0 0 0 0 0 2 0 0 5 -1 0.5 0\r\n");
    // Lines with 未知, 方块 or no kind give no object. The four kept objects are renumbered 1 to 4 in
    // reading order.
    const 三D场景& s = *三D引擎().找场景(n);
    ASSERT_EQ(s.物体表.size(), 4u);
    const 三D物体V3& 截 = s.物体表.at(1);
    EXPECT_EQ(截.种类, 种类_球体);
    EXPECT_EQ(截.位置.z, 3);
    EXPECT_EQ(截.尺寸.x, 0);
    EXPECT_EQ(截.颜色, 0u);
    // Fields missing from a short record read as zero, which leaves it invisible; mass keeps its
    // default of 1.
    EXPECT_EQ(截.透明度, 0);
    EXPECT_FALSE(截.可见);
    EXPECT_EQ(截.质量, 1);
    EXPECT_FALSE(截.物理启用);
    const 三D物体V3& 满 = s.物体表.at(2);
    EXPECT_EQ(满.颜色, 255u);
    EXPECT_EQ(满.材质.颜色, 255u);
    EXPECT_EQ(满.透明度, 5);  // not clamped
    EXPECT_EQ(满.材质.透明度, 1);
    // A negative mass is not taken, so the default of 1 remains.
    EXPECT_EQ(满.质量, 1);  // -3 is no mass
    EXPECT_TRUE(满.物理启用 && 满.受重力);
    const 三D物体V3& 坏 = s.物体表.at(3);
    EXPECT_EQ(坏.种类, 4);
    EXPECT_EQ(坏.旋转.x, 4);
    // The NaN field and every field after it on that line read as 0.
    EXPECT_EQ(坏.旋转.y, 0);  // nan reads as 0, and so does the rest
    EXPECT_EQ(坏.旋转.z, 0);
    EXPECT_EQ(坏.颜色, 0u);
    EXPECT_FALSE(坏.网格);  // a plane has no geometry in the file
    const 三D物体V3& 板 = s.物体表.at(4);
    // The particle board line ends in \r\n and is still read; 1e30 saturates the colour, while the
    // material values are kept as read.
    EXPECT_EQ(板.颜色, 0xFFFFFFFFu);  // saturated, low 32 bits
    EXPECT_EQ(板.质量, 2);
    EXPECT_EQ(板.材质.金属度, 5);
    EXPECT_EQ(板.材质.粗糙度, -1);
    EXPECT_EQ(板.材质.自发光, 0);
}

TEST_F(场景文件测试, 关节只连已读物体) {
    const int32_t n = 读文本(文件头 +
                             "关节 1 2 3\n"  // before its objects: skipped
                             "物体 立方体 1 0 0 0\n"
                             "物体 立方体 2 0 0 0\n"
                             "关节 1 9 3\n"
                             "关节 2 1 -4\n"
                             "关节 1\n"
                             "物体 立方体 1 5 0 0\n"  // the old number now names the third object
                             "关节 1 2 x\n");
    // Joint lines refer to objects by the numbers in the file. A joint before its objects, one
    // naming unread object 9, or a bare "关节 1" is skipped. A negative length is kept, and a
    // repeated file number 1 then names the third object, so "关节 1 2 x" anchors on 3 with length
    // 0.
    const 三D场景& s = *三D引擎().找场景(n);
    ASSERT_EQ(s.关节表.size(), 2u);
    EXPECT_EQ(s.关节表.at(1).锚物体, 2);
    EXPECT_EQ(s.关节表.at(1).摆物体, 1);
    EXPECT_EQ(s.关节表.at(1).长度, -4);
    EXPECT_EQ(s.关节表.at(2).锚物体, 3);
    EXPECT_EQ(s.关节表.at(2).长度, 0);
}

TEST_F(场景文件测试, 保存与加载内置) {
    const auto 目录 = std::filesystem::temp_directory_path() / std::filesystem::path(u8"zq_场景文件测试");
    std::filesystem::remove_all(目录);
    std::filesystem::create_directories(目录);
    const auto 路径 = 目录 / std::filesystem::path(u8"场景.txt");
    三D场景& s = 新场景();
    放物体(s, 种类_立方体, {1, 2, 3});
    const 值 文件 = 路径值(路径);
    // The save builtin takes a scene number and a path, and answers true on success.
    EXPECT_TRUE(调(内置_保存场景, {数(s.编号), 文件}).取布尔());
    std::stringstream 全文;
    {
        std::ifstream 入(路径, std::ios::binary);
        全文 << 入.rdbuf();
    }
    EXPECT_EQ(全文.str(), 场景写成文本(s));
    // Loading the saved file creates scene 2.
    EXPECT_EQ(调(内置_加载场景, {文件}).取数字(), 2);

    // A failed save reports false and leaves the old file.
    EXPECT_FALSE(调(内置_保存场景, {数(9), 文件}).取布尔());
    // A missing scene, a missing directory, a directory as the path, a number as the path and a
    // missing path argument all answer false.
    EXPECT_FALSE(调(内置_保存场景, {数(s.编号), 路径值(目录 / "none" / "x.txt")}).取布尔());
    EXPECT_FALSE(调(内置_保存场景, {数(s.编号), 路径值(目录)}).取布尔());
    EXPECT_FALSE(调(内置_保存场景, {数(s.编号), 数(1)}).取布尔());
    EXPECT_FALSE(调(内置_保存场景, {数(s.编号)}).取布尔());
    // The file's size is unchanged after the failed saves.
    EXPECT_EQ(std::filesystem::file_size(路径), 全文.str().size());

    EXPECT_EQ(调(内置_加载场景, {路径值(目录 / "none.txt")}).取数字(), 0);
    EXPECT_EQ(调(内置_加载场景, 值列表{}).取数字(), 0);
    // Failed loads add no scene, so only the two scenes remain.
    EXPECT_EQ(三D引擎().场景表.size(), 2u);
    std::filesystem::remove_all(目录);
}
