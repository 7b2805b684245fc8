/*
 * Turns an exception from the compile or the run into an F5结局, and writes each kind of 结局 to the
 * IDE panels: the output and an end line go to the run output, error lines with source context go
 * to the error log, and a status line goes to the compile log.
 */
#include "ide/run/F5结局.h"
#include "core/文本转换.h"
#include "frontend/语法错误异常.h"
#include "ide/run/运行文本.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/停止请求.h"
#include "interpreter/运行时错误.h"

F5结局 归类F5异常(std::exception_ptr 异常) {
    using 种类 = F5结局::种类枚举;
    try {
        // Rethrowing lets the handlers below sort the exception by its type; the first handler
        // that matches decides the kind.
        std::rethrow_exception(异常);
    } catch (const 语法错误异常& e) {
        return {种类::语法错误, e.what(), e.行, e.列};
    } catch (const 运行时错误& e) {
        // A run-time error carries only a line, so the column given to the error context is 1.
        return {种类::运行时错误, e.what(), e.行号, 1};
    } catch (const Lumo异常& e) {
        // An uncaught 抛出 is a run-time failure of the program: reported like one, with its value.
        return {种类::运行时错误, "未捕获的异常: " + utf32转utf8(e.值对象.转文本()), e.行号, 1};
    } catch (const std::exception& e) {
        return {种类::其他错误, e.what(), 0, 0};
    } catch (const 停止请求信号&) {
        return {种类::已停止, {}, 0, 0};
    } catch (...) {
        return {种类::其他错误, "未知异常", 0, 0};
    }
}

namespace {

void 结局_错误行(IDE外壳& 外壳, const std::string& 源码, const std::string& 首行, const F5结局& 结局) {
    外壳.追加报错日志(首行 + "\r\n");
    const std::string 上下文 = 生成错误上下文(源码, 结局.行, 结局.列);
    if (!上下文.empty()) 外壳.追加报错日志(上下文);
}

}  // namespace

void 报告F5结局(IDE外壳& 外壳, const std::string& 源码, const F5结局& 结局) {
    using 种类 = F5结局::种类枚举;
    switch (结局.种类) {
    case 种类::未响应:
        外壳.追加报错日志("错误: 程序未响应停止请求(停在内置函数中),IDE不再等待;它的线程留在后台直至结束\r\n");
        // An unanswered stop still shows what the program printed, ending with the stopped line.
        [[fallthrough]];
    case 种类::完成:
    case 种类::已停止: {
        if (结局.略去字节数 > 0)
            外壳.追加运行输出("[输出过长,前面 " + std::to_string(结局.略去行数) + " 行(" +
                              std::to_string(结局.略去字节数) + " 字节)未显示]\r\n");
        if (!结局.文本.empty()) {
            外壳.追加运行输出(结局.文本);
            // The CR LF puts the end line that follows on a line of its own.
            if (结局.文本.back() != '\n') 外壳.追加运行输出("\r\n");
        }
        外壳.追加运行输出(结局.种类 == 种类::完成 ? "=== 运行完成 ===\r\n" : "=== 运行已停止 ===\r\n");
        return;
    }
    case 种类::语法错误:
        结局_错误行(外壳, 源码, "[语法错误] " + 结局.文本, 结局);
        外壳.追加编译日志("=== 编译失败 ===\r\n");
        return;
    case 种类::运行时错误:
        结局_错误行(外壳, 源码, "[运行时错误] 第" + std::to_string(结局.行) + "行: " + 结局.文本, 结局);
        外壳.追加编译日志("=== 运行中断 ===\r\n");
        return;
    case 种类::其他错误:
        外壳.追加报错日志("错误: " + 结局.文本 + "\r\n");
        外壳.追加编译日志("=== 编译失败 ===\r\n");
        return;
    case 种类::未启动:
        外壳.追加报错日志("错误: " + 结局.文本 + "\r\n");
        外壳.追加运行输出("=== 运行未启动 ===\r\n");
        return;
    }
}
