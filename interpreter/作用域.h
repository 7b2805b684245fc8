// A variable scope. Call and block scopes live on the stack of the thread that runs them; the
// global scope lives as long as its interpreter.
//
// Identity and version let the node caches skip the scope walk: an identity is unique for the
// life of the process, and the version rises whenever a name is added (never on reassignment),
// so (scope address, identity, version) unchanged means the value slot found earlier is still
// the one a fresh walk would find. Slots are stable: names are never removed from a scope, the
// small table never moves, and the hash map keeps its nodes in place when it grows.
//
// Storage. A call or block scope holds a name or a few: its first 小表容量 names sit in a small
// table in definition order, found by comparing names (cheaper than hashing them), and a name's
// position there is the same in every run of the same code, so the node caches can remember it
// across calls and loop rounds (see 变量解析缓存::局部序号). Names past the table, and every name
// of the global scope (shared with yin tasks, looked up under its lock), go to the hash map.
// Beside each small-table name sits its number (名号表.h), or 0 when it was defined by its text
// alone: a look-up that brings a number compares numbers, and texts only where an entry has none.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include "core/值类型.h"
#include "core/读写锁.h"

class 作用域 {
public:
    explicit 作用域(作用域* 上级 = nullptr, bool 全局 = false) noexcept
        : 父(上级), 标识(新标识()), 是全局(全局), 无遮蔽(上级 && 上级->无遮蔽) {}
    作用域(const 作用域&) = delete;
    作用域& operator=(const 作用域&) = delete;

    // Sets the name in this scope only; a new name raises the version. 号 is the name's number,
    // or 0 (matched by its text).
    void 定义(const std::u32string& 名称, 值 新值, uint32_t 号 = 0);
    // 定义 for a call or block scope, inline while the name is new and the small table has room
    // (such a scope never has a lock: only the global scope gets one).
    [[gnu::always_inline]] void 定义局部(const std::u32string& 名称, uint32_t 号, 值&& 新值) {
        if (!是全局 && 小表数_ < 小表容量 && 小表_ && (!小表数_ || 小表位置(名称, 号) < 0)) [[likely]] {
            放入小表(名称, 号, std::move(新值));
            return;
        }
        定义(名称, std::move(新值), 号);
    }
    // Replaces the value in the nearest scope that holds the name, after the yin-layer write
    // check; false (nothing stored) when no scope in the chain holds it.
    bool 赋值(const std::u32string& 名称, 值 新值, 作用域** 所在 = nullptr, 值** 位置 = nullptr);
    // The slot of the name in this scope or the nearest parent that holds it; null when absent.
    值* 查找(const std::u32string& 名称, 作用域** 所在 = nullptr) noexcept;
    // This scope only.
    值* 查找本层(const std::u32string& 名称) noexcept;

    struct 变量项 {
        std::u32string 名;
        值 v;
    };
    static constexpr uint32_t 小表容量 = 8;
    // Names are short: an inline comparison beats the library's.
    [[gnu::always_inline]] static bool 同名(const std::u32string& 甲, const std::u32string& 乙) noexcept {
        const size_t 长 = 甲.size();
        if (长 != 乙.size()) return false;
        const char32_t* 左 = 甲.data();
        const char32_t* 右 = 乙.data();
        for (size_t i = 0; i < 长; ++i)
            if (左[i] != 右[i]) return false;
        return true;
    }
    // The position of the name in the small table, or -1 (always -1 for the global scope).
    [[gnu::always_inline]] int32_t 小表位置(const std::u32string& 名称) const noexcept {
        for (uint32_t i = 0; i < 小表数_; ++i)
            if (同名(小表_[i].名, 名称)) return static_cast<int32_t>(i);
        return -1;
    }
    // The same for a name that comes with its number (0: none, found by its text). Numbers are
    // unique per text, so only an entry without one needs its text compared.
    [[gnu::always_inline]] int32_t 小表位置(const std::u32string& 名称, uint32_t 号) const noexcept {
        if (!号) return 小表位置(名称);
        // Mostly asked of a scope on the way that does not hold the name: one bit answers that.
        if (!(号掩码_ & (号位(号) | 1u))) return -1;
        for (uint32_t i = 0; i < 小表数_; ++i)
            if (号_[i] == 号) return static_cast<int32_t>(i);
        if (号掩码_ & 1u) [[unlikely]] return 小表位置(名称);
        return -1;
    }
    // Whether the entry at 位置 (below 小表数()) holds the name.
    [[gnu::always_inline]] bool 小表项是(uint32_t 位置, const std::u32string& 名称, uint32_t 号) const noexcept {
        if (号 && 号_[位置] == 号) return true;
        return (!号 || !号_[位置]) && 同名(小表_[位置].名, 名称);
    }
    uint32_t 小表数() const noexcept { return 小表数_; }
    变量项& 小表项(uint32_t 位置) const noexcept { return 小表_[位置]; }
    // Whether the name (with its number, or 0) is defined here (either table). Takes no lock: not
    // for the global scope.
    [[gnu::always_inline]] bool 本层含有(const std::u32string& 名称, uint32_t 号 = 0) const noexcept {
        return 小表位置(名称, 号) >= 0 || (!变量.empty() && 变量.count(名称));
    }
    // Left to the compiler's choice: forced inline, it made the tree walker's expression evaluation
    // run more instructions for every name it reads.
    bool 空() const noexcept { return 小表数_ == 0 && 变量.empty(); }
    size_t 大小() const noexcept { return 小表数_ + 变量.size(); }

