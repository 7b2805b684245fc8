// The chat-completions exchange behind the assistant builtins: one question in, one answer text
// out. Every failure (network, HTTP, reply format) becomes an answer text; nothing is thrown.
#pragma once
#include <string>
#include <string_view>
#include "core/JSON字符串转义.h"

// The decoded string value of the first occurrence of "键" (a plain text scan, not a parse); ""
// when the key or its quoted value is missing. \u escapes become UTF-8; a surrogate pair becomes
// one character and a lone surrogate half U+FFFD.
std::string 提取JSON字符串字段(std::string_view JSON文本, std::string_view 键);

// The request body for one question: model, temperature, max_tokens and the system and user
// messages, in that order, without blanks.
std::string 构造AI请求体(std::string_view 问题);

// The answer for a reply text: its "content" string, else "AI请求出错: " and its "message"
// string, else a note of the reply's length.
std::string 选择AI回答(std::string_view 回复);

// What the transport brings back: the reply text when the exchange got that far, otherwise the
// final answer text of the failure.
struct AI传输结果 {
    bool 有回复 = false;
    std::string 文本;
};
// Sends the body to the configured endpoint (with the bearer token, redirects not followed).
AI传输结果 AI发送请求(const std::string& 请求体);

// The whole exchange; blocks for at most about the sum of the transport's time-outs.
std::string 调用大模型(const std::string& 问题);
