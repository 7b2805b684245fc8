// Pieces shared by the agent-state builtins (state machines, memories, world models, goal trees):
// the exceptions they raise, the checked number conversions and the writers of canonical texts.
#pragma once
#include <cstdint>
#include <string>
#include "core/值类型.h"

// Raises the script exception these builtins use: the message as a text value, line 0.
[[noreturn]] void 智能体_抛出(std::u32string 消息);

// A number truncated toward zero to a signed 64-bit integer. NaN and numbers outside the range
// give false (the caller picks the neutral result), so no conversion is ever undefined.
bool 智能体_转长整数(double 数, int64_t& 出) noexcept;

// Canonical-text pieces: the sixteen lowercase hex digits of a double's IEEE 754 bit pattern, and
// a signed decimal without leading zeros.
void 智能体_追加位型(std::string& 出, double 数);
void 智能体_追加十进制(std::string& 出, int64_t 数);

// The value serialization without its "@ZQ1" prefix (creation summaries for the audit chain).
std::string 智能体_序列化(const 值& v);
