// The global operator new and delete with their per-thread cache of small blocks (the plain
// allocator under the sanitizers): blocks of every size stay apart and keep what is written into
// them whichever form of delete frees them, blocks move between threads and outlive the thread
// that made them, and a request no allocator can meet still throws.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include "core/消毒器.h"

namespace {

struct 块 {
    unsigned char* 指;
    size_t 字节;
    unsigned char 记号;
};

// Every block has room for what was asked (a cached block handed out for a larger size than it
// has would overrun into its neighbour's bookkeeping, which no pattern shows).
void 写满(const 块& b) {
    ASSERT_GE(malloc_usable_size(b.指), b.字节);
    std::memset(b.指, b.记号, b.字节);
}
bool 完好(const 块& b) {
    for (size_t i = 0; i < b.字节; ++i)
        if (b.指[i] != b.记号) return false;
    return true;
}

// Frees in one of the four forms (the sized ones where the compiler has them); every block here
// came from the matching new.
void 放开(const 块& b, int 式) {
#if defined(__cpp_sized_deallocation)
    switch (式 & 3) {
        case 0: ::operator delete(b.指); break;
        case 1: ::operator delete(b.指, b.字节); break;
        case 2: ::operator delete[](b.指); break;
        default: ::operator delete[](b.指, b.字节); break;
    }
#else
    if (式 & 2) ::operator delete[](b.指);
    else ::operator delete(b.指);
#endif
}
unsigned char* 取(size_t 字节, int 式) {
    return static_cast<unsigned char*>((式 & 2) ? ::operator new[](字节) : ::operator new(字节));
}

}  // namespace

