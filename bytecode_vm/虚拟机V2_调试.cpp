// The step debugger: the pause test, the debug twin of the dispatch loop, the reset and the
// inspection a debugger host reads between instructions.
#include "bytecode_vm/虚拟机V2.h"
#include "compiler/行号映射读写器.h"

ZQ_VM_NAMESPACE_BEGIN

bool 虚拟机V2::调试执行(单步模式 模式) {
    if (指令列表.empty()) {
        最后错误 = "指令列表为空,无法调试执行";
        return false;
    }
    当前单步模式 = 模式;
    // The call depth is recorded now so that 应当暂停 can compare later depths against it.
    if (模式 == 单步跳过) 步过深度 = int32_t(调用帧栈.size());
    if (模式 == 单步跳出) 步出深度 = int32_t(调用帧栈.size());
    return 调试模式执行循环();
}

bool 虚拟机V2::调试模式执行循环() {
    if (指令列表.empty()) {
        最后错误 = "指令列表为空,无法执行";
        return false;
    }
    // Resuming from a pause executes the paused instruction first, whatever the mode says.
    bool 跳过暂停测试 = 调试状态 == 2;
    调试状态 = 1;
    while (程序计数器 < 指令列表.size()) {
        const 运行指令& 指令 = 指令列表[程序计数器];
        // The counter moves past 结束, so a later call resumes after it instead of stopping on the
        // same instruction again.
        if (指令.操作码 == uint8_t(运行操作码::结束)) {
            调试状态 = 3;
            ++程序计数器;
            return true;
        }
        // The pause test runs before the instruction executes. Resetting the mode to 运行到断点 makes a
        // step pause only once, and resuming without a new mode runs to the next breakpoint.
        if (!跳过暂停测试 && 应当暂停()) {
            调试状态 = 2;
            当前单步模式 = 运行到断点;
            return true;
        }
        跳过暂停测试 = false;
        ++程序计数器;
        // An unknown opcode finishes the session with false. Exceptions thrown by an instruction
        // are not caught here and reach the caller.
        if (!分派(指令)) {
            调试状态 = 3;
            return false;
        }
    }
    调试状态 = 3;
    return true;
}

bool 虚拟机V2::应当暂停() const {
    const int32_t 深度 = int32_t(调用帧栈.size());
    switch (当前单步模式) {
        case 单步进入: return true;
        case 单步跳过: return 深度 <= 步过深度;
        case 单步跳出: return 深度 < 步出深度;
        default: {
            // Without a line map covering the counter, breakpoints never pause.
            if (程序计数器 >= 行号表.size()) return false;
            const int32_t 行 = 行号表[std::size_t(程序计数器)];
            // A line of 0 or below never matches a breakpoint.
            return 行 > 0 && 断点集合.count(行) != 0;
        }
    }
}

// Instructions, variables, breakpoints and the line map are kept; only the position, the stepping
// state and the operand stack are cleared.
void 虚拟机V2::重置调试() {
    程序计数器 = 0;
    调试状态 = 0;
    当前单步模式 = 0;
    步过深度 = 0;
    步出深度 = 0;
    调用帧栈.clear();
    操作数栈.clear();
}

int32_t 虚拟机V2::获取当前行号() const {
    if (程序计数器 < 行号表.size()) return 行号表[std::size_t(程序计数器)];
    return 0;
}

// The lookup starts at the global scope, not at 调用作用域, so a running user function's parameters are
// not seen here.
const 值* 虚拟机V2::查询本地变量(const std::u32string& 名) const { return 当前作用域->查找(名); }

std::vector<std::pair<std::u32string, 值>> 虚拟机V2::获取当前作用域变量() const {
    return {当前作用域->变量.begin(), 当前作用域->变量.end()};
}

bool 虚拟机V2::加载行号映射(const std::string& utf8路径) {
    行号映射读写器 读写器;
    std::vector<int32_t> 行号;
    std::string 源文件;
    if (!读写器.读取文件(utf8路径, 行号, 源文件)) {
        最后错误 = "加载行号映射失败:" + 读写器.最后错误;
        return false;
    }
    行号表 = std::move(行号);
    映射源文件 = std::move(源文件);
    return true;
}

ZQ_VM_NAMESPACE_END