    // Empties the scope for another run of the same block: a fresh identity, so no cache taken in
    // the earlier run can match, while the tables keep their room (a loop reuses one scope object
    // for all its iterations instead of building one per iteration, a call takes a pooled one).
    // The small table's names keep their text buffers; only the values are let go.
    void 重置() {
        for (uint32_t i = 0; i < 小表数_; ++i) 小表_[i].v = 值();
        小表数_ = 0;
        号掩码_ = 0;
        // clear() wipes every bucket even when there is nothing to remove.
        if (!变量.empty()) 变量.clear();
        标识 = 新标识();
        版本.store(0, std::memory_order_relaxed);
    }

    // A process-wide unique identity. Natively each thread takes a block of identities at a time,
    // because a call opens scopes faster than a shared counter can hand out one at a time; the
    // Windows build keeps one shared counter.
    static uint64_t 新标识() noexcept {
#ifdef _WIN32
        return 下一ID.fetch_add(1, std::memory_order_relaxed);
#else
        if (t标识下一 == t标识上限) [[unlikely]] {
            t标识下一 = 下一ID.fetch_add(标识块大小, std::memory_order_relaxed);
            t标识上限 = t标识下一 + 标识块大小;
        }
        return t标识下一++;
#endif
    }

    // Throws the A3 error when the calling thread runs a yin task and this is the global scope
    // with tasks running.
    void 检查阴层写保护() const;

    // The global scope's names; a call or block scope's names past its small table.
    std::unordered_map<std::u32string, 值> 变量;
    作用域* 父;
    uint64_t 标识;
    // Atomic because yin tasks whose lookups start at the global scope read its version while the
    // script's thread adds globals; one writer at a time, so a relaxed increment suffices.
    std::atomic<uint64_t> 版本{0};
    std::atomic<int32_t> 运行中阴任务数{0};
    bool 是全局;
    // A scope of a call of a function whose names each have one scope (函数对象::名字各在一层), or
    // a block scope inside one: no scope of the chain below the global one holds a name that
    // another one holds.
    bool 无遮蔽;

    // Guards the name table of the global scope once script code may run on several threads (the
    // yin pool has started): adding a name may rehash the table under a concurrent look-up. Until
    // then no lock exists and nothing is locked. Slots stay in place when the table grows, so only
    // the look-up and the insertion need it.
    void 启用共享锁();

    // Copies a value out of a slot of this scope. A yin task reading the global scope takes the
    // table lock, so that a store by the script's thread cannot tear the value being copied; every
    // other read copies directly (tasks never store into global slots, the A3 rule refuses it).
    [[gnu::always_inline]] 值 读取槽(const 值& 槽) const {
        if (!是全局 || !阴层执行中) return 槽;
        return 加锁读取(槽);
    }
    // Whether a store into a slot of this scope may be a plain assignment (no table lock exists).
    [[gnu::always_inline]] bool 可直接写() const noexcept { return !是全局 || !共享锁_.load(std::memory_order_acquire); }
    // Stores into a slot of this scope; into the global one under the table lock once it exists.
    void 写入槽(值& 槽, 值&& 新值) {
        if (!是全局 || !共享锁_.load(std::memory_order_acquire)) {
            槽 = std::move(新值);
            return;
        }
        加锁写入(槽, std::move(新值));
    }

