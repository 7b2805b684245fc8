// The global operator new and delete with a cache of small blocks per thread in front of malloc.
// Scripts make and drop small blocks all the time (texts, lists, dictionaries, their keys and
// counts); glibc's own per-thread cache keeps seven blocks of a size and goes through its
// general free path for every block, so a program that drops thousands of values and then builds
// as many again paid the allocator's slow paths. Here each thread keeps freed blocks of up to 1024
// bytes in lists by size (16-byte steps) and hands them out again with a few instructions; a
// block freed on another thread than the one that made it simply joins that thread's lists (every
// block is plain malloc memory). A thread that ends leaves its lists to a shared pool, from which
// a thread whose list of a size runs empty takes them before it asks malloc. Large blocks
// ask for large pages (用大页). Not built with the sanitizers, which keep their own allocators to
// check every block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <atomic>
#include <malloc.h>
#include <mutex>
#include <new>
#include <sys/mman.h>

#include "core/消毒器.h"

#if !defined(ZQ_地址检查) && !defined(ZQ_线程检查) && defined(__GLIBC__)

namespace {

constexpr size_t 级宽 = 16;
constexpr size_t 级数 = 64;  // blocks of 16, 32, ..., 1024 bytes
// How many blocks a size keeps: 256 KB of blocks up to 256 bytes, 64 KB of larger ones (7 MB in
// all at most).
constexpr auto 级上限 = [] {
    struct 表 {
        uint32_t 数[级数];
    } t{};
    for (size_t 级 = 0; 级 < 级数; ++级) {
        const size_t 字节 = (级 + 1) * 级宽;
        t.数[级] = static_cast<uint32_t>((字节 <= 256 ? 256 * 1024 : 64 * 1024) / 字节);
    }
    return t;
}();

struct 空块 {
    空块* 下;
};
struct 块链 {
    空块* 头;
    uint32_t 数;
};

// Plain thread-local data (no constructor, no destructor): reading it costs no guard. 状态 tells
// whether the thread registered its clean-up (1), has not yet (0), or is past it (2: blocks go
// straight back to malloc from then on).
thread_local 块链 t链[级数];
thread_local int t状态;

// What ended threads left, by size; a size holds at most twice what a thread keeps, the rest goes
// back to malloc. 池有块 has a bit per size whose list is not empty, read without the lock on the
// path that would otherwise call malloc.
std::mutex 池锁;
块链 池[级数];
std::atomic<uint64_t> 池有块{0};

void 交给池(块链& 链, size_t 级) noexcept {
    空块* 尾 = 链.头;
    while (尾->下) 尾 = 尾->下;
    {
        std::lock_guard<std::mutex> 锁(池锁);
        块链& 存 = 池[级];
        if (存.数 + 链.数 <= 2 * 级上限.数[级]) {
            尾->下 = 存.头;
            存.头 = 链.头;
            存.数 += 链.数;
            池有块.fetch_or(uint64_t{1} << 级, std::memory_order_relaxed);
            链 = {};
            return;
        }
    }
    while (空块* 块 = 链.头) {
        链.头 = 块->下;
        std::free(块);
    }
    链.数 = 0;
}

struct 线程清理 {
    ~线程清理() {
        t状态 = 2;
        for (size_t 级 = 0; 级 < 级数; ++级)
            if (t链[级].头) 交给池(t链[级], 级);
    }
};

[[gnu::noinline]] bool 登记线程() noexcept {
    if (t状态 == 2) return false;
    static thread_local 线程清理 清理;
    (void)&清理;
    t状态 = 1;
    return true;
}

// Takes up to a thread's share of the pool's blocks of one size into its empty list; null when
// the pool has none left.
[[gnu::noinline]] 空块* 从池取(size_t 级) noexcept {
    std::lock_guard<std::mutex> 锁(池锁);
    块链& 存 = 池[级];
    if (!存.头) return nullptr;
    if (t状态 != 1 && !登记线程()) {
        // The thread is past its clean-up: its lists would never be given back.
        空块* 块 = 存.头;
        存.头 = 块->下;
        if (!--存.数) 池有块.fetch_and(~(uint64_t{1} << 级), std::memory_order_relaxed);
        return 块;
    }
    块链& 链 = t链[级];
    if (存.数 <= 级上限.数[级]) {
        链 = 存;
        存 = {};
        池有块.fetch_and(~(uint64_t{1} << 级), std::memory_order_relaxed);
    } else {
        空块* 尾 = 存.头;
        for (uint32_t i = 1; i < 级上限.数[级]; ++i) 尾 = 尾->下;
        链 = {存.头, 级上限.数[级]};
        存.头 = 尾->下;
        存.数 -= 级上限.数[级];
        尾->下 = nullptr;
    }
    空块* 块 = 链.头;
    链.头 = 块->下;
    --链.数;
    return 块;
}

// A large block (a long list's elements) asks for the system's large pages: touching it then
// takes one fault per 2 MB instead of one per 4 KB, most of the time a growing list spent in the
// kernel. Only the whole large pages inside the block are marked.
constexpr size_t 大块字节 = size_t{4} << 20;
constexpr uintptr_t 大页字节 = uintptr_t{2} << 20;
[[gnu::noinline]] void 用大页(void* 块, size_t 字节) noexcept {
    const uintptr_t 起 = (reinterpret_cast<uintptr_t>(块) + 大页字节 - 1) & ~(大页字节 - 1);
    const uintptr_t 止 = (reinterpret_cast<uintptr_t>(块) + 字节) & ~(大页字节 - 1);
    if (止 > 起) madvise(reinterpret_cast<void*>(起), 止 - 起, MADV_HUGEPAGE);
}

[[gnu::noinline, gnu::cold]] void* 分配失败(size_t 字节) {
    for (;;) {
        if (void* 块 = std::malloc(字节 ? 字节 : 1)) return 块;
        std::new_handler 处理 = std::get_new_handler();
        if (!处理) throw std::bad_alloc();
        处理();
    }
}

[[gnu::always_inline]] inline void* 分配(size_t 字节) {
    if (字节 - 1 < 级宽 * 级数) [[likely]] {
        const size_t 级 = (字节 - 1) / 级宽;
        块链& 链 = t链[级];
        if (空块* 块 = 链.头) [[likely]] {
            链.头 = 块->下;
            --链.数;
            return 块;
        }
        if (池有块.load(std::memory_order_relaxed) & (uint64_t{1} << 级)) [[unlikely]]
            if (空块* 块 = 从池取(级)) return 块;
        字节 = (级 + 1) * 级宽;
    }
    if (void* 块 = std::malloc(字节)) [[likely]] {
        if (字节 >= 大块字节) [[unlikely]] 用大页(块, 字节);
        return 块;
    }
    return 分配失败(字节);
}

// 级 is the size class a block of at least that many usable bytes serves (none above 1024).
[[gnu::always_inline]] inline void 放回(void* 指, size_t 级) noexcept {
    块链& 链 = t链[级];
    if (链.数 < 级上限.数[级] && (t状态 == 1 || 登记线程())) [[likely]] {
        空块* 块 = static_cast<空块*>(指);
        块->下 = 链.头;
        链.头 = 块;
        ++链.数;
        return;
    }
    std::free(指);
}

void 释放(void* 指, size_t 字节) noexcept {
    if (!指) return;
    if (字节 - 1 < 级宽 * 级数) [[likely]] {
        放回(指, (字节 - 1) / 级宽);
        return;
    }
    std::free(指);
}

// Without the size: malloc knows how many bytes the block has (at least what was asked).
void 释放(void* 指) noexcept {
    if (!指) return;
    const size_t 可用 = malloc_usable_size(指);
    if (可用 >= 级宽) {
        const size_t 级 = 可用 / 级宽 - 1;
        if (级 < 级数) {
            放回(指, 级);
            return;
        }
    }
    std::free(指);
}

// Blocks up to 32 MB come from the heap and up to 64 MB of freed heap stays with the process:
// a program that makes and drops a large text or list again and again (a JSON round trip) reuses
// pages already there instead of mapping, faulting in and unmapping fresh ones each time.
struct 堆设置 {
    堆设置() noexcept {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    }
} const 堆设置实例;

}  // namespace

