// Yin tasks may share a handle: overlapping calls on one memory, world model, goal tree or state
// machine must neither corrupt it nor lose an update.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "library/世界模型.h"
#include "library/状态机.h"
#include "library/目标树.h"
#include "library/记忆.h"
#include "智能体测试辅助.h"

using namespace 智能体测试;

TEST(智能体并发, 多线程同时改同一对象不丢更新) {
    解释器 解;
    值列表 建记{文("并发记忆")}, 建世{文("并发世界")}, 建树{文("t"), 文("r")}, 建机{文("m"), 文("a")};
    值 记 = 内置_记忆(解, 建记), 世 = 内置_世界模型(解, 建世), 树 = 内置_目标树(解, 建树), 机 = 内置_创建状态机(解, 建机);
    值列表 加转移参数{机, 文("a"), 文("e"), 文("a")};
    内置_加转移(解, 加转移参数);

    constexpr int 线程数 = 8, 次数 = 300;
    std::vector<std::thread> 线程;
    for (int t = 0; t < 线程数; ++t)
        线程.emplace_back([&, t] {
            for (int i = 0; i < 次数; ++i) {
                值列表 写{记, 文(("k" + std::to_string(i % 7)).c_str()), 数(0)};
                内置_记忆写(解, 写);
                值列表 更{世, 文("h"), 数(1), 数(0)};  // rate 0: adds the hypothesis, keeps 0
                内置_世界更新(解, 更);
                值列表 加{树, 文("r"), 文(("g" + std::to_string(t) + "_" + std::to_string(i)).c_str()), 数(i)};
                内置_加子目标(解, 加);
                值列表 喂{机, 文("e")};
                内置_喂事件(解, 喂);
            }
        });
    for (auto& 线 : 线程) 线.join();

    int64_t 总次数 = 0;
    for (const auto& [概念, 项] : 取记忆(记).条目表) 总次数 += 项.次数;
    EXPECT_EQ(总次数, 线程数 * 次数);
    EXPECT_EQ(取世界模型(世).信念表.size(), 1u);
    const 目标树数据& 数据 = 取目标树(树);
    EXPECT_EQ(数据.节点表.size(), size_t(线程数 * 次数 + 1));
    EXPECT_EQ(数据.下序, 线程数 * 次数 + 1);
    EXPECT_EQ(数据.节点表.at(U"r").子目标.size(), size_t(线程数 * 次数));
    EXPECT_EQ(取状态机(机).当前态, U"a");
}
