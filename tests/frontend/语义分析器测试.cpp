// The analyzer's annotations, scope frames, block symbols and record texts.
#include <gtest/gtest.h>
#include "tests/frontend/语义测试辅助.h"

namespace {

// Casts a node to T; a wrong kind is recorded as a failure without stopping the test, so callers
// can get null back.
template <class T>
T* 取(const 节点& n) {
    auto* p = dynamic_cast<T*>(n.get());
    EXPECT_NE(p, nullptr);
    return p;
}

// Checks the five annotations the analyzer writes on a node; ASSERT_TRUE returns only from this
// helper, so the calling test goes on after a null node.
void 期望标注(const 节点& n, int ID, int 父ID, int 深度, const char32_t* 层级, const char32_t* 板块) {
    ASSERT_TRUE(n);
    EXPECT_EQ(n->节点ID, ID);
    EXPECT_EQ(n->父节点ID, 父ID);
    EXPECT_EQ(n->深度, 深度);
    EXPECT_EQ(n->归属层级, 层级);
    EXPECT_EQ(n->归属板块, 板块);
}

TEST(语义分析器, 空程序只标注根节点) {
    auto r = 语义_分析源码("");
    EXPECT_TRUE(r.结果);
    EXPECT_TRUE(r.错误.empty());
    EXPECT_TRUE(r.警告.empty());
    // Even for an empty source the root gets ID 1, parent -1, depth 0, layer 全局 and block 无.
    期望标注(r.程序, 1, -1, 0, U"全局", U"无");
}

TEST(语义分析器, 空根节点返回假且不记录) {
    语义分析器 分析器(nullptr);
    EXPECT_FALSE(分析器.分析());
    EXPECT_TRUE(分析器.错误列表.empty());
    EXPECT_TRUE(分析器.警告列表.empty());
    // With no root, 分析 returns false before numbering anything, so the counter stays at 0.
    EXPECT_EQ(分析器.节点ID计数, 0);
}

TEST(语义分析器, 编号按进入顺序且子节点深度加一) {
    auto r = 语义_分析源码("函数 f(a) {\n    输出 7\n}\n");
    ASSERT_TRUE(r.结果);
    const 节点& 函数 = r.程序->语句列表.at(0);
    // IDs follow entry order: root 1, function 2, its output 3, the output's expression 4; each
    // depth is the parent's plus one.
    期望标注(函数, 2, 1, 1, U"全局", U"无");
    const 节点& 输出 = 取<函数定义节点>(函数)->函数体.at(0);
    期望标注(输出, 3, 2, 2, U"全局", U"无");
    期望标注(取<输出节点>(输出)->表达式, 4, 3, 3, U"全局", U"无");
}

TEST(语义分析器, 层级与板块向下传递) {
    auto r = 语义_分析源码(
        "阳层 {\n"
        "    金板块 {\n"
        "        函数 f() {\n"
        "            如果 (真) { 输出 1 + 2 }\n"
        "        }\n"
        "    }\n"
        "}\n");
    ASSERT_TRUE(r.结果);
    const 节点& 阳 = r.程序->语句列表.at(0);
    期望标注(阳, 2, 1, 1, U"全局", U"无");  // a layer is owned by what encloses it
    const 节点& 块 = 取<阳层节点>(阳)->语句列表.at(0);
    期望标注(块, 3, 2, 2, U"阳层", U"无");
    const 节点& 函数 = 取<五行板块节点>(块)->成员列表.at(0);
    期望标注(函数, 4, 3, 3, U"阳层", U"金板块");
    EXPECT_EQ(取<函数定义节点>(函数)->所属层级, U"阳层");
    EXPECT_EQ(取<函数定义节点>(函数)->所属板块, U"金板块");
    const 节点& 如果 = 取<函数定义节点>(函数)->函数体.at(0);
    期望标注(如果, 5, 4, 4, U"阳层", U"金板块");
    期望标注(取<如果节点>(如果)->条件, 6, 5, 5, U"阳层", U"金板块");
    const 节点& 输出 = 取<如果节点>(如果)->然后分支.at(0);
    // The if's condition (6) and its branch statement (7) both have the if as parent and the same
    // depth 5.
    期望标注(输出, 7, 5, 5, U"阳层", U"金板块");
    const 节点& 加法 = 取<输出节点>(输出)->表达式;
    期望标注(加法, 8, 7, 6, U"阳层", U"金板块");
    期望标注(取<二元运算节点>(加法)->左操作数, 9, 8, 7, U"阳层", U"金板块");
    期望标注(取<二元运算节点>(加法)->右操作数, 10, 8, 7, U"阳层", U"金板块");
}

TEST(语义分析器, 不进入的节点保留解析时的值) {
    // Assignments, returns and other unlisted kinds are annotated themselves, not their insides.
    auto r = 语义_分析源码("x = 1\n函数 f() {\n    返回 2\n}\n");
    ASSERT_TRUE(r.结果);
    auto* 赋值 = 取<赋值节点>(r.程序->语句列表.at(0));
    EXPECT_EQ(赋值->节点ID, 2);
    // Target and value keep what the parser gave them: ID 0, parent -1, depth 0.
    期望标注(赋值->目标, 0, -1, 0, U"全局", U"无");
    期望标注(赋值->值表达式, 0, -1, 0, U"全局", U"无");
    auto* 返回 = 取<返回节点>(取<函数定义节点>(r.程序->语句列表.at(1))->函数体.at(0));
    // The function is 3 and the return 4: the return gets its own ID though its value is not
    // visited.
    EXPECT_EQ(返回->节点ID, 4);
    期望标注(返回->返回值, 0, -1, 0, U"全局", U"无");
}

TEST(语义分析器, 板块内声明登记为板块符号) {
    语义分析器 分析器(语义_解析(
        "金板块 {\n"
        "    函数 f() { }\n"
        "    常量 上限 = 100\n"
        "    变量 v = 2\n"
        "}\n"
        "函数 顶层() { }\n"));
    ASSERT_TRUE(分析器.分析());
    ASSERT_EQ(分析器.板块符号表.size(), 1u);  // nothing under "无"
    const auto& 表 = 分析器.板块符号表.at(U"金板块");
    // Symbols come in declaration order; their layer is 全局 because the block is not inside a
    // layer.
    ASSERT_EQ(表.size(), 3u);
    const char32_t* 名[] = {U"f", U"上限", U"v"};
    const char32_t* 类别[] = {U"函数", U"常量", U"变量"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(表[i].名称, 名[i]);
        EXPECT_EQ(表[i].类别, 类别[i]);
        EXPECT_EQ(表[i].板块, U"金板块");
        EXPECT_EQ(表[i].层级, U"全局");
        EXPECT_EQ(表[i].权限修饰, U"默认");
        EXPECT_TRUE(表[i].节点);
    }
    // After 分析 the scope stack is empty again.
    EXPECT_TRUE(分析器.作用域栈.empty());
    auto* 顶层 = 取<函数定义节点>(std::static_pointer_cast<程序节点>(分析器.根节点)->语句列表.at(1));
    // A function outside any block belongs to 无.
    EXPECT_EQ(顶层->所属板块, U"无");
}

TEST(语义分析器, 同名函数后者替换前者) {
    auto 程序 = 语义_解析("函数 f() { }\n函数 f() { }\n");
    语义分析器 分析器(程序);
    // Pushing the global frame by hand keeps it after the traversal, so its symbols can still be
    // queried.
    分析器.压入作用域(作用域类型枚举::全局作用域, U"全局");
    分析器.遍历节点(程序, U"全局", U"无", 0, -1);
    ASSERT_EQ(分析器.作用域栈.size(), 1u);  // every frame the traversal pushed is popped again
    // The second definition of f replaces the first in the frame's symbol table.
    EXPECT_EQ(分析器.查询符号(U"f"), 程序->语句列表.at(1));
}

TEST(语义分析器, 作用域栈由内向外查找) {
    语义分析器 分析器(nullptr);
    auto 外 = std::make_shared<变量声明节点>();
    auto 内 = std::make_shared<变量声明节点>();
    分析器.添加符号(U"x", 外);  // no frame yet: ignored
    EXPECT_EQ(分析器.查询符号(U"x"), nullptr);

    分析器.压入作用域(作用域类型枚举::全局作用域, U"全局");
    分析器.添加符号(U"x", 外);
    分析器.压入作用域(作用域类型枚举::阳层作用域, U"阳层");
    分析器.当前作用域().层级 = U"阳层";
    分析器.压入作用域(作用域类型枚举::板块作用域, U"水板块");
    分析器.当前作用域().板块 = U"水板块";
    分析器.压入作用域(作用域类型枚举::函数作用域, U"f");
    // Four frames are pushed and depth counts from 0, so the innermost is at 3.
    EXPECT_EQ(分析器.当前作用域().层深, 3);
    EXPECT_EQ(分析器.当前作用域().层级, U"阳层");  // copied from the enclosing frame
    EXPECT_EQ(分析器.当前作用域().板块, U"水板块");
    分析器.添加符号(U"x", 内);
    EXPECT_EQ(分析器.查询符号(U"x"), 内);
    分析器.弹出作用域();
    // Lookup runs from the innermost frame outward: the inner x hides the outer one until its
    // frame is popped.
    EXPECT_EQ(分析器.查询符号(U"x"), 外);
    for (int i = 0; i < 5; ++i) 分析器.弹出作用域();  // popping an empty stack does nothing
    EXPECT_TRUE(分析器.作用域栈.empty());
    // With an empty stack, 当前作用域 still gives a global-type frame named 全局.
    EXPECT_EQ(分析器.当前作用域().类型, 作用域类型枚举::全局作用域);
    EXPECT_EQ(分析器.当前作用域().名称, U"全局");
}

TEST(语义分析器, 记录文本与结果) {
    语义分析器 分析器(std::make_shared<程序节点>());
    // The error's code goes in brackets before the line and message; a warning gets the fixed tag
    // [警告] and keeps its text whole.
    分析器.记录错误("YY003", "阴层函数名必须以下划线开头: 计算", 12);
    分析器.记录警告("WX002 跨五行调用授权违规: 金板块 不可调用 木板块", 0);
    EXPECT_EQ(分析器.错误列表.at(0), "[YY003] 行12: 阴层函数名必须以下划线开头: 计算");
    EXPECT_EQ(分析器.警告列表.at(0), "[警告] 行0: WX002 跨五行调用授权违规: 金板块 不可调用 木板块");
    EXPECT_FALSE(分析器.分析());  // errors recorded before still count
}

TEST(语义分析器, 栈轨迹与子节点统计) {
    语义分析器 分析器(nullptr);
    // Each stack is listed from bottom to top with its indices; an empty stack prints only its
    // header.
    EXPECT_EQ(分析器.生成栈轨迹({U"金板块", U"水板块"}, {U"阳层"}),
              "=== 五行栈轨迹 ===\n板块上下文栈(从底到顶):\n  [0] 金板块\n  [1] 水板块\n层级上下文栈(从底到顶):\n  [0] 阳层\n");
    EXPECT_EQ(分析器.生成栈轨迹({}, {}), "=== 五行栈轨迹 ===\n板块上下文栈(从底到顶):\n层级上下文栈(从底到顶):\n");

    auto 程序 = 语义_解析("阳层 { }\n阴层 { }\n阴层 { }\n金板块 { }\n");
    // Only direct statements are counted, by the text of their layer type; a name matching none
    // gives 0, and an empty 阳层 has no children to count.
    EXPECT_EQ(分析器.统计子节点类型(程序, "阳层"), 1);
    EXPECT_EQ(分析器.统计子节点类型(程序, "阴层"), 2);
    EXPECT_EQ(分析器.统计子节点类型(程序, "测试"), 0);
    EXPECT_EQ(分析器.统计子节点类型(程序->语句列表.at(0), "阳层"), 0);
}

TEST(语义分析器, 空子节点被跳过) {
    // Hand-built: the parser makes no empty entries, but the analyzer must not trip over them.
    auto 程序 = std::make_shared<程序节点>();
    auto 如果 = std::make_shared<如果节点>();
    如果->然后分支.push_back(nullptr);
    auto 块 = std::make_shared<五行板块节点>(U"火板块", 节点列表{nullptr});
    auto 阴 = std::make_shared<阴层节点>();
    阴->语句列表.push_back(nullptr);
    程序->语句列表 = {nullptr, 如果, 块, 阴, std::make_shared<输出节点>(), std::make_shared<变量声明节点>()};
    语义分析器 分析器(程序);
    EXPECT_TRUE(分析器.分析());
    EXPECT_EQ(分析器.节点ID计数, 6);  // the root and its five non-empty statements
    // Null entries take no ID: root 1, the if 2, the block 3, the 阴 layer 4, the output 5 and the
    // declaration 6.
    EXPECT_EQ(如果->节点ID, 2);
    EXPECT_EQ(阴->节点ID, 4);
}

TEST(语义分析器, 各分析器的空作用域帧互不相干) {
    // The stand-in frame for an empty stack used to be one per process, so one analyzer's writes
    // showed up in another's (and raced between threads).
    语义分析器 甲(nullptr), 乙(nullptr);
    // These writes go into 甲's own frame for the empty stack; 乙's frame keeps an empty symbol
    // table and an empty layer.
    甲.当前作用域().符号表[U"泄漏"] = std::make_shared<变量声明节点>();
    甲.当前作用域().层级 = U"阴层";
    EXPECT_TRUE(乙.当前作用域().符号表.empty());
    EXPECT_EQ(乙.当前作用域().层级, U"");
    EXPECT_EQ(甲.当前作用域().名称, U"全局");
}

}  // namespace
