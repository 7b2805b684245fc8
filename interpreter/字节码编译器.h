// Translates statements of a function body or of the top level into a 字节码块. What it does not
// understand becomes a fallback instruction that hands the whole statement to tree walking, so
// compilation never fails. In slot mode, names declared in the body live in frame slots.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "interpreter/字节码块.h"

class 解释器;
class 函数调用节点;
struct 结构体定义;

class 字节码编译器 {
public:
    // 顶层: the program's top level, whose outermost declarations stay globals (by name) even in
    // slot mode.
    字节码编译器(解释器& 解, 字节码块& 块, bool 槽模式, bool 顶层 = false);
    ~字节码编译器();

    // Compiles one statement natively or as a fallback; a null node emits nothing.
    void 编译语句(const 节点& 结点);
    // Native compilation of one statement; false when it cannot be compiled (instructions may
    // already have been emitted: 编译语句 cuts them back).
    bool 编译语句内(const 节点& 结点);
    // Emits code that leaves the expression's value on the stack; false when it cannot.
    bool 编译表达式(const 节点& 结点);
    int32_t 名字索引(const std::u32string& 名);
    int32_t 分配槽(const std::u32string& 名);
    void 进入区块();
    void 退出区块();
    // Appends the end instruction, turns a block with fallbacks and slots into name mode and
    // makes the instruction caches. Call once, last.
    void 完成();
    // Slot mode: gives the parameters the first slots of the body, so a call binds them without
    // hashing; the call scope then holds only names the body assigns without declaring.
    void 参数入槽(const std::vector<std::u32string>& 参数表);

    struct 循环上下文 {
        int32_t 区块深度 = 0;
        int32_t 开始指令 = 0;
        std::vector<int32_t> 中断跳转;
        std::vector<int32_t> 继续跳转;
    };
    struct 区块记录 {
        int32_t 进入指令 = 0;
        // Every 出区块 that closes this block (its own and those of jumps out of it).
        std::vector<int32_t> 出口;
        // Nothing inside may put a name into the block's scope (see 省去空区块).
        bool 可省 = true;
    };
    struct 空区块 {
        int32_t 进入指令;
        std::vector<int32_t> 出口;
    };

private:
    int32_t 发出(字节操作码 码, int32_t a = 0, int32_t b = 0, int32_t c = 0);
    int32_t 常量索引(值 v);
    int32_t 查找槽(const std::u32string& 名) const;
    bool 编译语句列表(const 节点列表& 表);
    bool 编译跳出(bool 是中断);
    void 去槽化();
    void 省去空区块();
    void 发出定义(const std::u32string& 名);
    bool 编译结构体构造(const 函数调用节点& 调, const 结构体定义& 结);

    解释器& 解_;
    字节码块& 块_;
    bool 槽模式_;
    bool 顶层_;
    int32_t 区块深度_ = 0;
    int32_t 栈深_ = 0;
    // Nesting of the statement or expression being compiled: past the limit the statement is
    // handed to tree walking, which has its own stack checks, so compiling never overflows.
    int32_t 嵌套_ = 0;
    std::vector<循环上下文> 循环栈_;
    std::vector<std::unordered_map<std::u32string, int32_t>> 作用域映射_;
    std::vector<区块记录> 区块栈_;
    // Closed blocks that declare no slot and contain nothing that may define a name.
    std::vector<空区块> 空区块_;
    // Top level: the names its outermost declarations have made globals so far, and the by-name
    // reads and stores of such names (see 完成).
    std::unordered_set<std::u32string> 已声明全局_;
    std::vector<int32_t> 全局访问_;
    // The structs whose construction is being compiled (their defaults are compiled inline).
    std::vector<const 结构体定义*> 构造中_;
};
