// What an in-IDE run has besides the interpreter's core builtins: the IDE's graphics runtime (the
// graphics constants and 33 window, canvas and utility builtins, two of them the IDE's own) and the
// capture of what the program prints.
#pragma once
#include "core/值类型.h"
#include "ide/run/运行输出缓冲.h"

class 解释器;

void 注册IDE图形运行时(解释器& 解);

// Clears the script's message-loop flag: a running loop ends at its next turn.
值 内置_结束消息循环(解释器& 解, 值列表& 参数);
// Drawing back on the calling thread: no render thread runs afterwards.
值 内置_设置单线程渲染(解释器& 解, 值列表& 参数);

// While it lives, the run's 输出 and 输出换行 write into the buffer instead of standard output:
// they are registered into that interpreter only, so no process-wide stream is swapped and other
// interpreters' output stays theirs. The buffer takes the writes of every thread of the run (its
// yin tasks print from the pool's threads), each line whole. The buffer outlives the guard; the
// guard outlives the run.
class 控制台输出捕获 {
public:
    控制台输出捕获(解释器& 解, 运行输出缓冲& 缓冲);
    控制台输出捕获(const 控制台输出捕获&) = delete;
    控制台输出捕获& operator=(const 控制台输出捕获&) = delete;

private:
    运行输出缓冲* 缓冲_;
};
