// The metadata engine loaded from source: colours by node class, spans (number texts, quote growth,
// a repeated name), scope search and collection, the prefix rule, the violation cache, unloaded
// and reset answers.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "ide/intel/元数据引擎.h"

namespace {

struct 段 {
    int32_t 起, 止;
    uint32_t 色;
    bool 粗;
    bool operator==(const 段&) const = default;
};

std::vector<段> 简(const std::vector<高亮区段>& 表) {
    std::vector<段> 出;
    for (const 高亮区段& s : 表) {
        EXPECT_FALSE(s.斜体);
        出.push_back({s.起点, s.终点, s.颜色, s.粗体});
    }
    return 出;
}

std::vector<std::string> 标签(const std::vector<元数据候选>& 表) {
    std::vector<std::string> 出;
    for (const 元数据候选& c : 表) 出.push_back(c.标签);
    return 出;
}

// Scopes: a function inside 阳层 (lines 3-7), a block 金板块 (8-10), code outside both.
const char* const 域源码 =
    "变量 总计 = 1\n"
    "变量 计数 = 2\n"
    "阳层 {\n"
    "    函数 甲(参, 乙) {\n"
    "        变量 计内 = 参\n"
    "    }\n"
    "}\n"
    "金板块 {\n"
    "    变量 计块 = 3\n"
    "}\n"
    "输出 总计\n";

constexpr uint32_t 绿 = 0x227722, 橙 = 0xCC6600, 红 = 0xAA2222, 棕 = 0xB46432, 蓝 = 0x0000B4, 块蓝 = 0x0044BB;

}  // namespace

TEST(元数据引擎, 节点着色按类) {
    struct 用例 {
        节点 n;
        uint32_t 色;
        bool 粗;
    };
    const std::vector<用例> 表 = {
        {std::make_shared<五行板块节点>(), 块蓝, true},     {std::make_shared<函数定义节点>(), 橙, true},
        {std::make_shared<变量声明节点>(), 绿, false},      {std::make_shared<文本节点>(), 红, false},
        {std::make_shared<注解元数据节点>(), 0x963296, true}, {std::make_shared<数字节点>(), 棕, false},
        {std::make_shared<如果节点>(), 蓝, true},           {std::make_shared<当循环节点>(), 蓝, true},
        {std::make_shared<从到循环节点>(), 蓝, true},       {std::make_shared<遍历循环节点>(), 蓝, true},
        {std::make_shared<返回节点>(), 蓝, true},           {std::make_shared<中断节点>(), 蓝, true},
        {std::make_shared<继续节点>(), 蓝, true},           {std::make_shared<输出节点>(), 蓝, true},
        {std::make_shared<引入节点>(), 蓝, true},           {std::make_shared<全局声明节点>(), 蓝, true},
        {std::make_shared<枚举定义节点>(), 蓝, true},       {std::make_shared<结构体定义节点>(), 蓝, true},
        {std::make_shared<赋值节点>(), 蓝, true},           {std::make_shared<标识符节点>(), 0, false},
        {std::make_shared<阳层节点>(), 0, false},           {std::make_shared<二元运算节点>(), 0, false},
    };
    for (size_t i = 0; i < 表.size(); ++i) {
        const 节点着色结果 色 = 元数据引擎::节点着色(*表[i].n);
        EXPECT_EQ(色.颜色, 表[i].色) << i;
        EXPECT_EQ(色.粗体, 表[i].粗) << i;
        EXPECT_FALSE(色.斜体) << i;
    }
}

