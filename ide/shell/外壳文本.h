// Texts and small rules of the shell that need no window: the status bar, the service status
// line, the caret's line and column, line ends in panels and the editor, the crash record.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "core/文本转换.h"
#include "ide/base/时钟源.h"
#include "ide/tools/组件绑定项.h"

inline constexpr const char* 产品标签 = "ZQLumo原生IDE V1.0";
// The archive folder of the retired product line: files and projects under it are not opened.
inline constexpr const char* 归档路径标记 = "ZQ旧版归档";
bool 含归档标记(const std::string& 路径);
inline constexpr const char* 按键提示 = "F5运行 F6打包 Ctrl+S保存 Ctrl+F查找";

// 1-based line and column of position 选区起点 in a text whose paragraph ends are one LF each;
// positions count UTF-16 units as the editor does.
struct 行列 {
    int64_t 行 = 1;
    int64_t 列 = 1;
};
行列 计算行列(std::basic_string_view<宽字符> 文本, int64_t 选区起点);

// "文件: …" (when a path is given) | message | product | key hints | "行:… 列:…" (when there is an
// editor).
std::string 状态栏文本(const std::string& 文件路径, const std::string& 消息, bool 有编辑器, 行列 位置);
// The start-up text: "就绪", the product label and the key hints.
std::string 启动状态文本();

std::string 服务状态文本(bool 工程模式, const std::vector<组件绑定项>& 记录, bool LSP已绑定, bool 索引已绑定);

// A panel shows a line break only for CR LF: every LF not preceded by CR gains one.
std::string 面板换行(std::string_view 文本);
// What a log panel is given: 面板换行, and each NUL shown as "\0" (the control takes its text up to
// the first NUL, so everything after one would be lost).
std::string 面板文本(std::string_view 文本);
// The longest line, in characters, that the run output panel is given whole: the edit control lays
// a line out in time that grows faster than its length (under the emulator one line of 300,000
// characters held the window for a minute and more), while a line of this length shows at once.
inline constexpr size_t 运行输出最长行 = 4096;
// How much of a longer line is shown: its end, short enough that the control also draws it where
// a line of many short runs (a list's numbers and commas) is drawn only up to some hundred runs.
inline constexpr size_t 运行输出长行尾 = 200;
// What the run output panel is given: 面板文本, and a line longer than 最长行 characters shown by its
// last 尾长 after "[此行过长,前面 N 个字符未显示]" (N the characters left out), the way the whole
// output is shown by its end.
std::string 运行输出面板文本(std::string_view 文本, size_t 最长行 = 运行输出最长行, size_t 尾长 = 运行输出长行尾);
// A file's bytes as the editor holds them: CR LF and lone CR become LF.
std::string 统一换行(std::string_view 字节);

// The four lines of a crash record, each ended by LF.
std::string 崩溃记录文本(const 日期时间& 时间, uint32_t 异常代码, uint64_t 异常地址);
// "Mar 5 2026 09:07:02".
std::string 崩溃时间文本(const 日期时间& 时间);

// The part of a path after its last "\" or "/", or the whole path.
std::string 路径文件名(const std::string& 路径);
// The folder of a path up to and including its last "\" or "/"; empty when it has none.
std::string 路径目录(const std::string& 路径);
