// The IDE's one main class. It owns the main window and its controls, the tabs and the current
// file, the project settings, the analysis services and the shell's small states; every IDE
// command is one of its methods, reached through 执行命令 on the UI thread. Its state is kept in a
// struct per feature (标签页状态, 调试状态, ...), each declared in a header beside the feature's
// files; what no one outside the object reads is private to it.
//
// The class itself is portable: its logic runs natively in tests. What touches the controls goes
// through 界面控件 (the Win32 half's real controls, or controls held in memory), what asks the
// user through 交互服务 and what reads the clock through 时钟源. The window procedures, WinMain
// and the controls' creation live in the *_win32.cpp files. A new command is a method here and a
// row of the command table (命令表.h), which gives its menu item, its key and its dispatch.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "compiler/增量构建器.h"
#include "ide/base/IDE外壳.h"
#include "ide/base/窗口类型.h"
#include "ide/run/工程编译器.h"
#include "ide/run/打包配置.h"
#include "ide/run/模块基准.h"
#include "ide/run/进程内运行.h"
#include "ide/intel/LSP服务.h"
#include "ide/intel/元数据引擎.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/补全器.h"
#include "ide/intel/重构引擎.h"
#include "ide/shell/主窗口句柄.h"
#include "ide/shell/关闭闸门.h"
#include "ide/shell/内存监控状态.h"
#include "ide/shell/外壳文本.h"
#include "ide/shell/外观状态.h"
#include "ide/shell/子进程时限.h"
#include "ide/shell/工程日志状态.h"
#include "ide/shell/工程状态.h"
#include "ide/shell/打包状态.h"
#include "ide/shell/标签页状态.h"
#include "ide/shell/状态栏状态.h"
#include "ide/shell/界面控件.h"
#include "ide/shell/编辑器状态.h"
#include "ide/shell/自动化状态.h"
#include "ide/shell/调试状态.h"
#include "ide/shell/运行构建状态.h"
#include "ide/tools/分析服务组.h"

// What the object is built on; tests give fakes, the program the system's (all null: the system's).
struct ZQIDE依赖 {
    界面控件* 控件 = nullptr;
    交互服务* 交互 = nullptr;
    时钟源* 时钟 = nullptr;
    时区源* 时区 = nullptr;
    // Folder of the IDE's own files (run log, debug log), with its separator; empty: the folder of
    // the running executable.
    std::string IDE目录;
};

class ZQIDE : public IDE外壳 {
public:
    explicit ZQIDE(ZQIDE依赖 依赖 = {});
    ~ZQIDE() override;
    ZQIDE(const ZQIDE&) = delete;
    ZQIDE& operator=(const ZQIDE&) = delete;

    // ---- Start-up and lifecycle (ZQIDE_win32.cpp) -----------------------------------------------
    int 运行(实例句柄 实例, int 显示方式);
    bool 创建主窗口(实例句柄 实例);
    static long 顶层异常过滤(void* 异常指针);
    // The VM child is stopped by the destructor and before a new child starts.
    void 停止虚拟机子进程();

    // ---- Closing (ZQIDE_关闭.cpp) ---------------------------------------------------------------
    // A close of the IDE (the main window's WM_CLOSE: the 退出 command, the close box, a close from
    // outside). While a box, dialog or nested loop of the IDE is up it is held, and posted again
    // once the outermost has returned. Otherwise unsaved tabs are asked about (Cancel keeps
    // everything), then the analysis services are unbound and the in-IDE run is ended. True when
    // the window may now be destroyed.
    bool 请求关闭();
    // A nested message loop of the IDE's own (the automation wait, a pop-up menu), up for the life
    // of the span; the boxes and dialogs of 交互() are spans by themselves.
    关闭闸门::模态区 进入模态() { return 关闭闸门::模态区(关闭闸门_); }

