// The key-value data store and the "@ZQ1" value serialization.
//
// Every call reads the whole store file; a change rewrites it whole through the atomic write while
// holding the store path's write lock (in-process and cross-process), so neither a crash nor a
// second writer can leave a half-written file or lose the other's entry.
#include "library/数据存储.h"
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <unordered_set>
#include "core/平台.h"
#include "core/文本转换.h"
#include "library/写入锁.h"

namespace {

constexpr char 编码前缀[] = "@ZQ1";
constexpr size_t 编码前缀长 = 4;
constexpr char 转义符 = '\x01';

bool 以前缀开始(const std::string& s) { return s.compare(0, 编码前缀长, 编码前缀) == 0; }

bool 含换行或转义符(const std::string& s) {
    return s.find_first_of("\n\r\x01") != std::string::npos;
}

void 追加数字项(double 数, std::string& 输出) {
    // to_chars with 17 significant digits writes exactly what "%.17g" writes, without depending on
    // the C library or the locale ("inf", "-inf", "nan" included).
    char 缓冲[64];
    auto r = std::to_chars(缓冲, 缓冲 + sizeof 缓冲, 数, std::chars_format::general, 17);
    输出 += 'N';
    输出.append(缓冲, r.ptr);
    输出 += ';';
}

// The containers on the path from the top value to the one being written: a container met again
// on that path contains itself.
struct 写状态 {
    std::vector<const void*> 路径;
    bool 完整 = true;
};

void 写项(const 值& v, std::string& 输出, 写状态& 状态) {
    switch (v.类型) {
        case 值类型枚举::数字: 追加数字项(v.取数字(), 输出); return;
        case 值类型枚举::布尔: 输出 += v.取布尔() ? "N1;" : "N0;"; return;
        case 值类型枚举::文本: 序列化文本载荷(utf32转utf8(v.取文本().串()), 输出); return;
        case 值类型枚举::列表:
        case 值类型枚举::字典: break;
        default: 输出 += "T0:"; return;
    }
    const void* 容器 = v.类型 == 值类型枚举::列表 ? static_cast<const void*>(v.取列表().get())
                                                   : static_cast<const void*>(v.取字典().get());
    if (容器 && (状态.路径.size() >= static_cast<size_t>(序列化最大嵌套层数) ||
                 std::find(状态.路径.begin(), 状态.路径.end(), 容器) != 状态.路径.end())) {
        状态.完整 = false;
        输出 += "T0:";
        return;
    }
    状态.路径.push_back(容器);
    if (v.类型 == 值类型枚举::列表) {
        const size_t 数 = v.取列表() ? v.取列表()->size() : 0;
        输出 += 'L';
        输出 += std::to_string(数);
        输出 += ":[";
        for (size_t i = 0; i < 数; ++i) 写项((*v.取列表())[i], 输出, 状态);
    } else {
        // Entries in ascending order of the keys' UTF-8 bytes (std::string compares bytes unsigned).
        std::vector<std::pair<std::string, const 值*>> 条目;
        if (v.取字典()) {
            条目.reserve(v.取字典()->size());
            for (const auto& [键, 元素] : *v.取字典()) 条目.emplace_back(utf32转utf8(键), &元素);
        }
        std::sort(条目.begin(), 条目.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        输出 += 'D';
        输出 += std::to_string(条目.size());
        输出 += ":[";
        for (const auto& [键, 元素] : 条目) {
            序列化文本载荷(键, 输出);
            写项(*元素, 输出, 状态);
        }
    }
    输出 += ']';
    状态.路径.pop_back();
}

值 读失败(序列化游标& c) {
    c.解析有效 = false;
    return {};
}

// Decimal digits from the position, up to the first other byte; saturates instead of overflowing.
uint64_t 读前导数字(const std::string& s, size_t 从, size_t 到) {
    uint64_t 数 = 0;
    for (size_t i = 从; i < 到 && s[i] >= '0' && s[i] <= '9'; ++i) {
        const uint64_t 位 = static_cast<uint64_t>(s[i] - '0');
        数 = 数 > (UINT64_MAX - 位) / 10 ? UINT64_MAX : 数 * 10 + 位;
    }
    return 数;
}

值 读数字项(序列化游标& c) {
    const std::string& s = c.源文本;
    const size_t 起 = static_cast<size_t>(c.读取位置);
    const size_t 止 = s.find(';', 起);
    if (止 == std::string::npos) return 读失败(c);
    const std::string 段 = s.substr(起, 止 - 起);
    const double 数 = std::strtod(段.c_str(), nullptr);
    c.读取位置 = 止 + 1;
    return 值::从数字(数);
}

值 读文本项(序列化游标& c) {
    const std::string& s = c.源文本;
    const size_t 起 = static_cast<size_t>(c.读取位置);
    const size_t 冒号 = s.find(':', 起);
    if (冒号 == std::string::npos) return 读失败(c);
    const uint64_t 长 = 读前导数字(s, 起, 冒号);
    const size_t 内容起 = 冒号 + 1;
    if (长 > s.size() - 内容起) return 读失败(c);
    const size_t 内容止 = 内容起 + static_cast<size_t>(长);
    std::string 字节;
    字节.reserve(static_cast<size_t>(长));
    for (size_t i = 内容起; i < 内容止; ++i) {
        if (s[i] == 转义符 && i + 1 < 内容止) {
            const char 下 = s[++i];
            字节 += 下 == 'n' ? '\n' : 下 == 'r' ? '\r' : 下;
        } else {
            字节 += s[i];
        }
    }
    c.读取位置 = 内容止;
    return 值(utf8转utf32(字节));
}

值 读容器项(序列化游标& c, bool 是列表) {
    const std::string& s = c.源文本;
    const size_t 起 = static_cast<size_t>(c.读取位置);
    const size_t 括号 = s.find('[', 起);
    if (括号 == std::string::npos) return 读失败(c);
    if (c.嵌套层数 >= 序列化最大嵌套层数) return 读失败(c);
    // The count is a hint only: every item read consumes input, so a false count cannot make the
    // reader allocate or loop beyond the text's length.
    const uint64_t 数 = 读前导数字(s, 起, 括号);
    c.读取位置 = 括号 + 1;
    ++c.嵌套层数;
    值 结果;
    if (是列表) {
        auto 表 = std::make_shared<值列表>();
        for (uint64_t i = 0; i < 数 && c.解析有效; ++i) {
            值 元素 = 反序列化值递归(c);
            if (c.解析有效) 表->push_back(std::move(元素));
        }
        结果 = 值::从列表(std::move(表));
    } else {
        auto 表 = std::make_shared<值字典>();
        for (uint64_t i = 0; i < 数 && c.解析有效; ++i) {
            值 键 = 反序列化值递归(c);
            if (!c.解析有效) break;
            if (键.类型 != 值类型枚举::文本) { c.解析有效 = false; break; }
            值 元素 = 反序列化值递归(c);
            if (!c.解析有效) break;
            (*表)[键.取文本().串()] = std::move(元素);
        }
        结果 = 值::从字典(std::move(表));
    }
    --c.嵌套层数;
    if (!c.解析有效 || c.读取位置 >= s.size() || s[static_cast<size_t>(c.读取位置)] != ']')
        return 读失败(c);
    ++c.读取位置;
    return 结果;
}

// The key text of a call: the UTF-8 display text of the first argument.
std::string 参数键(const 值列表& 参数) { return utf32转utf8(参数[0].转文本()); }

// The stored form of a value; false when it cannot be stored faithfully (it contains itself or
// nests too deeply).
bool 编码存储值(const 值& v, std::string& 出) {
    出.clear();
    if (v.类型 == 值类型枚举::列表 || v.类型 == 值类型枚举::字典) {
        出 = 编码前缀;
        return 序列化值递归(v, 出);
    }
    std::string t = utf32转utf8(v.转文本());
    // A text that begins with the prefix itself is encoded too: stored plain, it would read back
    // decoded as whatever item follows the prefix.
    if (!含换行或转义符(t) && !以前缀开始(t)) {
        出 = std::move(t);
        return true;
    }
    出 = 编码前缀;
    序列化文本载荷(t, 出);
    return true;
}

}  // namespace

void 序列化文本载荷(const std::string& utf8文本, std::string& 输出) {
    size_t 长 = utf8文本.size();
    for (char b : utf8文本)
        if (b == '\n' || b == '\r' || b == 转义符) ++长;
    输出 += 'T';
    输出 += std::to_string(长);
    输出 += ':';
    for (char b : utf8文本) {
        if (b == '\n') 输出 += "\x01n";
        else if (b == '\r') 输出 += "\x01r";
        else if (b == 转义符) 输出 += "\x01\x01";
        else 输出 += b;
    }
}

bool 序列化值递归(const 值& v, std::string& 输出) {
    写状态 状态;
    写项(v, 输出, 状态);
    return 状态.完整;
}

值 反序列化值递归(序列化游标& c) {
    if (!c.解析有效 || c.读取位置 >= c.源文本.size()) return 读失败(c);
    const char 标记 = c.源文本[static_cast<size_t>(c.读取位置)];
    ++c.读取位置;
    switch (标记) {
        case 'N': return 读数字项(c);
        case 'T': return 读文本项(c);
        case 'L': return 读容器项(c, true);
        case 'D': return 读容器项(c, false);
        default: return 读失败(c);
    }
}

std::string KV_文件路径() {
    const std::string 目录 = 平台_当前目录();
    // Without a readable current directory the bare name still resolves against it.
    if (目录.empty()) return "ZQ数据存储.kv";
    std::string 路径 = 目录;
    if (路径.back() != 平台_路径分隔符() && 路径.back() != '/') 路径 += 平台_路径分隔符();
    return 路径 + "ZQ数据存储.kv";
}

KV条目表 KV_读取全部(const std::string& utf8路径) {
    KV条目表 条目;
    std::string 内容;
    if (!平台_读取文件(utf8路径, 内容)) return 条目;
    size_t 位置 = 内容.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (位置 < 内容.size()) {
        size_t 行尾 = 内容.find('\n', 位置);
        if (行尾 == std::string::npos) 行尾 = 内容.size();
        size_t 止 = 行尾;
        if (止 > 位置 && 内容[止 - 1] == '\r') --止;
        const size_t 等号 = 内容.find('=', 位置);
        if (等号 < 止)
            条目.emplace_back(内容.substr(位置, 等号 - 位置), 内容.substr(等号 + 1, 止 - 等号 - 1));
        位置 = 行尾 + 1;
    }
    return 条目;
}

bool KV_写回全部(const std::string& utf8路径, const KV条目表& 条目) {
    std::string 内容;
    for (const auto& [键, 值文本] : 条目) {
        内容 += 键;
        内容 += '=';
        内容 += 值文本;
        内容 += '\n';
    }
    return 原子写文件(utf8路径, 内容);
}

值 内置_存数据(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    const std::string 键 = 参数键(参数);
    // A key with "=" or a line break would read back as another key (the line splits at its first
    // "=" and at line breaks), so it is refused rather than stored under a name nobody can ask for.
    if (键.empty() || 键.find_first_of("=\n\r") != std::string::npos) return 值::从布尔(false);
    std::string 存储值;
    if (!编码存储值(参数[1], 存储值)) return 值::从布尔(false);
    const std::string 路径 = KV_文件路径();
    // The lock spans the whole read-modify-write, so a concurrent writer's entry is never lost.
    return 值::从布尔(加锁执行(路径, [&] {
        KV条目表 条目 = KV_读取全部(路径);
        auto 命中 = std::find_if(条目.begin(), 条目.end(), [&](const auto& e) { return e.first == 键; });
        if (命中 != 条目.end()) 命中->second = std::move(存储值);
        else 条目.emplace_back(键, std::move(存储值));
        return KV_写回全部(路径, 条目);
    }));
}

值 内置_取数据(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(U"");
    const std::string 键 = 参数键(参数);
    const KV条目表 条目 = KV_读取全部(KV_文件路径());
    auto 命中 = std::find_if(条目.begin(), 条目.end(), [&](const auto& e) { return e.first == 键; });
    if (命中 == 条目.end()) return 值(U"");
    const std::string& 存储值 = 命中->second;
    if (以前缀开始(存储值)) {
        序列化游标 游标(存储值, 编码前缀长);
        值 结果 = 反序列化值递归(游标);
        if (游标.解析有效 && 游标.读取位置 == 存储值.size()) return 结果;
    }
    return 值(utf8转utf32(存储值));
}

值 内置_删数据(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值::从布尔(false);
    const std::string 键 = 参数键(参数);
    const std::string 路径 = KV_文件路径();
    return 值::从布尔(加锁执行(路径, [&] {
        KV条目表 条目 = KV_读取全部(路径);
        const size_t 原数 = 条目.size();
        std::erase_if(条目, [&](const auto& e) { return e.first == 键; });
        return 条目.size() != 原数 && KV_写回全部(路径, 条目);
    }));
}

值 内置_数据键列表(解释器&, 值列表&) {
    auto 表 = std::make_shared<值列表>();
    for (auto& [键, 值文本] : KV_读取全部(KV_文件路径())) 表->push_back(值(utf8转utf32(键)));
    return 值::从列表(std::move(表));
}
