// The recursive-descent parser: one token list in, one 程序节点 out, or 语法错误异常 at the first
// error. The grammar is split by area: 语法分析器.cpp (cursor, errors, top level, blocks),
// 语法分析器_表达式.cpp, 语法分析器_语句.cpp (dispatch and control flow), 语法分析器_简单语句.cpp,
// 语法分析器_声明.cpp and 语法分析器_架构.cpp (layers, blocks, annotations, AI statements).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "frontend/令牌.h"
#include "frontend/节点.h"
#include "frontend/语法错误异常.h"

class 语法分析器 {
public:
    // Blocks, parentheses, prefix operators, else-if chains and right-nested assignments together
    // may nest this deep; deeper input is a syntax error instead of a native stack overflow.
    static constexpr std::int32_t 最大嵌套深度 = 1000;

    std::vector<令牌> 令牌列表;
    std::uint64_t 位置 = 0;
    std::vector<std::shared_ptr<注解元数据节点>> 待绑定注解;
    std::u32string 当前权限修饰;

    explicit 语法分析器(const std::vector<令牌>& 令牌);
    explicit 语法分析器(std::vector<令牌>&& 令牌);
    ~语法分析器();
    语法分析器(const 语法分析器&) = delete;
    语法分析器& operator=(const 语法分析器&) = delete;

    // Cursor. None moves past the last token, which is always a 结束 token.
    const 令牌& 当前() const noexcept { return 令牌列表[位置]; }
    const 令牌& 查看(std::uint64_t 偏移) const noexcept;
    bool 检查(令牌类型枚举 类型) const noexcept { return 当前().类型 == 类型; }
    // An empty text matches only an empty 内容.
    bool 检查(令牌类型枚举 类型, std::u32string_view 文本) const noexcept {
        return 当前().类型 == 类型 && std::u32string_view(当前().内容) == 文本;
    }
    bool 匹配(令牌类型枚举 类型);
    bool 匹配(令牌类型枚举 类型, std::u32string_view 文本);
    void 前进() noexcept {
        if (位置 + 1 < 令牌列表.size()) ++位置;
    }
    void 跳过换行() noexcept;
    void 跳过类型注解() noexcept;
    // Consumes a token of this kind (and this text, unless it is empty) or throws the expectation
    // message; returns the token consumed.
    const 令牌& 期望(令牌类型枚举 类型, std::u32string_view 文本);

    std::shared_ptr<程序节点> 解析();
    节点列表 解析语句块();

    // Expressions, loosest level first.
    节点 解析表达式();
    节点 解析赋值();
    节点 解析或运算();
    节点 解析且运算();
    节点 解析比较运算();
    节点 解析加减运算();
    节点 解析乘除运算();
    节点 解析一元运算();
    节点 解析后缀表达式();
    节点 解析基本表达式();

    // Statements of one keyword and the services the declarations share.
    节点 解析输出语句();
    节点 解析抛出语句();
    节点 解析返回语句();
    节点 解析变量声明();
    节点 解析全局声明();
    节点 解析引入语句();
    std::u32string 解析返回值类型声明();
    void 应用当前权限修饰(变量声明节点& 声明);
    void 应用当前权限修饰(函数定义节点& 声明);
    void 绑定待绑定注解(const 节点& 声明, const std::u32string& 类别);

    // Dispatch and control flow.
    节点 解析语句();
    节点 解析如果语句();
    节点 解析当循环();
    节点 解析从到循环();
    节点 解析遍历循环();
    节点 解析尝试语句();

    // Declarations.
    节点 解析函数定义();
    节点 解析结构体定义();
    节点 解析枚举定义();
    节点 解析常量声明();

    // Layers, five-element blocks, annotations and AI statements.
    节点 解析层级声明(const std::u32string& 关键字);
    节点 解析五行板块(const std::u32string& 标记);
    节点 解析注解();
    节点 解析AI语句();
    节点 解析AI向量运算(const std::u32string& 关键字);
    节点 解析AI张量操作(const std::u32string& 关键字);
    节点 解析AI模型加载(const std::u32string& 关键字);
    节点 解析AI推理调度(const std::u32string& 关键字);

    // "语法错误[行L:列C]: " + 说明, at the given token.
    [[noreturn, gnu::noinline]] static void 报错(const 令牌& 位置令牌, const std::string& 说明);
    // The display name of a token's kind, then its quoted content when it has one.
    static std::string 描述令牌(const 令牌& 记号);

private:
    std::int32_t 嵌套深度_ = 0;

    // Counts one level of nesting for as long as it lives.
    class 嵌套守卫 {
    public:
        explicit 嵌套守卫(语法分析器& 分析器);
        ~嵌套守卫() { --分析器_.嵌套深度_; }
        嵌套守卫(const 嵌套守卫&) = delete;
        嵌套守卫& operator=(const 嵌套守卫&) = delete;

    private:
        语法分析器& 分析器_;
    };

    void 保证结束令牌();
    [[noreturn, gnu::noinline]] void 报期望失败(令牌类型枚举 类型, std::u32string_view 文本) const;
    // Helpers kept out of the functions that every level of nesting passes through, so that
    // their native frames stay small.
    节点 解析二元运算(int 最低级别);
    [[gnu::noinline]] 节点 组合二元(节点 左, const std::u32string& 运算符, 节点 右);
    [[gnu::noinline]] void 接上调用(节点& 式);
    [[gnu::noinline]] void 接上成员(节点& 式);
    [[gnu::noinline]] void 接上索引(节点& 式);
    [[gnu::noinline]] 节点 解析字面量();
    [[gnu::noinline]] 节点 解析等待();
    [[gnu::noinline]] 节点 解析异步调用();
    [[gnu::noinline]] 节点 解析列表字面量();
    节点 解析括号表达式();
    [[gnu::noinline]] 节点 解析赋值右侧(节点 目标);
    [[gnu::noinline]] 节点 解析前缀运算();
    [[gnu::noinline]] 节点 解析字典字面量();
    void 读取参数列表(节点列表& 参数);
    void 读取参数名表(文本列表& 参数);
    [[gnu::noinline]] 节点 解析类型化变量声明();
    // With the opening "<" consumed: skips type arguments up to the matching ">" (or the end).
    void 跳过类型实参();
    // The declaration node of "名 = 值" with its line, modifiers and pending annotations bound.
    节点 完成变量声明(std::int32_t 行, std::u32string 名, 节点 值);
    enum class 前缀后形式 { 函数, 变量, 常量, 类型化变量, 其他 };
    [[gnu::noinline]] bool 读取注解();
    [[gnu::noinline]] 前缀后形式 读取权限前缀();
    节点 解析普通语句();
    template <class 节点类>
    节点 解析单词语句();
};