    // ---- Menu and dispatch ------------------------------------------------------------------------
    菜单句柄 创建主菜单();
    // The id is the low 16 bits of the parameter, read as a signed number; unknown ids do nothing.
    void 执行命令(消息参数W 参数);
    static 消息结果 架构分析中心窗口过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);

    // ---- Output panels and logs (IDE外壳) -------------------------------------------------------
    void 追加编译日志(const std::string& 文本) override;
    void 追加运行输出(const std::string& 文本) override;
    void 追加报错日志(const std::string& 文本) override;
    void 追加输出(const std::string& 文本) override;
    void 写调试日志(const std::string& 文本) override;
    void 清空输出面板() override;

    // ---- Main window ----------------------------------------------------------------------------
    static 消息结果 主窗口过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
    void 创建子控件(窗口句柄 窗口);
    窗口句柄 创建工具栏(窗口句柄 窗口);
    窗口句柄 创建状态栏(窗口句柄 窗口);
    static int 设置子窗口字体(窗口句柄 子窗口, 消息参数L 字体);
    void 应用浅色主题();
    void 应用深色主题();
    void 应用背景画刷();
    void 切换全屏();
    // A message of a command's or a service's. Left during a command, it stays through that
    // command's own caret moves and tab switches; the next ones after it show the caret's message
    // instead (ZQIDE_状态栏.cpp).
    void 刷新状态栏(const std::string& 消息) override;
    void 撤下状态消息(const std::string& 消息) override;
    void 刷新上下文提示();
    void 刷新界面模式菜单();
    // The status message after an edit, a click, a caret move or a tab switch: file name, line and
    // column of the caret.
    std::string 编辑位置消息();
    // The editor's selection changed (the control's report, whoever moved it): the status follows
    // the caret, except for the IDE's own moves (colouring passes, texts being put in, a bracket
    // being marked).
    void 编辑器选区已变();
    // Line and column (from 1) of an editor position.
    行列 编辑器行列(int64_t 位置);

    // ---- Editor tabs ----------------------------------------------------------------------------
    int32_t 新建标签页(const std::string& 标题) override;
    void 切换标签页(int32_t 序号) override;
    void 关闭标签页();
    void 刷新标签栏() override;
    static 消息结果 标签栏过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
    // The tab hit by x in the tab bar (-1 for none), measured as the tab bar shows its text.
    int32_t 标签命中(int32_t x);
    // The tab bar's segments as shown, the current tab's modified mark taken from 已修改.
    std::vector<std::string> 标签栏各段();
    // An edit of the user's: the flag set, and the tab's mark shown when it was not.
    void 标记已修改();
    // Whether tab 序号's text (the current tab's as the editor holds it) differs from its file's;
    // the tab's modified flag and mark follow the answer (an undo back to the saved text clears
    // them).
    bool 标签有未保存修改(int32_t 序号);
    // For a tab with unsaved changes asks "保存对 <title> 的修改吗?" (Yes / No / Cancel): Yes saves
    // it, No leaves it unsaved, Cancel or a save that did not happen stops. True when the caller
    // may go on.
    bool 询问保存标签(int32_t 序号);
    // The same for every tab in turn: closing the IDE, opening or creating a project.
    bool 确认放弃或保存全部();

    // ---- Editor ---------------------------------------------------------------------------------
    static 消息结果 编辑器过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
    std::string 取编辑器文本() override;
    void 置编辑器文本(const std::string& 文本) override;
    编辑选区 取编辑器选区() override;
    void 置编辑器选区(int64_t 起点, int64_t 终点) override;
    void 替换编辑器选区(const std::string& 文本, bool 可撤销) override;
    // The caret's line (1-based; lines are paragraphs), 0 without an editor.
    int32_t 光标行号();
    void 自动缩进();
    void 括号匹配();
    void 跳转到行(int32_t 行号);
    // A text just loaded: the caret at its beginning, the view at its top, the keyboard in the editor.
    void 光标置于开头();
    std::string 当前时间文本();
    std::string 取树节点路径(树项句柄 项);
    void 计算光标上下文();

    // ---- Colouring and the AI keyword lint ------------------------------------------------------
    void 刷新语法高亮() override;
    void 限频刷新高亮();
    // Colours what the editor shows that is not coloured yet (text scrolled into view, lines a
    // dropped pass left); no lint. The editor calls it after scrolling.
    void 着色可见区();
    // The editor's text by lines, brought up to the control's text first.
    const 着色账本& 同步编辑器账本();
    // Every line coloured again (another palette): those shown now, the others as they show.
    void 全部重新着色();
    void 设置区段格式(int32_t 起点, int32_t 终点, uint32_t 颜色, bool 粗体, bool 斜体);
    bool 判断关键字类别(const std::string& 词, int32_t& 类别);
    int32_t 判断扩展关键字类别(const std::string& 词);
    void 检查AI关键字命名();
    bool 元数据驱动高亮();
    bool 元数据驱动检测();
    bool 元数据驱动补全();

    // ---- Line-number gutter -----------------------------------------------------------------------
    void 刷新行号栏() override;
    // Widens the gutter (and lays the window out again) when the last line number needs more
    // room than it has, and gives the room back when it needs less.
    void 调整行号栏宽度();
    void 绘制行号栏();
    void 创建行号栏缓冲();
    void 释放行号栏缓冲();
    static 消息结果 行号栏过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
    bool 行有启用断点(const std::string& 路径, int32_t 行号);

    // ---- Find and replace ---------------------------------------------------------------------------
    void 打开查找替换();
    static 消息结果 查找替换窗口过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
    void 查找下一个(const std::string& 文本, bool 区分大小写);
    void 替换文本(const std::string& 查找, const std::string& 替换, bool 全部);

    // ---- Examples and the manual ------------------------------------------------------------------
    void 加载案例();
    void 加载平抛运动案例();
    void 加载水电解案例();
    void 加载电路动态案例();
    void 打开使用手册();
    交互服务& 交互() override { return *交互_; }
    时钟源& 时钟() override { return *时钟_; }

    // ---- Opening and saving files ---------------------------------------------------------------
    std::string 选择打开路径();
    std::string 选择保存路径();
    void 打开文件();
    void 保存文件();
    // Opens a path as the open command does after its dialog.
    void 打开路径(const std::string& 路径);
    void 新建文件();
    // Writes tab 序号 to its file (asking for a path when it has none): its text with the file's
    // byte-order mark and line ends. False when nothing was written (dialog cancelled, a read-only
    // or bytecode file, a failed write). 询问中: the save answers a question, so the dialog is
    // not held back by the 800 ms rule.
    bool 保存标签(int32_t 序号, bool 询问中 = false);
    // A file's bytes into the current tab, the tab bar left as it is (a script's file open): its
    // path, text and file form, read-only when the editor cannot hold it exactly.
    void 装入当前标签(const std::string& 路径, const std::string& 字节);

    // ---- Service status line and components -----------------------------------------------------
    void 记录组件状态(const std::string& 名称, int32_t 状态, const std::string& 错误码, const std::string& 原因);
    void 刷新服务状态();
    void 登记工程组件();

    // ---- Opening and creating projects, the project tree ------------------------------------------
    void 打开工程();
    void 执行工程打开流程();
    void 新建工程();
    void 创建五行目录(const std::string& 工程目录);
    void 生成默认主文件(const std::string& 工程目录);
    void 生成模块占位文件(const std::string& 工程目录);
    void 填充文件树(const std::string& 目录, 树项句柄 父项);
    void 文件树右键菜单(树项句柄 项, int32_t x, int32_t y);
    void 新建源文件(树项句柄 项);
    void 新建文件夹(树项句柄 项);
    void 删除文件(树项句柄 项);
    void 复制路径(树项句柄 项);
    // The file an item stands for: its label path with the root's label replaced by 工程路径.
    std::string 树节点文件路径(树项句柄 项);

    // ---- Breakpoints --------------------------------------------------------------------------------
    void 切换断点(const std::string& 路径, int32_t 行号);
    void 切换光标行断点();
    void 保存工程断点配置();
    void 加载工程断点配置();
    void 批量启用断点();
    void 批量禁用断点();
    void 清空全部断点();
    void 打开断点面板();
    void 刷新断点面板();
    void 关闭断点面板();
    static 消息结果 断点面板过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
    // The breakpoint file of the open project; empty when no project path is set.
    std::string 工程断点文件路径();
    // The five-element module of a path (金 木 水 火 土, else 根).
    std::string 归类五行模块(const std::string& 路径);

    // ---- Project file ---------------------------------------------------------------------------
    std::string 工程配置文件路径();
    void 写入工程配置();
    void 读取工程配置(const std::string& 路径);
    void 显示工程配置();

    // ---- Hash tool ------------------------------------------------------------------------------
    bool 校验ZQE文件(const std::string& 路径);
    void 调用哈希工具(const std::string& 动词, const std::string& 路径);

    // ---- Run, build and package (ide/run; ZQIDE_运行.cpp, ZQIDE_构建.cpp, ZQIDE_交付.cpp) ----------
    void 编译并运行();
    // Ends F5's in-IDE run still going (the stop commands, closing the IDE): false when none was.
    bool 结束进程内运行();
    bool 在子进程运行(const std::string& 源码);
    bool 写临时源文件(const std::string& 源码, std::string& 路径);
    void 编译整个工程();
    void 增量编译();
    void 扫描工程源码();
    void 显示编译错误面板();
    void 跳转到错误位置(const 编译错误记录& 记录);
    void 写编译日志文件();
    void 全量构建();
    void 增量构建();
    void 清理构建缓存();
    void 显示构建进度();
    void 显示构建日志();
    void 打包EXE();
    // Where the editor's program finds its own modules (F5, F6 and the one-click).
    模块基准 模块基准_() const;
    void 打开打包配置面板();
    void 选择EXE图标();
    void 一键打包导出();
    bool 检查依赖完整性();
    void 加密输出文件(const std::string& 路径);
    bool SM3存证(const std::string& 路径);
    bool 生成并嵌入时间戳(const std::string& 路径);
    bool 导出时间戳凭证文件(const std::string& 路径);
    std::string 取控件文本(窗口句柄 控件);
    void 置控件文本(窗口句柄 控件, const std::string& 文本);
    void 版本哈希归档();
    void 迭代变更差分();
    void 交付包加密打包();
    void SM3批量验签();
    void 生成资产台账();
    // The panel's values into the record (a panel that is gone counts as absent); closing it.
    void 读取打包面板();
    void 关闭打包配置面板();
    // A chosen icon path into the open panel's box.
    void 置打包面板图标路径(const std::string& 路径);

    // ---- Debug sessions and views (ZQIDE_调试.cpp; windows in 调试面板_win32.cpp) ------------------
    void 启动调试会话();
    void 单步进入();
    void 单步步过();
    void 跳出函数();
    void 继续运行();
    // Ends the in-IDE run when one is under way (the stop button and Shift+F5), else the debug session.
    void 停止调试();
    // The toolbar's start (1707): a session already running is stopped first.
    void 命令_连线调试();
    void 刷新变量监视();
    void 打开五行栈调试面板();
    void 关闭五行栈调试面板();
    void 命令_五行栈面板();
    void 刷新五行栈调试面板();
    void 打开调用栈面板();
    void 刷新调用栈();
    void 刷新变量分类();
    static 消息结果 调用栈面板过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);

    // ---- Project log (ZQIDE_工程日志.cpp; its panel in 调试面板_win32.cpp) ---------------------------
    void 记录工程日志(const std::string& 文本, const std::string& 模块, int32_t 等级, bool 编译日志);
    void 追加运行日志文件();
    void 打开全局日志面板();
    void 刷新全局日志面板();
    void 清空工程日志();
    void 关闭全局日志面板();
    static 消息结果 全局日志面板过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
    // The panel's buttons (filters, channel, clear, close); false for other ids.
    bool 日志面板命令(int32_t 标识);

    // ---- Memory monitor (ZQIDE_内存监控.cpp) ------------------------------------------------------
    uint64_t 取IDE内存();
    uint64_t 取内存峰值();
    void 打开内存监控面板();
    void 导出内存快照();
    void 重置内存基线();
    void 关闭内存监控面板();
    void 采样内存();
    void 刷新内存监控文本();
    void 检查内存增长();
    // A tick of the sampling timer: sample, text, growth check, repaint.
    void 内存监控定时();
    void 重绘内存监控面板();
    void 绘制内存曲线(设备句柄 设备);
    static 消息结果 内存监控面板过程(窗口句柄 窗口, unsigned 消息, 消息参数W w, 消息参数L l);
    // Seconds since 1970 (UTC) by the clock.
    int64_t 当前纪元秒();

    // ---- Code tools and the assistant (ZQIDE_代码工具.cpp; the tools live in ide/intel) ---------
    void 代码格式化();
    void 零英文校验();
    void 规范评分();
    void 冗余清理();
    void 五行标注();
    void 架构分层检测();
    void AST可视化导出();
    void 报错批量汇总();
    void 张量维度校验();
    void 模型权重预处理();
    void AI推理流水测试();
    void AI算力耗时报表();
    std::string AI代码生成(const std::string& 请求);
    std::string AI代码纠错(const std::string& 源码);
    std::string AI代码重构(const std::string& 源码);
    std::string AI代码解释(const std::string& 源码);

    // ---- Analysis services (ide/tools, ide/intel; ZQIDE_分析命令_*.cpp) ---------------------------
    void 绑定索引器();
    void 绑定补全器与检测器();
    void 报告模块绑定失败();
    void 解绑元数据引擎();
    void 解绑全部分析服务();
    // True when the editor text has no Latin letter outside strings and comments.
    bool 零英文检查();
    void 重建索引();
    void 清理索引缓存();
    void 符号索引状态();
    void 符号查询();
    void 智能补全();
    void 加载原子库();
    void 补全日志();
    // Lists the candidates, asks for a number and inserts the chosen one at the caret.
    void 显示补全候选(const std::vector<补全候选>& 候选);
    void 扫描工程缺陷();
    void 扫描当前文件缺陷();
    void 缺陷面板();
    void 保存缺陷报告();
    // The same save to a path of the caller's (automation scripts name their own), with the
    // command's lines and boxes.
    报告保存结果 导出缺陷报告(const std::string& 路径);
    void 打开画布测试();
    void 打开拓扑图谱();
    void 保存图谱快照();
    void 打开架构分析中心();
    void 导出架构报告();
    void 安全重命名预览();
    void 提取函数预览();
    void 内联函数预览();
    void 移动模块预览();
    void 提取常量预览();
    void 重构快照管理();
    void 启动采样();
    void 停止采样();
    void 查看性能报告();
    void 导出性能报告();
    void 启动LSP服务();
    void 停止LSP服务();
    void 导出LSP快照();
    void 查看LSP日志();
    void 插件市场();
    void 安装插件();
    void 卸载插件();
    void 插件违规日志();
    void 导出插件快照();

    // ---- Automation scripts (ide/automation; ZQIDE_自动化.cpp) -----------------------------------
    void 初始化自动化脚本系统();
    void 运行本地脚本();
    void 显示脚本模板库();
    void 显示沙箱权限配置();
    // A run of the script file with the tier; returns when it is over (messages served meanwhile).
    沙箱执行结果 运行自动化脚本(const std::string& 路径, int32_t 级别);
    沙箱执行结果 沙箱执行脚本(const std::string& 文本, const std::string& 路径, int32_t 级别);
    bool 检查沙箱权限(int32_t 级别, const std::string& 权限, const std::string& 目标);
    bool 登记接口调用();
    static std::string 沙箱错误说明(const std::string& 原始错误);

    // Folder of the IDE's own files, with its trailing separator (empty: the current directory).
    const std::string& IDE目录() const { return IDE目录_; }
    界面控件& 控件() { return *控件_; }

    // Inline commands of the menu (rows of 执行命令's table).
    void 命令_退出();
    void 命令_关于();
    void 命令_下一个标签();
    void 命令_上一个标签();
    void 命令_重置窗口布局();
    void 命令_新手模式();
    void 命令_专业模式();
    void 命令_AI生成();
    void 命令_AI纠错();
    void 命令_AI重构();
    void 命令_AI解释();
    void 命令_蓝图编辑器();
    void 命令_蓝图提示(const char* 文本);
    void 命令_从源码生成蓝图();
    void 命令_保存画布();
    void 命令_加载画布();
    void 命令_转到行();
    void 命令_零英文检查();
    void 命令_AI面板(int 按钮, std::string (ZQIDE::*回答)(const std::string&), const char* 日志);

    // ==== State, by feature (each struct in its own header beside the feature's files) ============
    ::主窗口句柄 主窗口句柄;        // the main window, its controls and fonts

