/*
 * Checks the keyword tables and the trie the lexer builds from them: the Chinese names of token
 * kinds, including out-of-range values, the sizes of the keyword and AI keyword sets, and that
 * each word is found only as a whole word with its kind and word code. It also checks that
 * inserting a word twice keeps the later kind, that each word code's text is unique and lexes back
 * to that code, and that English keywords are case-sensitive. The shared trie and sets are reached
 * through ZQ字典树, ZQ关键字表 and ZQAI关键字表, and the last test starts eight lexers at once on their first
 * use; only the overwrite test builds a trie of its own.
 */
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include "frontend/关键字表.h"
#include "词法测试辅助.h"

TEST(词法关键字表, 种类中文名含越界值) {
    const char* 名[] = {"数字", "文本", "标识符", "关键字", "运算符", "界限符",
                       "换行", "结束", "注解", "板块标记", "AI关键字"};
    // Values 0 to 10 must map to the names in this order, so the test also fixes the order of the
    // token kinds in the enum.
    for (int i = 0; i < 11; ++i) EXPECT_STREQ(令牌类型转中文名(static_cast<令牌类型枚举>(i)), 名[i]);
    EXPECT_STREQ(令牌类型转中文名(static_cast<令牌类型枚举>(11)), "未知类型");
    EXPECT_STREQ(令牌类型转中文名(static_cast<令牌类型枚举>(-1)), "未知类型");
}

TEST(词法关键字表, 集合大小与字典树种类) {
    EXPECT_EQ(ZQ关键字表().size(), 68u);  // 全局 stands twice in the table
    EXPECT_EQ(ZQAI关键字表().size(), 10u);
    const std::set<std::u32string> 板块 = {U"金板块", U"木板块", U"水板块", U"火板块", U"土板块"};
    for (const auto& 词 : ZQ关键字表()) {
        SCOPED_TRACE(utf32转utf8(词));
        const auto* 节点 = ZQ字典树()->查找(词);
        ASSERT_NE(节点, nullptr);
        // Only the five block words are typed 板块标记; every other word of the table must be typed
        // 关键字, and no word may be in both keyword sets.
        EXPECT_EQ(节点->类型, 板块.count(词) ? 令牌类型枚举::板块标记 : 令牌类型枚举::关键字);
        EXPECT_EQ(词码转文本(节点->词码), 词);
        EXPECT_FALSE(ZQAI关键字表().count(词));
    }
    for (const auto& 词 : ZQAI关键字表()) {
        const auto* 节点 = ZQ字典树()->查找(词);
        ASSERT_NE(节点, nullptr);
        EXPECT_EQ(节点->类型, 令牌类型枚举::AI关键字);
        EXPECT_EQ(词码转文本(节点->词码), 词);
    }
}

TEST(词法关键字表, 只匹配整词) {
    const auto* 树 = ZQ字典树();
    // A prefix (金板), a longer word (金板块a, 如果x), the empty word, English words and a keyword
    // written twice all give null, so the trie answers only for a node that ends a whole entry.
    for (auto 词 : {U"否", U"金板", U"金板块a", U"如果x", U"", U"if", U"全局全局"}) {
        EXPECT_EQ(树->查找(词), nullptr) << utf32转utf8(词);
    }
    EXPECT_EQ(查关键字词码(U"全局"), 词码枚举::全局);
    EXPECT_EQ(查关键字词码(U"否则如果"), 词码枚举::否则如果);
    // A word that is not a keyword gives 无 rather than failing.
    EXPECT_EQ(查关键字词码(U"甲"), 词码枚举::无);
}

TEST(词法关键字表, 重复插入覆盖种类) {
    中文关键字字典树 树;
    树.插入(U"如果", 令牌类型枚举::关键字, 词码枚举::如果);
    树.插入(U"如果", 令牌类型枚举::标识符);
    const auto* 节点 = 树.查找(U"如果");
    ASSERT_NE(节点, nullptr);
    EXPECT_EQ(节点->类型, 令牌类型枚举::标识符);
    EXPECT_EQ(树.查找(U"如"), nullptr);
    // Both inserts walk the same path from 如, so the root still has a single child.
    EXPECT_EQ(树.根.子节点.size(), 1u);
}

TEST(词法关键字表, 词码文本互不相同且各自词法回得本码) {
    std::set<std::u32string> 见过;
    // Value 0 is skipped and the loop stops before 数量_; the empty text of 无 is checked after the
    // loop.
    for (int i = 1; i < static_cast<int>(词码枚举::数量_); ++i) {
        auto 码 = static_cast<词码枚举>(i);
        const auto& 文 = 词码转文本(码);
        SCOPED_TRACE(utf32转utf8(文));
        ASSERT_FALSE(文.empty());
        EXPECT_TRUE(见过.insert(文).second);
        if (码 == 词码枚举::否则如果) continue;  // always split into 否则 and 如果
        auto r = 词法分析(utf32转utf8(文));
        // Two tokens: the keyword itself and the 结束 token that closes the list.
        ASSERT_EQ(r.令牌表.size(), 2u);
        EXPECT_EQ(r.令牌表[0].词码, 码);
        EXPECT_EQ(r.令牌表[0].内容, 文);
    }
    EXPECT_TRUE(词码转文本(词码枚举::无).empty());
}

TEST(词法关键字表, 英文关键字区分大小写) {
    词法分析器 分析器("");
    // 是英文关键字 needs an analyzer object, and an empty source is enough for it.
    for (auto 词 : {U"if", U"print", U"output", U"this", U"def", U"let"}) EXPECT_TRUE(分析器.是英文关键字(词));
    for (auto 词 : {U"If", U"PRINT", U"iff", U"", U"如果"}) EXPECT_FALSE(分析器.是英文关键字(词));
}

// The trie and the sets are built on first use; lexers may start on several threads at once.
TEST(词法关键字表, 并发首次使用安全) {
    std::vector<std::thread> 线程;
    std::vector<std::string> 结果(8);
    for (int i = 0; i < 8; ++i) {
        // Each thread writes only its own slot of 结果, so the shared vector needs no lock.
        线程.emplace_back([&结果, i] {
            词法分析器 分析器("变量 甲 = 向量(1)\n如果 甲 { 金板块 }");
            结果[i] = 描述令牌(分析器.分析());
        });
    }
    for (auto& t : 线程) t.join();
    // Every thread must get the same description as the first, and 金板块 must come out as a block
    // marker.
    for (const auto& r : 结果) EXPECT_EQ(r, 结果[0]);
    EXPECT_NE(结果[0].find("板块标记 金板块"), std::string::npos);
}
