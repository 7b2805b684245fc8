// Statements of one keyword and at most one expression, and the services the declarations share:
// return types, access modifiers and the binding of waiting annotations.
#include "frontend/语法分析器.h"

namespace {
using 类型 = 令牌类型枚举;
}

// The line number is read from the keyword before 前进 consumes it. The expression after the keyword
// is always parsed, unlike in 解析返回语句 where it may be absent.
节点 语法分析器::解析输出语句() {
    auto 结点 = std::make_shared<输出节点>();
    结点->行号 = 当前().行;
    前进();
    结点->表达式 = 解析表达式();
    return 结点;
}

节点 语法分析器::解析抛出语句() {
    auto 结点 = std::make_shared<抛出节点>();
    结点->行号 = 当前().行;
    前进();
    结点->表达式 = 解析表达式();
    return 结点;
}

节点 语法分析器::解析返回语句() {
    auto 结点 = std::make_shared<返回节点>();
    结点->行号 = 当前().行;
    前进();
    // The value is optional: it is parsed only when the keyword is not followed by a line break,
    // end of input or a closing brace, so a bare 返回 leaves 返回值 unset.
    if (!检查(类型::换行) && !检查(类型::结束) && !检查(类型::界限符, U"}")) 结点->返回值 = 解析表达式();
    return 结点;
}

// The name, "=" and a value are all required. 完成变量声明 then applies any pending access modifier and
// waiting annotations, the same step the typed shorthand uses.
节点 语法分析器::解析变量声明() {
    const std::int32_t 行 = 当前().行;
    前进();
    std::u32string 名 = 期望(类型::标识符, U"").内容;
    期望(类型::运算符, U"=");
    节点 值 = 解析表达式();
    return 完成变量声明(行, std::move(名), std::move(值));
}

// 全局 followed directly by a name, with no 函数, 变量 or 常量, only records that name.
节点 语法分析器::解析全局声明() {
    auto 结点 = std::make_shared<全局声明节点>();
    结点->行号 = 当前().行;
    前进();
    结点->名称 = 期望(类型::标识符, U"").内容;
    return 结点;
}

节点 语法分析器::解析引入语句() {
    auto 结点 = std::make_shared<引入节点>();
    结点->行号 = 当前().行;
    前进();
    // Module name parts may be keywords as well as identifiers, so 引入 a.b gives 模块名 "a.b"; with no
    // name after the keyword 模块名 stays empty.
    auto 是名字 = [this] { return 检查(类型::标识符) || 检查(类型::关键字); };
    if (是名字()) {
        结点->模块名 = 当前().内容;
        前进();
        while (匹配(类型::界限符, U".")) {
            if (是名字()) {
                结点->模块名 += U'.';
                结点->模块名 += 当前().内容;
                前进();
            }
        }
    }
    return 结点;
}

// Returns empty text when there is no "->" or no name after it. Angle brackets are copied with
// their contents: for -> 列表<字典<文本,数字>> the depth goes 1, 2, back to 1, then 0 at the last ">",
// which is consumed, and the result is "列表<字典<文本,数字>>". At end of input the text read so far is
// returned.
std::u32string 语法分析器::解析返回值类型声明() {
    if (!匹配(类型::运算符, U"->")) return {};
    if (!检查(类型::标识符) && !检查(类型::关键字)) return {};
    std::u32string 类型文本 = 当前().内容;
    前进();
    if (!检查(类型::运算符, U"<")) return 类型文本;
    类型文本 += U'<';
    前进();
    int 深 = 1;
    while (!检查(类型::结束)) {
        if (检查(类型::运算符, U"<")) {
            ++深;
            类型文本 += U'<';
        } else if (检查(类型::运算符, U">")) {
            --深;
            类型文本 += U'>';
            if (深 == 0) {
                前进();
                return 类型文本;
            }
        } else if (检查(类型::界限符, U",")) {
            类型文本 += U',';
        } else {
            类型文本 += 当前().内容;
        }
        前进();
    }
    return 类型文本;
}

namespace {
// 公共 and 全局 make the declaration visible across modules, and 非局部 across modules and projects. Any
// other modifier, such as 私有, is only recorded.
template <class 声明类>
void 应用修饰(const std::u32string& 修饰, 声明类& 声明) {
    声明.权限修饰 = 修饰;
    if (修饰 == U"公共" || 修饰 == U"全局") 声明.跨模块可见 = true;
    if (修饰 == U"非局部") {
        声明.跨模块可见 = true;
        声明.跨工程可见 = true;
    }
}
}  // namespace

void 语法分析器::应用当前权限修饰(变量声明节点& 声明) { 应用修饰(当前权限修饰, 声明); }
void 语法分析器::应用当前权限修饰(函数定义节点& 声明) { 应用修饰(当前权限修饰, 声明); }

// Every waiting annotation is pointed at this declaration and category. The list is then cleared,
// so each annotation binds exactly once, to the next declaration that completes.
void 语法分析器::绑定待绑定注解(const 节点& 声明, const std::u32string& 类别) {
    for (auto& 注解 : 待绑定注解) {
        注解->绑定类别 = 类别;
        注解->绑定目标 = 声明;
    }
    待绑定注解.clear();
}
