#include <gtest/gtest.h>
#include "compiler/AST序列化器.h"
#include "compiler/ZQE文件读写器.h"
#include "compiler/元数据解析器.h"
#include "frontend/节点.h"
#include "frontend/词法分析器.h"
#include "frontend/语义分析器.h"
#include "frontend/语法分析器.h"
#include "tests/support/临时目录夹具.h"

namespace {

// The tree of a source as the compile stores it: parsed, annotated by the analyzer (whose own
// findings do not matter here), serialized and read back.
std::vector<uint8_t> 存储形式(const 节点& 根) {
    AST序列化器 序列化器;
    return 序列化器.序列化(根);
}

节点 分析过的树(const std::string& 源码) {
    词法分析器 词法(源码);
    语法分析器 语法(词法.分析());
    节点 根 = 语法.解析();
    语义分析器 语义(根);
    语义.分析();
    return 根;
}

void 载入(元数据解析器& 解析器, const 节点& 根) {
    ASSERT_TRUE(解析器.从缓冲区解析(存储形式(根))) << 解析器.错误信息;
}

// One line per record: code, line, layer, block, severity, message.
std::string 记录文本(const 架构合规报告& 报告) {
    std::string 出;
    for (const 架构违规记录& 记 : 报告.违规列表)
        出 += 记.规则编号 + " " + std::to_string(记.行号) + " " + 记.层级 + " " + 记.板块 + " " +
              std::to_string(记.严重级别) + " " + 记.描述 + "\n";
    return 出;
}

std::vector<int32_t> 行号表(const 节点列表& 表) {
    std::vector<int32_t> 出;
    for (const 节点& n : 表) 出.push_back(n->行号);
    return 出;
}

TEST(架构合规报告, 按严重级别计数) {
    架构合规报告 报告;
    EXPECT_TRUE(报告.是否通过);
    struct 步 {
        int32_t 级别;
        bool 通过;
    };
    for (const 步& s : {步{0, true}, 步{1, true}, 步{5, true}, 步{-1, true}, 步{2, false}, 步{0, false}, 步{3, false}}) {
        架构违规记录 记;
        记.严重级别 = s.级别;
        报告.追加违规(记);
        EXPECT_EQ(报告.是否通过, s.通过) << s.级别;
    }
    EXPECT_EQ(报告.违规列表.size(), 7u);
    EXPECT_EQ(报告.提示数, 2);
    EXPECT_EQ(报告.警告数, 1);
    EXPECT_EQ(报告.错误数, 1);
    EXPECT_EQ(报告.严重数, 1);
}

TEST(元数据解析器, 未载入时) {
    元数据解析器 解析器;
    EXPECT_EQ(解析器.按ID查询(1), nullptr);
    EXPECT_TRUE(解析器.查询所有层级节点().empty());
    EXPECT_TRUE(解析器.按行号范围查询(0, 1000).empty());
    EXPECT_TRUE(解析器.查询金板块节点().empty());
    EXPECT_EQ(记录文本(解析器.检测阴阳架构合规()), "YY000 0   2 元数据未加载\n");
    EXPECT_EQ(记录文本(解析器.检测五行架构合规()), "WX000 0   2 元数据未加载\n");
    EXPECT_EQ(记录文本(解析器.检测权限修饰合规()), "QQ000 0   2 元数据未加载\n");
    const 架构合规报告 全部 = 解析器.执行全部合规检测();
    EXPECT_EQ(记录文本(全部), "YY000 0   2 元数据未加载,无法执行合规检测\n");
    EXPECT_FALSE(全部.是否通过);
    EXPECT_EQ(全部.违规列表[0].节点ID, -1);
}

class 元数据载入 : public 临时目录夹具 {};

TEST_F(元数据载入, 失败的载入不留下树) {
    元数据解析器 解析器;
    载入(解析器, 分析过的树("变量 甲 = 1\n"));
    ASSERT_TRUE(解析器.根节点);

    EXPECT_FALSE(解析器.从缓冲区解析({}));
    EXPECT_EQ(解析器.错误信息, "元数据段为空,无法解析");
    EXPECT_FALSE(解析器.根节点);
    EXPECT_TRUE(解析器.节点表.empty());

    const std::string 缺失 = 在("没有.zqe");
    EXPECT_FALSE(解析器.从文件解析(缺失));
    EXPECT_EQ(解析器.错误信息, "剥离元数据段失败:剥离元数据段失败:无法打开文件 " + 缺失);

    // A stored empty root, then bytes that are no tree at all: the reader's error comes through.
    EXPECT_FALSE(解析器.从缓冲区解析({'A', 'S', 'T', 'Q', 0}));
    EXPECT_EQ(解析器.错误信息, "AST反序列化失败:根节点为空");
    载入(解析器, 分析过的树("变量 甲 = 1\n"));
    try {
        解析器.从缓冲区解析({'Z', 'Q', 'E', 'V', 1});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "反序列化失败:魔数不匹配,非合法AST序列化数据");
    }
    EXPECT_FALSE(解析器.根节点);
    EXPECT_TRUE(解析器.节点ID索引.empty());
}

