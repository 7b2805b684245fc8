// The timeline builtins, shared by both script engines: each takes the argument list and answers
// as the builtin of its name does. The interpreter binds them as 解释器版_..., the bytecode VM as
// 内置_...; only the interpreter binds 时间轴_更新, which calls script functions.
#pragma once
#include "core/值类型.h"

class 解释器;

namespace 时序内置 {
值 创建时间轴(const 值列表& 参数);
值 启动(const 值列表& 参数);
值 暂停(const 值列表& 参数);
值 跳转(const 值列表& 参数);
值 获取当前时间(const 值列表& 参数);
值 获取进度(const 值列表& 参数);
值 设置速度(const 值列表& 参数);
值 注册关键帧(const 值列表& 参数);
值 是否结束(const 值列表& 参数);
值 绑定事件(const 值列表& 参数);
值 获取当前阶段(const 值列表& 参数);
}  // namespace 时序内置

值 解释器版_创建时间轴(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_启动(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_暂停(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_跳转(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_获取当前时间(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_获取进度(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_设置速度(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_注册关键帧(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_是否结束(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_更新(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_绑定事件(解释器& 解, 值列表& 参数);
值 解释器版_时间轴_获取当前阶段(解释器& 解, 值列表& 参数);

void 注册4D时序函数到解释器(解释器& 解);
