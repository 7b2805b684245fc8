// How F5 ends once the editor text is compiled: the program's own end (with what it printed),
// its stop, or the error that ended the compile or the run; and the texts each end gives the
// three panels. The compile on the UI thread and the run on its worker thread both end in one.
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include "ide/base/IDE外壳.h"

struct F5结局 {
    enum class 种类枚举 {
        完成,        // the program ended; 文本 is the end of what it printed
        已停止,      // ended by a stop request; 文本 is the end of what it had printed
        未响应,      // a stop request went unanswered: the run was let go; 文本 is the end of
                     // what it had printed by then
        语法错误,    // 文本 the message, at 行 and 列
        运行时错误,  // 文本 the message, at 行
        其他错误,    // 文本 the message
        未启动,      // the run's thread could not be made: 文本 the message
    };
    种类枚举 种类 = 种类枚举::完成;
    std::string 文本;
    int32_t 行 = 0;
    int32_t 列 = 0;
    // 完成, 已停止 and 未响应: what was printed before 文本 and left out of it (运行输出缓冲).
    uint64_t 略去行数 = 0;
    uint64_t 略去字节数 = 0;
};

// The error in flight, in the handlers' order: a syntax error; the interpreter's run-time error;
// an uncaught 抛出 (a run-time error whose message names the value); any other standard error.
// A stop request gives 已停止 without output; anything else an 其他错误 "未知异常".
F5结局 归类F5异常(std::exception_ptr 异常);

// 完成 and 已停止: when output was left out, a line saying how many lines and bytes; the output's
// end (a CR LF added when it does not end in a LF); then "=== 运行完成 ===" or "=== 运行已停止 ==="
// in the run output. 未响应: an error-log line, then the output as for 已停止. The errors: their lines
// in the error log (with the source line and a caret when there is one) and "=== 编译失败 ===" or,
// for a run-time error, "=== 运行中断 ===" in the compile log; what the program printed is not
// shown. 未启动: an error-log line and "=== 运行未启动 ===" in the run output (the compile succeeded).
void 报告F5结局(IDE外壳& 外壳, const std::string& 源码, const F5结局& 结局);
