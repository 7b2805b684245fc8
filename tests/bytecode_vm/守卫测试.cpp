// Run-time architecture guards: the block and layer operations, the call rule and the variable
// rule against the metadata of a compiled program, and the checks that run before mode 2.
#include <gtest/gtest.h>
#include "core/文本转换.h"
#include "tests/bytecode_vm/虚拟机测试辅助.h"

namespace {

using namespace 虚拟机测试;

const char* const 架构源码 =
    "金板块 {\n    函数 取金() { 返回 1 }\n    变量 金量 = 5\n}\n"
    "木板块 {\n    函数 取木() { 返回 2 }\n    函数 同名() { 返回 0 }\n}\n"
    "水板块 {\n    函数 取水() { 返回 3 }\n}\n"
    "火板块 {\n    函数 取火() { 返回 4 }\n}\n"
    "土板块 {\n    函数 同名() { 返回 0 }\n}\n"
    "阴层 {\n    私有 变量 阴秘 = 1\n}\n"
    "公共 变量 公量 = 2\n";

class 守卫 : public testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> 指令段, 元数据段;
        编译(架构源码, 指令段, 元数据段);
        ASSERT_TRUE(机.元数据.从缓冲区解析(元数据段)) << 机.元数据.错误信息;
    }
    运行结果 跑(std::vector<运行指令> 程序) { return 运行(机, std::move(程序), 2); }
    虚拟机V2 机;
};

运行指令 调(const char32_t* 名) { return 指(操::调用函数, 0, 名); }

TEST_F(守卫, 调用沿相克方向被拒) {
    struct 用例 {
        uint8_t 进入;
        const char32_t* 被调;
        const char* 错误;
    };
    const 用例 表[] = {
        {240, U"取木", "虚拟机执行异常:函数调用权限违规(跨五行调用不合规):取木"},
        {240, U"取水", ""},
        {240, U"取火", ""},
        {240, U"取金", ""},
        {243, U"取金", "虚拟机执行异常:函数调用权限违规(跨五行调用不合规):取金"},
        {241, U"取水", ""},
        // Found in 木板块 first (金, 木, 水, 火, 土 order), though 土板块 defines it too.
        {240, U"同名", "虚拟机执行异常:函数调用权限违规(跨五行调用不合规):同名"},
        {240, U"输出", ""},
    };
    for (const 用例& c : 表) {
        虚拟机V2 新机;
        新机.元数据 = 机.元数据;
        const 运行结果 r = 运行(新机, {原码(c.进入), 调(c.被调), 指(操::弹出丢弃)}, 2);
        EXPECT_EQ(r.错误, c.错误) << int(c.进入) << " " << utf32转utf8(c.被调);
        EXPECT_EQ(r.成功, *c.错误 == 0);
    }
}

TEST_F(守卫, 未进入板块时一切调用放行) {
    EXPECT_TRUE(跑({调(U"取木"), 调(U"取金"), 指(操::弹出丢弃), 指(操::弹出丢弃)}).成功) << 机.最后错误;
}

TEST_F(守卫, 私有变量只在其层可读) {
    运行结果 r = 跑({指(操::加载变量, 0, U"阴秘"), 指(操::弹出丢弃)});
    EXPECT_EQ(r.错误, "虚拟机执行异常:变量访问权限违规:阴秘");
    r = 跑({指(操::切换层级, 0, U"阴层"), 指(操::加载变量, 0, U"阴秘"), 指(操::弹出丢弃), 指(操::切换层级, 0, U"退出阴层")});
    EXPECT_TRUE(r.成功) << r.错误;
    EXPECT_EQ(机.当前层级, U"全局");
}

TEST_F(守卫, 非公开变量只在其板块可用) {
    运行结果 r = 跑({指(操::加载变量, 0, U"金量"), 指(操::弹出丢弃), 指(操::加载变量, 0, U"公量"), 指(操::弹出丢弃)});
    EXPECT_TRUE(r.成功) << r.错误;  // no block entered yet
    r = 跑({原码(242), 指(操::加载变量, 0, U"公量"), 指(操::弹出丢弃), 指(操::压入数字, 1), 指(操::存储变量, 0, U"金量")});
    EXPECT_EQ(r.错误, "虚拟机执行异常:变量存储权限违规:金量");
}

TEST_F(守卫, 板块与层级指令) {
    跑({原码(240), 原码(242)});
    EXPECT_EQ(机.当前板块, U"水板块");
    EXPECT_EQ(机.板块栈, (std::vector<std::u32string>{U"无", U"金板块"}));
    // 246 enters and at once leaves; 247..255 and unknown layer texts change nothing.
    跑({指(操::板块过境, 0, U"木·金"), 原码(251), 指(操::切换层级, 0, U"测试"), 指(操::板块过境, 0, U"木金")});
    EXPECT_EQ(机.当前板块, U"水板块");
    EXPECT_EQ(机.板块栈.size(), 2u);
    EXPECT_EQ(机.当前层级, U"全局");
    // Leaving with nothing entered falls back to the defaults.
    跑({指(操::切换层级, 0, U"退出阴层")});
    EXPECT_EQ(机.当前层级, U"全局");
    机.退出板块();
    机.退出板块();
    机.退出板块();
    EXPECT_EQ(机.当前板块, U"无");
    EXPECT_TRUE(机.板块栈.empty());
}

TEST(守卫无元数据, 模式二一切放行而合规检查失败) {
    虚拟机V2 机;
    const 运行结果 r = 运行(机, {原码(240), 调(U"取木"), 指(操::加载变量, 0, U"阴秘"), 指(操::弹出丢弃), 指(操::弹出丢弃)}, 2);
    EXPECT_TRUE(r.成功);
    // The missing tree's message stays, but does not stop the run.
    EXPECT_EQ(r.错误, "元数据未加载,无法执行架构合规检测");
    机.运行模式 = 0;
    EXPECT_TRUE(机.执行架构合规检测());
    机.运行模式 = 1;
    EXPECT_FALSE(机.执行架构合规检测());
}

TEST_F(守卫, 模式零不检查) {
    const 运行结果 r = 运行(机, {原码(240), 调(U"取木"), 指(操::弹出丢弃)}, 0);
    EXPECT_TRUE(r.成功) << r.错误;
}

TEST_F(守卫, 运行前的检查不改变板块与层级) {
    跑({原码(241)});
    EXPECT_TRUE(机.执行架构合规检测());
    机.执行板块隔离检测();
    机.执行层级校验();
    机.执行注解调度();
    EXPECT_EQ(机.当前板块, U"木板块");
    EXPECT_EQ(机.板块栈.size(), 1u);
    EXPECT_EQ(机.当前层级, U"全局");
    EXPECT_TRUE(机.层级栈.empty());
}

}  // namespace
