// The parser's exception: thrown at the first syntax error, carrying the offending token's place.
// what() is the whole message, beginning "语法错误[行L:列C]: ".
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

class 语法错误异常 : public std::runtime_error {
public:
    std::int32_t 行;
    std::int32_t 列;

    语法错误异常(const std::string& 消息, std::int32_t 行号, std::int32_t 列号)
        : std::runtime_error(消息), 行(行号), 列(列号) {}
};