TEST(元数据引擎, 行的区段) {
    元数据引擎 引擎;
    ASSERT_TRUE(引擎.从源码加载("变量 甲 = 10.0\n变量 乙 = 0.25\n输出 \"abc\" + \"abc\"\n甲 = 甲 + 甲\n如果 (甲 > 2.5) {\n    返回\n}\n"));
    EXPECT_EQ(简(引擎.行高亮区段(1, "变量 甲 = 10.0")), (std::vector<段>{{3, 4, 绿, false}, {7, 9, 棕, false}}));
    EXPECT_EQ(简(引擎.行高亮区段(2, "变量 乙 = 0.25")), (std::vector<段>{{3, 4, 绿, false}, {7, 11, 棕, false}}));
    // Both text nodes find the first "abc" and take its quotes in.
    EXPECT_EQ(简(引擎.行高亮区段(3, "输出 \"abc\" + \"abc\"")),
              (std::vector<段>{{0, 2, 蓝, true}, {3, 8, 红, false}, {3, 8, 红, false}}));
    // The assignment gives no text of its own; every 甲 finds the first.
    EXPECT_EQ(简(引擎.行高亮区段(4, "甲 = 甲 + 甲")), (std::vector<段>{{0, 1, 0, false}, {0, 1, 0, false}, {0, 1, 0, false}}));
    EXPECT_EQ(简(引擎.行高亮区段(5, "如果 (甲 > 2.5) {")),
              (std::vector<段>{{0, 2, 蓝, true}, {4, 5, 0, false}, {8, 11, 棕, false}}));
    // The line's text is the caller's: what it does not hold gets no span; code points, not bytes.
    EXPECT_EQ(简(引擎.行高亮区段(6, "别的")), std::vector<段>{});
    EXPECT_EQ(简(引擎.行高亮区段(6, "\xEF\xBB\xBF  返回")), (std::vector<段>{{2, 4, 蓝, true}}));
    EXPECT_TRUE(引擎.行高亮区段(8, "").empty());
    EXPECT_TRUE(引擎.行高亮区段(0, "变量 甲 = 10.0").empty());
    EXPECT_TRUE(引擎.行高亮区段(-1, "变量 甲 = 10.0").empty());
}

TEST(元数据引擎, 引号只在紧邻处扩展) {
    元数据引擎 引擎;
    ASSERT_TRUE(引擎.从源码加载("输出 \"x\"\n"));
    EXPECT_EQ(简(引擎.行高亮区段(1, "x\" x \"x")), (std::vector<段>{{0, 2, 红, false}}));
    EXPECT_EQ(简(引擎.行高亮区段(1, "\"x")), (std::vector<段>{{0, 2, 红, false}}));
    EXPECT_EQ(简(引擎.行高亮区段(1, "x")), (std::vector<段>{{0, 1, 红, false}}));
}

TEST(元数据引擎, 作用域查找取最深者) {
    元数据引擎 引擎;
    ASSERT_TRUE(引擎.从源码加载(域源码));
    auto 行号 = [](const 节点& n) { return n ? n->行号 : -1; };
    EXPECT_EQ(行号(引擎.查找作用域(1)), -1);
    EXPECT_EQ(行号(引擎.查找作用域(3)), 3);   // the layer holds its own first line
    EXPECT_EQ(行号(引擎.查找作用域(5)), 4);   // the function inside it is deeper
    EXPECT_EQ(行号(引擎.查找作用域(9)), 4);   // a function needs no end line
    EXPECT_EQ(行号(引擎.查找五行板块(9)), 8);
    EXPECT_EQ(行号(引擎.查找五行板块(11)), -1);
    EXPECT_EQ(行号(引擎.查找作用域(0)), -1);
}

TEST(元数据引擎, 作用域补全与前缀规则) {
    元数据引擎 引擎;
    ASSERT_TRUE(引擎.从源码加载(域源码));
    // No scope at line 1: the whole tree; 总计 does not begin with 计.
    EXPECT_EQ(标签(引擎.作用域补全(1, 0, "计")), (std::vector<std::string>{"计数 (变量)", "计内 (变量)", "计块 (变量)"}));
    EXPECT_EQ(标签(引擎.作用域补全(5, 0, "计")), (std::vector<std::string>{"计内 (变量)"}));
    // The function (no end line) and the block both give theirs.
    EXPECT_EQ(标签(引擎.作用域补全(9, 7, "计")), (std::vector<std::string>{"计内 (变量)", "计块 (变量)"}));
    // Variables before functions; a function's label lists its parameters.
    const std::vector<元数据候选> 全 = 引擎.作用域补全(1, 0, "");
    EXPECT_EQ(标签(全), (std::vector<std::string>{"总计 (变量)", "计数 (变量)", "计内 (变量)", "计块 (变量)", "甲(参, 乙) (函数)"}));
    const 元数据候选& 函 = 全.back();
    EXPECT_EQ(函.插入文本, "甲()");
    EXPECT_EQ(函.分组标签, "模块私有");
    EXPECT_EQ(函.文档, "");
    EXPECT_EQ(函.类别, 2);
    EXPECT_EQ(全.front().插入文本, "总计");
    EXPECT_EQ(全.front().分组标签, "局部");
    EXPECT_EQ(全.front().类别, 1);
    EXPECT_TRUE(引擎.作用域补全(0, 0, "").empty());
    EXPECT_TRUE(引擎.作用域补全(5, 0, "无此").empty());
}

