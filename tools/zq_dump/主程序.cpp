/*
 * Runs the zq_dump tool. Each command file adds a name, a handler and a usage line to one shared
 * table through static 转储命令登记 objects. main looks up the handler by the first argument and passes
 * it the remaining arguments. The file also holds the input reader and the hex helpers that the
 * commands share.
 */
#include "tools/zq_dump/命令表.h"
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include "core/平台.h"

namespace {
struct 命令项 { 转储命令函数 函数; const char* 用法; };
// The table is a function-local static, so it exists before any registration object in another
// file uses it, whatever order static initialisation runs in.
std::map<std::string, 命令项>& 命令表() { static std::map<std::string, 命令项> 表; return 表; }

int 用法() {
    std::fprintf(stderr, "usage: zq_dump COMMAND ARGS...\n");
    for (auto& [名, 项] : 命令表()) std::fprintf(stderr, "  zq_dump %s\n", 项.用法);
    return 2;
}
}

转储命令登记::转储命令登记(const char* 名称, 转储命令函数 函数, const char* 用法) {
    命令表()[名称] = {函数, 用法};
}

std::string 转储_读取输入(const std::string& 路径) {
    std::string 内容;
    if (路径 == "-") {
        // The path "-" reads all of standard input; any other path that can't be read exits 2
        // here.
        内容.assign(std::istreambuf_iterator<char>(std::cin), {});
        return 内容;
    }
    if (!平台_读取文件(路径, 内容)) {
        std::fprintf(stderr, "cannot read %s\n", 路径.c_str());
        std::exit(2);
    }
    return 内容;
}

std::string 转储_十六进制(const std::string& 字节) {
    static const char* 数码 = "0123456789abcdef";
    std::string r;
    r.reserve(字节.size() * 2);
    for (unsigned char c : 字节) { r.push_back(数码[c >> 4]); r.push_back(数码[c & 15]); }
    return r;
}

bool 转储_解析十六进制(const std::string& 文本, std::string& 字节) {
    字节.clear();
    int 半 = -1;
    for (char c : 文本) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else return false;
        // Two digits make one byte: "4f" gives 4*16+15 = 79. Whitespace between digits is skipped,
        // so "4 f" also gives 79.
        if (半 < 0) 半 = v; else { 字节.push_back(static_cast<char>(半 * 16 + v)); 半 = -1; }
    }
    // An odd number of digits leaves 半 set, so the parse fails.
    return 半 < 0;
}

int main(int argc, char** argv) {
    平台_标准输出设为二进制();
    std::vector<std::string> 参数 = 平台_命令行参数(argc, argv);
    if (参数.size() < 2) return 用法();
    auto 项 = 命令表().find(参数[1]);
    if (项 == 命令表().end()) return 用法();
    return 项->second.函数(std::vector<std::string>(参数.begin() + 2, 参数.end()));
}
