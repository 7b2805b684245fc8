#include <gtest/gtest.h>
#include <iterator>
#include <list>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>
#include "core/值类型.h"

namespace {

using 表类型 = 文本键表<值>;
using 序列 = std::vector<std::pair<std::u32string, double>>;

std::u32string 键(size_t i) {
    const std::string 数 = std::to_string(i);
    return U"k" + std::u32string(数.begin(), 数.end());
}

序列 内容(const 表类型& 表) {
    序列 出;
    for (const auto& [k, v] : 表) 出.emplace_back(k, v.取数字());
    return 出;
}

// The reference: entries in insertion order, found through an index.
struct 模型 {
    std::list<std::pair<std::u32string, double>> 项;
    std::unordered_map<std::u32string, std::list<std::pair<std::u32string, double>>::iterator> 索引;
    void 置(const std::u32string& k, double v) {
        auto 处 = 索引.find(k);
        if (处 != 索引.end()) { 处->second->second = v; return; }
        项.emplace_back(k, v);
        索引[k] = std::prev(项.end());
    }
    bool 删(const std::u32string& k) {
        auto 处 = 索引.find(k);
        if (处 == 索引.end()) return false;
        项.erase(处->second);
        索引.erase(处);
        return true;
    }
    序列 内容() const { return {项.begin(), 项.end()}; }
};

}  // namespace

// Random inserts, assignments, erasures and look-ups against the reference, over key spaces small
// enough to keep long probe runs and many holes (erasure shifts buckets back, full arrays squeeze
// their holes out) and large enough to grow many times.
TEST(文本键表, 随机操作与插入顺序模型一致) {
    struct 例 { size_t 键数; int 步数; int 删除权重; };
    const 例 例表[] = {{6, 3000, 1}, {40, 20000, 2}, {700, 40000, 1}, {3000, 60000, 3}};
    for (const 例& 例 : 例表) {
        SCOPED_TRACE(例.键数);
        std::mt19937 随机(static_cast<unsigned>(例.键数));
        表类型 表;
        模型 参考;
        for (int 步 = 0; 步 < 例.步数; ++步) {
            const std::u32string k = 键(随机() % 例.键数);
            const int 动作 = static_cast<int>(随机() % (4 + 例.删除权重));
            if (动作 == 0) {
                表[k] = 值::从数字(步);
                参考.置(k, 步);
            } else if (动作 == 1) {
                表.insert_or_assign(k, 值::从数字(-步));
                参考.置(k, -步);
            } else if (动作 == 2) {
                const bool 新 = 表.try_emplace(k, 值::从数字(步)).second;
                ASSERT_EQ(新, !参考.索引.count(k));
                if (新) {
                    参考.置(k, 步);
                }
            } else if (动作 == 3) {
                auto 处 = 表.find(k);
                ASSERT_EQ(处 != 表.end(), 参考.索引.count(k) == 1);
                if (处 != 表.end()) {
                    ASSERT_EQ(处->first, k);
                    ASSERT_EQ(处->second.取数字(), 参考.索引[k]->second);
                }
            } else {
                ASSERT_EQ(表.erase(k), 参考.删(k) ? 1u : 0u);
            }
            ASSERT_EQ(表.size(), 参考.项.size());
            if (步 % 97 == 0) {
                ASSERT_EQ(内容(表), 参考.内容());
            }
        }
        ASSERT_EQ(内容(表), 参考.内容());
        // Every key of the space answers as the reference does.
        for (size_t i = 0; i < 例.键数; ++i) ASSERT_EQ(表.contains(键(i)), 参考.索引.count(键(i)) == 1) << i;
    }
}

