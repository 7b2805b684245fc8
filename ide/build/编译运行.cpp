/*
 * Compiles the editor's text through lexing, parsing and module linking, logging each stage to the
 * shell. A graphical source is then handed to the child-process callback; any other program runs
 * in-process. Errors from any stage, including the in-process run, are caught here and turned into
 * error-log lines, with source context for syntax and run-time errors.
 */
#include "ide/build/编译运行.h"
#include <sstream>
#include "core/文本转换.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"
#include "frontend/语法错误异常.h"
#include "ide/build/IDE图形运行时.h"
#include "ide/build/运行文本.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"
#include "interpreter/运行时错误.h"

namespace {

// The in-IDE run: output captured, shown only once the program has ended.
void 运行_进程内(IDE外壳& 外壳, const std::shared_ptr<程序节点>& 程序) {
    外壳.追加编译日志("[模式分流] 控制台模式,IDE进程内执行\r\n");
    外壳.追加运行输出("=== 执行结果 ===\r\n");
    std::ostringstream 流;
    {
        // The interpreter and the capture live in their own scope, so both end before 流 is read;
        // the output reaches the panel only after 执行 returns.
        解释器 解;
        注册IDE图形运行时(解);
        控制台输出捕获 捕获(解, 流);
        解.执行(程序);
    }
    const std::string 输出 = 流.str();
    if (!输出.empty()) {
        外壳.追加运行输出(输出);
        // Adds a line end when the output does not finish with one, so the completion banner
        // starts its own line.
        if (输出.back() != '\n') 外壳.追加运行输出("\r\n");
    }
    外壳.追加运行输出("=== 运行完成 ===\r\n");
}

}  // namespace

void 编译并运行流程(IDE外壳& 外壳, uint32_t& 上次运行时刻,
                    const std::function<bool(const std::string&)>& 在子进程运行, const 模块基准& 基准) {
    const uint32_t 现在 = 外壳.时钟().毫秒计数();
    // Unsigned subtraction keeps the 1500 ms gate correct across tick wraparound: last 0xFFFFFF00
    // and now 0x100 gives 512. The time is recorded before compiling, so a failed compile also
    // starts the wait.
    if (现在 - 上次运行时刻 < 1500u) return;
    上次运行时刻 = 现在;
    外壳.清空输出面板();
    外壳.追加编译日志("=== 开始编译 ===\r\n");
    const std::string 源码 = 外壳.取编辑器文本();
    if (源码.empty()) {
        外壳.追加报错日志("错误: 源码为空\r\n");
        return;
    }
    try {
        外壳.追加编译日志("词法分析中...\r\n");
        词法分析器 词法(源码);
        std::vector<令牌> 令牌表 = 词法.分析();
        外壳.追加编译日志("词法分析完成: " + std::to_string(令牌表.size()) + " 个令牌\r\n");
        for (const std::string& 警告 : 词法.警告列表) 外壳.追加报错日志("警告: " + 警告 + "\r\n");
        // Warnings are reported even when errors follow, and any lexer error stops the flow before
        // parsing.
        if (!词法.错误列表.empty()) {
            for (const std::string& 错误 : 词法.错误列表) 外壳.追加报错日志("错误: " + 错误 + "\r\n");
            外壳.追加编译日志("=== 编译失败 ===\r\n");
            return;
        }
        外壳.追加编译日志("语法分析中...\r\n");
        语法分析器 语法(令牌表);
        const std::shared_ptr<程序节点> 程序 = 语法.解析();
        按模块基准链接(程序, 基准);
        外壳.追加编译日志("语法分析完成\r\n");
        外壳.追加编译日志("=== 编译成功 ===\r\n");
        if (是图形程序(源码)) {
            外壳.追加编译日志("[模式分流] 检测到图形/游戏代码,启用独立子进程运行模式\r\n");
            // With a null callback a graphical program is not run, although compile success has
            // already been logged.
            if (在子进程运行) 在子进程运行(源码);
            return;
        }
        运行_进程内(外壳, 程序);
    } catch (const 语法错误异常& e) {
        外壳.追加报错日志(std::string("[语法错误] ") + e.what() + "\r\n");
        const std::string 上下文 = 生成错误上下文(源码, e.行, e.列);
        if (!上下文.empty()) 外壳.追加报错日志(上下文);
        外壳.追加编译日志("=== 编译失败 ===\r\n");
    } catch (const 运行时错误& e) {
        外壳.追加报错日志("[运行时错误] 第" + std::to_string(e.行号) + "行: " + e.what() + "\r\n");
        // A run-time error carries only a line, so the context is built at column 1.
        const std::string 上下文 = 生成错误上下文(源码, e.行号, 1);
        if (!上下文.empty()) 外壳.追加报错日志(上下文);
        外壳.追加编译日志("=== 运行中断 ===\r\n");
    } catch (const Lumo异常& e) {
        // An uncaught 抛出 is a run-time failure of the program: reported like one, with its value.
        外壳.追加报错日志("[运行时错误] 第" + std::to_string(e.行号) + "行: 未捕获的异常: " +
                          utf32转utf8(e.值对象.转文本()) + "\r\n");
        const std::string 上下文 = 生成错误上下文(源码, e.行号, 1);
        if (!上下文.empty()) 外壳.追加报错日志(上下文);
        外壳.追加编译日志("=== 运行中断 ===\r\n");
    } catch (const std::exception& e) {
        外壳.追加报错日志(std::string("错误: ") + e.what() + "\r\n");
        外壳.追加编译日志("=== 编译失败 ===\r\n");
    }
}
