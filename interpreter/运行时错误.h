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

// An error as a report shows it where no line is shown beside it: a 运行时错误 that knows its line
// leads with it ("第3行: ..."); every other error is its message alone.
inline std::string 报告文本(const std::exception& 异常) {
    const auto* 错误 = dynamic_cast<const 运行时错误*>(&异常);
    if (!错误 || 错误->行号 == 0) return 异常.what();
    return "第" + std::to_string(错误->行号) + "行: " + 异常.what();
}
