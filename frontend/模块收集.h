// The module files a program imports, directly or through other modules, as a package carries them:
// the files the module linker loads for the program, each under the entry name by which the packed
// program finds it again (its module path below the program, "金/加密.zq"), so that the packed
// program links what the program linked where it was packed.
#pragma once
#include <map>
#include <string>
#include <vector>

struct 携带模块 {
    std::string 模块名;  // dotted, as the import that loaded it spelled it
    std::string 条目名;  // "/"-separated path below the program
    std::string 路径;    // the file it was read from
    std::string 内容;
};

struct 模块收集结果 {
    bool 成功 = false;
    std::string 错误;              // names the module when 成功 is false
    std::vector<携带模块> 模块;    // in the order the linker loads them
};

// The name of a packed program's main source entry; readers take the first source entry whatever
// its name, and the package's modules never take this one.
inline constexpr const char* 主程序条目名 = "主程序.zq";

// 源码 is the main program's text, 入口路径 its file (empty for a text that has none) and 根目录 the
// folder that plays the current directory in the search (empty: the process's own). A main text
// that does not lex or parse carries nothing: it fails when it runs, whatever it imports. The
// collection fails for an import found in no folder unless it names a standard module (标准.…, which
// the runtime provides), for a module that cannot be read, lexed or parsed, and for modules that the
// packed program would find differently than the disk search found them (two files under one name).
模块收集结果 收集携带模块(const std::string& 源码, const std::string& 入口路径, const std::string& 根目录);

// The source entries of a packed program as a package module source takes them: its main source
// under 主程序条目名 and every module under its entry name.
std::map<std::string, std::string> 包内源码表(const std::string& 主源码, const std::vector<携带模块>& 模块);
