// A lock many readers may hold at once and one writer alone, usable with std::shared_lock and
// std::unique_lock. On Windows it is the system's slim reader/writer lock: the threads library
// the toolchain's std::shared_mutex rests on there can deadlock when one thread releases the lock
// while another is taking it to read. Elsewhere it is std::shared_mutex.
#pragma once

#if defined(_WIN32)

class 读写锁 {
public:
    读写锁() = default;
    读写锁(const 读写锁&) = delete;
    读写锁& operator=(const 读写锁&) = delete;

    void lock() noexcept;
    void unlock() noexcept;
    void lock_shared() noexcept;
    void unlock_shared() noexcept;

private:
    void* 锁_ = nullptr;  // the system lock's one pointer-sized word; all zero is its unlocked state
};

#else

#include <shared_mutex>

class 读写锁 : public std::shared_mutex {};

#endif
