/*
 * Builds the shell's texts from plain values: the caret's line and column, the status and service
 * lines, panel text with CR LF line ends and NUL shown as "\0", run output with long lines cut to
 * their end, editor text with LF line ends, crash records and path parts. The three panel
 * functions share one line walker, 面板_逐行, and differ only in what each line's text goes through.
 * No function here touches a window, so each result depends only on its arguments.
 */
#include "ide/shell/外壳文本.h"
#include <algorithm>
#include <cstdio>

行列 计算行列(std::basic_string_view<宽字符> 文本, int64_t 选区起点) {
    行列 位置;
    const size_t 止 = 选区起点 < 0 ? 0 : std::min<size_t>(size_t(选区起点), 文本.size());
    size_t 行首 = 0;
    for (size_t i = 0; i < 止; ++i)
        if (文本[i] == 宽字符('\n')) {
            ++位置.行;
            行首 = i + 1;
        }
    位置.列 = int64_t(止 - 行首) + 1;
    return 位置;
}

std::string 状态栏文本(const std::string& 文件路径, const std::string& 消息, bool 有编辑器, 行列 位置) {
    std::string 文本;
    if (!文件路径.empty()) 文本 = "文件: " + 文件路径 + " | ";
    文本 += 消息;
    文本 += " | ";
    文本 += 产品标签;
    文本 += " | ";
    文本 += 按键提示;
    if (有编辑器) 文本 += " | 行:" + std::to_string(位置.行) + " 列:" + std::to_string(位置.列);
    return 文本;
}

std::string 启动状态文本() { return std::string("就绪 | ") + 产品标签 + " | " + 按键提示; }

std::string 服务状态文本(bool 工程模式, const std::vector<组件绑定项>& 记录, bool LSP已绑定, bool 索引已绑定) {
    if (!工程模式) return "单文件模式 | 工程模式下启用全量分析工具";
    size_t 在线 = 0;
    // Only a status of 2 counts as online; every other status adds to the total alone.
    for (const 组件绑定项& 项 : 记录) 在线 += 项.状态 == 2;
    return "工程模式 | 后台服务: " + std::to_string(在线) + "/" + std::to_string(记录.size()) + " 在线" +
           (LSP已绑定 ? " | LSP已连接" : " | LSP未连接") + (索引已绑定 ? " | 索引就绪" : " | 索引未构建");
}

namespace {

// Its escape as programs write it: it shows in every font (the symbol for NUL, U+2400, is missing
// from many).
constexpr std::string_view 空字符替身 = "\\0";

bool 是续字节(char 字节) { return (static_cast<unsigned char>(字节) & 0xC0) == 0x80; }

// One line's text (no line end) into 结果, each NUL as its stand-in.
void 面板_追加行文(std::string& 结果, std::string_view 行) {
    for (size_t 起 = 0;;) {
        const size_t 零 = 行.find('\0', 起);
        结果.append(行.substr(起, 零 - 起));
        if (零 == std::string_view::npos) return;
        结果.append(空字符替身);
        起 = 零 + 1;
    }
}

// 文本 line by line: each line's text (without its LF, or the CR LF) through 行文, then CR LF for
// the LF that ended it.
template <class 行文函数>
std::string 面板_逐行(std::string_view 文本, 行文函数&& 行文) {
    std::string 结果;
    // Leaves room for roughly one added CR in every 16 bytes; more only costs a regrowth.
    结果.reserve(文本.size() + 文本.size() / 16);
    // A text ending in LF ends with CR LF, and no empty line after it is walked; an empty text
    // gives an empty result.
    for (size_t 起 = 0; 起 < 文本.size();) {
        const size_t 换行 = 文本.find('\n', 起);
        const size_t 止 = 换行 == std::string_view::npos ? 文本.size() : 换行;
        // A CR is dropped only right before an LF, so "a\r\nb" gives "a", CR LF, "b", while a
        // final "a\r" without LF keeps its CR.
        const size_t 文止 = 换行 != std::string_view::npos && 止 > 起 && 文本[止 - 1] == '\r' ? 止 - 1 : 止;
        行文(结果, 文本.substr(起, 文止 - 起));
        if (换行 == std::string_view::npos) break;
        结果.append("\r\n");
        起 = 换行 + 1;
    }
    return 结果;
}

}  // namespace

