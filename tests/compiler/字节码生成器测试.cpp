#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include "compiler/AST序列化器.h"
#include "compiler/字节码生成器V2.h"
#include "compiler/指令段.h"
#include "core/平台.h"
#include "frontend/节点.h"
#include "生成器测试辅助.h"

using namespace 生成器测试;

namespace {

struct 代码用例 {
    const char* 源码;
    const char* 代码;
};

void 逐条核对(const std::vector<代码用例>& 表) {
    for (const 代码用例& c : 表) EXPECT_EQ(语句代码(c.源码), c.代码) << c.源码;
}

TEST(字节码生成, 表达式的后缀代码) {
    逐条核对({
        // Operands first, then the operation, in the parser's precedence.
        {"输出 x * (y + 2) > 3", "5 x; 5 y; 1 2; 16; 18; 1 3; 23; 7"},
        {"输出 \"a\" + (1 - 2) / 3 % 4", "2 a; 1 1; 1 2; 17; 1 3; 19; 1 4; 20; 16; 7"},
        {"输出 a == 1 || a != 2 && a <= 3", "5 a; 1 1; 21; 5 a; 1 2; 22; 5 a; 1 3; 26; 27; 28; 7"},
        {"输出 a < 1 && a >= f(2)", "5 a; 1 1; 24; 5 a; 1 2; 64 1 f; 25; 27; 7"},  // no short circuit
        {"输出 -z", "5 z; 33; 7"},
        {"输出 !真 == 假", "3 真; 32; 3; 21; 7"},
        {"输出 2.5", "1 2.5; 7"},
        {"输出 0", "1; 7"},
        {"输出 \"\"", "2; 7"},
        {"输出 空", "4; 7"},
        // Containers: a list appends each element; a dictionary sets each entry through 字典设置.
        {"输出 []", "80; 7"},
        {"输出 [1, x]", "80; 1 1; 81; 5 x; 81; 7"},
        {"输出 {}", "82; 7"},
        {"输出 {\"a\": 1, \"b\": x}", "82; 2 a; 1 1; 64 3 字典设置; 2 b; 5 x; 64 3 字典设置; 7"},
        // Calls, members and indexes.
        {"f()", "64 f; 8"},
        {"f(1, g(2))", "1 1; 1 2; 64 1 g; 64 2 f; 8"},
        {"对象.方法(1, 2)", "5 对象; 1 1; 1 2; 85 2 方法; 8"},
        {"输出 a[1].b", "5 a; 1 1; 84; 83 b; 7"},
    });
}

TEST(字节码生成, 语句的代码) {
    逐条核对({
        {"变量 x = 1", "1 1; 6 x"},
        {"常量 y = -z", "5 z; 33; 6 y"},
        {"x = x + 1", "5 x; 1 1; 16; 6 x"},
        {"对象.属性 = 3", "1 3; 8"},
        {"a[0] = 5", "1 5; 8"},
        {"函数 f(a, b, c) {\n  输出 a\n  返回 a\n}", "66 3 f"},
        {"返回", "4; 65"},
        {"返回 1", "1 1; 65"},
        // Layers and blocks add only their statements; these add nothing.
        {"阳层 {\n  输出 1\n}", "1 1; 7"},
        {"金板块 {\n  输出 1\n}", "1 1; 7"},
        {"引入 工具模块", ""},
        {"全局 计数", ""},
        {"结构体 点 { x, y }", ""},
        {"枚举 颜色 { 红, 绿 }", ""},
        {"尝试 { 输出 1 } 捕获 (e) { 输出 2 }", "4; 8"},
        {"抛出 \"x\"", "4; 8"},
    });
}

TEST(字节码生成, 分支与循环的跳转目标) {
    逐条核对({
        {"如果 (a) { }", "5 a; 50 2"},
        {"如果 (a) { 输出 1 } 否则 { 输出 2 }", "5 a; 50 5; 1 1; 7; 48 7; 1 2; 7"},
        {"如果 (a) { 输出 1 } 否则如果 (b) { 输出 2 } 否则 { 输出 3 }",
         "5 a; 50 5; 1 1; 7; 48 12; 5 b; 50 10; 1 2; 7; 48 12; 1 3; 7"},
        {"当 (a) { }", "5 a; 50 3; 48"},
        {"当 (x < 3) { x = x + 1 }", "5 x; 1 3; 24; 50 9; 5 x; 1 1; 16; 6 x; 48"},
        {"从 1 到 3 循环 i { }", "1 1; 6 i; 5 i; 1 3; 26; 50 11; 5 i; 1 1; 16; 6 i; 48 2"},
        {"从 1 到 n 步长 k 循环 i { 输出 i }", "1 1; 6 i; 5 i; 5 n; 26; 50 13; 5 i; 7; 5 i; 5 k; 16; 6 i; 48 2"},
        // A literal step that is not positive counts down: the test becomes >=.
        {"从 3 到 1 步长 -1 循环 i { }", "1 3; 6 i; 5 i; 1 1; 25; 50 12; 5 i; 1 1; 33; 16; 6 i; 48 2"},
        // 中断 jumps past the loop, 继续 to the next-iteration step (the condition of a while loop).
        {"当 (a) {\n  如果 (b) { 中断 }\n  如果 (c) { 继续 }\n}", "5 a; 50 9; 5 b; 50 5; 48 9; 5 c; 50 8; 48; 48"},
        {"从 1 到 3 循环 i {\n  如果 (b) { 继续 }\n  中断\n}",
         "1 1; 6 i; 5 i; 1 3; 26; 50 15; 5 b; 50 9; 48 10; 48 15; 5 i; 1 1; 16; 6 i; 48 2"},
        // A for-each loop walks the list through a hidden copy and index; 继续 goes to the index step.
        {"遍历 (元素 属于 表) {\n  如果 (元素) { 继续 }\n  输出 元素\n}",
         "5 表; 6 遍历#集合1; 1; 6 遍历#序号1; 5 遍历#序号1; 5 遍历#集合1; 64 1 列表长度; 24; 50 23; "
         "5 遍历#集合1; 5 遍历#序号1; 84; 6 元素; 5 元素; 50 16; 48 18; 5 元素; 7; "
         "5 遍历#序号1; 1 1; 16; 6 遍历#序号1; 48 4"},
        // Outside every loop they stay the VM's no-op instructions.
        {"中断\n继续", "51; 52"},
    });
}

TEST(字节码生成, 内层循环的中断只离开内层) {
    const std::string 代码 = 语句代码("当 (a) {\n  当 (b) { 中断 }\n  中断\n}");
    EXPECT_EQ(代码, "5 a; 50 8; 5 b; 50 6; 48 6; 48 2; 48 8; 48");
}

TEST(字节码生成, AI语句) {
    字节码生成器V2 生成器;
    生成器.生成语句(解析("向量加(甲, 乙)\n向量乘(甲, 乙)\n点积(甲, 乙)\n张量重塑(甲, 乙)\n张量(形状: \"2,3,4\")\n"
                        "模型载入(\"模型.bin\")\n模型微调(甲, 乙)\n前向推理(m, x)\n批量预测(m, x)"));
    EXPECT_EQ(紧凑指令(生成器.指令列表),
              "5 甲; 5 乙; 247; 5 甲; 5 乙; 248; 5 甲; 5 乙; 249; 5 甲; 5 乙; 251 3 2,3,4; 252 模型.bin; "
              "5 甲; 5 乙; 252 微调模式; 5 m; 5 x; 253; 5 m; 5 x; 254");
    EXPECT_EQ(生成器.AI指令计数, 8);
}

// Trees the parser does not build: word operators, unknown operator texts, null children, and
// statement classes reached as expressions.
TEST(字节码生成, 手工语法树) {
    auto 标 = [](const char32_t* 名) { return std::make_shared<标识符节点>(名); };
    auto 数 = [](double v) {
        auto n = std::make_shared<数字节点>();
        n->数值 = v;
        return n;
    };
    auto 二元 = [](节点 左, const char32_t* 符, 节点 右) {
        auto n = std::make_shared<二元运算节点>();
        n->左操作数 = std::move(左);
        n->运算符 = 符;
        n->右操作数 = std::move(右);
        return n;
    };
    auto 一元 = [](const char32_t* 符, 节点 子) {
        auto n = std::make_shared<一元运算节点>();
        n->运算符 = 符;
        n->操作数 = std::move(子);
        return n;
    };
    struct 用例 {
        节点 表达式;
        const char* 代码;
    };
    const std::vector<用例> 表 = {
        {二元(标(U"a"), U"大于等于", 数(1)), "5 a; 1 1; 25"},
        {二元(标(U"a"), U"等于", 数(1)), "5 a; 1 1; 21"},
        {二元(标(U"a"), U"不等于", 数(1)), "5 a; 1 1; 22"},
        {二元(标(U"a"), U"大于", 数(1)), "5 a; 1 1; 23"},
        {二元(标(U"a"), U"小于", 数(1)), "5 a; 1 1; 24"},
        {二元(标(U"a"), U"小于等于", 数(1)), "5 a; 1 1; 26"},
        {二元(标(U"a"), U"且", 标(U"b")), "5 a; 5 b; 27"},
        {二元(标(U"a"), U"或", 标(U"b")), "5 a; 5 b; 28"},
        {一元(U"非", 标(U"a")), "5 a; 32"},
        {二元(标(U"a"), U"=", 数(1)), "5 a; 1 1; 8; 8; 4"},
        {二元(标(U"a"), U"**", 数(1)), "5 a; 1 1; 8; 8; 4"},
        {二元(标(U"a"), U"加", 数(1)), "5 a; 1 1; 8; 8; 4"},
        {二元(标(U"a"), U"+", nullptr), "5 a; 4; 16"},
        {一元(U"+", 标(U"a")), "5 a; 8; 4"},
        {nullptr, "4"},
        {std::make_shared<函数定义节点>(U"f", 文本列表{U"a"}, 节点列表{}), "4"},
        {std::make_shared<赋值节点>(), "4"},
        {std::make_shared<变量声明节点>(U"x", 数(1)), "4"},
    };
    for (const 用例& c : 表) {
        字节码生成器V2 生成器;
        生成器.生成表达式(c.表达式);
        EXPECT_EQ(紧凑指令(生成器.指令列表), c.代码) << c.代码;
    }

    字节码生成器V2 生成器;
    生成器.生成语句(std::make_shared<变量声明节点>(U"x", nullptr));
    auto 张量 = std::make_shared<AI张量操作节点>();
    张量->运算名 = U"其他";
    张量->操作数 = 标(U"d");
    张量->形状文本 = U"2";
    张量->维数 = 1;
    生成器.生成语句(张量);
    auto 推理 = std::make_shared<AI推理调度节点>();
    推理->运算名 = U"前向推理";
    生成器.生成语句(推理);
    生成器.生成语句(std::make_shared<返回节点>());
    EXPECT_EQ(紧凑指令(生成器.指令列表), "4; 6 x; 5 d; 251 1 2; 4; 4; 253; 4; 65");
    EXPECT_EQ(生成器.AI指令计数, 2);
}

// Each instruction carries the line last set: a statement's, or the last expression node visited.
TEST(字节码生成, 行号跟随最后访问的节点) {
    字节码生成器V2 生成器;
    生成器.生成语句(解析("变量 x = 1 + f(2,\n  3)\n\n输出 x"));
    EXPECT_EQ(紧凑指令(生成器.指令列表), "1 1; 1 2; 1 3; 64 2 f; 16; 6 x; 5 x; 7");
    EXPECT_EQ(生成器.行号列表, (std::vector<int32_t>{1, 1, 2, 2, 2, 2, 4, 4}));
}

// Loops compiled from real sources print what the interpreter prints for them.
TEST(字节码生成, 编译的循环与解释器输出相同) {
    struct 用例 {
        const char* 源码;
        const char* 输出;
    };
    const std::vector<用例> 表 = {
        {"变量 x = 0\n当 (x < 10) {\n  如果 (x == 3) { 中断 }\n  输出 x\n  x = x + 1\n}\n输出 \"完\"", "0\n1\n2\n完\n"},
        {"变量 i = 0\n当 (i < 5) {\n  i = i + 1\n  如果 (i == 2) { 继续 }\n  输出 i\n}", "1\n3\n4\n5\n"},
        {"变量 总 = 0\n从 1 到 10 循环 i {\n  如果 (i % 2 == 0) { 继续 }\n  如果 (i > 7) { 中断 }\n  总 = 总 + i\n}\n输出 总",
         "16\n"},
        {"从 3 到 1 步长 -1 循环 i { 输出 i }", "3\n2\n1\n"},
        {"遍历 (分 属于 [3, 4, 5]) {\n  如果 (分 == 4) { 继续 }\n  输出 分\n}", "3\n5\n"},
        {"遍历 (a 属于 [1, 2]) {\n  遍历 (b 属于 [10, 20, 30]) {\n    如果 (b == 20) { 中断 }\n    输出 a * b\n  }\n}",
         "10\n20\n"},
        {"遍历 (x 属于 5) { 输出 x }\n输出 \"后\"", "后\n"},
        {"遍历 (x 属于 []) { 输出 x }\n遍历 (x 属于 [[1], [2]]) { 遍历 (y 属于 x) { 输出 y } }", "1\n2\n"},
        {"变量 典 = {\"a\": 1, \"b\": 2, \"a\": 3}\n输出 字典长度(典)\n输出 字典查询(典, \"a\")", "2\n3\n"},
    };
    for (const 用例& c : 表) {
        字节码生成器V2 生成器;
        std::vector<uint8_t> 指令段, 元数据段;
        ASSERT_TRUE(生成器.生成双层字节码(解析(c.源码), 指令段, 元数据段)) << 生成器.最后错误;
        小栈机 机;
        try {
            EXPECT_EQ(机.运行(生成器.指令列表), c.输出) << c.源码;
            EXPECT_EQ(机.栈深(), 0u) << c.源码;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.源码 << ": " << e.what();
        }
    }
}

TEST(字节码生成, 驱动每次从头开始) {
    字节码生成器V2 生成器;
    std::vector<uint8_t> 指令段{9}, 元数据段{9};
    auto 空程序 = std::make_shared<程序节点>();
    空程序->行号 = 7;
    ASSERT_TRUE(生成器.生成双层字节码(空程序, 指令段, 元数据段));
    EXPECT_EQ(紧凑指令(生成器.指令列表), "0");
    EXPECT_EQ(生成器.行号列表, std::vector<int32_t>{7});
    EXPECT_EQ(指令段, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));
    AST序列化器 读者;
    auto 读回 = std::dynamic_pointer_cast<程序节点>(读者.反序列化(元数据段));
    ASSERT_TRUE(读回);
    EXPECT_TRUE(读回->语句列表.empty());

