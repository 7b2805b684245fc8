/*
 * Tests the web export: the JavaScript scene data built from scene 1 and the light slots, the
 * number, title and Base64 writers it uses, shadow baking, and the three files the builtin writes.
 * Each test resets the engine and creates scene 1. Cases either inspect the built text line by
 * line, or call the builtin on a temporary folder with stdout captured and then read the written
 * files back.
 */
#include <cmath>
#include "core/文本转换.h"
#include "scene/网页导出.h"
#include "support/临时目录夹具.h"
#include "场景测试辅助.h"

namespace {

// 建 expects building to succeed, and 导出 records what the builtin printed in 最后输出.
class 导出测试 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        三D引擎().重置();
        调(内置_创建3D场景, {});
    }
    void TearDown() override {
        三D引擎().重置();
        临时目录夹具::TearDown();
    }
    三D场景& 场() { return *三D引擎().找场景(1); }
    三D物体V3& 物(int s, int o) { return *三D引擎().找物体(s, o); }
    导出结果 建(const 导出设置& 设 = {}, const std::string& 标题 = "t") {
        导出结果 r;
        EXPECT_TRUE(构建场景数据(场(), 脚本光源池(), 设, 标题, r));
        return r;
    }
    // Matching needs a preceding newline, so the very first line is never found. The result runs
    // to the next newline, or to the end of the text when there is none.
    static std::string 取行(const std::string& 文, const std::string& 开头) {
        size_t i = 文.find("\n" + 开头);
        if (i == std::string::npos) return {};
        size_t j = 文.find('\n', i + 1);
        return 文.substr(i + 1, j - i - 1);
    }
    值 导出(const std::string& 目录, const char32_t* 标题 = nullptr) {
        值列表 a{值::从数字(1), 值(utf8转utf32(目录))};
        if (标题) a.push_back(值(标题));
        testing::internal::CaptureStdout();
        值 r = 调列(内置_导出网页包, a);
        最后输出 = testing::internal::GetCapturedStdout();
        return r;
    }
    std::string 最后输出;
};

}  // namespace

TEST_F(导出测试, 一个立方体关掉灯槽) {
    调(内置_添加立方体, {1, 0, 0, 0, 10, 10, 10, 255});
    // With all four slots disabled, pointLights is empty.
    for (int i = 0; i < 4; ++i) 脚本光源池()[i].启用 = 0;
    导出结果 r = 建();
    // One cube gives 12 triangles.
    EXPECT_EQ(r.三角形数, 12u);
    EXPECT_EQ(r.材质数, 1u);
    EXPECT_NE(r.数据.find("\npointLights:[],\n"), std::string::npos);
    EXPECT_NE(r.数据.find(",mat:[0,0,0,0,0,0,0,0,0,0,0,0]}};\n"), std::string::npos);
    // rfind at position 0 checks that the data starts with this header.
    EXPECT_EQ(r.数据.rfind("window.__ZQ_SCENE = {\nversion:\"ZQ-WebExport-1.0\",\ntitle:\"t\",\n", 0), 0u);
    EXPECT_EQ(r.数据.find('\r'), std::string::npos);
    EXPECT_EQ(取行(r.数据, "materials:"),
              "materials:[{color:[1.0000,0.0000,0.0000],spec:0.300,opacity:1.000,ambient:0.300,diffuse:0.700,"
              "emissive:0.000,metallic:0.000,roughness:0.500}],");
    EXPECT_EQ(取行(r.数据, "camera:"), "camera:{pos:[0.00,0.00,-500.00],yaw:0.00,pitch:0.00,focal:800.0},");
    EXPECT_EQ(取行(r.数据, "orbit:"), "orbit:{target:[0.00,0.00,0.00],radius:500.00},");
}

TEST_F(导出测试, 初始灯槽与材质合并) {
    调(内置_添加立方体, {1, 0, 0, 0, 10, 10, 10, 255});
    调(内置_添加立方体, {1, 50, 0, 0, 10, 10, 10, 255});
    调(内置_添加立方体, {1, 100, 0, 0, 10, 10, 10, 255});
    调(内置_设置3D物体材质, {1, 1, 255, 0.3});
    // Specular 0.3 and 0.3001 fall on the same key, so the second cube shares the first's entry.
    调(内置_设置3D物体材质, {1, 2, 255, 0.3001});  // same key: shares the first's entry
    调(内置_设置3D物体材质, {1, 3, 255, 0.3, 16.01});
    调(内置_设置3D物体材质, {1, 1, 255, 0.3, 16});
    调(内置_设置3D物体材质, {1, 2, 255, 0.3001, 16});
    导出结果 r = 建();
    EXPECT_EQ(r.材质数, 2u);  // 光泽度 16 and 16.01 differ in the key, not in the printed fields
    // The four default slots each print this same light.
    const std::string 一 = "{pos:[0.00,0.00,0.00],color:[1.000,1.000,1.000],strength:0.800,atten:0.002000}";
    EXPECT_EQ(取行(r.数据, "pointLights:"), "pointLights:[" + 一 + "," + 一 + "," + 一 + "," + 一 + "],");
}