TEST(元数据引擎, 违规缓存与重置) {
    元数据引擎 引擎;
    ASSERT_TRUE(引擎.从源码加载("阳层 {\n    私有 函数 甲() { 返回 1 }\n}\n变量 乙 = 1\n"));
    const std::vector<架构违规记录> 一 = 引擎.架构违规列表();
    ASSERT_FALSE(一.empty());
    bool 有阳层违规 = false;
    for (const 架构违规记录& 记 : 一) {
        EXPECT_GE(记.严重级别, 0);
        EXPECT_LE(记.严重级别, 3);
        有阳层违规 = 有阳层违规 || 记.规则编号.rfind("YY", 0) == 0;
    }
    EXPECT_TRUE(有阳层违规);
    const std::vector<架构违规记录> 二 = 引擎.架构违规列表();
    ASSERT_EQ(二.size(), 一.size());
    for (size_t i = 0; i < 一.size(); ++i) EXPECT_EQ(二[i].描述, 一[i].描述);
    EXPECT_EQ(引擎.源码文本(), "阳层 {\n    私有 函数 甲() { 返回 1 }\n}\n变量 乙 = 1\n");

    引擎.重置();
    EXPECT_FALSE(引擎.已加载());
    EXPECT_EQ(引擎.源码文本(), "");
    EXPECT_TRUE(引擎.架构违规列表().empty());
    EXPECT_TRUE(引擎.行高亮区段(4, "变量 乙 = 1").empty());
    // A fresh load after the reset fills a fresh cache.
    ASSERT_TRUE(引擎.从源码加载("变量 丙 = 1\n"));
    EXPECT_NE(引擎.架构违规列表().size(), 一.size());
}

TEST(元数据引擎, 未加载的回答都为空) {
    元数据引擎 引擎;
    for (const char* 坏 : {"函数 (\n", "变量 甲 = \"未闭合\n"}) {  // a syntax error, a lexer error
        EXPECT_FALSE(引擎.从源码加载(坏)) << 坏;
        EXPECT_FALSE(引擎.已加载());
        EXPECT_TRUE(引擎.行高亮区段(1, 坏).empty());
        EXPECT_TRUE(引擎.作用域补全(1, 0, "").empty());
        EXPECT_FALSE(引擎.查找作用域(1));
        EXPECT_FALSE(引擎.查找五行板块(1));
        EXPECT_TRUE(引擎.架构违规列表().empty());
        std::vector<元数据候选> 出;
        引擎.收集作用域符号(std::make_shared<程序节点>(), 出, "");
        EXPECT_TRUE(出.empty());
    }
    // A load that fails drops what an earlier one held.
    ASSERT_TRUE(引擎.从源码加载(域源码));
    EXPECT_FALSE(引擎.从源码加载("函数 (\n"));
    EXPECT_TRUE(引擎.作用域补全(1, 0, "").empty());
}

TEST(元数据引擎, 很长的运算链也能索引) {
    // A left-deep chain of additions has no nesting limit in the parser: the index walk must not
    // recurse down it (a recursive one overflowed at half this length).
    constexpr int 链长 = 100000;
    std::string 源 = "变量 和 = 1";
    for (int i = 0; i < 链长; ++i) 源 += " + 1";
    元数据引擎 引擎;
    ASSERT_TRUE(引擎.从源码加载(源 + "\n输出 和\n"));
    EXPECT_EQ(简(引擎.行高亮区段(2, "输出 和")), (std::vector<段>{{0, 2, 蓝, true}, {3, 4, 0, false}}));
}