    ASSERT_TRUE(生成器.生成双层字节码(解析("向量加(a, b)\n遍历 (x 属于 l) { 中断 }"), 指令段, 元数据段));
    ASSERT_TRUE(生成器.生成双层字节码(解析("点积(a, b)\n遍历 (x 属于 l) { }"), 指令段, 元数据段));
    EXPECT_EQ(生成器.AI指令计数, 1);
    EXPECT_EQ(生成器.指令列表.front().操作码, 5);
    EXPECT_NE(紧凑指令(生成器.指令列表).find("遍历#集合1"), std::string::npos);  // numbering restarts

    EXPECT_FALSE(生成器.生成双层字节码(nullptr, 指令段, 元数据段));
    EXPECT_EQ(生成器.最后错误, "生成失败:根节点为空");
    EXPECT_TRUE(生成器.指令列表.empty());
    EXPECT_TRUE(指令段.empty());

    // A statement the syntax-tree format cannot store fails at the metadata section.
    EXPECT_FALSE(生成器.生成双层字节码(解析("尝试 { 输出 1 } 捕获 (e) { }"), 指令段, 元数据段));
    EXPECT_EQ(生成器.最后错误.rfind("元数据段生成异常:序列化失败:", 0), 0u) << 生成器.最后错误;
    EXPECT_EQ(指令段, (std::vector<uint8_t>{3, 0, 0, 0, 4, 0, 8, 0, 0, 0}));
}

