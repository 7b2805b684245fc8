// Root of the syntax-tree classes, the shared list types, and the cache slots the interpreter keeps
// inside nodes.
//
// Ownership: every node is made with std::make_shared and held through 节点 (a shared pointer to
// 节点基类); children are owned jointly by every holder; there are no parent pointers. A concrete
// class is found by dynamic_pointer_cast; the interpreter caches its own class code per node.
//
// Destruction is iterative: each class's destructor hands its children to 移交子节点, which releases
// them from a queue instead of recursing, so a tree of any depth (a left-deep chain of a million
// additions, say) is freed without growing the native stack.
//
// Threads. Only the interpreter writes a tree after parsing and analysis, and only its cache
// fields. It may evaluate one tree on several threads at once, so every cache field is either an
// atomic on its own (when one word is the whole entry) or a 缓存槽 (when an entry is several
// words). The rules for the interpreter's authors:
//   - 种类缓存 / 自身指针: call 记下种类(代码) to publish, 读取种类() to test; -1 means unresolved.
//     Any thread may resolve and publish; they all publish the same values.
//   - 运算符缓存 (二元运算节点, 一元运算节点): a relaxed atomic int; -1 means unresolved.
//     非叶次数 (二元运算节点): a relaxed atomic count; a lost update only costs a look.
//   - 解析缓存 (标识符节点, 赋值节点): a 缓存槽<变量解析缓存>. 读取 copies out a whole entry or
//     reports a miss; it never returns a mixture of two writes. 写入 publishes a whole entry, or does
//     nothing when another thread is writing the same slot at that moment (the next evaluation
//     simply misses and resolves again). A hit must still be checked against the current scope
//     (address, ID, definition count) by the caller.
//   - 调用缓存 (函数调用节点): a 共享记录槽, a shared pointer to an immutable 调用缓存记录 holding
//     the target kind and the function object together, read and replaced as a whole (load and
//     store as on an atomic shared pointer). A replaced record stays alive as long as the node,
//     so 读取 may hand out a plain pointer without taking a reference.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

struct 值;        // the script value (core/值类型.h)
class 作用域;     // the interpreter's variable scope
class 函数对象;   // the interpreter's callable

class 节点基类;
using 节点 = std::shared_ptr<节点基类>;
using 节点列表 = std::vector<节点>;
using 文本列表 = std::vector<std::u32string>;
using 节点对列表 = std::vector<std::pair<节点, 节点>>;

// A small trivially copyable record that one thread may rewrite while others read it. A sequence
// number, odd while a write is under way, tells a reader whether the words it copied belong to one
// write. Every word is an atomic (no data race in the language's sense), and the ordering comes
// from acquire loads and release stores alone, which cost nothing extra on x86 and which thread
// checkers understand: a reader that sees any word of a newer write is bound to see the sequence
// number that write changed.
template <class 记录>
class 缓存槽 {
    static_assert(std::is_trivially_copyable_v<记录>, "a cached record must be plain data");
    static constexpr std::size_t 字数 = (sizeof(记录) + 7) / 8;

public:
    缓存槽() noexcept = default;
    缓存槽(const 缓存槽&) = delete;
    缓存槽& operator=(const 缓存槽&) = delete;

    // Copies the last whole entry into 出; false when nothing was written yet or a write overlapped.
    [[gnu::always_inline]] bool 读取(记录& 出) const noexcept {
        const std::uint64_t 前 = 序号_.load(std::memory_order_acquire);
        if (前 == 0 || (前 & 1)) return false;
        std::uint64_t 暂[字数];
        for (std::size_t i = 0; i < 字数; ++i) 暂[i] = 字_[i].load(std::memory_order_acquire);
        if (序号_.load(std::memory_order_relaxed) != 前) return false;
        std::memcpy(&出, 暂, sizeof(记录));
        return true;
    }

    // Word i of the last entry written (or of one being written), read alone: a reader that needs
    // the whole entry only when some words have given values checks them first.
    [[gnu::always_inline]] std::uint64_t 字(std::size_t i) const noexcept { return 字_[i].load(std::memory_order_relaxed); }

    // Publishes a whole entry; skipped when another thread is writing this slot right now.
    void 写入(const 记录& 入) noexcept {
        std::uint64_t 前 = 序号_.load(std::memory_order_relaxed);
        if ((前 & 1) || !序号_.compare_exchange_strong(前, 前 + 1, std::memory_order_relaxed)) return;
        std::uint64_t 暂[字数] = {};
        std::memcpy(暂, &入, sizeof(记录));
        for (std::size_t i = 0; i < 字数; ++i) 字_[i].store(暂[i], std::memory_order_release);
        序号_.store(前 + 2, std::memory_order_release);
    }

private:
    std::atomic<std::uint64_t> 序号_{0};
    std::atomic<std::uint64_t> 字_[字数] = {};
};

