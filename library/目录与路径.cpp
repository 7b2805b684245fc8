// Directory and path builtins.
#include "library/目录与路径.h"
#include <string_view>
#include "core/平台.h"
#include "library/值判断.h"

namespace {

// Both backslash and forward slash separate path parts.
bool 是分隔符(char32_t c) { return c == U'\\' || c == U'/'; }

// Position of the last separator, or npos.
size_t 最后分隔符(std::u32string_view 路径) {
    // Scanning backwards finds the last separator. An empty path returns npos.
    for (size_t i = 路径.size(); i > 0; --i)
        if (是分隔符(路径[i - 1])) return i - 1;
    return std::u32string_view::npos;
}

// Gives false when no argument is given or the path holds a NUL. It is true only when the platform
// reports a directory, so a regular file gives false.
值 目录种类为(值列表& 参数) {
    std::string 路径;
    if (参数.empty() || !扩展_参数路径(参数[0], 路径)) return 假();
    return 值::从布尔(平台_路径种类(路径) == 平台路径种类枚举::目录);
}

}  // namespace

// Any value is turned into text first. A NUL would cut a platform path short, so it is rejected,
// and utf8路径 is left unchanged in that case.
bool 扩展_参数路径(const 值& 参数, std::string& utf8路径) {
    const std::u32string 文本 = 参数.转文本();
    if (文本.find(U'\0') != std::u32string::npos) return false;
    utf8路径 = utf32转utf8(文本);
    return true;
}

宽字符串 扩展_宽路径(const std::u32string& 文本) { return utf8转宽字符串(utf32转utf8(文本)); }

值 内置_目录存在检查(解释器&, 值列表& 参数) { return 目录种类为(参数); }

值 内置_目录创建(解释器&, 值列表& 参数) {
    std::string 路径;
    if (参数.empty() || !扩展_参数路径(参数[0], 路径)) return 假();
    return 值::从布尔(平台_创建目录(路径));
}

// Any failure gives an empty list: no argument, a NUL in the path, or a listing the platform could
// not produce. An empty directory gives the same result.
值 扩展_目录列表(值列表& 参数) {
    auto 表 = std::make_shared<值列表>();
    std::string 路径;
    std::vector<std::string> 名称;
    if (!参数.empty() && 扩展_参数路径(参数[0], 路径) && 平台_列出目录(路径, 名称)) {
        表->reserve(名称.size());
        for (const std::string& 名 : 名称) 表->emplace_back(utf8转utf32(名));
    }
    return 值::从列表(std::move(表));
}

值 内置_目录列表(解释器&, 值列表& 参数) { return 扩展_目录列表(参数); }

值 扩展_获取当前目录(值列表&) { return 值(utf8转utf32(平台_当前目录())); }

值 内置_获取当前目录(解释器&, 值列表& 参数) { return 扩展_获取当前目录(参数); }

值 内置_设置当前目录(解释器&, 值列表& 参数) {
    std::string 路径;
    if (参数.empty() || !扩展_参数路径(参数[0], 路径)) return 假();
    return 值::从布尔(平台_设置当前目录(路径));
}

// A backslash is added only when the first part lacks a trailing separator. Examples: "dir" and
// "f.txt" give "dir\f.txt", "dir/" and "f.txt" give "dir/f.txt", and an empty first part returns
// the second unchanged.
值 扩展_路径拼接(值列表& 参数) {
    if (参数.size() < 2) return 值(U"");
    std::u32string 前段 = 参数[0].转文本();
    std::u32string 后段 = 参数[1].转文本();
    if (前段.empty()) return 值(std::move(后段));
    if (!是分隔符(前段.back())) 前段 += U'\\';
    前段 += 后段;
    return 值(std::move(前段));
}

值 内置_路径拼接(解释器&, 值列表& 参数) { return 扩展_路径拼接(参数); }

// Returns the text after the last separator. "a\b\" gives the empty text, and a path with no
// separator comes back whole.
值 内置_路径文件名(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(U"");
    std::u32string 路径 = 参数[0].转文本();
    size_t i = 最后分隔符(路径);
    return i == std::u32string::npos ? 值(std::move(路径)) : 值(路径.substr(i + 1));
}

// Returns the text before the last separator. "a/b" gives "a", "/x" gives the empty text, and a
// path with no separator also gives the empty text.
值 内置_路径目录(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(U"");
    const std::u32string 路径 = 参数[0].转文本();
    size_t i = 最后分隔符(路径);
    return i == std::u32string::npos ? 值(U"") : 值(路径.substr(0, i));
}