TEST_F(导出测试, 数字与标题写法) {
    std::string 出;
    // NaN and both infinities print as 0.00.
    for (double v : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        出.clear();
        追加定点数(出, v, 2);
        EXPECT_EQ(出, "0.00");
    }
    出.clear();
    追加定点数(出, -1.005, 1);
    EXPECT_EQ(出, "-1.0");
    EXPECT_EQ(标题字面量("a\"b\\c</script>\nd\u2028", 500), "\"a\\\"b\\\\c\\u003c/script>\\nd\\u2028\"");
    // Cut on a character boundary: never half a UTF-8 character or half an escape.
    EXPECT_EQ(标题字面量("中中", 5), "\"中\"");
    // Here the cut drops the whole escaped quote rather than leaving a lone backslash.
    EXPECT_EQ(标题字面量("ab\"", 3), "\"ab\"");
    EXPECT_EQ(Base64编码文本({}), "");
    // One, two and three input bytes give two, one and no '=' pads.
    EXPECT_EQ(Base64编码文本({'M'}), "TQ==");
    EXPECT_EQ(Base64编码文本({'M', 'a'}), "TWE=");
    EXPECT_EQ(Base64编码文本({'M', 'a', 'n'}), "TWFu");
}

TEST_F(导出测试, 长标题行不超过511字节) {
    调(内置_添加立方体, {1, 0, 0, 0, 10, 10, 10, 255});
    导出结果 r = 建({}, std::string(600, '"'));
    const std::string 行 = 取行(r.数据, "title:");
    // The line plus its newline fits in 511 bytes, and the closing quote is not itself escaped.
    EXPECT_LE(行.size() + 1, 511u);
    EXPECT_EQ(行.substr(行.size() - 2), "\",");
    EXPECT_NE(行[行.size() - 3], '\\');
}

TEST_F(导出测试, 阴影烘焙) {
    调(内置_添加立方体, {1, 0, 50, 0, 100, 100, 100, 255});
    导出设置 设;
    设.阴影启用 = true;
    设.阴影分辨率 = 100;  // baked at 256
    场().光照方向 = {0, -1, 0};
    导出结果 r = 建(设);
    EXPECT_TRUE(r.已烘焙);
    EXPECT_NE(r.数据.find("shadow:{enabled:true,resolution:256,softness:0.500,center:[0.00,50.00,0.00]"),
              std::string::npos);
    EXPECT_NE(r.数据.find("]},\nshadowData:\""), std::string::npos);
    // The data's length: 256 × 256 × 2 bytes in Base64.
    const size_t a = r.数据.find("shadowData:\"") + 12, b = r.数据.find('"', a);
    // Worked number: 131072 bytes give (131072 + 2) / 3 × 4 = 174764 Base64 characters.
    EXPECT_EQ(b - a, (256 * 256 * 2 + 2) / 3 * 4);

    // The light direction 0: no bake, the frame's defaults but r from the no-light rule.
    场().光照方向 = {0, 0, 0};
    设.阴影分辨率 = 4096;
    r = 建(设);
    EXPECT_FALSE(r.已烘焙);
    EXPECT_NE(r.数据.find("mainLight:{dir:[0.0000,0.0000,0.0000]"), std::string::npos);
    EXPECT_NE(r.数据.find("shadow:{enabled:false,resolution:2048,softness:0.500,center:[0.00,0.00,0.00],radius:1.00,"
                          "distance:1.00,f:[0.00000,-1.00000,0.00000],r:[-1.00000,0.00000,0.00000]"),
              std::string::npos);
    EXPECT_EQ(r.数据.find("shadowData"), std::string::npos);
}