// The calling thread's malloc arena is grown by the system a page at a time, each page a call into
// the kernel to open it and a fault to fill it. A script thread that builds megabytes of values
// spent a third of its time there. One block taken and given back at once opens the arena's first
// 24 MB in one step (trimming starts only past 64 MB, so it stays open), marked for large pages:
// memory the script touches then comes in 2 MB at a fault. Nothing is filled until it is used.
void 平台_预备线程堆() noexcept {
    constexpr size_t 预备字节 = size_t{24} << 20;
    void* 块 = std::malloc(预备字节);
    if (!块) return;
    用大页(块, 预备字节);
    std::free(块);
}

void* operator new(size_t 字节) { return 分配(字节); }
void* operator new[](size_t 字节) { return 分配(字节); }
void* operator new(size_t 字节, const std::nothrow_t&) noexcept {
    try {
        return 分配(字节);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t 字节, const std::nothrow_t&) noexcept {
    try {
        return 分配(字节);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* 指) noexcept { 释放(指); }
void operator delete[](void* 指) noexcept { 释放(指); }
void operator delete(void* 指, size_t 字节) noexcept { 释放(指, 字节); }
void operator delete[](void* 指, size_t 字节) noexcept { 释放(指, 字节); }
void operator delete(void* 指, const std::nothrow_t&) noexcept { 释放(指); }
void operator delete[](void* 指, const std::nothrow_t&) noexcept { 释放(指); }

#else

void 平台_预备线程堆() noexcept {}

#endif
