// The fixed vocabularies that decide a word's kind: the Chinese keyword table (with the five
// block markers), the AI keywords, and the process-wide trie loaded from both.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>
#include "frontend/令牌.h"

struct 字典树节点 {
    // Continuations sorted by character: a handful per node, so a binary search over a flat
    // array beats a tree of map nodes.
    std::vector<std::pair<char32_t, std::unique_ptr<字典树节点>>> 子节点;
    bool 是结尾 = false;
    令牌类型枚举 类型 = 令牌类型枚举::标识符;
    词码枚举 词码 = 词码枚举::无;

    const 字典树节点* 查子节点(char32_t 字符) const;
};

class 中文关键字字典树 {
public:
    字典树节点 根;

    // Enters a word; entering it again overwrites its kind and code and changes nothing else.
    void 插入(std::u32string_view 词, 令牌类型枚举 类型, 词码枚举 码 = 词码枚举::无);
    // The node where the whole word ends, or null when the word is not in the trie (a prefix of
    // a word, or a word with more characters, is not).
    const 字典树节点* 查找(std::u32string_view 词) const;

private:
    std::size_t 最长词长_ = 0;  // longer words are refused without a walk
};

// The process-wide trie of every keyword, block marker and AI keyword; built once, thread-safely,
// on the first call and never changed or freed afterwards.
const 中文关键字字典树* ZQ字典树();

// The keyword table as a set (68 distinct words: 全局 stands twice in the table).
const std::unordered_set<std::u32string>& ZQ关键字表();
// The ten AI keywords.
const std::unordered_set<std::u32string>& ZQAI关键字表();

// The code of a keyword, block marker or AI keyword; 无 for any other word.
词码枚举 查关键字词码(std::u32string_view 词);
