// The slot bytecode: an in-memory translation of a function body or of the program's top level,
// private to one interpreter and never stored. 字节码编译器 builds a block; 解释器::运行字节码帧
// runs it. After compilation a block is immutable except for its instruction caches, which the
// runner fills and which may be filled by several threads at once (see 指令缓存).
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "core/值类型.h"
#include "frontend/节点基类.h"
#include "interpreter/字节码指令表.h"
#include "interpreter/运算.h"

class 函数对象;

enum class 字节操作码 : uint8_t {
#define 字节码_枚举项(名, 操作数) 名,
    字节码指令表(字节码_枚举项)
    指令数,
    字节码融合指令表(字节码_枚举项)
#undef 字节码_枚举项
};


// One instruction: kept small so that the dispatch loop walks a dense array. Its caches live
// apart, in the block's cache array at the same index. 种 and 运算 belong to fused instructions
// (字节码融合.h): the kinds of their operands and their operator.
struct 字节指令体 {
    字节指令体(字节操作码 码 = 字节操作码::帧结束, int32_t 甲 = 0, int32_t 乙 = 0, int32_t 丙 = 0) noexcept
        : 操作码(码), a(甲), b(乙), c(丙) {}
    字节操作码 操作码;
    uint8_t 种 = 0;
    uint8_t 运算 = 0;
    int32_t a;
    int32_t b;
    int32_t c;
};
static_assert(sizeof(字节指令体) == 16);

// The run-time caches of one instruction. Every field is published as a whole entry, so frames
// running the same block on several threads never read a torn cache:
//   - 名缓存 (name reads and writes): the scope the name was resolved from (address, identity,
//     version), the value slot and whether the holder is the global scope. A hit is used only
//     while the current scope is that very scope; its parents are then alive too, and the slot
//     stays valid because scopes never remove names and keep their nodes in place.
//   - 名函数 (name reads that found no variable but a function of that name) and 调用目标 /
//     目标块 (calls): set once from null, never changed afterwards; the block keeps the function
//     objects alive (保活) so a raw pointer stays valid even if the call table drops the entry.
//   - 快调块 (calls): the callee's block once 目标块 is known, when the runner may enter it the
//     quickest way (its parameters in slots 0.., as many as the call passes); else null.
struct 指令缓存 {
    缓存槽<变量解析缓存> 名缓存;
    // Name reads and writes: the small-table place of a call or block scope where the name was
    // last found (局部层深 << 16 | 局部序号), 0 for none. A new scope of a call or loop round
    // makes 名缓存 miss, while the place still holds: checked as 解析名称 checks 局部序号, it
    // serves without an entry published again.
    std::atomic<uint32_t> 局部位置{0};
    // The identity of the scope the place was last found from: found twice in a row from one
    // scope (one that outlives a read, as a loop's does), the place is published as a whole entry
    // again, so that later reads hit 名缓存; a scope read from once (a loop round's) publishes
    // nothing.
    std::atomic<uint64_t> 位置域标识{0};
    // Name reads and writes: the global slot the name was last found at (null for none). A global
    // slot stays valid for the interpreter's life, so it serves from any new scope on the way
    // that does not hold the name itself.
    std::atomic<值*> 全局槽{nullptr};
    std::atomic<函数对象*> 名函数{nullptr};
    std::atomic<函数对象*> 调用目标{nullptr};
    std::atomic<struct 字节码块*> 目标块{nullptr};
    std::atomic<struct 字节码块*> 快调块{nullptr};
};

// What a struct construction builds: the struct's name and the keys the values on the stack go
// to, in the order they were evaluated (the fields with their defaults, then the keyword
// arguments), and the room the dictionary reserves first (which, like the insertion order,
// decides the order its entries are listed in).
struct 结构体构造模板 {
    共享文本 名称;
    std::vector<std::u32string> 键;
    size_t 预留 = 0;
    // What a construction copies first: the name entry, then every key once (null), in the order
    // the keys first come. 取自[j] is the value (an index into 键) that entry j ends with, the
    // last one given for its key, or -1 for the name entry that no key replaces: the values go
    // in with no look-up.
    值字典 原型;
    std::vector<int32_t> 取自;
};

