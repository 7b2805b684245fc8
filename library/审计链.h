// The audit chain: an append-only record of the operations that change memories, world models and
// goal trees. Each line carries an FNV-1a fingerprint over the previous line's fingerprint, so an
// edited, dropped, reordered or inserted line breaks the chain from that point on.
//
// The audit flags of the interpreter (审计开启, 回放中) are read and written only under
// 审计互斥量 by the functions below: audited builtins ask 审计需记录 instead of
// reading the flags themselves, since yin tasks call them from several threads.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "core/值类型.h"

class 解释器;

// 64-bit FNV-1a of the bytes.
uint64_t A8_fnv1a(std::string_view 字节) noexcept;
// Sixteen lowercase hexadecimal digits, leading zeros kept.
std::string A8_hex(uint64_t 数);

// True when the chain is open and no replay runs: the audited builtins ask this before they build
// the state text and payload.
bool 审计需记录(解释器& 解);

// Records one line when the chain is open and no replay runs; otherwise does nothing. Payload and
// state text are UTF-8. Throws a Lumo异常 "审计: 链文件写入失败(path)" when the line cannot be
// appended in full: the chain is then closed, and the file, the sequence number and the
// fingerprint still agree (the counters have not moved and a partly written line is cut off).
// The path in the message is the chain's resolved absolute path.
void A8_审计(解释器& 解, const std::u32string& 原语, const std::u32string& 对象名,
            const std::string& 载荷, const std::string& 状态文本);

// The payload of an operation: the arguments at positions 1 .. n-1 (position 0 is the handle) as
// a list, serialized without the "@ZQ1" prefix.
std::string A8_参数载荷(const 值列表& 参数, size_t n);

// Replay suspends recording while it runs.
void 审计_设回放中(解释器& 解, bool 回放中);

// 开审计(path): opens or restarts the chain; a relative path is resolved once, here.
值 内置_开审计(解释器& 解, 值列表& 参数);