// Random sizes around every class edge (0 through 1100 bytes and a few large ones), freed in a
// random order in all four forms and asked for again: every block has the room asked for, no live
// block ever shares a byte with another (each keeps its own pattern) and every block is aligned
// for any object.
TEST(小块缓存, 各种大小的块互不重叠) {
    std::mt19937 随机(7);
    std::vector<块> 活;
    std::vector<int> 式表;
    for (int 步 = 0; 步 < 60000; ++步) {
        if (活.empty() || 随机() % 3 != 0) {
            const size_t 字节 = 随机() % 50 == 0 ? 4096 + 随机() % 70000 : 随机() % 1101;
            const int 式 = static_cast<int>(随机() % 4);
            块 b{取(字节, 式), 字节, static_cast<unsigned char>(随机())};
            ASSERT_EQ(reinterpret_cast<uintptr_t>(b.指) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
            写满(b);
            活.push_back(b);
            式表.push_back(式);
        } else {
            const size_t 号 = 随机() % 活.size();
            ASSERT_TRUE(完好(活[号])) << 活[号].字节;
            放开(活[号], 式表[号]);
            活[号] = 活.back();
            式表[号] = 式表.back();
            活.pop_back();
            式表.pop_back();
        }
    }
    for (size_t i = 0; i < 活.size(); ++i) {
        ASSERT_TRUE(完好(活[i]));
        放开(活[i], 式表[i]);
    }
    // Blocks around the size that asks for large pages, each written whole.
    for (size_t 字节 : {(size_t{4} << 20) - 1, size_t{4} << 20, (size_t{9} << 20) + 3}) {
        for (int 式 = 0; 式 < 4; ++式) {
            块 b{取(字节, 式), 字节, static_cast<unsigned char>(式 + 1)};
            写满(b);
            ASSERT_TRUE(完好(b));
            放开(b, 式);
        }
    }
}

// Blocks made on one thread are freed on others, which end while the blocks sit in their
// caches; the blocks a thread freed serve its later requests, and the program goes on making
// and freeing blocks on the main thread and on new threads.
TEST(小块缓存, 块跨线程释放与线程结束) {
    for (int 轮 = 0; 轮 < 4; ++轮) {
        std::vector<块> 交接;
        std::thread 造([&] {
            for (size_t i = 0; i < 20000; ++i) {
                块 b{取(1 + i % 1024, 0), 1 + i % 1024, static_cast<unsigned char>(i)};
                写满(b);
                交接.push_back(b);
            }
        });
        造.join();
        std::thread 放([&] {
            for (size_t i = 0; i < 交接.size(); i += 2) {
                ASSERT_TRUE(完好(交接[i]));
                放开(交接[i], 1);
            }
            // Requests of the sizes just freed, kept apart from the blocks still held.
            std::vector<块> 又;
            for (size_t i = 0; i < 5000; ++i) {
                块 b{取(1 + i % 1024, 0), 1 + i % 1024, 0xA5};
                写满(b);
                又.push_back(b);
            }
            for (size_t i = 1; i < 交接.size(); i += 2) ASSERT_TRUE(完好(交接[i]));
            for (const 块& b : 又) {
                ASSERT_TRUE(完好(b));
                放开(b, 0);
            }
        });
        放.join();
        for (size_t i = 1; i < 交接.size(); i += 2) {
            ASSERT_TRUE(完好(交接[i]));
            放开(交接[i], 0);
        }
    }
    // Containers of ordinary objects on several threads at once.
    std::vector<std::thread> 线程;
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([t] {
            for (int i = 0; i < 2000; ++i) {
                std::vector<std::string> 表;
                for (int j = 0; j < 20; ++j) 表.push_back(std::string(static_cast<size_t>(j * 7 + t), 'x'));
                auto 共 = std::make_shared<std::vector<std::string>>(表);
                for (int j = 0; j < 20; ++j) ASSERT_EQ((*共)[static_cast<size_t>(j)].size(), static_cast<size_t>(j * 7 + t));
            }
        });
    for (auto& t : 线程) t.join();
}

// A thread that ends leaves its freed blocks to the next thread that asks for their size, which
// gets them back whole and written by no one else.
TEST(小块缓存, 结束的线程留下的块由后来的线程取用) {
#if defined(ZQ_地址检查) || defined(ZQ_线程检查)
    GTEST_SKIP() << "the sanitizers keep their own allocators";
#endif
    constexpr size_t 字节 = 40, 个数 = 300;
    std::vector<uintptr_t> 留下;
    std::thread([&] {
        std::vector<块> 表;
        for (size_t i = 0; i < 个数; ++i) {
            表.push_back({取(字节, 0), 字节, 0x3C});
            写满(表.back());
        }
        for (const 块& b : 表) {
            留下.push_back(reinterpret_cast<uintptr_t>(b.指));
            放开(b, 1);
        }
    }).join();
    std::sort(留下.begin(), 留下.end());
    size_t 取回 = 0;
    std::thread([&] {
        std::vector<块> 表;
        for (size_t i = 0; i < 个数; ++i) {
            表.push_back({取(字节, 0), 字节, static_cast<unsigned char>(i)});
            写满(表.back());
            if (std::binary_search(留下.begin(), 留下.end(), reinterpret_cast<uintptr_t>(表.back().指))) ++取回;
        }
        for (const 块& b : 表) {
            ASSERT_TRUE(完好(b));
            放开(b, 0);
        }
    }).join();
    EXPECT_EQ(取回, 个数);
}

TEST(小块缓存, 无法满足的请求) {
#if defined(ZQ_地址检查) || defined(ZQ_线程检查)
    GTEST_SKIP() << "the sanitizers end the program on such a request";
#endif
    const size_t 过大 = SIZE_MAX / 2;
    EXPECT_THROW((void)::operator new(过大), std::bad_alloc);
    EXPECT_THROW((void)::operator new[](过大), std::bad_alloc);
    EXPECT_EQ(::operator new(过大, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](过大, std::nothrow), nullptr);
    void* 零 = ::operator new(0);
    void* 又零 = ::operator new(0);
    EXPECT_NE(零, nullptr);
    EXPECT_NE(零, 又零);
    ::operator delete(零);
#if defined(__cpp_sized_deallocation)
    ::operator delete(又零, size_t{0});
#else
    ::operator delete(又零);
#endif
}