private:
    // What the object is built on. Declared before every member below, so it is destroyed after
    // them: their destructors may still reach the object (the services' logs, the in-IDE run's
    // poster) and through it the controls, the interaction and the IDE's folder. The system's
    // controls in turn keep the handles above until they are gone.
    std::unique_ptr<界面控件> 自有控件_;
    std::unique_ptr<交互服务> 自有交互_;
    界面控件* 控件_ = nullptr;
    时钟源* 时钟_ = nullptr;
    std::string IDE目录_;
    ::关闭闸门 关闭闸门_{[this] { 控件_->关闭主窗口(); }};
    // The interaction given (or the system's), counted by the gate.
    std::unique_ptr<交互服务> 计数交互_;
    交互服务* 交互_ = nullptr;

public:
    ::工具面板句柄 工具面板句柄;    // the tool panels' windows while they are open
    ::标签页状态 标签页状态;        // the tabs and the document the editor shows
    ::编辑器状态 编辑器状态;        // colouring, gutter and caret context
    ::外观状态 外观状态;            // theme, full screen, interface mode
    ::状态栏状态 状态栏状态;        // the status bar's message and whose it is
    ::工程状态 工程状态;            // the open project and its components
    ::运行构建状态 运行构建状态;    // F5's VM child, the last build's compile errors
    ::调试状态 调试状态;            // breakpoints, the debug session and its views' data
    ::工程日志状态 工程日志状态;    // the project log and its panel's filters
    ::内存监控状态 内存监控状态;    // the memory monitor's samples and baseline
    ::打包状态 打包状态;            // what the last package left; the delivery's services
    ::子进程时限 子进程时限;        // how long child programs may take
    ::自动化状态 自动化状态;        // the automation sandbox

    // ==== Services the object owns ===================================================================
    // The IDE's own project build: the source list, compile order, error list and build times.
    ::工程编译器 工程编译器{*this, 工程状态.当前工程配置, 工程状态.工程已打开, &运行构建状态.编译错误列表};
    // The one-click packaging's settings, edited in its panel.
    ::打包配置 打包配置;
    // The analysis services with their bound flags and binding chain (ide/tools).
    分析服务组 分析服务{打包状态.SM3哈希器};
    // Whether the last 扫描工程缺陷 scanned the project (an automation script asks).
    bool 上次缺陷扫描成功 = false;
    // F5's in-IDE run on its worker thread; its end comes back as a job for the UI thread.
    ::进程内运行 进程内运行{*this, [this](std::function<void()> 作业) {
        return 控件_->投递界面作业(std::move(作业));
    }};

    // The process-wide pointer every window procedure reaches the object through (set on WM_CREATE).
    static ZQIDE* 主窗口实例;
    // The find and replace window opened last, null when none is open.
    static 窗口句柄 查找替换窗口;

