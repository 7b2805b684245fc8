// Expressions: one function per precedence level, loosest first.
#include <charconv>
#include "core/文本转换.h"
#include "frontend/语法分析器.h"

namespace {
using 类型 = 令牌类型枚举;

template <class 节点类>
std::shared_ptr<节点类> 新建(std::int32_t 行号) {
    auto 结果 = std::make_shared<节点类>();
    结果->行号 = 行号;
    return 结果;
}

// The binary levels from the loosest: 1 或/||, 2 且/&&, 3 comparisons, 4 +/-, 5 * / %; 0 for
// a token that is no binary operator.
[[gnu::noinline]] int 二元级别(const 令牌& 记号) {
    const std::u32string& 文 = 记号.内容;
    if (记号.类型 == 类型::关键字) {
        if (文 == U"或") return 1;
        if (文 == U"且") return 2;
        return 0;
    }
    if (记号.类型 != 类型::运算符) return 0;
    if (文 == U"||") return 1;
    if (文 == U"&&") return 2;
    if (文 == U"==" || 文 == U"!=" || 文 == U">" || 文 == U"<" || 文 == U">=" || 文 == U"<=") return 3;
    if (文 == U"+" || 文 == U"-") return 4;
    if (文 == U"*" || 文 == U"/" || 文 == U"%") return 5;
    return 0;
}
}  // namespace

节点 语法分析器::解析表达式() { return 解析赋值(); }

节点 语法分析器::解析赋值() {
    嵌套守卫 守卫(*this);
    节点 左 = 解析二元运算(1);
    if (!检查(类型::运算符, U"=")) return 左;
    return 解析赋值右侧(std::move(左));
}

// target "=" value, right-nested: a = b = c is a = (b = c). No line break is skipped after "=".
节点 语法分析器::解析赋值右侧(节点 目标) {
    auto 结点 = 新建<赋值节点>(当前().行);
    结点->运算符 = 当前().内容;  // always "="
    前进();
    结点->值表达式 = 解析赋值();
    结点->目标 = std::move(目标);
    return 结点;
}

节点 语法分析器::解析或运算() { return 解析二元运算(1); }
节点 语法分析器::解析且运算() { return 解析二元运算(2); }
节点 语法分析器::解析比较运算() { return 解析二元运算(3); }
节点 语法分析器::解析加减运算() { return 解析二元运算(4); }
节点 语法分析器::解析乘除运算() { return 解析二元运算(5); }

// All five left-associative levels in one loop: an operator of a level at least 最低级别 takes as
// its right operand what the next tighter level returns. One native frame per level of nesting
// instead of five keeps deep but legal input well inside the stack.
节点 语法分析器::组合二元(节点 左, const std::u32string& 运算符, 节点 右) {
    auto 结点 = std::make_shared<二元运算节点>();
    结点->行号 = 左->行号;
    结点->运算符 = 运算符;
    结点->左操作数 = std::move(左);
    结点->右操作数 = std::move(右);
    return 结点;
}

节点 语法分析器::解析二元运算(int 最低级别) {
    节点 左 = 解析一元运算();
    for (;;) {
        const int 级别 = 二元级别(当前());
        if (级别 == 0 || 级别 < 最低级别) return 左;
        const std::u32string& 运算符 = 当前().内容;
        前进();
        跳过换行();
        左 = 组合二元(std::move(左), 运算符, 解析二元运算(级别 + 1));
    }
}

namespace {
[[gnu::noinline]] bool 是前缀运算符(const 令牌& 记号) {
    const std::u32string& 文 = 记号.内容;
    if (记号.类型 == 类型::运算符) return 文 == U"-" || 文 == U"!";
    return 记号.类型 == 类型::关键字 && 文 == U"非";
}
}  // namespace

节点 语法分析器::解析一元运算() {
    if (!是前缀运算符(当前())) return 解析后缀表达式();
    return 解析前缀运算();
}

// Prefixes nest: - - x is (- (- x)). No line break is skipped after the operator.
节点 语法分析器::解析前缀运算() {
    嵌套守卫 守卫(*this);
    auto 结点 = 新建<一元运算节点>(当前().行);
    结点->运算符 = 当前().内容;
    前进();
    结点->操作数 = 解析一元运算();
    return 结点;
}

