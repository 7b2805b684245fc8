// The symbol index reader on hostile files: what it takes never holds more than the file, and
// what it takes writes back to an image that reads to the same thing. The same bytes also go
// through the line scanner as a source text: every record it makes is well formed.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "ide/intel/符号索引器.h"

namespace {

size_t 文本字节(const 符号记录& r) {
    return r.名称.size() + r.文件路径.size() + r.访问词.size() + r.文件SM3.size() + r.签名.size();
}

void 检查读取器(std::string_view 数据) {
    符号索引器::索引内容 内容;
    if (!符号索引器::解析索引数据(数据, 内容)) return;
    // Every symbol record stands on at least its name's length field and one byte of name; every
    // file record on its path's.
    size_t 字节 = 内容.工程路径.size() + 内容.默克尔根.size();
    for (const 符号记录& r : 内容.符号表) {
        if (r.名称.empty()) __builtin_trap();
        字节 += 文本字节(r);
    }
    for (const auto& [键, f] : 内容.文件表) {
        if (键 != f.路径 || 键.empty()) __builtin_trap();
        字节 += f.路径.size() + f.SM3.size();
    }
    if (字节 > 数据.size() || 内容.符号表.size() * 5 > 数据.size() || 内容.文件表.size() * 5 > 数据.size())
        __builtin_trap();
    const std::string 映像 = 符号索引器::序列化索引(内容.工程路径, 内容.默克尔根, 内容.符号表, 内容.文件表);
    符号索引器::索引内容 再读;
    if (!符号索引器::解析索引数据(映像, 再读) || 再读.工程路径 != 内容.工程路径 || 再读.默克尔根 != 内容.默克尔根 ||
        再读.符号表 != 内容.符号表 || 再读.文件表 != 内容.文件表)
        __builtin_trap();
}

void 检查扫描器(std::string_view 文本) {
    const std::string 路径 = "工程/金/源.zq";
    int32_t 上一行 = 0;
    for (const 符号记录& r : 符号索引器::扫描文本(文本, 路径, "h")) {
        if (r.名称.empty() || r.种类 < 0 || r.种类 > 1 || r.访问 < 0 || r.访问 > 2 || r.层 < 0 || r.层 > 2 ||
            r.起始行 < 上一行 || r.结束行 < r.起始行 || r.模块 != 0 || r.文件路径 != 路径 ||
            r.名称.size() + r.签名.size() > 文本.size())
            __builtin_trap();
        上一行 = r.起始行;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string_view 字节(reinterpret_cast<const char*>(数据), 长度);
    检查读取器(字节);
    检查扫描器(字节);
    return 0;
}
