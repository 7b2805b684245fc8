// What the shell's logic asks of the main window's controls: texts in and out, appends, the
// selection, a few window-wide changes. The Win32 half answers with the real controls; native
// tests give controls held in memory. Texts are UTF-8; the editor's come and go with each
// paragraph end as one LF.
#pragma once
#include <functional>
#include <cstdint>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "ide/base/IDE外壳.h"
#include "ide/base/窗口类型.h"
#include "ide/editor/着色规则.h"
#include "ide/shell/主菜单.h"
#include "ide/shell/主题配色.h"

// Lines of the editor to colour: the range 起点 .. 终点 made plain, then each run given its format.
struct 着色块 {
    int64_t 起点 = 0;
    int64_t 终点 = 0;
    std::vector<着色区段> 段;
};

enum class 控件枚举 { 编辑器, 隐藏输出框, 行号栏, 标签栏, 文件树, 编译日志框, 运行输出框, 报错日志框, 调试侧栏, 状态栏, AI输出框 };

class 界面控件 {
public:
    virtual ~界面控件() = default;
    virtual bool 有主窗口() = 0;
    virtual bool 存在(控件枚举 控件) = 0;
    virtual std::string 取文本(控件枚举 控件) = 0;
    virtual void 置文本(控件枚举 控件, const std::string& 文本) = 0;
    // Puts the selection at the end and replaces it, without undo.
    virtual void 追加文本(控件枚举 控件, const std::string& 文本) = 0;
    // The same, then the appended range gets the colour (0x00BBGGRR) and the caret is shown.
    virtual void 追加着色文本(控件枚举 控件, const std::string& 文本, uint32_t 颜色) = 0;
    virtual 编辑选区 取选区(控件枚举 控件) = 0;
    virtual void 置选区(控件枚举 控件, int64_t 起点, int64_t 终点) = 0;
    virtual void 替换选区(控件枚举 控件, const std::string& 文本, bool 可撤销) = 0;
    // Undoes (redoes) the editor's last step; false when there was none.
    virtual bool 编辑器撤销(bool 重做) = 0;
    // Refuses (or allows again) the user's typing into the editor.
    virtual void 置编辑器只读(bool 只读) = 0;
    // Width in pixels of each tab-bar segment in the tab bar's font.
    virtual std::vector<int32_t> 测量标签段(const std::vector<std::string>& 段) = 0;
    // Whether the calling thread owns the main window.
    virtual bool 在界面线程() = 0;
    // Hands a compile-log text to the UI thread (WM_USER+100); false when it could not be posted,
    // in which case nothing stays allocated.
    virtual bool 投递编译日志(const std::string& 文本) = 0;
    // Hands a job to the UI thread, which runs it when it next dispatches (the automation worker's
    // IDE steps); false when it could not be posted, in which case the job is dropped unrun.
    virtual bool 投递界面作业(std::function<void()> 作业) = 0;
    virtual void 关闭主窗口() = 0;
    virtual void 置菜单勾选(int32_t 命令号, bool 勾选) = 0;
    // The theme's colours on every control: the main window's background brush and painting, the
    // panels', the editor's and the gutter's backgrounds and texts, the error log's coloured texts.
    virtual void 应用主题(const 主题配色& 配色) = 0;
    virtual void 置全屏(bool 进入) = 0;
    virtual void 填满工作区() = 0;
    // Lays the main window's children out again for its current client size (the debug side panel
    // shows only during a debug session).
    virtual void 重新布局() = 0;

    // ---- The editor as the colouring, find and bracket rules see it ----
    // Its text as the control stores it: UTF-16, each paragraph end one unit (positions are its own).
    virtual 宽字符串 取编辑器原文() = 0;
    // A number that changes whenever the editor's text may have changed; 0 when the controls cannot
    // tell (the text must then be read and compared).
    virtual uint64_t 编辑器文本版本() { return 0; }
    // Replaces units 起点 .. 终点 of the editor's text as one step the user can undo.
    virtual void 替换编辑器区间(int64_t 起点, int64_t 终点, const std::string& 文本) = 0;
    // The first and the last position the editor shows.
    virtual 编辑选区 取编辑器可见范围() = 0;
    // Suspends (false) or resumes (true) the editor's undo recording, so formatting adds no step;
    // calls nest, recording comes back with the last resume.
    virtual void 编辑器撤销记录(bool 恢复) = 0;
    // A colouring pass's writes, with the selection and scroll position kept and no repaint until
    // the end: the default format black and plain, then per block its range plain and each run's
    // format.
    virtual void 编辑器着色(const std::vector<着色块>& 块) = 0;
    // Selects the range and gives it the format (colour, bold, italic); the selection stays. Adds
    // no undo step.
    virtual void 设置编辑器格式(int64_t 起点, int64_t 终点, uint32_t 颜色, bool 粗体, bool 斜体) = 0;
    // Gives the selected range a background colour; adds no undo step.
    virtual void 设置选区背景(uint32_t 颜色) = 0;
    // Widths in pixels of a digit and of the widest mark in the gutter's font (0 when unknown).
    virtual std::pair<int32_t, int32_t> 行号栏字宽() { return {0, 0}; }
    // Scrolls the caret into view and gives the editor the keyboard focus.
    virtual void 显示编辑器光标() = 0;
    // Gives the editor the keyboard focus (typing goes there).
    virtual void 编辑器取焦点() = 0;

    // ---- The project tree ----
    virtual void 树_清空() = 0;
    // A new item with the label, appended last under the parent (null: the top level).
    virtual 树项句柄 树_插入(树项句柄 父项, const std::string& 标签) = 0;
    // An item's label (at most 260 UTF-16 units) and parent (null for a top item).
    virtual std::string 树_标签(树项句柄 项) = 0;
    virtual 树项句柄 树_父项(树项句柄 项) = 0;
    virtual void 树_展开(树项句柄 项) = 0;
    virtual void 树_删除(树项句柄 项) = 0;
    virtual void 树_选中(树项句柄 项) = 0;
    // Starts editing the item's label in place.
    virtual void 树_编辑标签(树项句柄 项) = 0;
    // A pop-up menu at a screen point, owned by the main window; the id chosen, 0 for none.
    virtual int32_t 弹出菜单(const std::vector<菜单项>& 项, int32_t x, int32_t y) = 0;
    // The text on the clipboard as Unicode; false when the clipboard did not take it.
    virtual bool 置剪贴板文本(const std::string& 文本) = 0;
    // Opens a text file in the system's text editor; false when that could not be started.
    virtual bool 用记事本打开(const std::string& 路径) = 0;
};