// The file road: the metadata section of a written ZQE file, its digest not looked at.
TEST_F(元数据载入, 从文件) {
    const std::string 路径 = 在("程序.zqe");
    ZQE文件读写器 读写器;
    ASSERT_TRUE(读写器.写入文件(路径, {1, 0, 0, 0, 0, 0}, 存储形式(分析过的树("变量 甲 = 1\n"))));
    元数据解析器 解析器;
    ASSERT_TRUE(解析器.从文件解析(路径)) << 解析器.错误信息;
    EXPECT_EQ(记录文本(解析器.执行全部合规检测()), "QQ003 1 全局 无 0 全局变量权限修饰缺失(默认权限):甲\n");
}

TEST(元数据解析器, 索引按遍历顺序且板块语句只走一次) {
    元数据解析器 解析器;
    载入(解析器, 分析过的树("变量 甲 = 1\n金板块 {\n  变量 乙 = 2\n  乙 = 3\n}\n输出 甲\n"));
    // root, 甲 and its value, the block, 乙 and its value, the assignment (target, value), the output.
    std::vector<int32_t> 行;
    for (const 节点& n : 解析器.节点表) 行.push_back(n->行号);
    EXPECT_EQ(行, (std::vector<int32_t>{0, 1, 1, 2, 3, 3, 4, 4, 4, 6, 6}));
    EXPECT_EQ(解析器.节点表.front(), 解析器.根节点);
    // 乙's declaration and value and the assignment (the analyzer leaves an assignment's parts
    // without an ID or block): each once, not once per list of the block.
    EXPECT_EQ(解析器.按归属板块查询(U"金板块").size(), 3u);
    for (const 节点& n : 解析器.节点表)
        if (n->节点ID != 0) EXPECT_EQ(解析器.按ID查询(n->节点ID), n);

    // One fault inside a block gives one record, and a constant assigned inside it one QQ007.
    载入(解析器, 分析过的树("金板块 {\n  常量 上限 = 3\n  上限 = 4\n}\n"));
    EXPECT_EQ(记录文本(解析器.检测权限修饰合规()),
              "QQ003 2 全局 金板块 0 全局变量权限修饰缺失(默认权限):上限\n"
              "QQ007 3 全局 金板块 2 常量不可重复赋值:上限\n");
}

TEST(元数据解析器, 查询) {
    元数据解析器 解析器;
    载入(解析器, 分析过的树("函数 外() {\n  阳层 {\n    输出 1\n  }\n}\n"
                            "结果 = 计算() + 1\n"
                            "外层(内层(1), [取()], 对象.方法(取()))\n"
                            "从 1 到 2 循环 i {\n  函数 内() { 返回 1 }\n  变量 v = 1\n}\n"
                            "金板块 {\n  金板块 {\n    输出 2\n  }\n}\n"
                            "阴层 {\n  输出 3\n}\n测试 {\n  输出 4\n}\n"));
    EXPECT_EQ(行号表(解析器.查询所有层级节点()), (std::vector<int32_t>{2, 17, 20}));
    EXPECT_EQ(解析器.查询所有阳层节点().size(), 1u);
    EXPECT_EQ(行号表(解析器.查询所有阴层节点()), std::vector<int32_t>{17});
    EXPECT_EQ(行号表(解析器.查询所有测试块节点()), std::vector<int32_t>{20});
    EXPECT_EQ(行号表(解析器.查询金板块节点()), (std::vector<int32_t>{12, 13}));
    EXPECT_TRUE(解析器.查询木板块节点().empty());
    EXPECT_EQ(行号表(解析器.按行号范围查询(17, 18)), (std::vector<int32_t>{17, 18, 18}));
    EXPECT_TRUE(解析器.按行号范围查询(18, 17).empty());
    EXPECT_EQ(解析器.按归属层级查询(U"阴层").size(), 2u);

    // The collectors behind the checks: an operand call, a list element and a method argument
    // are not calls to them; a call's argument is, after the call. A function inside a loop body
    // is not collected, a variable there is.
    const 架构合规报告 五行 = 解析器.检测五行架构合规();
    std::vector<std::string> 被调;
    for (const auto& 记 : 五行.违规列表) 被调.push_back(记.描述.substr(记.描述.find(':') + 1));
    EXPECT_EQ(被调, (std::vector<std::string>{"外层", "内层"}));
    EXPECT_EQ(记录文本(解析器.检测权限修饰合规()), "QQ003 10 全局 无 0 全局变量权限修饰缺失(默认权限):v\n");
}

