// The analysis windows: the architecture centre's summary window and the two canvas windows (the
// canvas test and the topology graph) that paint the IDE's one canvas engine. Windows only:
// natively no window can be created and each function reports failure.
#pragma once
#include <string>
#include "ide/base/窗口类型.h"

class 画布引擎;

enum class 画布窗口种类 { 测试, 拓扑 };

// Registers the centre's class once, creates the window owned by 主窗口 with the summary in a
// static child and shows it; null when the window could not be created.
窗口句柄 创建架构分析中心窗口(窗口句柄 主窗口, const std::string& 摘要);

// Registers the kind's class once and creates its window owned by 主窗口; null on failure.
窗口句柄 创建画布窗口(画布窗口种类 种类, 窗口句柄 主窗口);

// Attaches the engine to the window, which it paints into from then on. Already attached: true,
// the first window stays. No window: false.
bool 绑定画布窗口(画布引擎& 引擎, 窗口句柄 窗口);
// The window the engine is attached to; null while it is detached.
窗口句柄 画布引擎窗口(画布引擎& 引擎);

// Points the kind's window procedure at the engine (the topology kind also sets the jump
// callback), then shows, updates and repaints the window with erasing.
void 展示画布窗口(画布窗口种类 种类, 窗口句柄 窗口, 画布引擎* 引擎);

// The engine a kind's procedure draws (null when its last window closed).
画布引擎* 画布窗口引擎(画布窗口种类 种类);

// What a double click on a topology node with a source path does: an ownerless box telling where
// the source is (it opens nothing).
void 拓扑节点跳转回调(const std::string& 源码路径, int 行号);