// A shared pointer to an immutable record that threads swap and read as a whole. Every record
// ever stored stays alive until the slot goes (a slot is replaced a handful of times at most: when
// a call is first resolved, and once more when a name resolved to nothing finds a function), so a
// reader may use the record 读取 gives for as long as it holds the slot's owner, without counting
// a reference: a call then reads its record with one plain load instead of three locked
// operations. load gives a counted reference, as on an atomic shared pointer (the order argument
// is accepted for that and ignored). A one-flag spin lock orders the writers.
template <class 记录>
class 共享记录槽 {
public:
    共享记录槽() noexcept = default;
    共享记录槽(const 共享记录槽&) = delete;
    共享记录槽& operator=(const 共享记录槽&) = delete;

    // The current record (null until the first store), valid while the slot lives.
    [[gnu::always_inline]] const 记录* 读取() const noexcept { return 当前_.load(std::memory_order_acquire); }

    std::shared_ptr<const 记录> load(std::memory_order = std::memory_order_seq_cst) const noexcept {
        上锁();
        std::shared_ptr<const 记录> 副本 = 值_;
        锁_.store(false, std::memory_order_release);
        return 副本;
    }

    void store(std::shared_ptr<const 记录> 新, std::memory_order = std::memory_order_seq_cst) {
        上锁();
        try {
            if (值_) 旧记录_.push_back(std::move(值_));
        } catch (...) {
            锁_.store(false, std::memory_order_release);
            throw;
        }
        值_ = std::move(新);
        当前_.store(值_.get(), std::memory_order_release);
        锁_.store(false, std::memory_order_release);
    }

private:
    void 上锁() const noexcept {
        for (unsigned 次 = 0; 锁_.exchange(true, std::memory_order_acquire); ++次)
            if (次 > 64) std::this_thread::yield();
    }

    mutable std::atomic<bool> 锁_{false};
    std::atomic<const 记录*> 当前_{nullptr};
    std::shared_ptr<const 记录> 值_;
    std::vector<std::shared_ptr<const 记录>> 旧记录_;
};

// One resolution of a variable name: the scope the lookup started in, that scope's ID and
// definition count at the time, the address of the value found, and (for assignments) the
// write-protection flag of the scope that holds the variable. A null 缓存值地址 means no cache.
// When a non-global scope held the name in its small table, 局部序号 is 1 + the entry's position
// there and 局部层深 the number of parent steps from the start scope to it: a later lookup from a
// scope of another identity (the next call, the next loop round) tries that place first.
struct 变量解析缓存 {
    作用域* 缓存作用域 = nullptr;
    std::uint64_t 缓存作用域ID = 0;
    std::uint64_t 缓存定义计数 = 0;
    值* 缓存值地址 = nullptr;
    bool 缓存写保护 = false;
    std::uint8_t 局部层深 = 0;
    std::uint16_t 局部序号 = 0;
};

class 节点基类 {
public:
    std::int32_t 行号 = 0;
    std::int32_t 节点ID = 0;
    std::int32_t 父节点ID = -1;
    std::int32_t 深度 = 0;
    std::int32_t 保留整数1 = 0;
    std::int32_t 保留整数2 = 0;
    std::int32_t 保留整数3 = 0;
    std::u32string 归属层级 = U"全局";
    std::u32string 归属板块 = U"无";
    // The interpreter's code for this node's class (-1: not yet resolved) and the node's own
    // address, published together through 记下种类.
    std::atomic<std::int32_t> 种类缓存{-1};
    std::atomic<节点基类*> 自身指针{nullptr};

    节点基类() = default;
    节点基类(const 节点基类&) = delete;
    节点基类& operator=(const 节点基类&) = delete;
    virtual ~节点基类() = default;

    std::int32_t 读取种类() const noexcept { return 种类缓存.load(std::memory_order_acquire); }
    void 记下种类(std::int32_t 代码) noexcept {
        自身指针.store(this, std::memory_order_relaxed);
        种类缓存.store(代码, std::memory_order_release);
    }
};

// Called from destructors: releases the children without recursing into them (see above).
void 移交子节点(节点& 子) noexcept;
void 移交子节点(节点列表& 表) noexcept;
void 移交子节点(节点对列表& 表) noexcept;
void 移交子节点(std::vector<节点列表>& 表) noexcept;
void 移交子节点(std::vector<std::pair<std::u32string, 节点>>& 表) noexcept;