TEST_F(导出测试, 大地面不移动焦点) {
    调(内置_添加立方体, {1, 0, 0, 0, 10000, 1, 10000, 255});
    导出设置 设;
    设.阴影启用 = true;
    导出结果 r = 建(设);
    // A 10000-wide ground alone is not baked, and the orbit stays at the default 500 around the
    // origin.
    EXPECT_FALSE(r.已烘焙);
    EXPECT_NE(r.数据.find("orbit:{target:[0.00,0.00,0.00],radius:500.00}"), std::string::npos);
    场().相机位置 = {0, 0, 0};
    调(内置_添加立方体, {1, 0, 0, 0, 10, 10, 10, 255});
    r = 建(设);
    // With a small cube added and the camera at the origin the shadow bakes, yet the orbit still
    // does not move.
    EXPECT_TRUE(r.已烘焙);
    EXPECT_NE(r.数据.find("orbit:{target:[0.00,0.00,0.00],radius:500.00}"), std::string::npos);
}

TEST_F(导出测试, 三个文件和失败) {
    const std::string 目录 = 在("包/子");
    // The folder is created even when there is nothing to export.
    EXPECT_FALSE(导出(目录).取布尔());  // nothing exportable: the folder exists, no file
    EXPECT_EQ(平台_路径种类(目录), 平台路径种类枚举::目录);
    EXPECT_FALSE(平台_文件存在(目录 + "/场景数据.js"));
    调(内置_添加3D粒子板, {1, 0, 0, 0, 10, 10, 255, 1});
    调(内置_添加立方体, {1, 0, 0, 0, 10, 10, 10, 255});
    调(内置_设置3D物体颜色, {1, 2, 0});
    物(1, 2).可见 = false;
    // A particle board plus a hidden cube still count as nothing exportable.
    EXPECT_FALSE(导出(目录).取布尔());

    物(1, 2).可见 = true;
    // The trailing "\r\n  " is trimmed, leaving the title 标题 (checked below).
    EXPECT_TRUE(导出(目录, U"标题\r\n  ").取布尔());
    EXPECT_EQ(最后输出, "[网页导出] 完成: 三角形12 材质1 阴影未启用 -> " + 目录 + "\n");
    std::vector<std::string> 名;
    平台_列出目录(目录, 名);
    EXPECT_EQ(名.size(), 3u);
    std::string 页, 数据, 说明;
    平台_读取文件(目录 + "/网页播放器.html", 页);
    平台_读取文件(目录 + "/场景数据.js", 数据);
    平台_读取文件(目录 + "/部署说明.txt", 说明);
    EXPECT_EQ(页, 网页播放器页面());
    EXPECT_EQ(说明, 网页部署说明());
    for (const std::string* t : {&页, &数据, &说明}) {
        // Every file starts without a UTF-8 BOM and contains no carriage return.
        EXPECT_NE(t->rfind("\xEF\xBB\xBF", 0), 0u);
        EXPECT_EQ(t->find('\r'), std::string::npos);
    }
    EXPECT_NE(数据.find("\ntitle:\"标题\",\n"), std::string::npos);
    // Without a title the default one is written.
    导出(目录);
    平台_读取文件(目录 + "/场景数据.js", 数据);
    EXPECT_NE(数据.find("\ntitle:\"ZQ 3D仿真网页演示\",\n"), std::string::npos);

    // The data file cannot be written (a folder holds its name): the export fails.
    const std::string 坏 = 在("坏");
    平台_创建目录(坏);
    // A folder occupying the data file's name makes the write fail; nothing is printed.
    平台_创建目录(坏 + "/场景数据.js");
    EXPECT_FALSE(导出(坏).取布尔());
    EXPECT_EQ(最后输出, "");
    // Too few arguments, or no such scene.
    EXPECT_FALSE(调(内置_导出网页包, {1}).取布尔());
    EXPECT_FALSE(调列(内置_导出网页包, {值::从数字(5), 值(U"x")}).取布尔());
}

TEST_F(导出测试, 坏三角形不导出) {
    调(内置_添加立方体, {1, 0, 0, 0, 10, 10, 10, 255});
    调(内置_添加立方体, {1, 0, 0, 0, 10, 10, 10, 255});
    // Object 1 gets its own copy of the mesh, so the broken index cannot reach any other holder of
    // the original.
    物(1, 1).网格 = std::make_shared<网格数据>(*物(1, 1).网格);
    物(1, 1).网格->三角形[0].i2 = -1;
    // A NaN position drops cube 2's twelve triangles, and the bad index drops one of cube 1's,
    // leaving 11.
    调(内置_移动3D物体, {1, 2, std::nan(""), 0, 0});
    导出结果 r = 建();
    EXPECT_EQ(r.三角形数, 11u);
    EXPECT_EQ(r.数据.find("nan"), std::string::npos);
}
