// What an in-IDE run prints, kept for the panel: every thread of the run (the script's own, its
// yin tasks on the pool's threads) writes through one lock, each write whole and in the order it
// was made, so lines never run together. Only the end of the output is kept: a program that
// prints without end (the commonest beginner's mistake) would otherwise fill the machine's memory,
// and the panel takes its time per line and per character (tens of thousands of lines hold the
// window for seconds). What was left out is counted.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

class 运行输出缓冲 {
public:
    // The most the panel is given of a run's output: what it shows in well under a second.
    static constexpr size_t 默认保留字节 = size_t(512) << 10;
    static constexpr size_t 默认保留行数 = 10000;

    explicit 运行输出缓冲(size_t 保留字节 = 默认保留字节, size_t 保留行数 = 默认保留行数);
    运行输出缓冲(const 运行输出缓冲&) = delete;
    运行输出缓冲& operator=(const 运行输出缓冲&) = delete;

    // From any thread. Memory stays below about twice the kept size besides the text being written.
    void 写入(std::string_view 文本);

    struct 尾部 {
        // The output's end: the longest end within the kept size and lines that starts at a line
        // start of the whole output; when the last line alone is longer, its end from a
        // character's first byte.
        std::string 文本;
        uint64_t 略去行数 = 0;    // line ends in what was left out
        uint64_t 略去字节数 = 0;
    };
    // What was written so far, cut to the kept size and lines; the buffer is left empty (counts
    // and all).
    尾部 取出();
    // Writes made so far (one a printed line), taken out or not; from any thread.
    uint64_t 写入次数() const { return 写入次数_.load(std::memory_order_relaxed); }

private:
    // Drops the front so that at most 保留 bytes stay, cut as 尾部 says. Under 锁_.
    void 剪到(size_t 保留);
    // Drops the front before the last 保留行数_ lines. Under 锁_.
    void 剪到行数();
    // A buffer that starts inside a line (its front was cut there) keeps that piece only while it
    // is the last line: once a line start follows, the kept end starts there. Under 锁_.
    void 剪去残行();
    // The buffer's first 切 bytes left out, and counted. Under 锁_.
    void 略去前部(size_t 切);
    void 计入略去(std::string_view 前部);

    const size_t 保留字节_;
    const size_t 保留行数_;
    std::mutex 锁_;
    std::string 缓冲_;
    bool 起于行首_ = true;  // whether 缓冲_ starts where a line of the output starts
    uint64_t 略去行数_ = 0;
    uint64_t 略去字节数_ = 0;
    std::atomic<uint64_t> 写入次数_{0};
};
