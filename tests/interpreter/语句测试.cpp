#include <vector>
#include "解释器测试辅助.h"
#include "frontend/节点.h"
#include "interpreter/块域分析.h"
#include "interpreter/节点种类.h"
#include "interpreter/解释器.h"

namespace {

void 逐个运行(const 程序用例* 起, const 程序用例* 止) {
    for (const 程序用例* 例 = 起; 例 != 止; ++例) EXPECT_EQ(运行源码(例->源码), 例->期望) << 例->说明;
}

TEST(解释器语句, 计数循环) {
    const 程序用例 用例[] = {
        {"默认步长", "从 1 到 3 循环 i { 输出 i }", "1|2|3"},
        {"负步长", "从 3 到 1 步长 -1 循环 i { 输出 i }", "3|2|1"},
        {"方向相反", "从 1 到 3 步长 -1 循环 i { 输出 i }", ""},
        {"零步长向上", "从 1 到 3 步长 0 循环 i { 输出 i }", ""},
        {"零步长向下直到中断", "变量 n = 0\n从 3 到 1 步长 0 { n = n + 1\n 如果 (n == 4) { 中断 } }\n输出 n", "4"},
        {"小数步长", "从 0 到 1 步长 0.25 循环 i { 输出 i }", "0|0.25|0.5|0.75|1"},
        {"改循环变量不改次数", "从 1 到 3 循环 i { i = 100\n 输出 i }", "100|100|100"},
        {"默认变量名", "从 1 到 2 { 输出 序号 }", "1|2"},
        {"继续", "从 1 到 4 循环 i { 如果 (i % 2 == 0) { 继续 }\n 输出 i }", "1|3"},
    };
    逐个运行(std::begin(用例), std::end(用例));
}

TEST(解释器语句, 当循环与遍历) {
    const 程序用例 用例[] = {
        {"当循环", "变量 i = 0\n当 (i < 3) { i = i + 1 }\n输出 i", "3"},
        {"if 内中断结束循环", "变量 i = 0\n当 (真) { i = i + 1\n 如果 (i > 2) { 中断 } }\n输出 i", "3"},
        {"遍历列表", "遍历 (x 属于 [1, \"b\", 真]) { 输出 x }", "1|b|真"},
        {"遍历空列表", "遍历 (x 属于 []) { 输出 x }\n输出 \"完\"", "完"},
        {"遍历字典与文本不执行", "遍历 (x 属于 {\"a\": 1}) { 输出 x }\n遍历 (c 属于 \"ab\") { 输出 c }", ""},
        {"遍历中改列表不越界",
         "变量 表 = [1, 2, 3]\n遍历 (x 属于 表) { 表[2] = 9\n 输出 x }", "1|2|9"},
        {"遍历中替换变量", "变量 表 = [1, 2]\n遍历 (x 属于 表) { 表 = []\n 输出 x }", "1|2"},
    };
    逐个运行(std::begin(用例), std::end(用例));
}

TEST(解释器语句, 作用域与赋值) {
    const 程序用例 用例[] = {
        {"循环体变量不留到下一轮",
         "从 1 到 2 循环 i { 输出 y\n 变量 y = i }", "空值|空值"},
        {"分支变量在分支后消失", "如果 (真) { 变量 z = 1 }\n输出 z", "空值"},
        {"未声明名落在最内层", "函数 f() { w = 5\n 返回 w }\n输出 f()\n输出 w", "5|空值"},
        {"全局声明后写全局", "变量 g = 1\n函数 f() { 全局 g\n g = 5 }\nf()\n输出 g", "5"},
        {"全局声明不改已有值", "变量 g = 3\n函数 f() { 全局 g }\nf()\n输出 g", "3"},
        {"全局声明新建空值", "函数 f() { 全局 h }\nf()\n输出 h", "空值"},
        {"同名局部遮蔽全局", "变量 g = 1\n函数 f() { 变量 g = 2\n 返回 g }\n输出 f()\n输出 g", "2|1"},
        {"索引赋值越界不变", "变量 a = [1, 2]\na[-1] = 9\na[2] = 9\na[0] = 7\n输出 a", "[7, 2]"},
        {"字典索引用显示文本", "变量 d = {}\nd[1] = \"一\"\n输出 d[\"1\"]", "一"},
        {"成员赋值", "变量 d = {}\nd.k = 2\n输出 d.k\n变量 n = 1\nn.k = 2\n输出 n", "2|1"},
        {"列表非数字索引不变", "变量 a = [1]\na[\"0\"] = 5\n输出 a", "[1]"},
        // The inner assignment is evaluated as an expression: it assigns nothing and gives null.
        {"链式赋值", "变量 a = 0\n变量 b = 0\na = b = 3\n输出 a\n输出 b", "空值|0"},
        {"否则如果", "变量 x = 2\n如果 (x == 1) { 输出 1 } 否则如果 (x == 2) { 输出 2 } 否则 { 输出 3 }", "2"},
    };
    逐个运行(std::begin(用例), std::end(用例));
}

TEST(解释器语句, 尝试捕获最终) {
    const 程序用例 用例[] = {
        {"文本原样到达", "尝试 { 抛出 \"坏\" } 捕获 (e) { 输出 e }", "坏"},
        {"列表共享不复制", "变量 a = [1]\n尝试 { 抛出 a } 捕获 (e) { e[0] = 2 }\n输出 a", "[2]"},
        {"最终总是运行", "尝试 { 输出 1 } 捕获 (e) { 输出 2 } 最终 { 输出 3 }", "1|3"},
        {"无捕获有最终则再抛出",
         "尝试 { 尝试 { 抛出 \"内\" } 最终 { 输出 \"最终\" } } 捕获 (e) { 输出 e }", "最终|内"},
        {"捕获里抛出仍运行最终",
         "尝试 { 尝试 { 抛出 1 } 捕获 (e) { 抛出 e + 1 } 最终 { 输出 \"f\" } } 捕获 (e) { 输出 e }", "f|2"},
        {"最终里返回替换信号",
         "函数 f() { 尝试 { 返回 1 } 最终 { 返回 2 } }\n输出 f()", "2"},
        {"捕获不写变量", "尝试 { 抛出 1 } 捕获 { 输出 \"捕\" }", "捕"},
        {"循环里的中断穿过尝试", "从 1 到 5 循环 i { 尝试 { 如果 (i == 2) { 中断 } } 最终 { 输出 i } }", "1|2"},
    };
    逐个运行(std::begin(用例), std::end(用例));
}

TEST(解释器语句, 未捕获异常带行号) {
    测试运行器 器;
    try {
        器.运行("输出 1\n\n抛出 {\"码\": 7}\n输出 2");
        FAIL() << "应抛出";
    } catch (const Lumo异常& 异常) {
        EXPECT_EQ(异常.行号, 3);
        EXPECT_STREQ(异常.what(), "Lumo运行时异常");
        ASSERT_EQ(异常.值对象.类型, 值类型枚举::字典);
        EXPECT_EQ(异常.值对象.取字典()->at(U"码").取数字(), 7);
    }
    EXPECT_EQ(器.合并(), "1");
}

TEST(解释器语句, 函数里抛出的行号是抛出语句的行) {
    测试运行器 器;
    try {
        器.运行("函数 f() {\n  变量 x = 1\n  抛出 \"错\"\n}\nf()");
        FAIL() << "应抛出";
    } catch (const Lumo异常& 异常) {
        EXPECT_EQ(异常.行号, 3);
    }
}

TEST(解释器语句, 顶层返回之后仍调用主) {
    EXPECT_EQ(运行源码("函数 主() { 输出 \"主\" }\n输出 1\n返回\n输出 2"), "1|主");
    EXPECT_EQ(运行源码("输出 \"顶\"\n函数 主() { 输出 \"主\" }"), "顶|主");
}

TEST(解释器语句, 输出语句调用同名用户函数) {
    // 输出 is a keyword, so the source names the function otherwise and the test renames it.
    测试运行器 器;
    auto 程序 = 解析源码("函数 替身(x) { 全局 记\n 记 = x }\n输出 5");
    static_cast<函数定义节点*>(程序->语句列表[0].get())->名称 = U"输出";
    器.解->执行(程序);
    EXPECT_EQ(器.合并(), "");
    const 值* 记 = 器.解->全局作用域().查找本层(U"记");
    ASSERT_NE(记, nullptr);
    EXPECT_EQ(记->取数字(), 5);
}

TEST(解释器语句, 块与层里的定义先于语句登记) {
    EXPECT_EQ(运行源码("输出 早()\n金板块 { 函数 早() { 返回 \"金\" } }\n阳层 { 函数 阳() { 返回 1 } }\n输出 阳()"),
              "金|1");
    // A function defined inside another function's body does not exist.
    EXPECT_EQ(运行源码("函数 外() { 函数 内() { 返回 1 }\n 返回 内() }\n输出 外()"), "空值");
}

}  // namespace

