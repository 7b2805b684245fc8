// The type tests and small values the builtin families share.
#pragma once
#include <string>
#include "core/值类型.h"

inline bool 是文本(const 值& v) noexcept { return v.类型 == 值类型枚举::文本; }
inline bool 是非空文本(const 值& v) noexcept { return 是文本(v) && !v.取文本().empty(); }
inline bool 是数字(const 值& v) noexcept { return v.类型 == 值类型枚举::数字; }
inline 值 空文本() { return 值(std::u32string()); }
inline 值 假() { return 值::从布尔(false); }