TEST(文本键表, 大表的插入查找与删除) {
    constexpr size_t 数 = 200000;
    表类型 表;
    for (size_t i = 0; i < 数; ++i) 表[键(i)] = 值::从数字(static_cast<double>(i));
    ASSERT_EQ(表.size(), 数);
    size_t 命中 = 0;
    for (size_t i = 0; i < 2 * 数; ++i) {
        auto 处 = 表.find(键(i));
        if (处 == 表.end()) continue;
        ++命中;
        ASSERT_EQ(处->second.取数字(), static_cast<double>(i));
    }
    EXPECT_EQ(命中, 数);
    // Erasing the even keys leaves the odd ones in their order; inserting again grows no further
    // than squeezing the holes out.
    for (size_t i = 0; i < 数; i += 2) ASSERT_EQ(表.erase(键(i)), 1u);
    size_t 期望 = 1;
    for (const auto& [k, v] : 表) {
        ASSERT_EQ(k, 键(期望));
        期望 += 2;
    }
    for (size_t i = 0; i < 数; i += 2) 表[键(i)] = 值::从数字(-1);
    ASSERT_EQ(表.size(), 数);
    auto 处 = 表.begin();
    for (size_t i = 1; i < 数; i += 2, ++处) ASSERT_EQ(处->first, 键(i));
    for (size_t i = 0; i < 数; i += 2, ++处) ASSERT_EQ(处->first, 键(i));
    EXPECT_TRUE(处 == 表.end());
}

TEST(文本键表, 迭代中删除) {
    表类型 表;
    for (size_t i = 0; i < 50; ++i) 表[键(i)] = 值::从数字(static_cast<double>(i));
    const auto 末 = 表.end();
    for (auto 处 = 表.begin(); 处 != 末;) {
        if (static_cast<size_t>(处->second.取数字()) % 3 != 0) 处 = 表.erase(处);
        else ++处;
    }
    序列 期望;
    for (size_t i = 0; i < 50; i += 3) 期望.emplace_back(键(i), static_cast<double>(i));
    EXPECT_EQ(内容(表), 期望);
    // The last entry too, and then everything.
    for (auto 处 = 表.begin(); 处 != 表.end();) 处 = 表.erase(处);
    EXPECT_TRUE(表.empty());
    EXPECT_TRUE(表.begin() == 表.end());
    表[U"新"] = 值::从数字(1);
    EXPECT_EQ(内容(表), (序列{{U"新", 1}}));
}

TEST(文本键表, 重复赋值保留位置_删除后再插入排到末尾) {
    表类型 表;
    表[U"a"] = 值::从数字(1);
    表[U"b"] = 值::从数字(2);
    表[U"c"] = 值::从数字(3);
    表[U"a"] = 值::从数字(4);
    表.emplace(U"b", 值::从数字(9));  // present: not changed
    EXPECT_EQ(内容(表), (序列{{U"a", 4}, {U"b", 2}, {U"c", 3}}));
    表.erase(U"a");
    表.insert_or_assign(U"a", 值::从数字(5));
    EXPECT_EQ(内容(表), (序列{{U"b", 2}, {U"c", 3}, {U"a", 5}}));
    表.clear();
    EXPECT_TRUE(表.empty());
    表[U"z"] = 值::从数字(1);
    EXPECT_EQ(内容(表), (序列{{U"z", 1}}));
}

TEST(文本键表, 各种键形式与特殊键) {
    表类型 表;
    const std::u32string 含零(U"a\0b", 3);
    const std::u32string 长(1001, U'字');
    const std::u32string 键表[] = {U"", U"x", U"xy", U"xyz", 含零, U"a", 长, U"𝄞", U"__结构体名__", U"__结构体名__𝄞", U"1234567"};
    for (size_t i = 0; i < std::size(键表); ++i) 表[键表[i]] = 值::从数字(static_cast<double>(i));
    EXPECT_EQ(表.size(), std::size(键表));
    for (size_t i = 0; i < std::size(键表); ++i) EXPECT_EQ(表.at(键表[i]).取数字(), static_cast<double>(i)) << i;
    EXPECT_TRUE(表.contains(共享文本(U"xy")));
    EXPECT_TRUE(表.contains(U"xyz"));
    EXPECT_TRUE(表.contains(std::u32string_view(长)));
    EXPECT_FALSE(表.contains(std::u32string(U"a\0c", 3)));
    EXPECT_EQ(表.count(U"yx"), 0u);
    EXPECT_THROW(表.at(U"无"), std::out_of_range);
    const 表类型& 只读 = 表;
    EXPECT_TRUE(只读.find(U"无") == 只读.end());
    EXPECT_EQ(只读.find(U"x")->second.取数字(), 1);
}