// A left-deep chain deeper than the stored form allows is not descended into, and so cannot
// exhaust the native stack; the compile then fails at the metadata section.
TEST(字节码生成, 极深表达式不耗尽本机栈) {
    节点 链 = std::make_shared<数字节点>();
    for (int i = 0; i < 200000; ++i) {
        auto 加 = std::make_shared<二元运算节点>();
        加->左操作数 = 链;
        加->运算符 = U"+";
        加->右操作数 = std::make_shared<数字节点>();
        链 = 加;
    }
    auto 输出 = std::make_shared<输出节点>();
    输出->表达式 = 链;
    auto 程序 = std::make_shared<程序节点>();
    程序->语句列表.push_back(输出);
    字节码生成器V2 生成器;
    std::vector<uint8_t> 指令段, 元数据段;
    EXPECT_FALSE(生成器.生成双层字节码(程序, 指令段, 元数据段));
    EXPECT_EQ(生成器.最后错误.rfind("元数据段生成异常:", 0), 0u) << 生成器.最后错误;
    EXPECT_EQ(生成器.行号列表.size(), 生成器.指令列表.size());
}

// Over every program of the repository: the code ends in 结束, every jump lands inside the list,
// each instruction has one line, only table opcodes appear (never 49, 250 or the block and layer operations), and the section
// reads back to the same list.
TEST(字节码生成, 仓库程序的不变量) {
    namespace fs = std::filesystem;
    int 程序数 = 0;
    for (const char* 目录 : {"tests/programs", "examples"}) {
        for (const auto& 项 : fs::recursive_directory_iterator(fs::path(ZQ_SOURCE_ROOT) / 目录)) {
            if (项.path().extension() != ".zq") continue;
            std::string 源码;
            if (!平台_读取文件(项.path().string(), 源码)) continue;
            节点 根;
            try {
                根 = 解析(源码);
            } catch (const std::exception&) {
                continue;  // programs that test syntax errors
            }
            字节码生成器V2 生成器;
            std::vector<uint8_t> 指令段, 元数据段;
            if (!生成器.生成双层字节码(根, 指令段, 元数据段)) {
                EXPECT_EQ(生成器.最后错误.rfind("元数据段生成异常:", 0), 0u) << 项.path() << 生成器.最后错误;
                continue;
            }
            ++程序数;
            const auto& 表 = 生成器.指令列表;
            ASSERT_FALSE(表.empty());
            EXPECT_EQ(表.back().操作码, 0) << 项.path();
            EXPECT_EQ(生成器.行号列表.size(), 表.size()) << 项.path();
            for (const 运行指令& 指令 : 表) {
                EXPECT_NE(查找运行操作码(指令.操作码), nullptr) << 项.path();
                EXPECT_NE(指令.操作码, 49);
                EXPECT_NE(指令.操作码, 250);
                EXPECT_FALSE(指令.操作码 >= 240 && 指令.操作码 <= 246) << 项.path();  // the VM's block and layer operations
                if (指令.操作码 == 48 || 指令.操作码 == 50) {
                    EXPECT_GE(指令.数值, 0.0) << 项.path();
                    EXPECT_LT(指令.数值, double(表.size())) << 项.path();
                    EXPECT_EQ(指令.数值, double(std::size_t(指令.数值))) << 项.path();
                }
            }
            std::vector<运行指令> 读回;
            std::string 错误;
            ASSERT_TRUE(反序列化指令段(指令段, 读回, 错误)) << 错误;
            EXPECT_EQ(紧凑指令(读回), 紧凑指令(表)) << 项.path();
        }
    }
    EXPECT_GT(程序数, 20);
}

}  // namespace
