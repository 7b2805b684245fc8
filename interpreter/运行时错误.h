// The interpreter's own error: a message (UTF-8) and the source line it belongs to (0 when no
// line applies). Scripts catch it as the text of its message.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

class 运行时错误 : public std::runtime_error {
public:
    运行时错误(const std::string& 消息, int32_t 行) : std::runtime_error(消息), 行号(行) {}
    int32_t 行号;
};
