// The VM program's command line, decoded. Kept apart from the entry so that tests can reach it.
#pragma once
#include <string>
#include <vector>

struct 命令行选项 {
    std::string 模式 = "run";            // "run", "check" or "analyze"
    std::string 源码路径;                 // of compile mode or the AST export; empty when none was given
    std::string 输出路径 = "输出.zqe";    // of compile mode or the AST export
    bool 编译 = false;
    bool 导出AST = false;                 // "导出AST 源 输出": the syntax tree of 源 written to 输出
    std::vector<std::u32string> 脚本参数;  // every argument from the second on, mode words left out
};

// 参数 are the UTF-8 arguments, the program's path first. Comparisons are exact and
// case-sensitive. The mode word counts only as the second argument; "-compile" takes the next
// argument as the source path and "-out" the next as the output path. Exactly three arguments of
// which the first is "导出AST" ask for the AST export; with any other count that word is a source
// path like any other.
命令行选项 解析命令行(const std::vector<std::string>& 参数);
