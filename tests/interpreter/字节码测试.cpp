// The slot bytecode against tree walking: every program runs in the three engine modes (slots,
// name mode, tree walking only) and must print the same; plus the shape of what the translator
// emits where the shape is the point (slots, fallbacks, de-slotting).
#include <string>
#include <thread>
#include <vector>
#include "frontend/节点.h"
#include "interpreter/字节码块.h"
#include "解释器测试辅助.h"

namespace {

enum class 模式 { 槽, 名, 树 };
constexpr 模式 三种模式[] = {模式::槽, 模式::名, 模式::树};
const char* 模式名(模式 m) { return m == 模式::槽 ? "槽" : m == 模式::名 ? "名" : "树"; }

struct 模式运行器 : 测试运行器 {
    explicit 模式运行器(模式 m) {
        解->字节码开关 = m != 模式::树;
        解->槽化开关 = m == 模式::槽;
    }
};

std::string 按模式运行(模式 m, const std::string& 源码) {
    模式运行器 器(m);
    return 器.运行(源码);
}

struct 用例 {
    const char* 说明;
    const char* 源码;
    const char* 期望;
};

TEST(字节码, 三种模式结果相同) {
    const 用例 表[] = {
        {"算术与除零", "函数 f() { 输出 10 / 0\n 输出 7 % 0\n 输出 -7 % 3\n 输出 1 + 2\n 输出 \"a\" + 1 }\nf()",
         "0|nan|-1|3|a1"},
        {"文本比较按数值负载", "函数 f() { 返回 \"2\" < \"10\" }\n输出 f()", "假"},
        {"且或两边都求值",
         "变量 n = 0\n函数 记() { 全局 n\n n = n + 1\n 返回 真 }\n函数 f() { 变量 a = 假 且 记()\n 变量 b = 真 或 记()\n 返回 [a, b] }\n"
         "输出 f()\n输出 n",
         "[假, 真]|2"},
        {"索引读", "函数 f() { 变量 l = [1, 2, 3]\n 变量 t = \"ab\"\n 输出 l[3]\n 输出 l[-1]\n 输出 t[1]\n 输出 t[2]\n 输出 l[1.9] }\nf()",
         "空值|空值|b|空值|2"},
        {"索引写与字典", "函数 f() { 变量 l = [1, 2]\n l[1] = 5\n l[2] = 9\n 变量 d = {\"k\": 1}\n d[\"k\"] = 2\n d[3] = 4\n 输出 l\n 输出 d[\"3\"]\n 返回 d[\"k\"] }\n输出 f()",
         "[1, 5]|4|2"},
        {"循环体里的变量每轮都是新的",
         "函数 f() { 从 1 到 3 循环 i { 输出 x\n 变量 x = i } }\nf()", "空值|空值|空值"},
        {"区块结束后按名读",
         "变量 x = \"外\"\n函数 f() { 如果 (真) { 变量 x = \"内\"\n 输出 x }\n 输出 x }\nf()", "内|外"},
        {"计数循环变量赋值不影响计数",
         "函数 f() { 变量 s = 0\n 从 1 到 5 循环 i { i = 100\n s = s + 1 }\n 返回 s }\n输出 f()", "5"},
        {"负步长与零次", "函数 f() { 从 3 到 1 步长 -1 循环 i { 输出 i }\n 从 1 到 0 循环 j { 输出 j } }\nf()", "3|2|1"},
        {"条件一开始就假的循环后跟一个循环",
         "函数 f() { 变量 i = 0\n 当 (i > 0) { 输出 \"不\" }\n 当 (i < 2) { i = i + 1\n 输出 i } }\nf()", "1|2"},
        {"如果里中断关掉区块",
         "函数 f() { 变量 i = 0\n 当 (真) { i = i + 1\n 如果 (i == 3) { 变量 y = 1\n 中断 }\n 输出 i }\n 返回 i }\n输出 f()",
         "1|2|3"},
        {"嵌套循环与树走的中断继续",
         "函数 f() { 从 1 到 3 循环 i { 遍历 (k 属于 [1, 2, 3]) { } \n 从 1 到 3 循环 j { 如果 (j == 2) { 尝试 { 继续 } 捕获 (e) { } }\n"
         " 如果 (i == 2) { 尝试 { 中断 } 捕获 (e) { } }\n 输出 i * 10 + j } } }\nf()",
         "11|13|31|33"},
        {"遍历循环累加",
         "函数 f() { 变量 s = 0\n 遍历 (v 属于 [1, 2, 3]) { s = s + v }\n 返回 s }\n输出 f()", "6"},
        {"尝试块看见前面声明的变量",
         "函数 f() { 变量 a = 1\n 尝试 { a = a + 1\n 抛出 \"x\" } 捕获 (e) { a = a * 10 }\n 返回 a }\n输出 f()", "20"},
        {"未声明赋值成为函数变量", "函数 f() { 未声明 = 5\n 返回 未声明 }\n输出 f()\n输出 未声明", "5|空值"},
        {"函数名读作函数值", "函数 g(x) { 返回 x + 1 }\n函数 f() { 变量 h = g\n 返回 h }\n输出 f() == g", "真"},
        {"递归", "函数 斐(n) { 如果 (n < 2) { 返回 n }\n 返回 斐(n - 1) + 斐(n - 2) }\n输出 斐(15)", "610"},
        {"未知函数为空值", "函数 f() { 返回 没有(1, 2) }\n输出 f()", "空值"},
        {"结构体关键字参数",
         "结构体 点 { x = 1 }\n函数 f() { 变量 p = 点(x = 3)\n 返回 p.x }\n输出 f()", "3"},
        {"字典条件与成员赋值",
         "函数 f() { 变量 d = {}\n 如果 ({\"a\": 1}[\"a\"] == 1) { d.k = 2 }\n 变量 t = d[\"k\"] + 1\n 返回 t }\n输出 f()", "3"},
        {"顶层返回后仍调用主",
         "输出 1\n返回\n输出 2\n函数 主() { 输出 \"主\" }", "1|主"},
        {"一元运算", "函数 f() { 输出 -\"3\"\n 输出 !0\n 输出 非 [1] }\nf()", "0|真|假"},
        {"负数字面量",
         "函数 f(p) { 变量 r = -1\n 如果 (p < -2) { r = -0 }\n 返回 [r, -2.5 * p, p - -1, -(3), - -4, -p] }\n输出 f(1)\n"
         "输出 f(-3)\n变量 g = -7\n输出 [g, -0, 1 / -0]",
         "[-1, -2.5, 2, -3, 4, -1]|[0, 7.5, -2, -3, 4, 3]|[-7, 0, 0]"},
        {"参数被同名声明遮住",
         "函数 f(a) { 输出 a\n 变量 a = a + 1\n 输出 a\n 从 1 到 2 循环 i { a = a + i }\n 返回 a }\n输出 f(1)", "1|2|5"},
        {"缺的参数读到同名全局", "变量 b = \"全局\"\n函数 f(a, b) { 输出 b\n b = 1\n 输出 b }\nf(0)\n输出 b", "全局|1|1"},
        {"重名参数后者为准", "函数 f(a, a) { 返回 a }\n输出 f(1, 2)\n输出 f(1)", "2|1"},
        {"有回退的函数参数按名可见",
         "函数 f(a) { 尝试 { a = a + 1 } 捕获 (e) { }\n 返回 a }\n输出 f(1)", "2"},
        {"参数是调用方值的共享引用", "变量 l = [1]\n函数 f(x) { x[0] = 2\n x = 3\n 返回 x }\n输出 f(l)\n输出 l", "3|[2]"},
        {"循环里的返回", "函数 f() { 变量 i = 0\n 当 (真) { i = i + 1\n 如果 (i == 4) { 返回 i } } }\n输出 f()", "4"},
        {"全局变量在函数里读写",
         "变量 g = 1\n函数 f() { g = g + 1\n 返回 g }\nf()\n输出 f()\n输出 g", "3|3"},
        {"枚举成员", "枚举 色 { 红, 绿, 蓝 }\n函数 f() { 返回 蓝 }\n输出 f()\n绿 = 7\n输出 绿", "2|7"},
        {"块容器与顶层循环",
         "变量 s = 0\n从 1 到 4 循环 i { 如果 (i % 2 == 0) { 继续 }\n s = s + i }\n输出 s", "4"},
        // (the list appended to itself is taken out again: a cycle would never be freed)
        {"列表追加的参数个数与对象",
         "函数 f() { 变量 l = [1]\n 输出 列表追加(l, 2)\n 列表追加(l, 3, 4)\n 输出 l\n 输出 列表追加(5, 6)\n"
         " 输出 列表追加(l)\n 列表追加(l, l)\n 输出 列表长度(l)\n 列表移除(l, 3)\n 输出 列表追加() }\nf()",
         "[1, 2]|[1, 2, 3]|5|[1, 2, 3]|4|空值"},
        {"脚本函数替换列表追加", "函数 列表追加(a, b) { 返回 \"替\" + b }\n函数 f() { 返回 列表追加([1], 2) }\n输出 f()", "替2"},
        {"调用深处出错后外层帧照常",
         "函数 坏(n) { 如果 (n == 0) { 抛出 \"底\" }\n 返回 坏(n - 1) + 1 }\n"
         "函数 f(k) { 变量 a = [k]\n 变量 r = 0\n 尝试 { r = 坏(k) } 捕获 (e) { r = e }\n 返回 r + a[0] }\n"
         "输出 f(3)\n输出 f(50)",
         "底3|底50"},
    };
    for (const auto& 例 : 表) {
        for (模式 m : 三种模式) EXPECT_EQ(按模式运行(m, 例.源码), 例.期望) << 例.说明 << " (" << 模式名(m) << ")";
    }
}

// Fused instructions take their fast path only for numbers; every other case (texts, booleans,
// undefined slots, a name cache that misses, a jump into the middle of a fused run) must give
// what the plain instructions give.
TEST(字节码, 融合指令与分开执行结果相同) {
    const 用例 表[] = {
        {"操作数中途从数字变文本",
         "函数 f() { 变量 a = 1\n 变量 s = \"\"\n 从 1 到 4 循环 i { 如果 (i == 3) { a = \"x\" }\n s = s + 到文本(a + 1) + \",\" }\n 返回 s }\n输出 f()",
         "2,2,x1,x1,"},
        {"比较跳转遇到文本与布尔",
         "函数 f(v) { 如果 (v < 2) { 返回 \"小\" }\n 返回 \"大\" }\n输出 f(1)\n输出 f(\"5\")\n输出 f(真)\n输出 f(3)",
         "小|小|小|大"},
        {"等与不等跳转", "函数 f(v) { 如果 (v == 1) { 返回 1 }\n 如果 (v != 真) { 返回 2 }\n 返回 3 }\n输出 f(1)\n输出 f(真)\n输出 f(0)",
         "1|1|2"},
        {"未定义的槽按名读", "变量 g = 5\n函数 f() { 如果 (真) { 变量 g = 1 }\n 返回 g + 1 }\n输出 f()", "6"},
        {"顶层名缓存先未命中后命中",
         "变量 s = 0\n变量 i = 0\n当 (i < 5) { s = s + i * 2\n i = i + 1 }\n输出 s", "20"},
        {"除零与余零", "函数 f(a, b) { 返回 [a / b, a % b, a - b * 2] }\n输出 f(7, 0)\n输出 f(-7, 3)", "[0, nan, 7]|[-2.33333, -1, -13]"},
        // Remainders of whole numbers up to 2^53 and past it, negative, fractional, NaN, a zero
        // divisor, the smallest int64 by -1.
        {"余数的边界",
         "变量 n = 0 % 0\n"
         "变量 l = [7 % -3, -7 % 3, 5.5 % 2, -0 % 5, 9007199254740992 % 3, 9007199254740994 % 3, (10000000000 * 10000000000 * 10000000000 * 10000000000) % 7, n % 2, 3 % 0, -9007199254740992 % 7, 9223372036854775807 % 10, 4 % (10000000000 * 10000000000 * 10000000000 * 10000000000), -6 % 3]\n"
         "输出 l\n"
         "函数 f(a, b) { 返回 a % b }\n"
         "输出 [f(-7, 3), f(-6, 3), f(7.5, -2), f(-9223372036854775808, -1)]",
         "[1, -1, 1.5, 0, 2, 1, 4, nan, nan, -4, 8, 4, 0]|[-1, 0, 1.5, 0]"},
        // A computed value's remainder by a constant, pushed or stored: whole, negative and
        // fractional dividends, past 2^53, NaN, a text; divisors whole, negative, fractional, zero,
        // 2^53 and past it.
        {"顶余常量",
         "函数 f(a) { 变量 x = (a + 0) % 3\n"
         " 变量 y = 0\n"
         " y = (a * 1) % -3\n"
         " 返回 [x, y, (a + 0) % 3, (a + 0) % -3, (a + 0) % 2.5, (a + 0) % 0, (a + 0) % 9007199254740992, (a * 1) % 9007199254740994] }\n"
         "变量 big = 9007199254740992 * 4\n"
         "变量 n = 0 % 0\n"
         "变量 xs = [7, -7, 7.5, -0.5, big, big + 3, n, 0 - 0, \"5\", 6]\n"
         "变量 out = []\n"
         "变量 i = 0\n"
         "当 (i < 10) { 列表追加(out, f(xs[i]))\n"
         " i = i + 1 }\n"
         "输出 out\n"
         "变量 g = 0\n"
         "g = (xs[1] + 0) % 4\n"
         "输出 g",
         "[[1, 1, 1, 1, 2, nan, 7, 7], [-1, -1, -1, -1, -2, nan, -7, -7], [1.5, 1.5, 1.5, 1.5, 0, nan, 7.5, 7.5], [-0.5, -0.5, -0.5, -0.5, -0.5, nan, -0.5, -0.5], [2, 2, 2, 2, 0.5, nan, 0, 9.0072e+15], [2, 2, 2, 2, 0.5, nan, 0, 9.0072e+15], [nan, nan, nan, nan, nan, nan, nan, nan], [0, 0, 0, 0, 0, nan, 0, 0], [0, 0, 0, 0, 0, nan, 0, 0], [0, 0, 0, 0, 1, nan, 6, 6]]|-3"},
        // Sums with a product (X + Y * Z, X * Y + Z) of slots, constants and globals, texts among
        // them, a global read past an undefined slot; the product rounded before the sum.
        {"积与和",
         "变量 g = 2\n"
         "变量 h = \"t\"\n"
         "函数 f(a, b, c) { 变量 r = []\n"
         " 列表追加(r, a + b * c)\n"
         " 列表追加(r, a * b + c)\n"
         " 列表追加(r, a + b * 3)\n"
         " 列表追加(r, 3 * a + c)\n"
         " 列表追加(r, g + a * b)\n"
         " 列表追加(r, a * g + g)\n"
         " 列表追加(r, h + a * b)\n"
         " 列表追加(r, a * b + h)\n"
         " 变量 p = b * c\n"
         " 列表追加(r, a + b * c == a + p)\n"
         " 如果 (真) { 变量 g = 10 }\n"
         " 列表追加(r, g * a + 1)\n"
         " 返回 r }\n"
         "输出 f(1, 2, 3)\n"
         "输出 f(\"x\", 2, 3)\n"
         "输出 f(1, \"y\", 3)\n"
         "输出 f(0.1, 0.2, 0.3)\n"
         "变量 s = 0\n"
         "变量 i = 0\n"
         "当 (i < 4) { 变量 j = 1\n"
         " s = s + i * j + 7\n"
         " s = i * 3 + s\n"
         " i = i + 1 }\n"
         "输出 s",
         "[7, 5, 7, 6, 4, 4, t2, 2t, 真, 3]|[x6, 3, x6, 3, 2, 2, t0, 0t, 真, 1]|[1, 3, 1, 6, 2, 4, t0, 0t, 真, 3]|[0.16, 0.32, 0.7, 0.6, 2.02, 2.2, t0.02, 0.02t, 真, 1.2]|52"},
        {"继续跳进比较的中间",
         "函数 f() { 变量 n = 0\n 变量 k = 0\n 当 (k < 6) { k = k + 1\n 如果 (k % 2 == 0) { 继续 }\n n = n + k }\n 返回 n }\n输出 f()", "9"},
        {"且或不融合", "函数 f(a, b) { 返回 [a 且 b, a 或 b, a + b > 2] }\n输出 f(1, 0)\n输出 f(2, 3)", "[假, 真, 假]|[真, 真, 真]"},
        {"索引读写不复制容器",
         "函数 f() { 变量 l = [1, 2, 3]\n 变量 d = {\"a\": 1}\n 变量 t = \"xyz\"\n 变量 k = \"a\"\n l[0] = l[2] + d[k]\n d[k] = l[0] * 10\n d[1] = t[1]\n 返回 [l[0], l[3], d[\"a\"], d[\"1\"], t[5], l[-1]] }\n输出 f()",
         "[4, 空值, 40, y, 空值, 空值]"},
        {"顶层按名索引", "变量 l = [5, 6]\n变量 i = 1\nl[i] = l[i] + l[0]\n输出 l\n输出 l[i]", "[5, 11]|11"},
        {"未定义槽做容器", "变量 l = [7]\n函数 f() { 如果 (真) { 变量 l = [8] }\n l[0] = l[0] + 1\n 返回 l[0] }\n输出 f()\n输出 l", "8|[8]"},
        {"结果直接存入变量",
         "变量 x = [1]\nx = 1 + 2\n输出 x\n函数 h() { 变量 y = [1]\n y = y[0] + 2\n 变量 z = \"t\"\n z = 2 * 3\n z = z > 5\n 返回 [y, z] }\n输出 h()",
         "3|[3, 真]"},
        {"阴任务写全局仍被拒",
         "变量 g = 0\n函数 f() { g = g + 1 }\n尝试 { 输出 汇合([阴启(f)]) } 捕获 (e) { 输出 e }\n输出 g",
         "A3阴层写保护: 阴层任务禁止写共享变量, 仅经阳层汇合|0"},
        {"文本就地追加不改共享者",
         "变量 a = \"x\"\n变量 b = a\n变量 l = [a]\n从 1 到 3 循环 i { a = a + i }\na = a + a\n输出 a\n输出 b\n输出 l\n"
         "函数 f() { 变量 s = \"\"\n 变量 t = s\n 从 1 到 3 循环 i { s = s + \"ab\" }\n 返回 [s, t, s + 1] }\n输出 f()",
         "x123x123|x|[x]|[ababab, , ababab1]"},
        {"六种比较遇到非数与文本",
         "函数 f(a, b) { 变量 s = \"\"\n 如果 (a < b) { s = s + \"<\" }\n 如果 (a > b) { s = s + \">\" }\n"
         " 如果 (a <= b) { s = s + \"L\" }\n 如果 (a >= b) { s = s + \"G\" }\n 如果 (a == b) { s = s + \"=\" }\n"
         " 如果 (a != b) { s = s + \"!\" }\n 返回 s + \".\" }\n变量 n = 0 % 0\n"
         "输出 f(n, 1)\n输出 f(1, n)\n输出 f(1, 1)\n输出 f(1, 2)\n输出 f(\"b\", \"a\")\n输出 f(真, 1)",
         "!.|!.|LG=.|<L!.|LG!.|<L=."},
        {"元素与常量比较跳转",
         "函数 f(l) { 变量 n = 0\n 变量 i = 0\n 当 (i < 6) { 如果 (l[i] == 1) { n = n + 1 }\n 如果 (l[i] >= 2) { n = n + 10 }\n"
         " i = i + 1 }\n 返回 n }\n输出 f([1, \"1\", 2, 真, 3, \"3\"])",
         "22"},
        // The same at the top level: globals compared with constants, globals and block slots.
        {"顶层全局比较",
         "变量 vals = [0 % 0, 1, 2, \"a\", \"b\", 真]\n变量 s = \"\"\n变量 i = 0\n变量 a = 0\n变量 b = 0\n"
         "当 (i < 6) { 变量 j = 0\n 当 (j < 6) { a = vals[i]\n b = vals[j]\n 变量 x = a\n"
         "  如果 (a < b) { s = s + \"<\" }\n 如果 (a >= 1) { s = s + \"g\" }\n 如果 (x > b) { s = s + \">\" }\n"
         "  如果 (a <= b) { s = s + \"L\" }\n 如果 (x >= b) { s = s + \"G\" }\n 如果 (a > 1) { s = s + \"h\" }\n"
         "  s = s + \".\"\n  j = j + 1 }\n i = i + 1 }\n输出 s",
         "......g.gLG.<gL.g>G.g>G.g>G.gh.g>Gh.gLGh.g>Gh.g>Gh.g>Gh..<L.<L.LG.LG.LG..<L.<L.LG.LG.LG..<L.<L.LG.LG.LG."},
        {"顶层全局索引与计数",
         "变量 l = [10, 20, 30]\n变量 d = {\"x\": 1}\n变量 t = \"abc\"\n变量 k = 0\n变量 out = []\n"
         "当 (k < 5) { 变量 j = k\n 列表追加(out, l[k])\n 列表追加(out, l[j])\n 列表追加(out, t[j])\n l[j] = k\n k = k + 1 }\n"
         "k = \"x\"\n列表追加(out, d[k])\nd[k] = 2\n变量 m = \"x\"\n"
         "如果 (真) { 变量 q = \"x\"\n 列表追加(out, d[q])\n d[q] = 3 }\n输出 out\n输出 [l, d]",
         "[10, 10, a, 20, 20, b, 30, 30, c, 空值, 空值, 空值, 空值, 空值, 空值, 1, 2]|[[0, 1, 2], {x: 3}]"},
        {"加减乘的各种操作数",
         "变量 a = 5\n变量 b = 3\n变量 out = []\n如果 (真) { 变量 x = 2\n"
         " 列表追加(out, [a + 1, a - 1, a * 2, a + b, a - b, a * b, x + a, x - a, x * a, a + x, a - x, a * x,"
         " x + 1, x - 1, x * 1, x + x, x - x, x * x]) }\n"
         "a = \"t\"\n如果 (真) { 变量 x = \"u\"\n 列表追加(out, [a + 1, a - 1, a * 2, a + b, a + x, x + a, x + 1, x * 2, x - x]) }\n"
         "输出 out",
         "[[6, 4, 10, 8, 2, 15, 7, -3, 10, 7, 3, 10, 3, 1, 2, 4, 0, 4], [t1, -1, 0, t3, tu, ut, u1, 0, 0]]"},
        {"存入尚未声明的槽",
         "变量 y = 0\n变量 w = 0\n函数 f(a) { y = 3\n w = a\n 变量 y = 1\n 变量 w = a\n y = 真\n w = y\n"
         " 变量 z = 2 < 1\n z = a * 2 < 3\n 返回 [y, w, z] }\n输出 f(5)\n输出 [y, w]\n"
         "函数 h(a, b) { q = a[0] < b\n 变量 q = 0\n q = a[0] >= b\n 返回 q }\n输出 h([1], 2)\n输出 q",
         "[真, 真, 假]|[3, 5]|假|空值"},
        {"槽里对象的属性读写",
         "结构体 点 { x = 0 }\n函数 f() { 变量 p = {\"x\": 1}\n 变量 n = 5\n 变量 l = [1]\n 变量 q = 点(x = 7)\n"
         " p.y = p.x + 1\n n.z = 3\n q.x = q.x * 2\n 变量 r = [p.x, p.y, p.w, n.z, l.x, q.x]\n p.x = {\"y\": p.y}\n"
         " 返回 [r, p.x.y] }\n输出 f()",
         "[[1, 2, 空值, 空值, 空值, 14], 2]"},
        {"槽里容器的常量键",
         "结构体 点 { x = 0 }\n变量 g = {\"a\": 9}\n"
         "函数 f() { 变量 d = {\"a\": 1}\n 变量 l = [1, 2]\n 变量 t = \"xyz\"\n 变量 n = 5\n 变量 q = 点(x = 7)\n"
         " d[\"a\"] = d[\"a\"] + 1\n d[\"b\"] = d[\"a\"] * 10\n d[1] = \"one\"\n l[1] = l[0] + 5\n l[5] = 0\n"
         " n[\"a\"] = 3\n q[\"x\"] = q[\"x\"] + 1\n"
         " 返回 [[d[\"a\"], d[\"b\"], d[\"c\"], d[1], d[\"1\"], l[1], l[5], l[-1], t[1], n[\"a\"], q.x], d, l] }\n输出 f()\n"
         "函数 h() { g[\"a\"] = g[\"a\"] + 1\n 如果 (真) { 变量 g = {\"a\": 0}\n g[\"a\"] = 5 }\n 返回 g[\"a\"] }\n输出 h()\n输出 g",
         "[[2, 20, 空值, one, one, 6, 空值, 空值, y, 空值, 8], {a: 2, b: 20, 1: one}, [1, 6]]|10|{a: 10}"},
        // One instruction meets dictionaries that hold the key at other places, or not at all, or
        // lost it and got it back at the end.
        {"常量键换了字典",
         "函数 f(表) { 变量 r = []\n 遍历 (d 属于 表) { 列表追加(r, [d.x, d[\"x\"]])\n d.y = d[\"x\"]\n d[\"x\"] = 0 }\n"
         " 返回 r }\n"
         "变量 a = {\"x\": 1, \"y\": 2}\n变量 b = {\"y\": 3, \"x\": 4}\n变量 c = {\"w\": 0}\n变量 e = {\"x\": 5, \"v\": 6}\n"
         "输出 f([a, b, c, a, b])\n字典移除(e, \"x\")\ne[\"x\"] = 8\n输出 f([e, a, e])\n输出 [a, b, c, e]",
         "[[1, 1], [4, 4], [空值, 空值], [0, 0], [0, 0]]|[[8, 8], [0, 0], [0, 0]]|"
         "[{x: 0, y: 0}, {y: 0, x: 0}, {w: 0, y: 空值, x: 0}, {v: 6, x: 0, y: 0}]"},
        // a[i] = b[j] between slots: elements copied across and within lists, an index past the end,
        // negative or fractional, a dictionary or text on either side.
        {"槽间复制元素",
         "函数 f() { 变量 a = [1, 2, 3]\n 变量 b = [0, 0, 0]\n 变量 d = {\"x\": 7}\n 变量 i = 0\n 变量 j = 2\n"
         " 变量 k = \"x\"\n 变量 t = \"abc\"\n 变量 n = 5\n 变量 h = 1.5\n 变量 m = -1\n"
         " b[i] = a[j]\n a[j] = a[j]\n b[j] = b[i]\n 输出 [a, b]\n a[i] = a[j]\n b[n] = a[i]\n b[i] = d[k]\n d[k] = a[j]\n"
         " b[i] = t[j]\n b[h] = a[h]\n b[j] = a[m]\n a[m] = b[i]\n 返回 [a, b, d] }\n输出 f()",
         "[[1, 2, 3], [3, 0, 3]]|[[3, 2, 3], [c, 2, 空值], {x: 3}]"},
        // Two slots' elements compared, stored into a slot or deciding a branch: numbers (NaN among
        // them), a text, a missing element, fractional and negative indexes, a dictionary and a text
        // as the container, a slot not yet declared (the global of that name takes the store).
        {"两元素比较",
         "变量 u = 0\n"
         "函数 f() { 变量 a = [3, 1, \"2\", 0 % 0, 5]\n 变量 d = {\"x\": 4}\n 变量 s = \"91\"\n"
         " 变量 i = 0\n 变量 j = 1\n 变量 q = 2\n 变量 w = 3\n 变量 k = \"x\"\n 变量 n = 9\n 变量 h = 1.5\n 变量 m = -1\n"
         " 变量 r = []\n"
         " 变量 t = a[i] > a[j]\n 列表追加(r, t)\n"
         " t = a[i] <= a[j]\n 列表追加(r, t)\n"
         " t = a[i] > a[q]\n 列表追加(r, t)\n"
         " t = a[w] < a[i]\n 列表追加(r, t)\n"
         " t = a[w] != a[w]\n 列表追加(r, t)\n"
         " t = a[w] == a[w]\n 列表追加(r, t)\n"
         " t = a[i] < a[n]\n 列表追加(r, t)\n"
         " t = a[h] >= a[m]\n 列表追加(r, t)\n"
         " t = d[k] > a[i]\n 列表追加(r, t)\n"
         " t = s[i] == s[j]\n 列表追加(r, t)\n"
         " u = a[i] < a[j]\n 变量 u = 7\n 列表追加(r, u)\n"
         " 变量 x = 0\n"
         " 当 (x < 5) { 变量 y = 0\n"
         "  当 (y < 5) { 如果 (a[x] > a[y]) { 列表追加(r, 1) } 否则 { 列表追加(r, 0) }\n"
         "   如果 (a[x] == a[y]) { 列表追加(r, \"=\") }\n"
         "   y = y + 1 }\n"
         "  x = x + 1 }\n"
         " 如果 (d[k] >= a[i]) { 列表追加(r, \"d\") }\n"
         " 如果 (a[n] < a[i]) { 列表追加(r, \"n\") }\n"
         " 返回 r }\n"
         "输出 f()\n输出 u",
         "[真, 假, 真, 假, 真, 假, 假, 真, 真, 假, 7, 0, =, 1, 1, 0, 0, 0, 0, =, 1, 0, 0, 0, 0, 0, =, 0, 0, 0, 0, 0, 0, 0, "
         "1, 1, 1, 0, 0, =, d, n]|假"},
        // A row read from a list of rows, then its column (in one instruction or two): rows that are
        // texts, dictionaries, numbers or missing, fractional and negative columns, a row or column
        // read by name past an undefined slot, dictionaries of rows.
        {"行与列",
         "变量 gj = 1\n"
         "函数 f() { 变量 m = [[1, 2], \"ab\", {\"1\": \"d\"}, 5]\n"
         " 变量 out = []\n"
         " 变量 i = 0\n"
         " 当 (i < 5) { 变量 j = 1\n"
         " 列表追加(out, m[i][j])\n"
         " 列表追加(out, m[i][j - 1])\n"
         " i = i + 1 }\n"
         " 变量 h = -0.5\n"
         " 变量 w = 1.9\n"
         " 列表追加(out, [m[0][h], m[0][w], m[1][h]])\n"
         " 如果 (真) { 变量 gj = 0 }\n"
         " 列表追加(out, m[0][gj])\n"
         " 返回 out }\n"
         "输出 f()\n"
         "变量 mm = [[5, 6], [7, 8]]\n"
         "变量 r = []\n"
         "变量 a = 0\n"
         "当 (a < 2) { 变量 b = 0\n"
         " 当 (b < 3) { 列表追加(r, mm[a][b])\n"
         " b = b + 1 }\n"
         " 列表追加(r, mm[a][gj])\n"
         " a = a + 1 }\n"
         "输出 r\n"
         "变量 dd = {\"k\": [3, 4], \"t\": \"xy\"}\n"
         "变量 kk = \"k\"\n"
         "输出 [mm[a - 1][0], mm[0][gj], dd[\"k\"][1], dd[kk][0], dd[\"t\"][1], dd[\"u\"][0], mm[0][\"0\"]]\n"
         "函数 g(rows, key) { 变量 s = 0\n"
         " 变量 i = 0\n"
         " 当 (i < 2) { 变量 j = 0\n"
         " 当 (j < 2) { s = s + rows[i][j] * rows[j][i]\n"
         " j = j + 1 }\n"
         " i = i + 1 }\n"
         " 返回 [s, rows[key][0]] }\n"
         "输出 g([[1, 2], [3, 4]], 1)\n"
         "输出 g({\"0\": [1, 2], \"1\": [5, 6], \"a\": [7]}, \"a\")",
         "[2, 1, b, a, d, 空值, 空值, 空值, 空值, 空值, [1, 2, a], 2]|[5, 6, 空值, 6, 7, 8, 空值, 8]|[7, 6, 4, 3, y, 空值, 空值]|[29, 3]|[57, 7]"},
        // A constant stored into an element: a list, a dictionary, a text, an index past the end or
        // fractional, a container read by name past an undefined slot.
        {"常量存入元素",
         "变量 g = [0, 0]\n"
         "变量 k = 1\n"
         "g[k] = 7\n"
         "g[5] = 1\n"
         "如果 (真) { 变量 j = 0\n"
         " g[j] = 3 }\n"
         "函数 f(l, i) { l[i] = 9\n"
         " l[0] = \"z\"\n"
         " 返回 l }\n"
         "输出 f([1, 2, 3], 1)\n"
         "输出 f({\"a\": 1}, \"a\")\n"
         "输出 f(\"abc\", 1)\n"
         "输出 f([1], 3)\n"
         "输出 f([1, 2], -0.5)\n"
         "输出 g\n"
         "函数 h() { 如果 (真) { 变量 g = [5] }\n"
         " g[0] = 4\n"
         " 变量 q = [1, 2]\n"
         " 变量 n = 1\n"
         " q[n] = 真\n"
         " q[n + 5] = 1\n"
         " 返回 [g, q] }\n"
         "输出 h()",
         "[z, 9, 3]|{a: 9, 0: z}|abc|[z]|[z, 2]|[3, 7]|[[4, 7], [1, 真]]"},
        // Two values on the stack combined (+ - *) or compared, the result pushed or stored into a
        // slot, with texts among the numbers.
        {"两数运算与比较存入槽",
         "函数 f(a, b) { 变量 s = 0\n"
         " 变量 t = 假\n"
         " 变量 r = []\n"
         " 变量 k = 0\n"
         " 当 (k < 3) { s = s + a[k] * b[k]\n"
         " t = a[k] < b[k]\n"
         " 列表追加(r, t)\n"
         " 变量 u = a[k] + b[k]\n"
         " 列表追加(r, u)\n"
         " 列表追加(r, a[k] - b[k])\n"
         " t = a[k] >= b[k]\n"
         " 列表追加(r, t)\n"
         " t = a[k] <= b[k]\n"
         " 列表追加(r, t)\n"
         " t = a[k] > b[k]\n"
         " 列表追加(r, t)\n"
         " u = a[k] - b[k]\n"
         " 列表追加(r, u)\n"
         " u = a[k] * b[k]\n"
         " 列表追加(r, u)\n"
         " k = k + 1 }\n"
         " 返回 [s, r] }\n"
         "输出 f([1, \"x\", 3], [2, 3, \"4\"])\n"
         "函数 g() { 如果 (真) { 变量 v = 1 }\n"
         " v = [2][0] + [3][0]\n"
         " 返回 v }\n"
         "输出 g()\n"
         "输出 v",
         "[2, [真, 3, -1, 假, 真, 假, -1, 2, 真, x3, -3, 假, 真, 假, -3, 0, 假, 34, 3, 真, 假, 真, 3, 0]]|5|空值"},
        // The top combined with a constant and stored: into globals and slots, a text or an undefined
        // slot there before, a text on top, a zero divisor.
        {"顶与常量运算后存入",
         "变量 s = 5\n"
         "变量 t = \"a\"\n"
         "变量 l = [2, 3]\n"
         "s = (s + l[0]) % 4\n"
         "t = (l[1] * 2) - 1\n"
         "输出 [s, t]\n"
         "t = (t + l[0]) * 3\n"
         "s = (s + \"x\") + 1\n"
         "输出 [s, t]\n"
         "函数 f(a, b) { 变量 x = (a + b) % 3\n"
         " 变量 y = \"q\"\n"
         " y = (a * b) + 1\n"
         " x = (x + b) * 2\n"
         " 如果 (真) { 变量 z = 1 }\n"
         " z = (a - b) - 1\n"
         " 变量 w = (a + b) % 0\n"
         " 返回 [x, y, z, w] }\n"
         "输出 f(4, 5)\n"
         "输出 f(\"4\", 5)\n"
         "输出 z",
         "[3, 5]|[3x1, 21]|[10, 21, -2, nan]|[10, 1, -6, nan]|空值"},
        {"顶层全局加常数",
         "变量 g = 1\n变量 i = 0\n当 (i < 3) { g = g + 2\n i = i + 1 }\n输出 g\ng = \"a\"\n"
         "i = 0\n当 (i < 3) { g = g + 1\n i = i + 1 }\n输出 g\ng = [1]\ng = g + 1\n输出 g\ng = 真\ng = g + 1\n输出 g",
         "7|a111|1|1"},
        {"阴任务运行时顶层写全局",
         "变量 g = 0\n函数 f() { 变量 s = 0\n 从 1 到 200 循环 i { s = s + g * 0 + 1 }\n 返回 s }\n"
         "变量 h = 阴启(f)\n变量 i = 0\n当 (i < 1000) { g = g + 1\n i = i + 1 }\n输出 汇合([h])\n输出 g",
         "[200]|1000"},
        {"全局在阴任务里", "变量 基 = 3\n函数 f() { 变量 s = 0\n 从 1 到 3 循环 i { s = s + 基 * i }\n 返回 s }\n输出 汇合([阴启(f), 阴启(f)])",
         "[18, 18]"},
    };
    for (const auto& 例 : 表) {
        for (模式 m : 三种模式) EXPECT_EQ(按模式运行(m, 例.源码), 例.期望) << 例.说明 << " (" << 模式名(m) << ")";
    }
}

// Name caches: a loop body that declares a variable has a fresh scope every round, and reads and
// writes of globals from it must still find the global until the body declares the same name.
TEST(字节码, 名缓存与遮蔽) {
    const 用例 表[] = {
        {"循环体里先读全局再声明同名",
         "变量 g = 1\n变量 s = 0\n变量 i = 0\n当 (i < 3) { 变量 t = i\n s = s + g\n 变量 g = 100\n s = s + g\n i = i + 1 }\n输出 s\n输出 g",
         "303|1"},
        {"循环体里写全局", "变量 g = 0\n变量 i = 0\n当 (i < 4) { 变量 t = 2\n g = g + t\n i = i + 1 }\n输出 g", "8"},
        {"只在某一轮遮蔽",
         "变量 g = 1\n变量 s = \"\"\n从 1 到 4 循环 i { 变量 t = 0\n 如果 (i == 2) { 变量 g = 7\n s = s + 到文本(g) }\n s = s + 到文本(g) }\n输出 s",
         "17111"},
        // A call's loop rounds: the place or global found in one round serves the next only while
        // no scope on the way holds the name.
        {"函数里某一轮遮蔽全局",
         "变量 g = 1\n函数 f() { 变量 s = \"\"\n 从 1 到 4 循环 i { 变量 t = 0\n 如果 (i == 2) { 变量 g = 7\n"
         " s = s + 到文本(g) }\n s = s + 到文本(g) }\n 返回 s }\n输出 f()\n输出 f()",
         "17111|17111"},
        {"函数里某一轮遮蔽局部",
         "函数 h() { 变量 x = 1\n 变量 s = \"\"\n 从 1 到 3 循环 i { 变量 t = i\n 如果 (i == 2) { 变量 x = 9\n"
         " s = s + 到文本(x) }\n s = s + 到文本(x) }\n 返回 s }\n输出 h()",
         "1911"},
        // A parameter left out is no variable of the call: the same read finds the global then.
        {"缺的参数读全局",
         "变量 g = 1\n函数 f(g) { 变量 s = \"\"\n 从 1 到 2 循环 i { 变量 t = i\n s = s + 到文本(g) }\n 返回 s }\n"
         "输出 f()\n输出 f(5)\n输出 f()",
         "11|55|11"},
        {"按名写入上一轮找到的位置",
         "变量 g = 1\n函数 w() { 变量 x = 0\n 从 1 到 3 循环 i { 变量 t = i\n x = x + t\n g = g + t\n"
         " 如果 (i == 2) { 变量 x = 100\n x = x + 1\n 变量 g = 5\n g = g + 1 } }\n 返回 [x, g] }\n输出 w()\n输出 w()",
         "[6, 7]|[6, 13]"},
        {"函数里的块作用域读全局",
         "变量 g = 2\n函数 f() { 变量 s = 0\n 从 1 到 3 循环 i { 变量 t = i\n s = s + g * t }\n 返回 s }\n输出 f()\ng = 3\n输出 f()",
         "12|18"},
    };
    for (const auto& 例 : 表) {
        for (模式 m : 三种模式) EXPECT_EQ(按模式运行(m, 例.源码), 例.期望) << 例.说明 << " (" << 模式名(m) << ")";
    }
}

TEST(字节码, 顶层游离中断只在字节码下结束顶层) {
    const char* 源码 = "输出 1\n如果 (真) { 中断 }\n输出 2\n函数 主() { 输出 \"主\" }";
    EXPECT_EQ(按模式运行(模式::槽, 源码), "1|主");
    EXPECT_EQ(按模式运行(模式::名, 源码), "1|主");
    EXPECT_EQ(按模式运行(模式::树, 源码), "1|2|主");
}

// The listing of a function's block after one call.
std::string 函数字节码(模式 m, const std::string& 源码, const std::u32string& 名) {
    模式运行器 器(m);
    器.运行(源码);
    auto 函数 = 器.解->查找函数(名);
    if (!函数) return "";
    return 反汇编字节码(*器.解->取编译块(*函数));
}

TEST(字节码, 翻译的形状) {
    const std::string 全编译 = "函数 f(n) { 变量 s = 0\n 从 1 到 n 循环 i { s = s + i }\n 返回 s }\nf(3)";
    const std::string 槽码 = 函数字节码(模式::槽, 全编译, U"f");
    EXPECT_NE(槽码.find("定义槽"), std::string::npos) << 槽码;
    EXPECT_NE(槽码.find("取槽"), std::string::npos) << 槽码;
    EXPECT_EQ(槽码.find("回退执行"), std::string::npos) << 槽码;
    // A fully compiled body takes its parameters in slots too: nothing goes by name.
    EXPECT_NE(槽码.find("取槽 0 ; n"), std::string::npos) << 槽码;
    EXPECT_EQ(槽码.find("按名"), std::string::npos) << 槽码;
    const std::string 名码 = 函数字节码(模式::名, 全编译, U"f");
    EXPECT_EQ(名码.find("槽"), std::string::npos) << 名码;

    // One fallback anywhere turns the whole block to names.
    const std::string 有尝试 = 函数字节码(
        模式::槽, "函数 f() { 变量 s = 0\n 尝试 { s = s + 1 } 捕获 (e) { }\n 返回 s }\nf()", U"f");
    EXPECT_NE(有尝试.find("回退执行"), std::string::npos) << 有尝试;
    EXPECT_EQ(有尝试.find("槽"), std::string::npos) << 有尝试;

    // Member access, struct construction, dictionary literals and for-each compile, with slots.
    const std::string 构造 = 函数字节码(
        模式::槽,
        "结构体 点 { x = 0 }\n函数 f() { 变量 p = 点(x = 1)\n p.y = {\"k\": p.x}\n 遍历 (v 属于 [p]) { 输出 v.y }\n 返回 p }\nf()",
        U"f");
    EXPECT_EQ(构造.find("回退"), std::string::npos) << 构造;
    EXPECT_EQ(构造.find("按名"), 构造.find("按名调用 ")) << 构造;  // only the output call goes by name
    for (const char* 码 : {"建结构体", "存属性", "取属性", "建字典", "遍历取"})
        EXPECT_NE(构造.find(码), std::string::npos) << 码 << "\n" << 构造;

    // A struct whose default constructs the same struct is left to tree walking (compiling its
    // defaults inline would never end).
    const std::string 自构造 = 函数字节码(模式::槽, "结构体 环 { 子 = 环() }\n函数 f() { 返回 环() }", U"f");
    EXPECT_NE(自构造.find("回退执行"), std::string::npos) << 自构造;

    // The top level keeps its own declarations as globals, its blocks' variables in slots.
    模式运行器 顶层器(模式::槽);
    顶层器.运行("变量 g = 1\n从 1 到 2 循环 i { 变量 t = i + g\n g = t }");
    ASSERT_TRUE(顶层器.解->顶层字节码块);
    const std::string 顶层 = 反汇编字节码(*顶层器.解->顶层字节码块);
    EXPECT_NE(顶层.find("按名定义 0 ; g"), std::string::npos) << 顶层;
    EXPECT_NE(顶层.find("定义槽 1 ; t"), std::string::npos) << 顶层;
    EXPECT_NE(顶层.find("赋全局"), std::string::npos) << 顶层;  // g, by name: always the global

    // A method call in a condition makes only that statement fall back.
    const std::string 字典 = 函数字节码(
        模式::槽, "函数 f() { 变量 a = 1\n 如果 (a.m() == 空值) { a = 2 }\n 返回 a }\nf()", U"f");
    size_t 回退数 = 0;
    for (size_t p = 字典.find("回退执行"); p != std::string::npos; p = 字典.find("回退执行", p + 1)) ++回退数;
    EXPECT_EQ(回退数, 1u) << 字典;
    EXPECT_NE(字典.find("帧返回"), std::string::npos) << 字典;
}

TEST(字节码, 不存名字的区块不进出) {
    // A block whose scope would stay empty costs no instructions, its declarations in slots
    // included; one where a name may be defined (an undeclared store, a parameter's slot that may
    // be unbound) keeps its 进区块/出区块, and so does every block around it.
    struct 例子 {
        const char* 说明;
        const char* 源码;
        bool 有区块;
    } 表[] = {
        {"只写已声明的槽", "函数 f(n) { 变量 s = 0\n 如果 (n > 1) { 如果 (真) { s = 1 } } 否则 { s = 2 }\n 返回 s }\nf(2)", false},
        {"循环里跳出", "函数 f(n) { 变量 s = 0\n 当 (s < n) { s = s + 1\n 如果 (s == 2) { 中断 } }\n 返回 s }\nf(3)", false},
        {"未声明的名字", "函数 f(n) { 如果 (真) { 如果 (n > 1) { x = 1 } }\n 返回 n }\nf(2)", true},
        {"参数的槽", "函数 f(n) { 如果 (真) { n = 1 }\n 返回 n }\nf(2)", true},
        {"块里声明", "函数 f(n) { 如果 (真) { 变量 t = n\n 输出 t }\n 返回 n }\nf(2)", false},
        {"块里声明与未声明的名字", "函数 f(n) { 如果 (真) { 变量 t = n\n x = t }\n 返回 n }\nf(2)", true},
    };
    for (const auto& 例 : 表) {
        const std::string 码 = 函数字节码(模式::槽, 例.源码, U"f");
        ASSERT_FALSE(码.empty()) << 例.说明;
        EXPECT_EQ(码.find("进区块") != std::string::npos, 例.有区块) << 例.说明 << "\n" << 码;
        EXPECT_EQ(码.find("出区块") != std::string::npos, 例.有区块) << 例.说明 << "\n" << 码;
    }
}

TEST(字节码, 操作码名来自同一张表) {
    EXPECT_STREQ(字节操作码名(0), "压常量");
    EXPECT_STREQ(字节操作码名(15), "按名调用");
    EXPECT_STREQ(字节操作码名(23), "帧结束");
    EXPECT_STREQ(字节操作码名(26), "定义槽");
    EXPECT_STREQ(字节操作码名(27), "取属性");
    EXPECT_STREQ(字节操作码名(32), "遍历取");
    EXPECT_STREQ(字节操作码名(34), "赋全局");
    EXPECT_STREQ(字节操作码名(35), "?");
    EXPECT_EQ(static_cast<int>(字节操作码::指令数), 35);
}

TEST(字节码, 函数只编译一次) {
    模式运行器 器(模式::槽);
    器.运行("函数 f(x) { 返回 x * 2 }\n从 1 到 3 循环 i { f(i) }");
    auto 函数 = 器.解->查找函数(U"f");
    ASSERT_TRUE(函数);
    EXPECT_EQ(器.解->编译块缓存.size(), 1u);
    字节码块* 块 = 器.解->取编译块(*函数);
    EXPECT_EQ(块, 器.解->取编译块(*函数));
    ASSERT_TRUE(器.解->顶层字节码块);
}

TEST(字节码, 很深的表达式交给树走) {
    // Past the translator's nesting limit the statement is tree-walked; the result is the same.
    std::string 式 = "1";
    for (int i = 0; i < 600; ++i) 式 += " + 1";
    const std::string 源码 = "函数 f() { 变量 x = " + 式 + "\n 返回 x }\n输出 f()";
    for (模式 m : 三种模式) EXPECT_EQ(按模式运行(m, 源码), "601") << 模式名(m);
}

TEST(字节码, 多线程同时运行同一块) {
    // The instruction caches are shared by every frame of the block; each thread's own call
    // scopes must never see another thread's slots.
    模式运行器 器(模式::名);
    器.运行("变量 基 = 1\n函数 算(n) { 变量 s = 0\n 从 1 到 n 循环 i { 变量 t = i * 基\n s = s + t }\n 返回 s }");
    std::vector<std::thread> 线程;
    std::vector<double> 结果(4);
    for (int k = 0; k < 4; ++k) {
        线程.emplace_back([&, k] {
            double 和 = 0;
            for (int r = 0; r < 200; ++r) 和 += 器.解->调用函数(U"算", {值(10 + k)}).取数字();
            结果[k] = 和;
        });
    }
    for (auto& t : 线程) t.join();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(结果[k], 200.0 * (10 + k) * (11 + k) / 2) << k;
}

TEST(字节码, 异常离开帧后块作用域已释放) {
    for (模式 m : 三种模式) {
        模式运行器 器(m);
        const std::string 出 = 器.运行(
            "函数 坏() { 如果 (真) { 变量 x = [1]\n 抛出 \"坏了\" } }\n"
            "函数 f() { 尝试 { 坏() } 捕获 (e) { 返回 e }\n 返回 \"无\" }\n输出 f()\n输出 f()");
        EXPECT_EQ(出, "坏了|坏了") << 模式名(m);
    }
}

}  // namespace
