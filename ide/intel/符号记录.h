// One indexed symbol and one indexed file of the symbol indexer; queries hand out copies.
#pragma once
#include <cstdint>
#include <string>

struct 符号记录 {
    std::string 名称;          // never empty in the index
    int32_t 种类 = 0;          // 0 function, 1 variable or constant
    std::string 文件路径;      // as the indexer was given it
    int32_t 起始行 = 0;        // 1-based
    int32_t 结束行 = 0;        // a function's closing-brace line, else the first line
    int32_t 模块 = 5;          // 0 金, 1 木, 2 水, 3 火, 4 土, 5 root
    int32_t 访问 = 2;          // 0 inside a function body, 1 private, 2 otherwise
    int32_t 层 = 2;            // 0 阳层, 1 阴层, 2 none
    std::string 访问词;        // "私有", "公共" or "默认"
    std::string 文件SM3;       // of the whole file, 64 lowercase hex digits
    std::string 签名;          // functions: from the "(" after 函数 to the end of the line

    bool operator==(const 符号记录&) const = default;
};

struct 文件索引记录 {
    std::string 路径;
    std::string SM3;
    int64_t 索引时间 = 0;      // milliseconds since 1970-01-01 UTC
    bool 标志 = false;         // false for every record the indexer makes
    int32_t 模块 = 5;

    bool operator==(const 文件索引记录&) const = default;
};
