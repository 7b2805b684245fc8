#include <gtest/gtest.h>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>
#include "core/读写锁.h"

// Readers and a writer contend: every reader sees the writer's two counters equal (no reader
// inside a write), and every lock taken is released (the run ends). The deadlock the lock was
// made for shows in the task pool's tests (阴层任务池) on Windows.
TEST(读写锁, 读者与写者争用时互斥且不死锁) {
    读写锁 锁;
    uint64_t 甲 = 0, 乙 = 0;
    std::atomic<bool> 停{false};
    std::atomic<uint64_t> 不等{0}, 读次数{0};
    std::vector<std::thread> 读者;
    for (int i = 0; i < 4; ++i)
        读者.emplace_back([&] {
            while (!停.load(std::memory_order_relaxed)) {
                {
                    std::shared_lock<读写锁> 读(锁);
                    if (甲 != 乙) 不等.fetch_add(1);
                    读次数.fetch_add(1, std::memory_order_relaxed);
                }
                std::this_thread::yield();  // a lock that favours readers would starve the writer
            }
        });
    // The writer starts once the readers read: on a loaded machine it could otherwise finish
    // before any reader thread has run, and nothing would contend.
    while (读次数.load() == 0) std::this_thread::yield();
    for (int i = 0; i < 20000; ++i) {
        std::unique_lock<读写锁> 写(锁);
        ++甲;
        ++乙;
    }
    停.store(true);
    for (std::thread& t : 读者) t.join();
    EXPECT_EQ(不等.load(), 0u);
    EXPECT_EQ(甲, 20000u);
    EXPECT_GT(读次数.load(), 0u);
}