struct 字节码块 {
    std::vector<字节指令体> 指令;
    // What the runner executes: 指令 with fused instructions laid over it (字节码融合.h).
    std::vector<字节指令体> 执行码;
    值列表 常量;
    std::vector<std::u32string> 名字;
    // The table hash (文本键表细节::散列) of each name, and of each text constant (0 for the
    // others): a member or a constant key is looked up without hashing it at every run.
    std::vector<uint64_t> 名字散列;
    std::vector<uint64_t> 常量散列;
    节点列表 回退节点;
    int32_t 临时数 = 0;
    int32_t 槽数 = 0;
    std::vector<std::u32string> 槽名;
    std::vector<结构体构造模板> 构造模板;
    // The slot of each parameter, in parameter order, when the function runs with slots; empty
    // when the parameters are bound by name in the call scope (name mode, or a block with
    // fallbacks, whose tree-walked statements must find them there).
    std::vector<int32_t> 参数槽;
    // Deepest the operand stack gets (jumps never leave values on it).
    int32_t 最大栈深 = 0;
    // Set by 字节码编译器::完成. 用槽: the body runs with slots (no fallback made it name mode),
    // so a call needs no call scope until the body adds a name. 参数直接: parameter i lives in
    // slot i (no name repeats), so the arguments a caller pushed are the callee's first slots.
    // 帧需: the values a frame takes on the thread's value stack (slots, temporaries, the
    // operand stack and the room a fused instruction may use beyond it).
    bool 用槽 = false;
    bool 参数直接 = false;
    int32_t 帧需 = 0;
    // The source line of each 按名调用, in the order of their indexes: read only by an error that
    // names the call it stopped at (调用守卫错误), so that calls carry nothing for it.
    struct 调用行项 {
        int32_t 号;
        int32_t 行;
    };
    std::vector<调用行项> 调用行表;
    // The line of the 按名调用 at index 号 (0 when not known).
    int32_t 调用行(int32_t 号) const noexcept {
        auto 处 = std::lower_bound(调用行表.begin(), 调用行表.end(), 号,
                                   [](const 调用行项& 项, int32_t 找) { return 项.号 < 找; });
        return 处 != 调用行表.end() && 处->号 == 号 ? 处->行 : 0;
    }

    // One cache per instruction, made when compilation ends (缓存.size() == 指令.size()).
    std::unique_ptr<指令缓存[]> 缓存;
    // The name caches of a block that only one frame ever runs at a time (the top level): plain
    // records, used instead of the 名缓存 of 缓存 and read without the cross-thread protocol.
    // Null for function blocks, which frames on several threads may run at once.
    std::unique_ptr<变量解析缓存[]> 独占名缓存;
    // The top level's globals by name index (名字), for 取全局 and 赋全局: the global scope's slot of
    // that name once it exists (a slot never moves, the name is never removed); null before.
    std::unique_ptr<值*[]> 全局址;

    // Whether the shared name cache of 号 may hold an entry made from the scope 起点 of identity
    // 标识: those two words alone are compared (a cheap test before the whole entry is read; a
    // pooled scope reused under a new identity fails it).
    [[gnu::always_inline]] bool 名缓存或中(int32_t 号, const 作用域* 起点, uint64_t 标识) const noexcept {
        static_assert(offsetof(变量解析缓存, 缓存作用域) == 0 && offsetof(变量解析缓存, 缓存作用域ID) == 8,
                      "an entry starts with its scope and that scope's identity");
        const 缓存槽<变量解析缓存>& 槽 = 缓存[号].名缓存;
        return 槽.字(0) == reinterpret_cast<std::uintptr_t>(起点) && 槽.字(1) == 标识;
    }
    [[gnu::always_inline]] bool 读名缓存(int32_t 号, 变量解析缓存& 出) const noexcept {
        if (独占名缓存) {
            出 = 独占名缓存[号];
            return true;
        }
        return 缓存[号].名缓存.读取(出);
    }
    [[gnu::always_inline]] void 写名缓存(int32_t 号, const 变量解析缓存& 入) noexcept {
        if (独占名缓存) 独占名缓存[号] = 入;
        else 缓存[号].名缓存.写入(入);
    }

    // Keeps the functions that caches point to alive for the block's lifetime.
    void 保活(std::shared_ptr<函数对象> 函数) {
        std::lock_guard<std::mutex> 锁(保活锁_);
        保活表_.push_back(std::move(函数));
    }
    std::shared_ptr<函数对象> 取保活(const 函数对象* 函数) {
        std::lock_guard<std::mutex> 锁(保活锁_);
        for (const auto& 项 : 保活表_)
            if (项.get() == 函数) return 项;
        return nullptr;
    }

private:
    std::mutex 保活锁_;
    std::vector<std::shared_ptr<函数对象>> 保活表_;
};

// The name of an opcode ("?" for a code outside the table).
const char* 字节操作码名(uint8_t 操作码);
// A readable listing of a block, one instruction a line: "索引 名称 a [b [c]]", with the
// constant, name or slot name an operand refers to.
std::string 反汇编字节码(const 字节码块& 块);
