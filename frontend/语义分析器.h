// The static checker that runs once over a whole program's tree before compilation. It annotates
// every node it reaches (ID, parent ID, depth, owning layer and block), keeps scope frames and the
// symbols declared inside five-element blocks, and checks the architecture rules, collecting the
// findings as texts. Nothing is thrown for a violation and the tree is never restructured.
//
// The traversal and every rule walk use explicit stacks, not native recursion, so a tree of any
// depth the parser accepts (a long left-deep chain of additions has no nesting limit) is analysed
// without growing the native stack.
//
// One analyzer serves one tree on one thread; analyzers on different threads share nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "frontend/模块链接器.h"
#include "frontend/节点.h"

enum class 作用域类型枚举 : std::int32_t {
    全局作用域 = 0,
    阳层作用域 = 1,
    阴层作用域 = 2,
    板块作用域 = 3,
    函数作用域 = 4,
    测试作用域 = 5,
};

struct 作用域栈帧 {
    作用域类型枚举 类型 = 作用域类型枚举::全局作用域;
    std::u32string 名称;
    std::u32string 层级;  // the layer that owns the frame
    std::u32string 板块;  // the five-element block that owns it, "无" outside every block
    std::int32_t 层深 = 0;  // frames on the stack when this one was pushed
    std::unordered_map<std::u32string, 节点> 符号表;  // a later declaration replaces an earlier one
};

// A function, variable or constant declared inside a five-element block.
struct 符号信息 {
    std::u32string 名称;
    std::u32string 类别;  // "函数", "变量" or "常量"
    std::u32string 板块;
    std::u32string 层级;
    std::u32string 权限修饰;
    std::shared_ptr<节点基类> 节点;  // the declaring 函数定义节点 or 变量声明节点
};

class 语义分析器 {
public:
    std::shared_ptr<节点基类> 根节点;
    std::vector<std::string> 错误列表;  // "[CODE] 行L: message", UTF-8
    std::vector<std::string> 警告列表;  // "[警告] 行L: message", UTF-8
    std::vector<作用域栈帧> 作用域栈;    // innermost last
    std::unordered_map<std::u32string, std::vector<符号信息>> 板块符号表;
    std::int32_t 节点ID计数 = 0;

    // 来源: which module each top-level statement of a linked program came from (the linker fills
    // it); without it the whole tree is one module. It must outlive 分析.
    explicit 语义分析器(std::shared_ptr<节点基类> 根, const 模块来源表* 来源 = nullptr);
    ~语义分析器();
    语义分析器(const 语义分析器&) = delete;
    语义分析器& operator=(const 语义分析器&) = delete;

    // Runs every pass once; false for a null root (nothing recorded), else true exactly when no
    // error was recorded. Warnings never change the result.
    bool 分析();

    // The annotating traversal with the per-node rules, from one node downward.
    void 遍历节点(const 节点& 起点, const std::u32string& 层级, const std::u32string& 板块,
                  std::int32_t 深度, std::int32_t 父ID);

    void 压入作用域(作用域类型枚举 类型, const std::u32string& 名称);
    void 弹出作用域();
    // The innermost frame; on an empty stack this analyzer's own empty global frame.
    作用域栈帧& 当前作用域();
    节点 查询符号(const std::u32string& 名称) const;
    void 添加符号(const std::u32string& 名称, const 节点& 声明);
    void 添加板块符号(const std::u32string& 板块名, const 符号信息& 信息);

    void 记录错误(const std::string& 代码, const std::string& 消息, std::int32_t 行);
    void 记录警告(const std::string& 消息, std::int32_t 行);

    std::int32_t 分配节点ID();
    void 遍历分配节点ID(const 节点& n, std::int32_t 父ID, std::int32_t 深度);
    void 计算层级归属(const 节点& n, const std::u32string& 层级, const std::u32string& 板块, std::int32_t 深度);
    std::string 生成栈轨迹(const std::vector<std::u32string>& 板块栈, const std::vector<std::u32string>& 层级栈) const;
    std::int32_t 统计子节点类型(const 节点& n, const std::string& 类型名) const;

    // Architecture rules (语义分析器_规则.cpp).
    void 检查阴阳架构合规(const 节点& n, const std::u32string& 层级);
    void 检查权限修饰合规(const 节点& n, const std::u32string& 层级);
    void 检查五行调用合规(const 节点& 调用, const std::u32string& 调用方板块, const std::u32string& 被调方板块);
    static bool 调用授权检查(const std::u32string& 调用方, const std::u32string& 被调方);
    static bool 跨域访问白名单(const std::u32string& 板块, const std::u32string& 另一板块);
    void 检查阴阳嵌套顺序(const 节点& 根);
    void 检查阴阳层重复(const 节点& 根);
    void 静态预扫描五行跨域(const 节点& n);
    void 检查阴阳非法嵌套(const 节点& n, const std::u32string& 上下文, std::int32_t 深度);
    void 遍历检查嵌套深度(const 节点& n, const std::u32string& 上下文, std::int32_t 深度);
    void 检查板块边界(const 节点& n);
    void 检查AI指令架构合规(const 节点& 根);
    void 检查AI资源生命周期(const 节点& 根);

private:
    const 模块来源表* 来源_;
    // The module of the call being checked and of each function declared so far (null: the main
    // program), so that a private function is refused only across a module boundary.
    const std::u32string* 当前模块_ = nullptr;
    std::unordered_map<const 节点基类*, const std::u32string*> 声明模块_;
    // Block symbols by name, in registration order, so that a call finds its matches without
    // scanning every block: each entry is (that block's vector in 板块符号表, index in it).
    std::unordered_map<std::u32string, std::vector<std::pair<const std::vector<符号信息>*, std::size_t>>> 板块符号索引_;
    作用域栈帧 空帧_;

    void 登记声明(const 节点& n, const std::u32string& 层级, const std::u32string& 板块);
    void 检查五行调用(const 节点& 调用, const std::u32string& 板块);
    void 检查空板块();
};
