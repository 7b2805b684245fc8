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

// Beyond this many inserted and deleted lines between the baseline and the text, the lines of the
// changed stretch are paired by position alone (the search's memory grows with its square).
constexpr size_t 行尾对齐编辑上限 = 1000;

// The bytes to write for a text (valid UTF-8 without NUL or CR, as the editor holds it), which
// 解读文件字节 reads back as that text. 基准 is the text 原貌's line ends belong to (as opened or
// last saved); after the save, 解读文件字节 of the bytes written gives what the next one needs.
// - The byte-order mark when the file had one, and also when the text starts with U+FEFF (without
//   the mark the character would be read as one): the file has a mark from then on.
// - A line of the text is unchanged when it lies in the common head or tail of the two texts'
//   lines, or is paired by 行公共子序列 among the lines between them (when at most
//   行尾对齐编辑上限 insertions and deletions separate those). An unchanged line keeps its own end,
//   a changed line keeps the end of the line at its place among those it replaced, lines added
//   take 主行尾.
// - One exception, so that no two ends are read back as one: an empty line whose end is LF right
//   after a line written with CR ends in CR LF when 主行尾 is CR LF, else in CR (and so on along a
//   run of such empty lines). It may be an unchanged line whose neighbour came next to it.
// For an unchanged text this gives the file's bytes back. A 原貌 whose line ends are not 基准's
// keeps nothing: every line takes 主行尾.
std::string 还原文件字节(std::string_view 文本, std::string_view 基准, const 文件原貌& 原貌);

// Why the editor cannot hold a text it was given, when it gave back 取回 instead: the first line
// (from 1) where the two differ.
std::string 容纳差异原因(std::string_view 给出, std::string_view 取回);

// The pairs (line of a, line of b) of a longest common subsequence of two line lists, in order;
// false (and no pairs) when more than 上限 insertions and deletions separate them.
bool 行公共子序列(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b, size_t 上限,
                  std::vector<std::pair<size_t, size_t>>& 对);
