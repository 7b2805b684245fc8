// The blueprint builtins of the tree interpreter, all on the one shared canvas (the canvas handle
// argument is accepted for form and not read). The bytecode VM has none.
#pragma once
#include "core/值类型.h"

class 解释器;

值 解释器版_蓝图_创建画布(解释器& 解, 值列表& 参数);
值 解释器版_蓝图_创建节点(解释器& 解, 值列表& 参数);
值 解释器版_蓝图_创建连线(解释器& 解, 值列表& 参数);
值 解释器版_蓝图_执行(解释器& 解, 值列表& 参数);
值 解释器版_蓝图_生成源码(解释器& 解, 值列表& 参数);

void 注册蓝图函数到解释器(解释器& 解);
