// Expands the imports of a parsed program in place before it runs. Every top-level 引入 of the main
// program is replaced by the statements its module file exports, and a module's own top-level
// imports are expanded the same way, depth first. Each module file is loaded at most once per link
// (the main file counts as loaded), which also ends import cycles.
//
// A dotted module name 甲.乙 names the file 甲/乙.zq (甲\乙.zq on Windows), looked for beside the
// importing file and then in the current directory, unless a 模块文件源 says otherwise. A module with a yang, yin or test layer exports
// only its yang layer's members, its non-private top-level functions and variables, its structs and
// its enumerations; a module without layers exports all its top-level statements.
//
// The linker prints nothing: it reports in log lines and one error text, both UTF-8.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "frontend/模块文件源.h"
#include "frontend/节点基类.h"

class 程序节点;

// Which module each top-level statement of a linked program came from, by dotted name; the main
// file's own statements have no entry. Keys point into the linked tree.
using 模块来源表 = std::unordered_map<const 节点基类*, std::u32string>;

class 模块链接器 {
public:
    // True when every import was expanded or skipped; the program's statement list is then the
    // expanded one. False at the first failure, with the message in 错误信息 and the program
    // unchanged; the log keeps the lines written so far. 入口路径 is the main file's path as the
    // user gave it (may be empty). When 来源 is given it is filled on success only. 文件源 finds and
    // reads the module files (null: 磁盘模块源 of the current directory).
    static bool 链接(const std::shared_ptr<程序节点>& 程序, const std::string& 入口路径, std::string& 错误信息,
                     std::vector<std::string>& 日志, 模块来源表* 来源 = nullptr,
                     const 模块文件源* 文件源 = nullptr);
};
