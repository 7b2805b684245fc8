// Stand-in of the blueprint editor window until the blueprint issue lands: the command opens nothing.
#include "ide/shell/ZQIDE.h"

void 打开蓝图编辑器(实例句柄, 窗口句柄) {}
