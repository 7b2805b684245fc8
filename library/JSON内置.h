// JSON builtins: script values to and from JSON text and files, the JSON type of a value, and path
// queries into nested data. None of them raises or prints; a failure gives null, false or the
// empty text. The 扩展_ operations take no interpreter and also serve the bytecode VM.
#pragma once
#include "core/JSON值.h"
#include "core/值类型.h"

class 解释器;

值 内置_解析JSON(解释器& 解, 值列表& 参数);      // also JSON解析, 读取JSON文本, 解析JSON文本
值 内置_生成JSON(解释器& 解, 值列表& 参数);      // also JSON生成, JSON转文本, 生成JSON文本
值 内置_读取JSON文件(解释器& 解, 值列表& 参数);  // also 读取JSON
值 内置_写入JSON文件(解释器& 解, 值列表& 参数);  // also 保存JSON文件
值 内置_JSON查询(解释器& 解, 值列表& 参数);
值 内置_JSON路径查询(解释器& 解, 值列表& 参数);
值 内置_JSON类型(解释器& 解, 值列表& 参数);

// A value as JSON: functions and native objects become null. A container that contains itself, or
// that is nested deeper than the JSON reader accepts, becomes null as well and clears 完整.
JSON值 扩展_值转JSON(const 值& v, bool& 完整);
JSON值 扩展_值转JSON(const 值& v);
// JSON as a value: arrays become new lists, objects new dictionaries (a repeated key: the later
// member wins).
值 扩展_JSON转值(const JSON值& j);
值 扩展_列表值();
// Arguments: a value, a path of key steps (名字, a.b) and index steps ([2]).
值 扩展_JSON查询(值列表& 参数);
// Arguments: JSON text, a path.
值 扩展_JSON路径查询(值列表& 参数);
// Arguments: a file path.
值 扩展_读取JSON文件(值列表& 参数);
