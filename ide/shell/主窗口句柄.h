// The windows the shell keeps: the main window with its controls, fonts and subclassed
// procedures (主窗口_win32.cpp makes them on WM_CREATE), and the tool panels' windows while they
// are open (调试面板_win32.cpp, 断点面板_win32.cpp, 打包配置面板_win32.cpp). Natively all stay null.
#pragma once
#include <cstdint>
#include "ide/base/窗口类型.h"

class ZQIDE;

struct 主窗口句柄 {
    窗口句柄 主窗口 = nullptr;
    窗口句柄 编辑器 = nullptr;
    窗口句柄 隐藏输出框 = nullptr;
    窗口句柄 行号栏 = nullptr;
    窗口句柄 标签栏 = nullptr;
    窗口句柄 文件树 = nullptr;
    窗口句柄 编译日志框 = nullptr;
    窗口句柄 运行输出框 = nullptr;
    窗口句柄 报错日志框 = nullptr;
    窗口句柄 调试侧栏 = nullptr;
    窗口句柄 工具栏 = nullptr;
    窗口句柄 状态栏 = nullptr;
    窗口句柄 AI面板 = nullptr;
    窗口句柄 AI按钮[4] = {};
    窗口句柄 AI输出框 = nullptr;
    窗口句柄 编译日志标题 = nullptr;
    窗口句柄 运行输出标题 = nullptr;
    窗口句柄 报错日志标题 = nullptr;
    字体句柄 编辑器字体 = nullptr;
    字体句柄 行号字体 = nullptr;
    字体句柄 界面字体 = nullptr;
    字体句柄 状态栏字体 = nullptr;
    字体句柄 日志字体 = nullptr;
    // The gutter's back buffer: it paints into the bitmap and copies it to the screen.
    struct 行号栏缓冲记录 {
        设备句柄 设备 = nullptr;
        位图句柄 位图 = nullptr;
        void* 旧位图 = nullptr;
        void* 旧字体 = nullptr;
        int32_t 宽 = 0;
        int32_t 高 = 0;
        bool 就绪 = false;
    } 行号栏缓冲;

private:
    friend class ZQIDE;
    // The control that had the keyboard focus when the main window was last deactivated.
    窗口句柄 失活前焦点 = nullptr;
    // The controls' own procedures, which the IDE's subclassing ones hand messages on to.
    窗口过程指针 编辑器原过程 = nullptr;
    窗口过程指针 标签栏原过程 = nullptr;
    // The editor's messages under way in its own procedure (entered again by what it sends), and a
    // selection change it reported meanwhile: taken up once the outermost one is over, so that an
    // edit's caret is read with its text complete.
    int32_t 编辑器消息深度 = 0;
    bool 编辑器选区待报 = false;
};

struct 工具面板句柄 {
    // The debug views: the call stack with the variables by kind, the five-element stacks.
    窗口句柄 调用栈面板 = nullptr;
    窗口句柄 调用栈文本框 = nullptr;
    窗口句柄 五行栈面板 = nullptr;
    窗口句柄 五行板块栈列表框 = nullptr;
    // The project log.
    窗口句柄 日志面板 = nullptr;
    窗口句柄 日志面板文本框 = nullptr;
    // The memory monitor.
    窗口句柄 内存监控面板 = nullptr;
    窗口句柄 内存文本框 = nullptr;
    // The breakpoints.
    窗口句柄 断点面板 = nullptr;
    窗口句柄 断点面板文本框 = nullptr;
    // The packaging settings; its controls stay with it (打包配置面板_win32.h).
    窗口句柄 打包配置面板 = nullptr;

private:
    friend class ZQIDE;
    // The five-element panel's second list, the memory monitor's chart.
    窗口句柄 阴阳层级栈列表框 = nullptr;
    窗口句柄 内存曲线框 = nullptr;
};
