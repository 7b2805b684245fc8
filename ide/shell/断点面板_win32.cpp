// The breakpoint panel: a tool panel listing the breakpoints by module, with buttons for bulk
// enable, bulk disable, clear all and close.
#include "ide/shell/ZQIDE.h"
#include "ide/base/工具面板.h"
#include "ide/shell/命令表.h"
#include <windows.h>

namespace {

// The procedure registered for the panel's class only forwards to the IDE's.
LRESULT CALLBACK 断点面板_类过程(HWND 窗口, UINT 消息, WPARAM w, LPARAM l) {
    return ZQIDE::断点面板过程(窗口, 消息, w, l);
}

}  // namespace

void ZQIDE::打开断点面板() {
    工具面板 面板{工具面板句柄.断点面板, 工具面板句柄.断点面板文本框};
    const bool 已开 = 工具面板已打开(面板);
    if (!已开) {
        工具面板规格 规格;
        规格.类名 = "ZQ断点面板类";
        规格.标题 = "全局断点管理面板";
        规格.位置 = {400, 200, 600, 480};
        规格.文本框 = {20, 40, 560, 320};
        规格.文本框标识 = 2018;
        规格.关闭按钮 = {480, 380, 100, 30};
        规格.关闭按钮文本 = "关闭面板";
        规格.过程 = reinterpret_cast<窗口过程指针>(&断点面板_类过程);
        规格.字体 = 主窗口句柄.编辑器字体;
        规格.对话框边框 = true;
        规格.子控件 = {{"STATIC", "=== 工程级断点列表(按五行模块分组) ===", 0, {20, 10, 560, 25}, SS_CENTER},
                       {"BUTTON", "批量启用", 命令号值(命令号::批量启用断点), {20, 380, 100, 30}, BS_PUSHBUTTON},
                       {"BUTTON", "批量禁用", 命令号值(命令号::批量禁用断点), {130, 380, 100, 30}, BS_PUSHBUTTON},
                       {"BUTTON", "清空全部", 命令号值(命令号::清空全部断点), {240, 380, 100, 30}, BS_PUSHBUTTON}};
        if (!打开工具面板(面板, 规格, 主窗口句柄.主窗口)) return;
        工具面板句柄.断点面板 = 面板.窗口;
        工具面板句柄.断点面板文本框 = 面板.文本框;
        ShowWindow(工具面板句柄.断点面板, SW_SHOW);
        UpdateWindow(工具面板句柄.断点面板);
    } else {
        打开工具面板(面板, {}, 主窗口句柄.主窗口);  // open: focused only
    }
    刷新断点面板();
}

void ZQIDE::刷新断点面板() {
    工具面板 面板{工具面板句柄.断点面板, 工具面板句柄.断点面板文本框};
    if (工具面板已打开(面板)) 置工具面板文本(面板, 断点面板文本(调试状态.断点列表));
}

void ZQIDE::关闭断点面板() {
    if (工具面板句柄.断点面板 && IsWindow(工具面板句柄.断点面板)) DestroyWindow(工具面板句柄.断点面板);
    工具面板句柄.断点面板 = nullptr;
    工具面板句柄.断点面板文本框 = nullptr;
}

消息结果 ZQIDE::断点面板过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l) {
    ZQIDE* 界面 = 主窗口实例;
    if (消息 == WM_CLOSE) {
        DestroyWindow(窗口);
        if (界面 && 界面->工具面板句柄.断点面板 == 窗口) {
            界面->工具面板句柄.断点面板 = nullptr;
            界面->工具面板句柄.断点面板文本框 = nullptr;
        }
        return 0;
    }
    if (消息 == WM_COMMAND && 界面) {
        // 1004 is the panel's own close button (the tool panels' id), not the exit command; the
        // other buttons carry the commands they run.
        const int32_t 标识 = LOWORD(w);
        if (标识 == 1004) {
            界面->关闭断点面板();
            return 0;
        }
        for (命令号 号 : {命令号::批量启用断点, 命令号::批量禁用断点, 命令号::清空全部断点})
            if (标识 == 命令号值(号)) {
                界面->执行命令(消息参数W(标识));
                return 0;
            }
    }
    return DefWindowProcW(窗口, 消息, w, l);
}
