// The bytecode VM's data store: one JSON object in ZQ数据存储.json in the current directory, whose
// members are the stored keys. The operations take a builtin's argument list and no interpreter.
#pragma once
#include <string>
#include "core/JSON值.h"
#include "core/值类型.h"

// The store path, computed anew on each call ("." stands in for an unreadable current directory).
std::string 扩展_数据存储路径();
// Reads and parses a whole JSON file into 结果; false when it cannot be opened, is empty or does
// not parse.
bool 扩展_读取JSON值文件(const std::string& utf8路径, JSON值& 结果);
// Arguments: key. The stored value, or null (no argument, no store, no such member).
值 扩展_取数据(值列表& 参数);
// Arguments: key, value. True when the store was rewritten with the member set; false, and the
// file left alone, when the store holds content that does not parse (a byte-order mark is skipped).
值 扩展_存数据(值列表& 参数);
// Arguments: key. True when a member of that name was removed and the store rewritten.
值 扩展_删数据(值列表& 参数);
// The member names in the object's order; an empty list without a readable store.
值 扩展_数据键列表(值列表& 参数);
