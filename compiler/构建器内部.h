// Helpers shared by the builder's source files.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include "core/平台.h"

namespace 构建器内部 {

// The separator the builder joins and searches paths with.
inline std::string 分隔() { return std::string(1, 平台_路径分隔符()); }

inline std::string 连接(const std::string& 目录, const std::string& 名) { return 目录 + 分隔() + 名; }

// The text after the last "\" or "/".
inline std::string 取文件名(const std::string& 路径) {
    const size_t i = 路径.find_last_of("\\/");
    return i == std::string::npos ? 路径 : 路径.substr(i + 1);
}

inline int64_t 稳定纳秒() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

inline constexpr const char* 缓存文件名 = "构建缓存.zqbuild";
inline constexpr const char* 快照文件名 = "构建产物快照.zqsnapshot";
inline constexpr size_t 定长字段 = 64;

}  // namespace 构建器内部