TEST(元数据解析器, 同ID的节点取后到的) {
    auto 程序 = std::make_shared<程序节点>();
    for (int 行 : {1, 2}) {
        auto 输出 = std::make_shared<输出节点>();
        输出->行号 = 行;
        输出->节点ID = 7;
        程序->语句列表.push_back(输出);
    }
    元数据解析器 解析器;
    载入(解析器, 程序);
    EXPECT_EQ(解析器.节点表.size(), 3u);
    EXPECT_EQ(解析器.按ID查询(7)->行号, 2);
}

struct 规则用例 {
    const char* 源码;
    const char* 记录;  // of all three checks, merged
};

void 核对规则(const std::vector<规则用例>& 表) {
    for (const 规则用例& c : 表) {
        元数据解析器 解析器;
        载入(解析器, 分析过的树(c.源码));
        EXPECT_EQ(记录文本(解析器.执行全部合规检测()), c.记录) << c.源码;
    }
}

// One source per rule, stored the way the compile stores it and read back.
TEST(合规检测, 阴阳规则) {
    核对规则({
        // Only a layer's own statements count; all yang records come before the yin records.
        {"阴层 {\n  公共 变量 丙 = 1\n}\n阳层 {\n  私有 函数 计算() { 返回 1 }\n  私有 变量 甲 = 1\n"
         "  公共 函数 公() {\n    私有 变量 深 = 1\n  }\n}\n",
         "YY001 5 阳层 无 2 阳层不可包含私有函数:计算\n"
         "YY002 6 阳层 无 2 阳层不可包含私有变量:甲\n"
         "YY004 2 阴层 无 2 阴层不可包含公共变量:丙\n"},
        {"阴层 {\n  公共 函数 计算() { 返回 1 }\n  公共 函数 _算() { 返回 1 }\n  非局部 函数 _内() { 返回 1 }\n}\n",
         "YY003 2 阴层 无 2 阴层不可包含公共函数:计算\n"
         "YY005 2 阴层 无 1 阴层函数名必须以下划线开头:计算\n"
         "YY003 3 阴层 无 2 阴层不可包含公共函数:_算\n"},
    });
}

TEST(合规检测, 五行规则) {
    核对规则({
        {"打印日志(1)\n", "WX010 1 全局 无 0 调用未定义函数(可能为内置函数):打印日志\n"},
        {"木板块 {\n  公共 函数 长() { 返回 1 }\n}\n金板块 {\n  长()\n  创建窗口()\n  取整()\n}\n",
         "WX001 5 全局 金板块 3 五行相克违规:金板块不可调用木板块(金克木):长\n"
         "WX007 6 全局 金板块 0 土生金调用需关注资源约束:创建窗口\n"},
        // A user function named like a builtin takes the builtin's element.
        {"木板块 {\n  公共 函数 取整() { 返回 1 }\n}\n火板块 {\n  取整()\n}\n",
         "WX005 5 全局 火板块 3 五行相克违规:火板块不可调用金板块(火克金):取整\n"},
        // From outside every block only a private user function of another block is refused.
        {"金板块 {\n  私有 函数 秘() { 返回 1 }\n  公共 函数 公() { 返回 1 }\n}\n秘()\n公()\n取整()\n",
         "WX006 5 全局 无 1 全局函数未授权调用板块内私有函数:秘\n"},
        // The remaining pairs, a call against an overcoming pair's direction, and an unknown name.
        {"土板块 {\n  公共 函数 土() { 返回 1 }\n}\n金板块 {\n  土()\n}\n木板块 {\n  设置通电状态()\n  创建时间轴()\n}\n"
         "水板块 {\n  设置通电状态()\n}\n火板块 {\n  创建物体()\n  随机整数()\n}\n木板块 {\n  金函数()\n  创建窗口()\n"
         "  随机整数()\n}\n土板块 {\n  创建时间轴()\n}\n",
         "WX007 5 全局 金板块 0 土生金调用需关注资源约束:土\n"
         "WX008 9 全局 木板块 0 水生木调用需关注依赖方向:创建时间轴\n"
         "WX004 12 全局 水板块 3 五行相克违规:水板块不可调用火板块(水克火):设置通电状态\n"
         "WX009 15 全局 火板块 0 木生火调用需关注能量消耗:创建物体\n"
         "WX005 16 全局 火板块 3 五行相克违规:火板块不可调用金板块(火克金):随机整数\n"
         "WX010 19 全局 木板块 0 调用未定义函数(可能为内置函数):金函数\n"
         "WX002 20 全局 木板块 3 五行相克违规:木板块不可调用土板块(木克土):创建窗口\n"
         "WX003 24 全局 土板块 3 五行相克违规:土板块不可调用水板块(土克水):创建时间轴\n"},
    });
}

