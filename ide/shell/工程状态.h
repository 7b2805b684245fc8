// The open project (ZQIDE_工程.cpp): its settings, whether one is open, and the state of each
// component bound to it, which the service status line shows.
#pragma once
#include <vector>
#include "ide/base/工程配置.h"
#include "ide/tools/组件绑定项.h"

struct 工程状态 {
    工程配置 当前工程配置;
    bool 工程已打开 = false;
    std::vector<组件绑定项> 组件绑定记录;
    // Project mode (a project was opened last) rather than single-file mode (a file was).
    bool 工程模式 = false;
};