std::string 面板换行(std::string_view 文本) {
    return 面板_逐行(文本, [](std::string& 结果, std::string_view 行) { 结果.append(行); });
}

std::string 面板文本(std::string_view 文本) { return 面板_逐行(文本, 面板_追加行文); }

std::string 运行输出面板文本(std::string_view 文本, size_t 最长行, size_t 尾长) {
    // The tail is never longer than the limit, so the count of hidden characters below, 字符数 - 尾长,
    // cannot wrap.
    尾长 = std::min(尾长, 最长行);
    return 面板_逐行(文本, [最长行, 尾长](std::string& 结果, std::string_view 行) {
        if (行.size() <= 最长行) return 面板_追加行文(结果, 行);  // bytes bound the characters
        size_t 字符数 = 0;
        // Characters are counted as UTF-8 lead bytes (any byte not of the form 10xxxxxx): a line
        // of 6000 bytes holding 2000 three-byte characters stays whole under the 4096 limit.
        for (char 字节 : 行) 字符数 += !是续字节(字节);
        if (字符数 <= 最长行) return 面板_追加行文(结果, 行);
        // The first byte of the 尾长-th character from the end.
        size_t 起 = 行.size(), 余 = 尾长;
        // Walks back from the end counting lead bytes, so the cut falls on a character's first
        // byte: with 尾长 200 and 5000 one-byte characters, 起 stops at 4800 and the note says 4800
        // characters were left out.
        while (余 > 0 && 起 > 0)
            if (!是续字节(行[--起])) --余;
        结果 += "[此行过长,前面 " + std::to_string(字符数 - 尾长) + " 个字符未显示]";
        面板_追加行文(结果, 行.substr(起));
    });
}

// A CR followed by LF becomes one LF by skipping the LF, and a lone CR becomes LF: "a\r\r\nb"
// gives "a\n\nb".
std::string 统一换行(std::string_view 字节) {
    std::string 结果;
    结果.reserve(字节.size());
    for (size_t i = 0; i < 字节.size(); ++i) {
        if (字节[i] == '\r') {
            结果.push_back('\n');
            if (i + 1 < 字节.size() && 字节[i + 1] == '\n') ++i;
        } else {
            结果.push_back(字节[i]);
        }
    }
    return 结果;
}

std::string 崩溃时间文本(const 日期时间& 时间) {
    static const char* const 月名[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* 月 = 时间.月 >= 1 && 时间.月 <= 12 ? 月名[时间.月 - 1] : "???";
    char 缓冲[64];
    std::snprintf(缓冲, sizeof 缓冲, "%s %d %04d %02d:%02d:%02d", 月, 时间.日, 时间.年, 时间.时, 时间.分, 时间.秒);
    return 缓冲;
}

std::string 崩溃记录文本(const 日期时间& 时间, uint32_t 异常代码, uint64_t 异常地址) {
    char 代码[32], 地址[32];
    // The code is lower-case hex without padding, the address 16 upper-case hex digits, each after
    // a literal 0x: code 255 shows as 0xff, address 4096 as 0x0000000000001000.
    std::snprintf(代码, sizeof 代码, "%x", 异常代码);
    std::snprintf(地址, sizeof 地址, "%016llX", static_cast<unsigned long long>(异常地址));
    return "=== 崩溃时间: " + 崩溃时间文本(时间) + " ===\n异常代码: 0x" + 代码 + "\n异常地址: 0x" + 地址 +
           "\n崩溃日志已记录,IDE将退出\n";
}

std::string 路径文件名(const std::string& 路径) {
    const size_t 分隔 = 路径.find_last_of("\\/");
    return 分隔 == std::string::npos ? 路径 : 路径.substr(分隔 + 1);
}

std::string 路径目录(const std::string& 路径) {
    const size_t 分隔 = 路径.find_last_of("\\/");
    // Keeps the separator, so joining 路径目录 and 路径文件名 gives the path back: "a/b.txt" splits into
    // "a/" and "b.txt".
    return 分隔 == std::string::npos ? std::string() : 路径.substr(0, 分隔 + 1);
}

// Matches the marker only when a separator follows it, so a path that merely ends in the marker
// does not count.
bool 含归档标记(const std::string& 路径) {
    const std::string 标记 = 归档路径标记;
    return 路径.find(标记 + "\\") != std::string::npos || 路径.find(标记 + "/") != std::string::npos;
}
