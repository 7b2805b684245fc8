// A regular-expression engine over bytes for the regular-expression builtins: ECMAScript syntax
// and choice order (leftmost match, alternatives and repetitions tried in priority order), ASCII-only
// classes, no flags. A pattern compiles to a small program that a backtracking machine runs on an
// explicit stack, so neither a long text nor a deep pattern can exhaust the thread's stack; a step
// budget and a cap on the backtracking stack stop runaway patterns. Every failure (bad syntax, a
// program too large, an exhausted budget) throws 正则错误.
#pragma once
#include <bitset>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

struct 正则错误 : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class 正则匹配器 {
public:
    // Enough for searches over texts of many megabytes; a pattern that backtracks exponentially
    // reaches it within about a second.
    static constexpr uint64_t 默认步数上限 = 200'000'000;
    static constexpr size_t 默认栈上限 = size_t{1} << 23;  // backtracking entries, 200 MB
    static constexpr size_t 程序上限 = size_t{1} << 20;    // instructions after expanding counts

    // Compiles the pattern (its bytes). The step budget counts the machine's steps over the
    // matcher's whole life; the stack cap bounds each single match attempt.
    explicit 正则匹配器(std::string_view 模式, uint64_t 步数上限 = 默认步数上限,
                        size_t 栈上限 = 默认栈上限);

    // Capturing groups, not counting the whole match.
    int 组数() const { return 组数_; }

    // Leftmost match that starts at or after 起点. 组位 receives 2 * (组数 + 1) byte offsets (start
    // and end of the whole match, then of each group); -1 marks a group that took no part.
    bool 查找(std::string_view 文本, size_t 起点, std::vector<int64_t>& 组位);
    // The first match in priority order that starts exactly at 起点 and is not empty.
    bool 非空匹配于(std::string_view 文本, size_t 起点, std::vector<int64_t>& 组位);

    enum class 操作码 : uint8_t {
        字节, 类, 分支, 跳转, 存位, 清组, 记位, 查进, 行首, 行尾, 词界, 非词界, 回引,
        前瞻, 前瞻完, 简单重复, 完成,
    };
    struct 指令 {
        操作码 码;
        bool 真值 = false;  // 分支/简单重复: greedy; 前瞻: negative
        int32_t a = 0, b = 0, c = 0;
    };

private:
    friend class 正则编译器;
    struct 回溯项 {
        int32_t 种类;
        int32_t a;
        int64_t p, q;
    };

    bool 运行(std::string_view 文本, size_t 起点, bool 要非空, std::vector<int64_t>& 组位);
    void 压栈(int32_t 种类, int32_t a, int64_t p, int64_t q = 0);

    std::vector<指令> 程序_;
    std::vector<std::bitset<256>> 类表_;
    int 组数_ = 0;
    int 寄存器数_ = 0;
    int 首字节_ = -1;        // a byte every match begins with, or -1
    bool 锚定开头_ = false;  // every match begins at offset 0
    uint64_t 步数上限_;
    size_t 栈上限_;
    uint64_t 已用步数_ = 0;
    std::vector<回溯项> 栈_;
    std::vector<int64_t> 寄存器_;
};
