// Natively the debug, project-log and memory panels have no windows: their open flags and the
// monitor's running state still move as on Windows, so the commands' logic runs in tests.
#include "ide/shell/ZQIDE.h"

void ZQIDE::打开五行栈调试面板() {
    调试状态.五行栈面板已打开 = true;
    刷新五行栈调试面板();
    刷新状态栏("已打开五行栈调试面板");
}
void ZQIDE::关闭五行栈调试面板() {
    工具面板句柄.五行栈面板 = 工具面板句柄.五行板块栈列表框 = 工具面板句柄.阴阳层级栈列表框 = nullptr;
    调试状态.五行栈面板已打开 = false;
}
void ZQIDE::刷新五行栈调试面板() {}
void ZQIDE::打开调用栈面板() {}
void ZQIDE::刷新调用栈() {}
void ZQIDE::刷新变量分类() {}
消息结果 ZQIDE::调用栈面板过程(窗口句柄, unsigned, 消息参数W, 消息参数L) { return 0; }
void ZQIDE::打开全局日志面板() {}
void ZQIDE::关闭全局日志面板() { 工具面板句柄.日志面板 = 工具面板句柄.日志面板文本框 = nullptr; }
消息结果 ZQIDE::全局日志面板过程(窗口句柄, unsigned, 消息参数W, 消息参数L) { return 0; }
void ZQIDE::打开内存监控面板() {
    if (内存监控状态.监控运行中) return;
    重置内存基线();
    内存监控状态.监控运行中 = true;
}
void ZQIDE::关闭内存监控面板() {
    内存监控状态.采样定时器 = 0;
    内存监控状态.监控运行中 = false;
}
void ZQIDE::重绘内存监控面板() {}
void ZQIDE::绘制内存曲线(设备句柄) {}
消息结果 ZQIDE::内存监控面板过程(窗口句柄, unsigned, 消息参数W, 消息参数L) { return 0; }
