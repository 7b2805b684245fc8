// The detector's rules and word splitter on any source bytes, and the plugin store's stem,
// extension and package test on any names and bytes: defects point into the text, words are
// what the splitter promises, a stem and its extension make up the file name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "ide/tools/固定符号索引.h"
#include "ide/tools/插件沙箱.h"
#include "ide/tools/检测器.h"

namespace {

符号记录 模糊_符号(const char* 名称, int32_t 模块, int32_t 访问) {
    符号记录 r;
    r.名称 = 名称;
    r.模块 = 模块;
    r.访问 = 访问;
    return r;
}

void 检查分词(std::string_view 行) {
    for (const std::string& w : 检测器::提取标识符(行)) {
        if (w.size() <= 2) __builtin_trap();
        for (size_t i = 0; i < w.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(w[i]);
            const bool 字母数字 = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            if (c >= 0xE0 && c <= 0xEF) i += 2;  // a lead byte with the two bytes it took
            else if (!字母数字) __builtin_trap();
        }
    }
}

void 检查规则(std::string_view 文本, const std::string& 路径) {
    static const 固定符号索引 索引({模糊_符号("已知", 0, 2), 模糊_符号("_私", 2, 1), 模糊_符号("_私", 3, 1),
                                   模糊_符号("abc", 4, 1)});
    std::vector<缺陷记录> 缺陷;
    检测器::检测文本(文本, 路径, &索引, 缺陷);
    size_t 行数 = 0;
    for (size_t i = 0; i < 文本.size(); ++i)
        if (文本[i] == '\n') ++行数;
    if (!文本.empty() && 文本.back() != '\n') ++行数;
    for (const 缺陷记录& d : 缺陷) {
        if (d.行 < 1 || static_cast<size_t>(d.行) > 行数 || d.列 < 0 || static_cast<size_t>(d.列) >= 文本.size())
            __builtin_trap();
        if (d.文件 != 路径 || d.模块 < 0 || d.模块 > 5) __builtin_trap();
        const int32_t k = d.类别;
        if (k != 0 && k != 4 && k != 5 && k != 7 && k != 9 && k != 11) __builtin_trap();
    }
}

void 检查插件名(std::string_view 路径) {
    const size_t 分隔 = 路径.find_last_of("\\/");
    std::string_view 名 = 分隔 == std::string_view::npos ? 路径 : 路径.substr(分隔 + 1);
    名 = 名.substr(0, 名.find(':'));
    const std::string 词干 = 插件沙箱::路径词干(路径), 扩展名 = 插件沙箱::路径扩展名(路径);
    if (词干 + 扩展名 != 名) __builtin_trap();
    if (!扩展名.empty() && (扩展名[0] != '.' || 词干.empty())) __builtin_trap();
    const bool 是包 = 路径.size() >= 32 && 路径.substr(0, 插件沙箱::包魔数.size()) == 插件沙箱::包魔数;
    if (插件沙箱::是插件包(路径) != 是包) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 大小) {
    const std::string_view 文本(reinterpret_cast<const char*>(数据), 大小);
    static const std::string 路径[] = {"工程/金/a.zq", "工程\\火\\b.zq", "主程序.zq"};
    检查规则(文本, 路径[大小 % 3]);
    size_t 起 = 0;
    while (起 <= 文本.size()) {
        const size_t 止 = std::min(文本.find('\n', 起), 文本.size());
        检查分词(文本.substr(起, 止 - 起));
        起 = 止 + 1;
    }
    检查插件名(文本);
    return 0;
}