// Arguments after "(" up to and including ")": items may stand on separate lines and a comma may
// close the list.
void 语法分析器::读取参数列表(节点列表& 参数) {
    前进();
    跳过换行();
    if (!检查(类型::界限符, U")")) {
        参数.push_back(解析表达式());
        跳过换行();
        while (检查(类型::界限符, U",")) {
            前进();
            跳过换行();
            if (检查(类型::界限符, U")")) break;
            参数.push_back(解析表达式());
            跳过换行();
        }
    }
    期望(类型::界限符, U")");
}

// Only a name can be called. Arguments after any other expression (a call, an index, a member)
// used to be read and dropped, which silently lost code.
void 语法分析器::接上调用(节点& 式) {
    auto 名 = std::dynamic_pointer_cast<标识符节点>(式);
    if (!名) 报错(当前(), "只有名称可以调用,这个表达式后面不能跟参数列表");
    auto 调用 = 新建<函数调用节点>(名->行号);
    调用->函数名 = 名->名称;
    读取参数列表(调用->参数列表);
    式 = std::move(调用);
}

void 语法分析器::接上成员(节点& 式) {
    前进();
    if (!检查(类型::标识符) && !检查(类型::关键字)) 期望(类型::标识符, U"");
    const std::u32string& 成员 = 当前().内容;
    前进();
    if (检查(类型::界限符, U"(")) {
        auto 调用 = 新建<方法调用节点>(式->行号);
        调用->方法名 = 成员;
        读取参数列表(调用->参数列表);
        调用->对象 = std::move(式);
        式 = std::move(调用);
    } else {
        auto 访问 = 新建<属性访问节点>(式->行号);
        访问->属性名 = 成员;
        访问->对象 = std::move(式);
        式 = std::move(访问);
    }
}

void 语法分析器::接上索引(节点& 式) {
    前进();
    auto 访问 = 新建<索引访问节点>(式->行号);
    访问->索引 = 解析表达式();
    期望(类型::界限符, U"]");
    访问->对象 = std::move(式);
    式 = std::move(访问);
}

namespace {
enum class 后缀 { 调用, 成员, 索引, 无 };

[[gnu::noinline]] 后缀 判定后缀(const 令牌& 记号) {
    if (记号.类型 != 类型::界限符 || 记号.内容.size() != 1) return 后缀::无;
    switch (记号.内容[0]) {
    case U'(': return 后缀::调用;
    case U'.': return 后缀::成员;
    case U'[': return 后缀::索引;
    default: return 后缀::无;
    }
}
}  // namespace

节点 语法分析器::解析后缀表达式() {
    节点 式 = 解析基本表达式();
    for (;;) {
        switch (判定后缀(当前())) {
        case 后缀::调用: 接上调用(式); break;
        case 后缀::成员: 接上成员(式); break;
        case 后缀::索引: 接上索引(式); break;
        case 后缀::无: return 式;
        }
    }
}

namespace {
// The digits of a number token as a double. The lexer hands over digits with at most one ".";
// a value beyond the double range, or text that is no number, is a syntax error rather than a
// stray library exception.
double 转换数字(const 令牌& 记号) {
    std::string 文本 = utf32转utf8(记号.内容);
    double 数 = 0.0;
    auto [末, 错] = std::from_chars(文本.data(), 文本.data() + 文本.size(), 数);
    if (错 == std::errc::result_out_of_range) 语法分析器::报错(记号, "数字超出可表示的范围 \"" + 文本 + "\"");
    if (错 != std::errc()) 语法分析器::报错(记号, "无法解析的数字 \"" + 文本 + "\"");
    return 数;
}

[[noreturn, gnu::noinline]] void 报无法解析(const 令牌& 记号) {
    语法分析器::报错(记号, "无法解析的表达式,遇到意外的 " + 语法分析器::描述令牌(记号));
}
}  // namespace

// Literals and names: the forms that do not nest.
节点 语法分析器::解析字面量() {
    const 令牌& 现 = 当前();
    const std::int32_t 行 = 现.行;
    switch (现.类型) {
    case 类型::数字: {
        auto 结点 = 新建<数字节点>(行);
        结点->数值 = 转换数字(现);
        前进();
        return 结点;
    }
    case 类型::文本: {
        auto 结点 = 新建<文本节点>(行);
        结点->文本值 = 现.内容;
        前进();
        return 结点;
    }
    case 类型::标识符: {
        auto 结点 = std::make_shared<标识符节点>(现.内容);
        结点->行号 = 行;
        前进();
        return 结点;
    }
    default:
        break;
    }
    const std::u32string& 词 = 现.内容;
    if (词 == U"真" || 词 == U"假") {
        auto 结点 = 新建<布尔节点>(行);
        结点->布尔值 = 词 == U"真";
        前进();
        return 结点;
    }
    if (词 == U"空值" || 词 == U"空") {
        前进();
        return 新建<空值节点>(行);
    }
    if (词 == U"本") {
        前进();
        auto 结点 = std::make_shared<标识符节点>(U"本");
        结点->行号 = 行;
        return 结点;
    }
    // 新 name [<type arguments>]: the arguments are not kept; the call that follows makes the object.
    前进();
    auto 结点 = std::make_shared<标识符节点>(期望(类型::标识符, U"").内容);
    结点->行号 = 行;
    if (!匹配(类型::运算符, U"<")) return 结点;
    跳过类型实参();
    return 结点;
}