TEST(合规检测, 权限规则) {
    核对规则({
        {"变量 计数 = 0\n变量 计数 = 1\n变量 计数 = 2\n变量 另 = 0\n变量 另 = 1\n",
         "QQ003 1 全局 无 0 全局变量权限修饰缺失(默认权限):计数\n"
         "QQ003 2 全局 无 0 全局变量权限修饰缺失(默认权限):计数\n"
         "QQ003 3 全局 无 0 全局变量权限修饰缺失(默认权限):计数\n"
         "QQ003 4 全局 无 0 全局变量权限修饰缺失(默认权限):另\n"
         "QQ003 5 全局 无 0 全局变量权限修饰缺失(默认权限):另\n"
         "QQ010 0   2 全局变量命名冲突:计数 重复声明3次\n"
         "QQ010 0   2 全局变量命名冲突:另 重复声明2次\n"},
        {"常量 上限 = 3\n上限 = 5\n上限 = 6\n",
         "QQ003 1 全局 无 0 全局变量权限修饰缺失(默认权限):上限\n"
         "QQ007 2 全局 无 2 常量不可重复赋值:上限\n"
         "QQ007 3 全局 无 2 常量不可重复赋值:上限\n"},
        {"阴层 {\n  函数 _内() { 返回 1 }\n}\n", "QQ006 2 阴层 无 0 阴层函数权限修饰缺失(建议非局部):_内\n"},
    });
}

// Declarations the parser never makes (a private declaration visible across modules, a default
// one visible across modules), and findings of all three families in one report.
TEST(合规检测, 手工树与合并顺序) {
    auto 程序 = std::make_shared<程序节点>();
    auto 加 = [&](节点 n, int32_t 行) {
        n->行号 = 行;
        n->节点ID = 行 * 10;
        程序->语句列表.push_back(n);
    };
    auto 变量 = [](const char32_t* 名, const char32_t* 修饰, bool 跨模块, bool 跨工程) {
        auto v = std::make_shared<变量声明节点>(名, nullptr);
        v->权限修饰 = 修饰;
        v->跨模块可见 = 跨模块;
        v->跨工程可见 = 跨工程;
        v->归属层级 = U"模块";
        return v;
    };
    auto 函数 = [](const char32_t* 名, bool 跨模块, bool 跨工程) {
        auto f = std::make_shared<函数定义节点>(名, 文本列表{}, 节点列表{});
        f->权限修饰 = U"私有";
        f->跨模块可见 = 跨模块;
        f->跨工程可见 = 跨工程;
        return f;
    };
    auto 调用 = std::make_shared<函数调用节点>();
    调用->函数名 = U"未定义";
    auto 阳 = std::make_shared<阳层节点>();
    阳->语句列表.push_back(函数(U"阳私", false, false));
    加(调用, 1);
    加(变量(U"甲", U"私有", true, true), 2);
    加(变量(U"乙", U"默认", true, false), 3);
    加(变量(U"丙", U"默认", true, false), 4);
    加(函数(U"丁", true, true), 5);
    加(阳, 6);
    // A stored name that holds no character is quoted by its bytes.
    const std::u32string 坏名 = std::u32string(U"坏") + char32_t(0x0011FFFF);
    加(变量(坏名.c_str(), U"私有", true, false), 7);

    元数据解析器 解析器;
    载入(解析器, 程序);
    const 架构合规报告 报告 = 解析器.执行全部合规检测();
    EXPECT_EQ(记录文本(报告),
              "YY001 0 阳层 无 2 阳层不可包含私有函数:阳私\n"
              "WX010 1 全局 无 0 调用未定义函数(可能为内置函数):未定义\n"
              "QQ001 2 模块 无 2 私有变量不可跨模块可见:甲\n"
              "QQ002 2 模块 无 3 私有变量不可跨工程可见(工程私有泄露):甲\n"
              "QQ001 7 模块 无 2 私有变量不可跨模块可见:坏\\xFF\\xFF\\x11\\x00\n"
              "QQ004 5 全局 无 2 私有函数不可跨模块可见:丁\n"
              "QQ005 5 全局 无 3 私有函数不可跨工程可见(工程私有泄露):丁\n"
              "QQ009 0   1 默认权限变量跨模块可见,存在访问风险,共2处\n");
    EXPECT_FALSE(报告.是否通过);
    EXPECT_EQ(报告.提示数, 1);
    EXPECT_EQ(报告.警告数, 1);
    EXPECT_EQ(报告.错误数, 4);
    EXPECT_EQ(报告.严重数, 2);
    EXPECT_EQ(报告.违规列表[2].节点ID, 20);
}

}  // namespace
