// What the shell's logic asks of the main window's controls: texts in and out, appends, the
// selection, a few window-wide changes. The Win32 half answers with the real controls; native
// tests give controls held in memory. Texts are UTF-8; the editor's come and go with each
// paragraph end as one LF.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ide/base/IDE外壳.h"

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
    virtual void 编辑器撤销(bool 重做) = 0;
    // Width in pixels of each tab-bar segment in the tab bar's font.
    virtual std::vector<int32_t> 测量标签段(const std::vector<std::string>& 段) = 0;
    // Whether the calling thread owns the main window.
    virtual bool 在界面线程() = 0;
    // Hands a compile-log text to the UI thread (WM_USER+100); false when it could not be posted,
    // in which case nothing stays allocated.
    virtual bool 投递编译日志(const std::string& 文本) = 0;
    virtual void 关闭主窗口() = 0;
    virtual void 置菜单勾选(int32_t 命令号, bool 勾选) = 0;
    virtual void 应用背景色(uint32_t 颜色) = 0;
    virtual void 置全屏(bool 进入) = 0;
    virtual void 填满工作区() = 0;
};
