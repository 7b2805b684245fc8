// The key-value data store (ZQ数据存储.kv in the current directory, one key=value line per entry)
// and the "@ZQ1" value serialization that the store, the agent-state builtins, the audit chain and
// replay share. None of the builtins raises or prints.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "core/值类型.h"

class 解释器;

值 内置_存数据(解释器& 解, 值列表& 参数);
值 内置_取数据(解释器& 解, 值列表& 参数);
值 内置_删数据(解释器& 解, 值列表& 参数);
值 内置_数据键列表(解释器& 解, 值列表& 参数);

// Serialization. Containers nested deeper than this, or containing themselves, cannot be written
// (the writer puts an empty text item in their place and reports it) nor read.
inline constexpr int 序列化最大嵌套层数 = 512;

// Appends the text item of a UTF-8 text ("T", escaped length, ":", escaped bytes).
void 序列化文本载荷(const std::string& utf8文本, std::string& 输出);
// Appends the item of a value. False when a container nested too deeply or containing itself was
// met; the output is still one well-formed item, with an empty text item in that container's place.
bool 序列化值递归(const 值& v, std::string& 输出);

// A reader's position in a serialized text, which it refers to without copying.
struct 序列化游标 {
    const std::string& 源文本;
    uint64_t 读取位置 = 0;
    bool 解析有效 = true;
    int 嵌套层数 = 0;  // containers being read around the position

    explicit 序列化游标(const std::string& 文本, uint64_t 位置 = 0) noexcept
        : 源文本(文本), 读取位置(位置) {}
};

// Reads one item at the cursor. Malformed input clears 解析有效 and gives 空值; it never throws.
值 反序列化值递归(序列化游标& 游标);

// The store file: its path (read anew each time), its entries in file order (duplicates kept; a
// missing file gives none), and a whole rewrite of it (atomic: a reader sees the old or the new file).
using KV条目表 = std::vector<std::pair<std::string, std::string>>;
std::string KV_文件路径();
KV条目表 KV_读取全部(const std::string& utf8路径);
bool KV_写回全部(const std::string& utf8路径, const KV条目表& 条目);
