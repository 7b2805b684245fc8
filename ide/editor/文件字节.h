// A source file's bytes and the editor's text: what opening keeps of a file so that saving writes
// back the bytes it read (its byte-order mark and each line's own line end), and whether the
// editor can hold the file exactly at all. The editor's text has one LF per line end and no
// byte-order mark.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class 行尾枚举 : uint8_t { LF, CRLF, CR };

// What a tab remembers of its file's form besides the text.
struct 文件原貌 {
    bool 有BOM = false;
    // The ending most lines had (on a tie the one met first; LF for a file without line ends);
    // lines the file did not have take it.
    行尾枚举 主行尾 = 行尾枚举::LF;
    // Only for a file whose lines end in more than one way: each line end of the text as opened
    // or last saved, in order (one per LF of that text). Empty: every line ends with 主行尾.
    std::vector<行尾枚举> 各行尾;
};

struct 文件解读 {
    // The text as the editor shows it: LF line ends, no byte-order mark; a NUL byte and each byte
    // that is not part of valid UTF-8 shown as U+FFFD.
    std::string 文本;
    文件原貌 原貌;
    // Why the file cannot be edited and saved as it is (it then opens read-only); empty when the
    // text stands for the bytes exactly.
    std::string 只读原因;
};

文件解读 解读文件字节(std::string_view 字节);

// The bytes to write for a text: the byte-order mark when the file had one, and line ends as
// remembered. 基准 is the text 原貌's line ends belong to (as opened or last saved): lines of the
// text found unchanged in it keep their own ends, a changed line keeps the end of the line it
// replaced, and lines added take 主行尾. For an unchanged text this gives the file's bytes back.
std::string 还原文件字节(std::string_view 文本, std::string_view 基准, const 文件原貌& 原貌);

// Why the editor cannot hold a text it was given, when it gave back 取回 instead: the first line
// (from 1) where the two differ.
std::string 容纳差异原因(std::string_view 给出, std::string_view 取回);

// The pairs (line of a, line of b) of a longest common subsequence of two line lists, in order;
// false (and no pairs) when more than 上限 insertions and deletions separate them.
bool 行公共子序列(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b, size_t 上限,
                  std::vector<std::pair<size_t, size_t>>& 对);
