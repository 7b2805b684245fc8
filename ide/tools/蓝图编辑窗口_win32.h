// The blueprint editor's window (Win32 files only): the window with its toolbar, status bar and
// properties panel over the portable editor, which decides everything. This class routes the
// window's messages to the editor, carries its reactions out, shows its menu and plays its paint.
#pragma once
#include <windows.h>
#include <memory>
#include "ide/tools/蓝图编辑器.h"
#include "ide/tools/蓝图编辑窗口.h"

class 蓝图编辑窗口 {
public:
    // Boxes go to 交互 when given, else to the system's boxes owned by the window.
    explicit 蓝图编辑窗口(交互服务* 交互 = nullptr);
    ~蓝图编辑窗口();  // destroys a window still open
    蓝图编辑窗口(const 蓝图编辑窗口&) = delete;
    蓝图编辑窗口& operator=(const 蓝图编辑窗口&) = delete;

    void 设置交互(交互服务* 交互);
    // Every box, dialog and pop-up menu of the editor becomes a span of 计数 while it is up (null:
    // none). The count is used only while the window exists, which its owner outlives.
    void 设置模态计数(模态计数* 计数);

    bool 创建窗口(HINSTANCE 实例, HWND 所有者);
    LRESULT 窗口过程(UINT 消息, WPARAM w, LPARAM l);
    void 显示右键菜单(int32_t x, int32_t y);
    void 刷新属性面板();
    void 刷新状态栏();
    void 绘制(HDC 设备) const;

    蓝图编辑器 编辑器;
    HWND 窗口 = nullptr;  // null while closed
    HINSTANCE 实例 = nullptr;
    HWND 所有者 = nullptr;
    HWND 工具栏 = nullptr;
    HWND 状态栏 = nullptr;
    HWND 属性面板 = nullptr;
    HFONT 字体 = nullptr;

private:
    void 做(const 编辑器反应& 反应);  // carries a reaction out on the window
    void 接上交互();                  // gives the editor the interaction the fields below make

    std::unique_ptr<交互服务> 系统交互_;  // the system's boxes, owned by 窗口 at each box
    交互服务* 给定交互_ = nullptr;
    模态计数* 模态计数_ = nullptr;
    std::unique_ptr<交互服务> 计数交互_;  // 给定交互_ or 系统交互_, counted by 模态计数_
};

// The process's editor window, null before the first 打开蓝图编辑器.
蓝图编辑窗口* 当前蓝图编辑窗口();
