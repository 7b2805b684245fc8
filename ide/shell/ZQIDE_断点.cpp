// Breakpoints: toggles, bulk changes, the project's breakpoint file. The panel's window is the
// Win32 half's (断点面板_win32.cpp); its text and the records are ide/editor's.
#include "ide/shell/ZQIDE.h"
#include "core/平台.h"

std::string ZQIDE::归类五行模块(const std::string& 路径) { return ::归类五行模块(路径); }

std::string ZQIDE::工程断点文件路径() {
    const 工程配置& 配 = 工程状态.当前工程配置;
    if (配.工程路径.empty()) return {};
    return 配.工程路径 + 平台_路径分隔符() + 配.构建输出路径 + 平台_路径分隔符() + "断点配置.zqbreakpoints";
}

void ZQIDE::切换断点(const std::string& 路径, int32_t 行号) {
    const std::string 日志 = ::切换断点(调试状态.断点列表, 路径, 行号);
    if (日志.empty()) return;
    断点已改动(日志);
}

void ZQIDE::断点已改动(const std::string& 日志) {
    追加编译日志(日志);
    刷新断点面板();
    刷新行号栏();
    保存工程断点配置();
}

void ZQIDE::切换光标行断点() {
    if (控件_->存在(控件枚举::编辑器)) 切换断点(标签页状态.当前文件路径, 光标行号());
}

void ZQIDE::保存工程断点配置() {
    const std::string 路径 = 工程断点文件路径();
    if (路径.empty()) return;
    平台_创建目录(工程状态.当前工程配置.工程路径 + 平台_路径分隔符() + 工程状态.当前工程配置.构建输出路径);
    // Written beside the old file and renamed over it: a failed write keeps the breakpoints saved before.
    if (平台_替换文件(路径, 断点文件文本(调试状态.断点列表))) 调试状态.断点文件路径 = 路径;
}

void ZQIDE::加载工程断点配置() {
    调试状态.断点列表.clear();
    const std::string 路径 = 工程断点文件路径();
    std::string 文本;
    if (路径.empty() || !平台_读取文件(路径, 文本)) return;
    调试状态.断点文件路径 = 路径;
    调试状态.断点列表 = 解析断点文件(文本);
    追加编译日志("已加载工程断点配置: " + std::to_string(调试状态.断点列表.size()) + " 个断点\r\n");
    刷新断点面板();
    刷新行号栏();
}

void ZQIDE::批量启用断点() {
    const int32_t 数 = 设置全部启用(调试状态.断点列表, true);
    断点已改动("已批量启用 " + std::to_string(数) + " 个断点\r\n");
}

void ZQIDE::批量禁用断点() {
    const int32_t 数 = 设置全部启用(调试状态.断点列表, false);
    断点已改动("已批量禁用 " + std::to_string(数) + " 个断点\r\n");
}

void ZQIDE::清空全部断点() {
    const size_t 数 = 调试状态.断点列表.size();
    调试状态.断点列表.clear();
    // Saved like every other change: an unsaved clear would bring the breakpoints back on the
    // project's next opening.
    断点已改动("所有断点已清除(共 " + std::to_string(数) + " 个)\r\n");
}
