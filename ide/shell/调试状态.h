// Breakpoints and debug sessions (ZQIDE_断点.cpp, ZQIDE_调试.cpp), and what the debug views show
// (调试面板_win32.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ide/run/DAP调试客户端.h"
#include "ide/run/调试面板文本.h"
#include "ide/editor/断点.h"

class ZQIDE;

struct 调试状态 {
    std::vector<断点记录> 断点列表;
    // The breakpoint file last written or read.
    std::string 断点文件路径;
    bool 调试中 = false;
    int32_t 调试当前行 = 0;
    // The debugger program and the compiled program it runs; found on a session's start when empty.
    std::string 调试器路径;
    std::string 调试目标路径;
    DAP调试客户端 调试客户端;
    // What the session commands drive: the client above, a fake in tests.
    调试客户端接口* 调试接口 = &调试客户端;
    bool 五行栈面板已打开 = false;

private:
    friend class ZQIDE;
    std::vector<监视变量记录> 监视变量列表;
    std::vector<调用帧记录> 调用栈帧列表;
    std::vector<分类变量记录> 分类变量列表;
    std::vector<std::string> 五行板块栈;
    std::vector<std::string> 阴阳层级栈;
};
