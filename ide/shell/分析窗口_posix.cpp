// Natively there are no windows: creation fails and the commands take their failure paths.
#include "ide/shell/分析窗口.h"
#include "ide/tools/画布引擎.h"

窗口句柄 创建架构分析中心窗口(窗口句柄, const std::string&) { return nullptr; }
窗口句柄 创建画布窗口(画布窗口种类, 窗口句柄) { return nullptr; }
bool 绑定画布窗口(画布引擎& 引擎, 窗口句柄) { return 引擎.是否已绑定(); }  // no window to attach to
窗口句柄 画布引擎窗口(画布引擎&) { return nullptr; }
void 展示画布窗口(画布窗口种类, 窗口句柄, 画布引擎*) {}
画布引擎* 画布窗口引擎(画布窗口种类) { return nullptr; }
void 拓扑节点跳转回调(const std::string&, int) {}
