// Stand-in until the bytecode compiler is built: the compile fails cleanly with a log line.
#include "compiler/增量构建器.h"

bool 增量构建器::单趟内存编译(const std::string&, const std::string&) {
    追加日志("编译器尚未提供: 无法生成ZQE字节码");
    return false;
}

std::vector<std::string> 增量构建器::获取构建日志() {
    std::lock_guard<std::mutex> 守(锁_);
    return 日志_;
}

void 增量构建器::追加日志(const std::string& 行) {
    std::lock_guard<std::mutex> 守(锁_);
    日志_.push_back(行);
}