// A key keeps up to eight characters in itself and more on the heap: every way of copying,
// moving and assigning between the two forms keeps the text, and a moved-from key is empty.
TEST(文本键表, 键文本的内置与堆上形式) {
    const std::u32string 文本[] = {U"", U"a", U"ab", U"abc", U"abcd", U"1234567", U"__结构体名__", U"__结构体名__𝄞", std::u32string(40, U'长')};
    for (const auto& 甲 : 文本) {
        for (const auto& 乙 : 文本) {
            键文本 a(甲), b(乙);
            键文本 复制(a);
            EXPECT_EQ(复制, 甲);
            b = a;
            EXPECT_EQ(b.视(), 甲);
            键文本 c(乙);
            c = std::move(b);
            EXPECT_EQ(c, 甲);
            EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move)
            键文本 d(std::move(c));
            EXPECT_EQ(d.串(), 甲);
            EXPECT_TRUE(c.empty());  // NOLINT(bugprone-use-after-move)
            键文本& 同 = d;
            d = 同;
            EXPECT_EQ(d, 甲);
            EXPECT_EQ(d < 键文本(乙), 甲 < 乙);
        }
    }
}

// Copies share nothing with the table (the values inside share their payloads, as value copies
// do); a moved-from table is empty and usable.
TEST(文本键表, 复制与移动) {
    表类型 原;
    for (size_t i = 0; i < 20; ++i) 原[键(i)] = 值::从数字(static_cast<double>(i));
    for (size_t i = 0; i < 20; i += 2) 原.erase(键(i));
    表类型 副本(原);
    EXPECT_EQ(内容(副本), 内容(原));
    副本[U"新"] = 值::从数字(1);
    副本.erase(键(1));
    EXPECT_FALSE(原.contains(U"新"));
    EXPECT_TRUE(原.contains(键(1)));
    表类型 搬(std::move(原));
    EXPECT_TRUE(原.empty());  // NOLINT(bugprone-use-after-move): a moved-from table is empty
    原[U"再"] = 值::从数字(2);
    EXPECT_EQ(内容(原), (序列{{U"再", 2}}));
    EXPECT_EQ(搬.size(), 10u);
    副本 = 搬;
    EXPECT_EQ(内容(副本), 内容(搬));
}

// A table without holes is copied whole (its index as it stands): every key is found in the copy,
// in order, and the copy grows and erases on its own, for sizes around the growth steps.
TEST(文本键表, 无空洞的表整块复制) {
    for (size_t 数 : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 100u}) {
        表类型 原;
        for (size_t i = 0; i < 数; ++i) 原[键(i)] = 值(键(i) + U"的值, 长到放在堆上");
        表类型 副本(原);
        ASSERT_EQ(内容(副本), 内容(原)) << 数;
        for (size_t i = 0; i < 数; ++i) ASSERT_EQ(副本.at(键(i)).取文本().串(), 键(i) + U"的值, 长到放在堆上");
        EXPECT_TRUE(副本.find(U"无") == 副本.end());
        for (size_t i = 0; i < 数; i += 2) 副本.erase(键(i));
        for (size_t i = 数; i < 数 + 20; ++i) 副本[键(i)] = 值::从数字(1);
        EXPECT_EQ(副本.size(), 数 - (数 + 1) / 2 + 20);
        EXPECT_EQ(原.size(), 数);
        for (size_t i = 0; i < 数; ++i) ASSERT_TRUE(原.contains(键(i)));
        EXPECT_FALSE(原.contains(键(数)));
    }
}

// The entries move when the array grows; an argument that refers to one of them is read first.
TEST(文本键表, 增长时参数可指向表内的值) {
    表类型 表;
    表[U"源"] = 值(U"一段不短的文本, 以便占用堆内存");
    for (size_t i = 0; i < 300; ++i) {
        表.try_emplace(键(i), 表.at(U"源"));
        ASSERT_EQ(表.at(键(i)).取文本().串(), U"一段不短的文本, 以便占用堆内存");
    }
}

// A value is released when its entry is erased or the table cleared, not later.
TEST(文本键表, 删除与清空放开值) {
    auto 列表 = std::make_shared<值列表>();
    std::weak_ptr<值列表> 观察 = 列表;
    表类型 表;
    表[U"l"] = 值::从列表(std::move(列表));
    表[U"m"] = 值(表.at(U"l"));
    表.erase(U"l");
    EXPECT_FALSE(观察.expired());
    表.clear();
    EXPECT_TRUE(观察.expired());
}
