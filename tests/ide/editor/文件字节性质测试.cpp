// Random files the editor can hold, saved unchanged and after random line edits: what is written
// reads back as the text, unchanged lines keep their ends, and a second save writes the same bytes.
// Each case has its own seed, printed with the case when it fails.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <random>
#include "ide/editor/文件字节.h"
#include "文件字节测试辅助.h"

namespace {

using 随机源 = std::minstd_rand;  // cheap to seed: one per case

size_t 任取(随机源& 随机, size_t 个数) { return 随机() % 个数; }

constexpr std::string_view 标记字符 = "\xEF\xBB\xBF";  // U+FEFF, as a mark or as text

// Pieces of a line: ASCII, a Chinese and a four-byte character, U+FEFF. Few, so that lines repeat.
constexpr std::string_view 字片[] = {"a", "b", " ", "甲", "\xF0\x9F\x98\x80", 标记字符};
constexpr std::string_view 行尾片[] = {"\n", "\r", "\r\n"};

std::string 随机行(随机源& 随机) {
    std::string 行;
    if (任取(随机, 3) == 0) return 行;  // empty lines matter most: CR then an empty line's LF
    for (size_t 数 = 任取(随机, 4); 数-- > 0;) 行 += 字片[任取(随机, std::size(字片))];
    return 行;
}

// A file's bytes: maybe a mark, maybe a text starting with U+FEFF, lines ending in one favoured way
// or in any, maybe a last line without an end. A CR before an empty line's LF reads as CR LF.
std::string 随机文件(随机源& 随机) {
    std::string 字节;
    if (任取(随机, 3) == 0) 字节 += 标记字符;
    if (任取(随机, 5) == 0) 字节 += 标记字符;
    const size_t 偏好 = 任取(随机, 3);
    const bool 一致 = 任取(随机, 4) == 0;
    for (size_t 数 = 任取(随机, 10); 数-- > 0;) {
        字节 += 随机行(随机);
        字节 += 行尾片[一致 || 任取(随机, 2) ? 偏好 : 任取(随机, 3)];
    }
    if (任取(随机, 2)) 字节 += 随机行(随机);
    return 字节;
}

std::vector<std::string> 拆行(std::string_view 文本) {
    std::vector<std::string> 行(1);
    for (char c : 文本) {
        if (c == '\n') 行.emplace_back();
        else 行.back().push_back(c);
    }
    return 行;
}

std::string 接行(const std::vector<std::string>& 行) {
    std::string 文本;
    for (size_t i = 0; i < 行.size(); ++i) 文本 += (i ? "\n" : "") + 行[i];
    return 文本;
}

// One edit of the lines: one inserted, deleted, changed or emptied, two joined, one split at a
// character boundary; U+FEFF put at the very start.
void 随机编辑(std::vector<std::string>& 行, 随机源& 随机) {
    const size_t 处 = 任取(随机, 行.size());
    switch (任取(随机, 7)) {
    case 0: 行.insert(行.begin() + std::ptrdiff_t(任取(随机, 行.size() + 1)), 随机行(随机)); break;
    case 1:
        if (行.size() > 1) 行.erase(行.begin() + std::ptrdiff_t(处));
        else 行[0].clear();
        break;
    case 2: 行[处] = 随机行(随机); break;
    case 3: 行[处].clear(); break;
    case 4:
        if (处 + 1 < 行.size()) {
            行[处] += 行[处 + 1];
            行.erase(行.begin() + std::ptrdiff_t(处 + 1));
        }
        break;
    case 5: {
        std::vector<size_t> 界;
        for (size_t k = 0; k <= 行[处].size(); ++k)
            if (k == 行[处].size() || (static_cast<unsigned char>(行[处][k]) & 0xC0) != 0x80) 界.push_back(k);
        const size_t 分 = 界[任取(随机, 界.size())];
        行.insert(行.begin() + std::ptrdiff_t(处 + 1), 行[处].substr(分));
        行[处].resize(分);
        break;
    }
    default: 行[0].insert(0, 标记字符); break;
    }
}

// The end of each line of a reading that has one (one per LF of its text).
std::vector<行尾枚举> 各行之尾(const 文件解读& 解) {
    if (!解.原貌.各行尾.empty()) return 解.原貌.各行尾;
    return std::vector<行尾枚举>(size_t(std::count(解.文本.begin(), 解.文本.end(), '\n')), 解.原貌.主行尾);
}

// The lines that count as unchanged, as (line of the old text, line of the new): the common head
// and tail of the two line lists, and the lines 行公共子序列 pairs between them within the limit.
std::vector<std::pair<size_t, size_t>> 未改的行(const std::vector<std::string>& 旧行, const std::vector<std::string>& 新行) {
    const size_t 旧数 = 旧行.size(), 新数 = 新行.size();
    size_t 前 = 0, 后 = 0;
    while (前 < 旧数 && 前 < 新数 && 旧行[前] == 新行[前]) ++前;
    while (后 < 旧数 - 前 && 后 < 新数 - 前 && 旧行[旧数 - 1 - 后] == 新行[新数 - 1 - 后]) ++后;
    std::vector<std::pair<size_t, size_t>> 对;
    for (size_t k = 0; k < 前; ++k) 对.emplace_back(k, k);
    const std::vector<std::string_view> 旧中(旧行.begin() + std::ptrdiff_t(前), 旧行.end() - std::ptrdiff_t(后));
    const std::vector<std::string_view> 新中(新行.begin() + std::ptrdiff_t(前), 新行.end() - std::ptrdiff_t(后));
    std::vector<std::pair<size_t, size_t>> 中对;
    if (行公共子序列(旧中, 新中, 行尾对齐编辑上限, 中对))
        for (const auto& [a, b] : 中对) 对.emplace_back(前 + a, 前 + b);
    for (size_t k = 0; k < 后; ++k) 对.emplace_back(旧数 - 后 + k, 新数 - 后 + k);
    return 对;
}

const char* 行尾名(行尾枚举 尾) { return 尾 == 行尾枚举::CRLF ? "CR LF" : 尾 == 行尾枚举::CR ? "CR" : "LF"; }

// What is wrong with saving 新文本 over the file 原字节 (opened, edited, saved, saved again);
// empty when nothing is.
std::string 保存之误(std::string_view 原字节, const std::string& 新文本) {
    const 文件解读 解 = 解读文件字节(原字节);
    if (!解.只读原因.empty()) return "打开为只读: " + 解.只读原因;
    if (const std::string 原样 = 还原文件字节(解.文本, 解.文本, 解.原貌); 原样 != 原字节)
        return "未改的文本写成 " + 可见(原样);
    const std::string 字节 = 还原文件字节(新文本, 解.文本, 解.原貌);
    const 文件解读 读回 = 解读文件字节(字节);
    if (读回.文本 != 新文本 || !读回.只读原因.empty()) return "写下的 " + 可见(字节) + " 读回为 " + 可见(读回.文本);
    // The mark: kept, and added before a leading U+FEFF.
    if (读回.原貌.有BOM != (解.原貌.有BOM || 新文本.starts_with(标记字符))) return "字节序标记不对: " + 可见(字节);
    // Unchanged lines keep their own ends; only an empty one whose LF would follow a CR takes the
    // most common end, or CR when that is LF. The last line of either text has no end to keep.
    const std::vector<std::string> 旧行 = 拆行(解.文本), 新行 = 拆行(新文本);
    const std::vector<行尾枚举> 旧尾 = 各行之尾(解), 新尾 = 各行之尾(读回);
    for (const auto& [a, b] : 未改的行(旧行, 新行)) {
        if (a >= 旧尾.size() || b >= 新尾.size()) continue;
        行尾枚举 应 = 旧尾[a];
        if (应 == 行尾枚举::LF && 新行[b].empty() && b > 0 && 新尾[b - 1] == 行尾枚举::CR)
            应 = 解.原貌.主行尾 == 行尾枚举::CRLF ? 行尾枚举::CRLF : 行尾枚举::CR;
        if (新尾[b] != 应)
            return "未改的第 " + std::to_string(b + 1) + " 行(原第 " + std::to_string(a + 1) + " 行)以 " +
                   行尾名(新尾[b]) + " 结尾而非 " + 行尾名(应) + ": " + 可见(字节);
    }
    // The memory of the bytes written, as the IDE keeps it, saves them again.
    if (const std::string 再存 = 还原文件字节(新文本, 读回.文本, 读回.原貌); 再存 != 字节)
        return "写下 " + 可见(字节) + " 后再存成 " + 可见(再存);
    return {};
}

}  // namespace

TEST(文件字节性质, 随机文件随机编辑后读回原文且未改的行保留行尾) {
    for (uint32_t 种子 = 1; 种子 <= 4000; ++种子) {
        随机源 随机(种子);
        const std::string 原字节 = 随机文件(随机);
        std::vector<std::string> 行 = 拆行(解读文件字节(原字节).文本);
        for (size_t 数 = 任取(随机, 5); 数-- > 0;) 随机编辑(行, 随机);  // none: saved unchanged
        const std::string 新文本 = 接行(行);
        if (const std::string 误 = 保存之误(原字节, 新文本); !误.empty())
            FAIL() << "种子 " << 种子 << ": 文件 " << 可见(原字节) << " 编辑为 " << 可见(新文本) << "\n" << 误;
    }
}