    static std::atomic<uint64_t> 下一ID;
#ifndef _WIN32
    static constexpr uint64_t 标识块大小 = 4096;
    static inline thread_local uint64_t t标识下一 = 0;
    static inline thread_local uint64_t t标识上限 = 0;
#endif

private:
    void 定义无锁(const std::u32string& 名称, 值 新值, uint32_t 号);
    // Appends a name the small table does not hold; it has room.
    [[gnu::always_inline]] void 放入小表(const std::u32string& 名称, uint32_t 号, 值&& 新值) {
        变量项& 项 = 小表_[小表数_];
        // A pooled scope run by the same code again mostly holds the same name there already.
        if (!号 || 号_[小表数_] != 号) [[unlikely]] {
            if (!同名(项.名, 名称)) 项.名 = 名称;
            号_[小表数_] = 号;
        }
        项.v = std::move(新值);
        号掩码_ |= 号位(号);
        ++小表数_;
        版本.store(版本.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    // 小表容量 entries, made on the first definition and kept through 重置; 小表数_ in use.
    std::unique_ptr<变量项[]> 小表_;
    uint32_t 小表数_ = 0;
    // A bit per number of the entries in use (number mod 64): a clear bit means no entry in use
    // has that number; a set one may be another number's, so the entries are compared then. Bit 0
    // is also that of an entry without a number (号_ 0), whose text must be compared: it is always
    // tested, and when set a number not found makes the texts compared.
    uint64_t 号掩码_ = 0;
    [[gnu::always_inline]] static uint64_t 号位(uint32_t 号) noexcept { return uint64_t{1} << (号 & 63u); }
    // The numbers of the small table's texts, 0 for a text without one; past 小表数_ those of the
    // texts an earlier use left there (see 放入小表).
    uint32_t 号_[小表容量] = {};
    值 加锁读取(const 值& 槽) const;
    void 加锁写入(值& 槽, 值&& 新值);
    std::unique_ptr<读写锁> 共享锁存储_;
    std::atomic<读写锁*> 共享锁_{nullptr};

public:
    static inline thread_local bool 阴层执行中 = false;
};

// Where a name lookup from this scope really starts: scopes that hold no names add nothing to a
// lookup, so they are passed over. A loop body that declares nothing gets a fresh block scope on
// every iteration; keyed on the first scope that holds names, the name caches keep hitting across
// iterations. The global scope ends every chain and is never tested (other threads may add to it).
[[gnu::always_inline]] inline 作用域& 查找起点(作用域& 当前) noexcept {
    作用域* 起 = &当前;
    while (起->父 && 起->空()) 起 = 起->父;
    return *起;
}

// Whether a walk from 起点 still reaches the global scope for 名: no scope on the way holds it.
// A global slot, once found, stays valid for the interpreter's life (names are never removed and
// the table keeps its nodes in place), so a cache entry that found a global can be reused from a
// new start after this check alone: a loop body that declares a variable gets a fresh scope each
// round, and its reads of globals then cost one small look-up instead of a full walk.
// 号 is the name's number, or 0 (matched by its text).
[[gnu::always_inline]] inline bool 全局未被遮蔽(作用域& 起点, const 作用域& 全局, const std::u32string& 名,
                                                uint32_t 号 = 0) {
    for (作用域* 域 = &起点; 域 && 域 != &全局; 域 = 域->父)
        if (域->本层含有(名, 号)) return false;
    return true;
}

extern const char* const A3写保护消息;

// A scope for one call, taken from a per-thread pool: a call defines its parameters at once, and
// a fresh scope would allocate its bucket array for that every time; a pooled one keeps the array
// it grew. Given back emptied with a fresh identity (作用域::重置), like a scope just made.
class 作用域租约 {
public:
    // 无遮蔽: the call's function has each name in one scope.
    explicit 作用域租约(作用域* 上级, bool 无遮蔽 = false);
    ~作用域租约();
    作用域租约(const 作用域租约&) = delete;
    作用域租约& operator=(const 作用域租约&) = delete;
    作用域& operator*() const noexcept { return *域_; }

private:
    作用域* 域_;
};
