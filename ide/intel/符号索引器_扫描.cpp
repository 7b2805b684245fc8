// The line scanner: declarations are found by their keywords on a line, a function's end by
// counting its braces. No parser: a line is all it looks at.
#include <climits>
#include "core/平台.h"
#include "ide/intel/判定路径五行模块.h"
#include "ide/base/文本行.h"
#include "ide/intel/符号索引器.h"

namespace {

// True when 片段 occurs anywhere in 行, even inside a longer word.
bool 扫描_含(std::string_view 行, std::string_view 片段) { return 行.find(片段) != std::string_view::npos; }

// Strips spaces and tabs at both ends; an all-blank text gives an empty view.
std::string_view 扫描_去空白(std::string_view 文本) {
    const size_t 首 = 文本.find_first_not_of(" \t");
    if (首 == std::string_view::npos) return {};
    const size_t 末 = 文本.find_last_not_of(" \t");
    return 文本.substr(首, 末 - 首 + 1);
}

constexpr size_t 关键字字节 = 6;  // 函数, 变量 and 常量 are two 3-byte characters each

// A fresh record named by the trimmed text between the keyword at p and the byte at q; false
// when q was not found or the name is empty.
bool 扫描_开始记录(std::string_view 行, size_t p, size_t q, int32_t 种类, int32_t 行号, const std::string& 路径,
                  int32_t 模块, const std::string& 文件SM3, 符号记录& 记录) {
    if (q == std::string_view::npos) return false;
    // The name starts past the keyword: for "函数 加法(a)" p is 0 and q is 13, so " 加法" trims to "加法".
    const std::string_view 名 = 扫描_去空白(行.substr(p + 关键字字节, q - (p + 关键字字节)));
    if (名.empty()) return false;
    // Reset first: the scanner reuses one record after moving it out, so nothing from an earlier
    // symbol may carry over.
    记录 = 符号记录{};
    记录.名称 = 名;
    记录.种类 = 种类;
    记录.文件路径 = 路径;
    记录.起始行 = 行号;
    记录.结束行 = 行号;
    记录.模块 = 模块;
    记录.层 = 2;
    记录.文件SM3 = 文件SM3;
    return true;
}

}  // namespace

bool 符号索引器::解析函数行(std::string_view 行, int32_t 行号, const std::string& 路径, int32_t 模块,
                           const std::string& 文件SM3, 符号记录& 记录) {
    const size_t p = 行.find("函数");
    if (p == std::string_view::npos) return false;
    const size_t q = 行.find('(', p);
    if (!扫描_开始记录(行, p, q, 0, 行号, 路径, 模块, 文件SM3, 记录)) return false;
    // 私有 anywhere on the line wins over 公共.
    if (扫描_含(行, "私有")) {
        记录.访问 = 1;
        记录.访问词 = "私有";
    } else {
        记录.访问 = 2;
        记录.访问词 = 扫描_含(行, "公共") ? "公共" : "默认";
    }
    记录.签名 = 行.substr(q);
    return true;
}

bool 符号索引器::解析变量行(std::string_view 行, int32_t 行号, const std::string& 路径, int32_t 模块,
                           const std::string& 文件SM3, 符号记录& 记录) {
    // 变量 is looked for before 常量, and the '=' only past the keyword; a variable never gets the
    // word 默认.
    size_t p = 行.find("变量");
    if (p == std::string_view::npos) p = 行.find("常量");
    if (p == std::string_view::npos) return false;
    const size_t q = 行.find('=', p + 关键字字节);
    if (!扫描_开始记录(行, p, q, 1, 行号, 路径, 模块, 文件SM3, 记录)) return false;
    const bool 私有 = 扫描_含(行, "私有");
    记录.访问 = 私有 ? 1 : 2;
    记录.访问词 = 私有 ? "私有" : "公共";
    return true;
}

std::vector<符号记录> 符号索引器::扫描文本(std::string_view 文本, const std::string& 路径,
                                           const std::string& 文件SM3) {
    std::vector<符号记录> 结果;
    if (路径.size() < 3 || 路径.compare(路径.size() - 3, 3, ".zq") != 0) return 结果;
    const int32_t 模块 = 判定路径五行模块(路径);
    int32_t 层状态 = 2;
    bool 有开放函数 = false;
    size_t 开放函数 = 0;  // its place in 结果
    int64_t 深度 = 0;
    int32_t 行号 = 0;
    符号记录 记录;
    逐文本行(文本, true, [&](std::string_view 行) {
        // Blank and # lines are counted too, so 行号 stays the 1-based line number.
        if (行号 < INT32_MAX) ++行号;
        const size_t 首 = 行.find_first_not_of(" \t");
        if (首 == std::string_view::npos || 行[首] == '#') return;
        // The layer is never reset to 2: every later record takes the value of the last line
        // holding 阳层 or 阴层 with a brace.
        if (扫描_含(行, "阳层") && 扫描_含(行, "{")) 层状态 = 0;
        if (扫描_含(行, "阴层") && 扫描_含(行, "{")) 层状态 = 1;
        // A new function line resets the depth and drops any function still open, which then keeps
        // its first line as its end.
        if (扫描_含(行, "函数") && 扫描_含(行, "(") && 扫描_含(行, "{") && !扫描_含(行, "输出") &&
            !扫描_含(行, "调用") && 解析函数行(行, 行号, 路径, 模块, 文件SM3, 记录)) {
            记录.层 = 层状态;
            结果.push_back(std::move(记录));
            有开放函数 = true;
            开放函数 = 结果.size() - 1;
            深度 = 0;
        }
        if ((扫描_含(行, "变量") || 扫描_含(行, "常量")) && 扫描_含(行, "=") &&
            解析变量行(行, 行号, 路径, 模块, 文件SM3, 记录)) {
            记录.层 = 层状态;
            // A declaration inside an open body is local even if marked 私有. One on the function's
            // own line comes before that line's { is counted, so it stays at depth 0.
            if (有开放函数 && 深度 > 0) 记录.访问 = 0;
            结果.push_back(std::move(记录));
        }
        if (!有开放函数) return;
        for (const char c : 行) {
            if (c == '{') {
                ++深度;
            } else if (c == '}' && --深度 == 0) {
                结果[开放函数].结束行 = 行号;
                有开放函数 = false;
                break;
            }
        }
    });
    return 结果;
}

std::vector<符号记录> 符号索引器::扫描文件(const std::string& 路径, const std::string& 文件SM3) {
    // The extension is checked before reading, so other files are never read.
    if (路径.size() < 3 || 路径.compare(路径.size() - 3, 3, ".zq") != 0) return {};
    std::string 文本;
    if (!平台_读取文件(路径, 文本)) return {};
    return 扫描文本(文本, 路径, 文件SM3);
}

std::vector<std::string> 符号索引器::读取文本行(const std::string& 路径) {
    std::vector<std::string> 行;
    std::string 文本;
    if (!平台_读取文件(路径, 文本)) return 行;
    逐文本行(文本, true, [&](std::string_view 一行) { 行.emplace_back(一行); });
    return 行;
}