private:
    // The four example loaders' steps with their own values.
    struct 案例规格 {
        const char* 第一路径;  // below the parent of the current directory, "/"-separated
        const char* 文件名;
        const char* 名称;      // in the failure box and the log
        const char* 状态名称;  // in the status text
        const char* 阶段;
    };
    void 载入案例(const 案例规格& 规格);
    // After any change to the breakpoints: the log line, the panel, the gutter, the project's file.
    void 断点已改动(const std::string& 日志);
    // The lint on the text a pass fetched.
    void 报告AI检查(const 宽字符串& 文本);
    // The stale lines the editor shows, coloured by the rules.
    void 着色可见陈旧行();
    // The lines the editor shows, coloured from the metadata engine's spans.
    void 元数据着色可见行();
    // The editor's lines the control shows (首 .. 末).
    行范围 编辑器可见行();
    // A file's bytes into a new tab with that title: its path, text and file form, the editor and
    // the current file, unmodified.
    void 装入新标签(const std::string& 标题, const std::string& 路径, const std::string& 字节);
    // 装入新标签, then the gutter, the tab bar, the colouring and the read-only warning.
    void 在新标签打开(const std::string& 标题, const std::string& 路径, const std::string& 字节);
    // The bytes into the current tab's record, the editor and the current fields.
    void 装入文件内容(const std::string& 路径, const std::string& 字节);
    // The warning box and error-log line when the current tab's file opened read-only.
    void 提示只读打开(const std::string& 路径);
    // Loads the tab's record into the editor and the current fields (switching, closing).
    void 载入标签(int32_t 序号);
    // Stores the editor and the current fields into the current tab's record.
    void 保存当前标签();
    // The status bar's text from the message kept, the current file and the caret's place.
    void 显示状态栏();
    // After a caret move or a tab switch: the caret's message, unless the command under way left its
    // own.
    void 刷新光标状态();
};

// The system's controls for an object: the main window's real controls on Windows; natively
// controls that do not exist (every text goes nowhere).
std::unique_ptr<界面控件> 创建系统界面控件(ZQIDE& 界面);

// Registers the main window's class "ZQLumoIDE主窗口" (Windows); the class atom, 0 on failure.
unsigned 注册IDE主窗口类(实例句柄 实例);
