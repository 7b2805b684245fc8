#include "ide/editor/文件字节.h"
#include <algorithm>

namespace {

constexpr char 替换字符[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view 字节序标记 = "\xEF\xBB\xBF";

bool 续字节(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at 字节[i] (a lead byte at or above 0x80), 0 when it is
// not one: no overlong forms, no surrogates, nothing above U+10FFFF.
size_t 有效序列长(std::string_view 字节, size_t i) {
    const auto 取 = [&](size_t k) { return static_cast<unsigned char>(字节[k]); };
    const unsigned char c = 取(i);
    const size_t 余 = 字节.size() - i;
    size_t 长 = 0;
    unsigned char 下限 = 0x80, 上限 = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) 长 = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        长 = 3;
        if (c == 0xE0) 下限 = 0xA0;
        if (c == 0xED) 上限 = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        长 = 4;
        if (c == 0xF0) 下限 = 0x90;
        if (c == 0xF4) 上限 = 0x8F;
    } else {
        return 0;
    }
    if (余 < 长 || 取(i + 1) < 下限 || 取(i + 1) > 上限) return 0;
    for (size_t k = 2; k < 长; ++k)
        if (!续字节(取(i + k))) return 0;
    return 长;
}

const char* 行尾字节(行尾枚举 尾) {
    switch (尾) {
    case 行尾枚举::CRLF: return "\r\n";
    case 行尾枚举::CR: return "\r";
    default: return "\n";
    }
}

// The end of an empty line that follows a CR end, in place of LF: the file's most common end when
// that keeps the two apart, else CR like the line before.
行尾枚举 分隔行尾(行尾枚举 主) { return 主 == 行尾枚举::CRLF ? 行尾枚举::CRLF : 行尾枚举::CR; }

std::vector<std::string_view> 分行(std::string_view 文本) {
    std::vector<std::string_view> 行;
    size_t 起 = 0;
    for (size_t 止; (止 = 文本.find('\n', 起)) != std::string_view::npos; 起 = 止 + 1) 行.push_back(文本.substr(起, 止 - 起));
    行.push_back(文本.substr(起));
    return 行;
}

// The line end of each LF of 文本, taken from the lines of 基准 they correspond to.
std::vector<行尾枚举> 对齐行尾(std::string_view 文本, std::string_view 基准, const 文件原貌& 原貌) {
    const std::vector<std::string_view> 新 = 分行(文本), 旧 = 分行(基准);
    std::vector<行尾枚举> 尾(新.size() - 1, 原貌.主行尾);
    // A memory that does not belong to the baseline gives nothing to keep.
    if (旧.size() - 1 != 原貌.各行尾.size()) return 尾;
    const size_t 旧数 = 旧.size(), 新数 = 新.size();
    size_t 前 = 0, 后 = 0;
    while (前 < 旧数 && 前 < 新数 && 旧[前] == 新[前]) ++前;
    while (后 < 旧数 - 前 && 后 < 新数 - 前 && 旧[旧数 - 1 - 后] == 新[新数 - 1 - 后]) ++后;

    // Matched lines in order: the common head, the middle's common lines, the common tail.
    std::vector<std::pair<size_t, size_t>> 对;
    for (size_t k = 0; k < 前; ++k) 对.emplace_back(k, k);
    const std::vector<std::string_view> 旧中(旧.begin() + std::ptrdiff_t(前), 旧.end() - std::ptrdiff_t(后));
    const std::vector<std::string_view> 新中(新.begin() + std::ptrdiff_t(前), 新.end() - std::ptrdiff_t(后));
    std::vector<std::pair<size_t, size_t>> 中对;
    if (行公共子序列(旧中, 新中, 行尾对齐编辑上限, 中对))
        for (const auto& [a, b] : 中对) 对.emplace_back(前 + a, 前 + b);
    for (size_t k = 0; k < 后; ++k) 对.emplace_back(旧数 - 后 + k, 新数 - 后 + k);
    对.emplace_back(旧数, 新数);  // the end, where the last stretch stops

    // Between two matches, a changed line keeps the end of the line at the same place among the
    // lines it replaced; lines beyond those are new.
    const auto 取尾 = [&](size_t 旧行) { return 旧行 < 原貌.各行尾.size() ? 原貌.各行尾[旧行] : 原貌.主行尾; };
    size_t 旧起 = 0, 新起 = 0;
    for (const auto& [a, b] : 对) {
        for (size_t k = 0; 新起 + k < b; ++k)
            if (新起 + k < 尾.size()) 尾[新起 + k] = 旧起 + k < a ? 取尾(旧起 + k) : 原貌.主行尾;
        if (b < 尾.size()) 尾[b] = 取尾(a);
        旧起 = a + 1;
        新起 = b + 1;
    }
    return 尾;
}

}  // namespace

