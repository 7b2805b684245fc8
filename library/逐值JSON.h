// JSON text written straight from a script value and read straight into one, for 生成JSON and
// 解析JSON: no light JSON tree and no UTF-8 copy in between. The texts and values are exactly those
// of the way through the tree and UTF-8 (扩展_值转JSON + 轻量JSON生成器, 轻量JSON解析器 +
// 扩展_JSON转值), which the files and the other callers keep using.
#pragma once
#include <string>
#include <string_view>
#include "core/值类型.h"

// The compact JSON text of v, in 出. False, with 出 unchanged, when v contains itself or nests
// deeper than the reader accepts.
bool 值写成JSON文本(const 值& v, std::u32string& 出);

// The value of a JSON text (a leading byte-order mark is skipped); false, with 出 unchanged, when
// the text is no JSON.
bool JSON文本读成值(std::u32string_view 文本, 值& 出);
