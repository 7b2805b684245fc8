/*
 * Defines the scope members that touch storage or locks, and the per-thread pool behind 作用域租约. A
 * lease reuses a free scope of the calling thread or allocates one, then returns it emptied by 重置.
 * Definitions go to the small table while it has room and otherwise to the hash map. Lookups walk
 * parent pointers. The global table is locked only once 启用共享锁 has installed its lock.
 */
#include "interpreter/作用域.h"
#include <mutex>
#include "core/线程对象.h"
#include "interpreter/运行时错误.h"

// The counter starts at 1, so no scope is ever given identity 0.
std::atomic<uint64_t> 作用域::下一ID{1};

namespace {
// Free scopes of this thread, linked through their parent pointers (a free scope has no parent);
// a few dozen cover any call depth that repeats.
constexpr size_t 作用域池上限 = 64;
struct 作用域池槽 {
    作用域* 首 = nullptr;
    size_t 数 = 0;
    作用域池槽() = default;
    作用域池槽(const 作用域池槽&) = delete;
    作用域池槽& operator=(const 作用域池槽&) = delete;
    // Runs when the thread's pool slot is destroyed, and frees every scope still waiting in the
    // pool.
    ~作用域池槽() {
        while (首) {
            作用域* 下 = 首->父;
            delete 首;
            首 = 下;
        }
    }
};
}  // namespace

作用域租约::作用域租约(作用域* 上级, bool 无遮蔽) {
    作用域池槽& 池 = 本线程对象<作用域池槽>();
    if (!池.首) {
        域_ = new 作用域(上级);
    } else {
        域_ = 池.首;
        池.首 = 域_->父;
        --池.数;
        // A pooled scope keeps its parent link free for chaining, so it is relinked to the
        // caller's scope here.
        域_->父 = 上级;
    }
    域_->无遮蔽 = 无遮蔽;
}

作用域租约::~作用域租约() {
    作用域池槽& 池 = 本线程对象<作用域池槽>();
    // A full pool frees the scope instead: with 64 scopes already waiting, the 65th one returned
    // is deleted.
    if (池.数 >= 作用域池上限) {
        delete 域_;
        return;
    }
    域_->重置();
    域_->父 = 池.首;
    池.首 = 域_;
    ++池.数;
}

const char* const A3写保护消息 = "A3阴层写保护: 阴层任务禁止写共享变量, 仅经阳层汇合";

void 作用域::定义无锁(const std::u32string& 名称, 值 新值, uint32_t 号) {
    // The global scope skips the small table entirely, so its names are only ever looked up
    // through the lockable map.
    if (!是全局) {
        if (const int32_t 位 = 小表位置(名称, 号); 位 >= 0) {
            小表_[位].v = std::move(新值);
            return;
        }
        if (小表数_ < 小表容量) {
            if (!小表_) 小表_ = std::make_unique<变量项[]>(小表容量);
            放入小表(名称, 号, std::move(新值));
            return;
        }
    }
    auto [位置, 新增] = 变量.try_emplace(名称, std::move(新值));
    // Only a new name raises the version; reassigning an existing name keeps the slot and the
    // caches built on it.
    if (新增) 版本.store(版本.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    else 位置->second = std::move(新值);
}

void 作用域::定义(const std::u32string& 名称, 值 新值, uint32_t 号) {
    if (读写锁* 锁 = 共享锁_.load(std::memory_order_acquire)) {
        std::unique_lock<读写锁> 写锁(*锁);
        定义无锁(名称, std::move(新值), 号);
        return;
    }
    定义无锁(名称, std::move(新值), 号);
}

值* 作用域::查找本层(const std::u32string& 名称) noexcept {
    if (const int32_t 位 = 小表位置(名称); 位 >= 0) return &小表_[位].v;
    // The global table is shared with tasks: its size may be read only under its lock.
    if (!是全局 && 变量.empty()) return nullptr;
    if (读写锁* 锁 = 共享锁_.load(std::memory_order_acquire)) {
        std::shared_lock<读写锁> 读锁(*锁);
        auto 位置 = 变量.find(名称);
        return 位置 == 变量.end() ? nullptr : &位置->second;
    }
    auto 位置 = 变量.find(名称);
    return 位置 == 变量.end() ? nullptr : &位置->second;
}

值 作用域::加锁读取(const 值& 槽) const {
    读写锁* 锁 = 共享锁_.load(std::memory_order_acquire);
    if (!锁) return 槽;
    std::shared_lock<读写锁> 读锁(*锁);
    return 槽;
}

void 作用域::加锁写入(值& 槽, 值&& 新值) {
    std::unique_lock<读写锁> 写锁(*共享锁_.load(std::memory_order_acquire));
    槽 = std::move(新值);
}

void 作用域::启用共享锁() {
    // Called by the thread that starts the pool, before the workers exist.
    if (共享锁_.load(std::memory_order_acquire)) return;
    共享锁存储_ = std::make_unique<读写锁>();
    共享锁_.store(共享锁存储_.get(), std::memory_order_release);
}

值* 作用域::查找(const std::u32string& 名称, 作用域** 所在) noexcept {
    for (作用域* 域 = this; 域; 域 = 域->父) {
        if (值* 槽 = 域->查找本层(名称)) {
            if (所在) *所在 = 域;
            return 槽;
        }
    }
    return nullptr;
}

void 作用域::检查阴层写保护() const {
    if (是全局 && 阴层执行中 && 运行中阴任务数.load(std::memory_order_relaxed) > 0)
        throw 运行时错误(A3写保护消息, 0);
}

bool 作用域::赋值(const std::u32string& 名称, 值 新值, 作用域** 所在, 值** 位置) {
    作用域* 域 = nullptr;
    值* 槽 = 查找(名称, &域);
    if (!槽) return false;
    // The yin check runs on the scope that holds the name, so assigning a local that shadows a
    // global is not refused.
    域->检查阴层写保护();
    域->写入槽(*槽, std::move(新值));
    if (所在) *所在 = 域;
    if (位置) *位置 = 槽;
    return true;
}