文件解读 解读文件字节(std::string_view 字节) {
    文件解读 解;
    size_t i = 0;
    if (字节.substr(0, 3) == 字节序标记) {
        解.原貌.有BOM = true;
        i = 3;
    }
    std::string& 文本 = 解.文本;
    文本.reserve(字节.size());
    std::vector<行尾枚举> 尾;
    const auto 记不能容纳 = [&](const char* 问题) {
        if (解.只读原因.empty()) 解.只读原因 = "文件在偏移 " + std::to_string(i) + " 处" + 问题;
        文本 += 替换字符;
        ++i;
    };
    while (i < 字节.size()) {
        const unsigned char c = static_cast<unsigned char>(字节[i]);
        if (c == '\r' || c == '\n') {
            const bool 回车换行 = c == '\r' && i + 1 < 字节.size() && 字节[i + 1] == '\n';
            尾.push_back(回车换行 ? 行尾枚举::CRLF : c == '\r' ? 行尾枚举::CR : 行尾枚举::LF);
            文本.push_back('\n');
            i += 回车换行 ? 2 : 1;
        } else if (c == 0) {
            记不能容纳("含有空字节(NUL)");
        } else if (c < 0x80) {
            文本.push_back(char(c));
            ++i;
        } else if (const size_t 长 = 有效序列长(字节, i)) {
            文本.append(字节.substr(i, 长));
            i += 长;
        } else {
            记不能容纳("含有无效的UTF-8字节");
        }
    }
    // The most frequent ending, the first met on a tie.
    size_t 数[3] = {};
    for (行尾枚举 t : 尾) ++数[size_t(t)];
    if (!尾.empty()) {
        行尾枚举 主 = 尾.front();
        for (行尾枚举 t : 尾)
            if (数[size_t(t)] > 数[size_t(主)]) 主 = t;
        解.原貌.主行尾 = 主;
        if (数[size_t(主)] != 尾.size()) 解.原貌.各行尾 = std::move(尾);
    }
    return 解;
}

std::string 还原文件字节(std::string_view 文本, std::string_view 基准, const 文件原貌& 原貌) {
    std::string 字节;
    字节.reserve(文本.size() + 文本.size() / 16 + 6);
    // A leading U+FEFF without a mark before it would be read as the mark and dropped.
    if (原貌.有BOM || 文本.starts_with(字节序标记)) 字节 += 字节序标记;
    if (原貌.各行尾.empty() && 原貌.主行尾 == 行尾枚举::LF) return 字节.append(文本);
    std::vector<行尾枚举> 尾;
    if (!原貌.各行尾.empty()) 尾 = 对齐行尾(文本, 基准, 原貌);
    size_t 第 = 0;
    行尾枚举 前尾 = 行尾枚举::LF;  // the first line has none before it
    bool 行空 = true;
    for (char c : 文本) {
        if (c != '\n') {
            字节.push_back(c);
            行空 = false;
            continue;
        }
        行尾枚举 本尾 = 第 < 尾.size() ? 尾[第] : 原貌.主行尾;
        // CR then an empty line's LF would read back as one CR LF, the empty line gone.
        if (本尾 == 行尾枚举::LF && 行空 && 前尾 == 行尾枚举::CR) 本尾 = 分隔行尾(原貌.主行尾);
        字节 += 行尾字节(本尾);
        前尾 = 本尾;
        行空 = true;
        ++第;
    }
    return 字节;
}

std::string 容纳差异原因(std::string_view 给出, std::string_view 取回) {
    const size_t 短 = std::min(给出.size(), 取回.size());
    size_t 位 = 0;
    while (位 < 短 && 给出[位] == 取回[位]) ++位;
    const size_t 行 = 1 + size_t(std::count(给出.begin(), 给出.begin() + std::ptrdiff_t(位), '\n'));
    return "编辑器无法原样容纳文件第 " + std::to_string(行) + " 行的内容";
}

bool 行公共子序列(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b, size_t 上限,
                  std::vector<std::pair<size_t, size_t>>& 对) {
    对.clear();
    const int64_t N = int64_t(a.size()), M = int64_t(b.size());
    const int64_t 最多 = std::min<int64_t>(N + M, int64_t(上限));
    // V[k + 偏]: the furthest x reached on diagonal k (x - y = k) with D edits. Before each step
    // the part of V it reads (diagonals -D-1 .. D+1) is kept for the walk back.
    const int64_t 偏 = 最多 + 1;
    std::vector<int64_t> V(size_t(2 * 最多 + 3), 0);
    std::vector<std::vector<int64_t>> 轨迹;
    const auto 选 = [](const auto& 表, int64_t k, int64_t 位移) { return 表[size_t(k + 位移)]; };
    const auto 来自上 = [&](const auto& 表, int64_t k, int64_t D, int64_t 位移) {
        return k == -D || (k != D && 选(表, k - 1, 位移) < 选(表, k + 1, 位移));
    };
    int64_t 终D = -1;
    for (int64_t D = 0; D <= 最多 && 终D < 0; ++D) {
        轨迹.emplace_back(V.begin() + std::ptrdiff_t(偏 - D - 1), V.begin() + std::ptrdiff_t(偏 + D + 2));
        for (int64_t k = -D; k <= D; k += 2) {
            int64_t x = 来自上(V, k, D, 偏) ? 选(V, k + 1, 偏) : 选(V, k - 1, 偏) + 1;
            int64_t y = x - k;
            while (x < N && y < M && a[size_t(x)] == b[size_t(y)]) ++x, ++y;
            V[size_t(k + 偏)] = x;
            if (x >= N && y >= M) {
                终D = D;
                break;
            }
        }
    }
    if (终D < 0) return false;
    int64_t x = N, y = M;
    for (int64_t D = 终D; D >= 0; --D) {
        // The step's start: the end of its one edit (a deletion moves x, an insertion y), then the
        // common run up to (x, y).
        int64_t 起x = 0, 前x = 0, 前y = 0;
        if (D > 0) {
            const std::vector<int64_t>& 前V = 轨迹[size_t(D)];
            const int64_t k = x - y, 位移 = D + 1;
            const bool 上 = 来自上(前V, k, D, 位移);
            const int64_t 前k = 上 ? k + 1 : k - 1;
            前x = 选(前V, 前k, 位移);
            前y = 前x - 前k;
            起x = 上 ? 前x : 前x + 1;
        }
        while (x > 起x) {
            --x, --y;
            对.emplace_back(size_t(x), size_t(y));
        }
        x = 前x;
        y = 前y;
    }
    std::reverse(对.begin(), 对.end());
    return true;
}