节点 语法分析器::解析等待() {
    auto 结点 = 新建<等待节点>(当前().行);
    前进();
    期望(类型::界限符, U"(");
    结点->表达式 = 解析表达式();
    期望(类型::界限符, U")");
    return 结点;
}

节点 语法分析器::解析异步调用() {
    auto 结点 = 新建<异步调用节点>(当前().行);
    前进();
    结点->函数名 = 期望(类型::标识符, U"").内容;
    期望(类型::界限符, U"(");
    if (!检查(类型::界限符, U")")) {
        结点->参数列表.push_back(解析表达式());
        跳过换行();
        while (匹配(类型::界限符, U",")) {
            跳过换行();
            if (检查(类型::界限符, U")")) break;
            结点->参数列表.push_back(解析表达式());
            跳过换行();
        }
    }
    期望(类型::界限符, U")");
    return 结点;
}

节点 语法分析器::解析列表字面量() {
    auto 结点 = 新建<列表节点>(当前().行);
    前进();
    跳过换行();
    if (!检查(类型::界限符, U"]")) {
        结点->元素列表.push_back(解析表达式());
        for (;;) {
            跳过换行();
            if (!匹配(类型::界限符, U",")) break;
            跳过换行();
            if (检查(类型::界限符, U"]")) break;
            结点->元素列表.push_back(解析表达式());
        }
    }
    期望(类型::界限符, U"]");
    return 结点;
}

节点 语法分析器::解析字典字面量() {
    auto 结点 = 新建<字典节点>(当前().行);
    前进();
    跳过换行();
    if (!检查(类型::界限符, U"}")) {
        for (;;) {
            节点 键 = 解析表达式();
            期望(类型::界限符, U":");
            节点 值 = 解析表达式();
            结点->键值对列表.emplace_back(std::move(键), std::move(值));
            跳过换行();
            if (!匹配(类型::界限符, U",")) break;
            跳过换行();
            if (检查(类型::界限符, U"}")) break;
        }
    }
    期望(类型::界限符, U"}");
    return 结点;
}

namespace {
enum class 基本形式 { 字面量, 等待, 异步, 括号, 列表, 字典, 无 };

[[gnu::noinline]] 基本形式 判定基本形式(const 令牌& 记号) {
    const std::u32string& 文 = 记号.内容;
    switch (记号.类型) {
    case 类型::数字:
    case 类型::文本:
    case 类型::标识符:
        return 基本形式::字面量;
    case 类型::关键字:
        if (文 == U"等待") return 基本形式::等待;
        if (文 == U"异步") return 基本形式::异步;
        if (文 == U"真" || 文 == U"假" || 文 == U"空值" || 文 == U"空" || 文 == U"新" || 文 == U"本")
            return 基本形式::字面量;
        return 基本形式::无;
    case 类型::界限符:
        if (文 == U"(") return 基本形式::括号;
        if (文 == U"[") return 基本形式::列表;
        if (文 == U"{") return 基本形式::字典;
        return 基本形式::无;
    default:
        return 基本形式::无;
    }
}
}  // namespace

// Every form lives in a function of its own, so that this one, which sits on the path of every
// level of nesting, keeps a small native frame.
节点 语法分析器::解析基本表达式() {
    switch (判定基本形式(当前())) {
    case 基本形式::字面量: return 解析字面量();
    case 基本形式::等待: return 解析等待();
    case 基本形式::异步: return 解析异步调用();
    case 基本形式::括号: return 解析括号表达式();
    case 基本形式::列表: return 解析列表字面量();
    case 基本形式::字典: return 解析字典字面量();
    case 基本形式::无: break;
    }
    报无法解析(当前());
}

// A parenthesised expression makes no node of its own.
节点 语法分析器::解析括号表达式() {
    前进();
    节点 内 = 解析表达式();
    期望(类型::界限符, U")");
    return 内;
}
