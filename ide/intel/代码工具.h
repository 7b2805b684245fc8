// The code tools of the 代码增强 and AI工具箱 menus as functions of their input: each gives the box
// to show (title, text, icon), the status message, the compile-log line and, for formatting, the
// new editor text; the IDE's commands only show them. The editor tools read the text as UTF-16
// (positions and limits count UTF-16 units, a line ends at LF); box texts, status messages and log
// lines are UTF-8.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "core/平台.h"
#include "core/文本转换.h"
#include "ide/base/交互服务.h"

struct 工具消息框 {
    std::string 标题;
    std::string 文本;
    框图标枚举 图标 = 框图标枚举::信息;
};

struct 代码工具结果 {
    std::optional<工具消息框> 框;
    std::optional<std::string> 状态;
    std::optional<std::string> 日志;
    std::optional<宽字符串> 新文本;
};

// ---- The editor tools: an empty text gives the box "编辑框无内容" (the score: "编辑框无内容,无法评分")
// and nothing else --------------------------------------------------------------------------------
// Trailing blanks and CRs off every line, each LF that ended a line written as CR LF.
代码工具结果 工具_代码格式化(const 宽字符串& 文本);
// English letters outside "#" comments and double-quoted strings.
代码工具结果 工具_零英文校验(const 宽字符串& 文本);
代码工具结果 工具_规范评分(const 宽字符串& 文本);
代码工具结果 工具_架构分层检测(const 宽字符串& 文本);
代码工具结果 工具_张量维度校验(const 宽字符串& 文本);

// The comment-and-string scan's counts: lines, comments opened at a line's start, English letters.
struct 注释字符串扫描 {
    int64_t 行数 = 1;
    int64_t 注释行数 = 0;
    int64_t 英文字母数 = 0;
};
注释字符串扫描 扫描注释与字符串(const 宽字符串& 文本);
// "优秀", "良好", "合格" or "不合格".
const char* 规范评级(int64_t 总分);
// A shape text between the quotes: comma-separated non-empty runs of digits; the dimension count,
// or 0 when it is illegal (a trailing comma included).
int64_t 张量形状维度(const 宽字符串& 形状);

// ---- The AST export ------------------------------------------------------------------------------
// The output path: the source path with ".ast.bin" appended.
std::string AST导出输出路径(const std::string& 当前路径);
// The command line: the quoted IDE-folder VM program, 导出AST, the quoted source and output paths;
// false when a path holds a double quote (it could not stay one argument).
bool AST导出命令行(const std::string& IDE目录, const std::string& 当前路径, std::string& 命令行);
// Box, status and log of a run that ended (exit code 259 for one ended at the limit).
代码工具结果 AST导出结果(const std::string& 输出路径, uint32_t 退出码);
// Box, status and log of a start that failed, with the system's error number.
代码工具结果 AST导出启动失败(uint32_t 系统错误码);
// What a child run becomes: its exit code, 259 for a child ended at the limit, a failed start.
代码工具结果 AST导出运行结果(const std::string& 输出路径, const 平台子进程结果& 运行);
// No current file: the warning box and nothing else.
代码工具结果 AST导出无文件();
// A path that cannot go into the command line gives the failed start with this number (the
// system's code for an invalid name).
constexpr uint32_t AST导出路径无效错误码 = 123;

// ---- The compile-error summary (message texts of the records, in list order) and the placeholders
代码工具结果 工具_报错批量汇总(const std::vector<std::string>& 错误信息);
// The five announcements by command id (2704, 2705, 2803, 2804, 2805); nothing for another id.
代码工具结果 工具_占位命令(int32_t 命令号);