namespace {

TEST(解释器语句, 每一轮都是新的块作用域) {
    // A zero step repeats the same counter value: the body's names still do not survive a round.
    EXPECT_EQ(运行源码("变量 n = 0\n从 1 到 0 步长 0 { 输出 y\n 变量 y = n\n n = n + 1\n 如果 (n == 3) { 中断 } }"),
              "空值|空值|空值");
    EXPECT_EQ(运行源码("变量 n = 0\n当 (n < 2) { 输出 y\n 变量 y = 1\n n = n + 1 }"), "空值|空值");
    EXPECT_EQ(运行源码("遍历 (x 属于 [1, 2]) { 输出 y\n 变量 y = x }"), "空值|空值");
    // A name cached in one round is not read from a later round's scope.
    EXPECT_EQ(运行源码("变量 y = \"外\"\n从 1 到 3 循环 i { 输出 y\n 如果 (i == 2) { 变量 y = i } }"), "外|外|外");
}

// A body that only assigns to names declared before it runs without a scope of its own; one that
// may add a name keeps it: results equal the scoped run's either way.
TEST(解释器语句, 只赋已声明名的块不建作用域) {
    const 程序用例 用例[] = {
        {"未声明名留在分支里", "函数 f() { 如果 (真) { t = 1 }\n 返回 t }\n输出 f()", "空值"},
        {"缺的参数不算已声明", "函数 g(p) { 如果 (真) { p = 2 }\n 返回 p }\n输出 g()\n输出 g(1)", "空值|2"},
        {"后面才声明的名",
         "函数 h() { 变量 s = \"\"\n 变量 i = 0\n 当 (i < 3) { 如果 (i == 1) { u = 5\n s = s + 到文本(u) }\n"
         " 变量 u = i\n s = s + 到文本(u)\n i = i + 1 }\n 返回 s }\n输出 h()",
         "0512"},
        {"循环变量与捕获变量",
         "变量 r = []\n从 1 到 2 循环 i { 如果 (真) { i = i * 10 }\n 列表追加(r, i) }\n"
         "尝试 { 抛出 1 } 捕获 (e) { 如果 (真) { e = e + 1 }\n 列表追加(r, e) }\n"
         "遍历 (v 属于 [7]) { 当 (v < 9) { v = v + 1 }\n 列表追加(r, v) }\n输出 r",
         "[10, 20, 2, 9]"},
        {"顶层", "变量 a = 1\n如果 (真) { a = 2 }\n如果 (真) { b = 3 }\n输出 [a, b]\n当 (a < 5) { a = a + 1\n c = a }\n输出 [a, c]",
         "[2, 空值]|[5, 空值]"},
    };
    逐个运行(std::begin(用例), std::end(用例));

    // Which bodies are marked: 0 runs in the enclosing scope, -1 is decided when first run.
    auto 程序 = 解析源码(
        "变量 a = 1\n如果 (真) { a = 2 } 否则 { b = 1 }\n当 (a < 3) { a = a + 1 }\n当 (a < 4) { 变量 d = 1\n a = d + a }\n"
        "阳层 { 变量 q = 0 }\n如果 (真) { q = 1 }\n函数 f(p) { 如果 (真) { p = 1 }\n 如果 (真) { a = 1 } }");
    标记无需作用域的块(程序->语句列表);
    const auto& 语句 = 程序->语句列表;
    auto* 如一 = static_cast<如果节点*>(语句[1].get());
    EXPECT_EQ(如一->然后需域.load(), 0);
    EXPECT_EQ(如一->否则需域.load(), -1);
    EXPECT_EQ(static_cast<当循环节点*>(语句[2].get())->循环体需域.load(), 0);
    EXPECT_EQ(static_cast<当循环节点*>(语句[3].get())->循环体需域.load(), -1);
    EXPECT_EQ(static_cast<如果节点*>(语句[5].get())->然后需域.load(), 0);  // declared in a layer before
    auto* 函 = static_cast<函数定义节点*>(语句[6].get());
    // A parameter may be missing, a global may not exist yet: both bodies keep their scopes.
    EXPECT_EQ(static_cast<如果节点*>(函->函数体[0].get())->然后需域.load(), -1);
    EXPECT_EQ(static_cast<如果节点*>(函->函数体[1].get())->然后需域.load(), -1);

    // Bodies nested deeper than the walk goes are left to be decided when they run.
    std::string 深源 = "变量 x = 0\n";
    for (int i = 0; i < 600; ++i) 深源 += "如果 (真) {\n";
    深源 += "x = 1\n";
    for (int i = 0; i < 600; ++i) 深源 += "}\n";
    EXPECT_EQ(运行源码(深源 + "输出 x"), "1");
    auto 深 = 解析源码(深源);
    标记无需作用域的块(深->语句列表);
    节点基类* 层 = 深->语句列表[1].get();
    std::vector<int> 标记;
    while (层 && 节点种类(层) == 种类_如果) {
        auto* 如 = static_cast<如果节点*>(层);
        标记.push_back(如->然后需域.load());
        层 = 如->然后分支.empty() ? nullptr : 如->然后分支[0].get();
    }
    ASSERT_EQ(标记.size(), 600u);
    EXPECT_EQ(标记.front(), 0);
    EXPECT_EQ(标记.back(), -1);
}

// Which function bodies (and top levels) hold each name in one scope at most: only those let a
// look-up skip the scopes between a use and the place it found the name before.
TEST(解释器语句, 名字各在一层的判定) {
    struct 用例 {
        const char* 名;
        const char* 源码;  // one function f, or a top level without one
        bool 期望;
    };
    const 用例 表[] = {
        {"各名各层", "函数 f(a) { 变量 b = 1\n 当 (b < 3) { 变量 c = b\n 如果 (真) { 变量 d = c + a } \n b = b + 1 } }", true},
        {"已声明名只赋值", "函数 f() { 变量 x = 0\n 如果 (真) { 变量 q = 1\n x = q } }", true},
        {"兄弟块同名", "函数 f() { 如果 (真) { 变量 x = 1 } 否则 { 变量 x = 2 }\n 当 (假) { 变量 x = 3 } }", true},
        {"同层容器里的声明", "函数 f() { 变量 x = 1\n 阳层 { 变量 x = 2 } }", true},
        {"块后才在外层声明", "函数 f() { 当 (假) { 如果 (真) { y = 1 } }\n 变量 y = 2 }", true},
        {"内层再声明", "函数 f() { 变量 x = 1\n 如果 (真) { 变量 x = 2 } }", false},
        {"内层再声明参数", "函数 f(p) { 当 (假) { 变量 p = 2 } }", false},
        {"内层赋值可能缺的参数", "函数 f(p) { 如果 (真) { p = 2 } }", false},
        {"循环变量同外层名", "函数 f() { 变量 i = 0\n 从 1 到 2 循环 i { } }", false},
        {"遍历变量同外层名", "函数 f() { 变量 v = 0\n 遍历 (v 属于 [1]) { } }", false},
        {"捕获变量同外层名", "函数 f() { 变量 e = 0\n 尝试 { 抛出 1 } 捕获 (e) { } }", false},
        {"未声明名赋于两层", "函数 f() { 如果 (真) { t = 1\n 当 (假) { t = 2 } } }", false},
        {"板块里再声明", "函数 f() { 变量 x = 1\n 金板块 { 变量 x = 2 } }", false},
        {"顶层各名各层", "变量 a = 0\n当 (a < 2) { 变量 b = a\n 如果 (真) { 变量 c = b } \n a = a + 1 }", true},
        {"顶层内层再声明", "变量 a = 0\n如果 (真) { 变量 a = 1 }", false},
    };
    for (const 用例& 例 : 表) {
        SCOPED_TRACE(例.名);
        auto 程序 = 解析源码(例.源码);
        ASSERT_TRUE(程序);
        const 节点列表& 顶层 = 程序->语句列表;
        if (!顶层.empty() && 节点种类(顶层[0].get()) == 种类_函数定义) {
            auto* 函 = static_cast<函数定义节点*>(顶层[0].get());
            EXPECT_EQ(名字各在一层(函->参数表, 函->函数体), 例.期望);
        } else {
            EXPECT_EQ(名字各在一层({}, 顶层), 例.期望);
        }
    }
    // Bodies nested deeper than the walk goes are not marked (every name there is distinct).
    std::string 深源 = "函数 f() {\n";
    for (int i = 0; i < 600; ++i) 深源 += "如果 (真) { 变量 q" + std::to_string(i) + " = 1\n";
    for (int i = 0; i < 600; ++i) 深源 += "}\n";
    auto 深 = 解析源码(深源 + "}");
    ASSERT_TRUE(深);
    auto* 函 = static_cast<函数定义节点*>(深->语句列表[0].get());
    EXPECT_FALSE(名字各在一层(函->参数表, 函->函数体));
}

}  // namespace
