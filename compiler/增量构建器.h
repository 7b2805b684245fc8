// The builder: here only the one-pass compile of a source text to a ZQE file, and its log (each
// line stamped with the UTC time).
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class 增量构建器 {
public:
    // Compiles the UTF-8 source and writes the ZQE file; false with the reason as the last log line.
    bool 单趟内存编译(const std::string& 源码, const std::string& 输出路径);
    // A copy of the log lines, taken under the lock.
    std::vector<std::string> 获取构建日志();
    void 追加日志(const std::string& 行);

    int64_t 单趟编译耗时 = 0;  // milliseconds of the last successful one-pass compile

private:
    std::mutex 锁_;
    std::vector<std::string> 日志_;
};
