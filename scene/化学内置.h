// The chemistry-experiment builtins, shared by both script engines: each takes the argument list
// and answers as the builtin of its name does. The interpreter binds seven of them as
// 解释器版_...; the bytecode VM binds those and the three bubble operations as 内置_..., and its
// 创建气泡 does not draw.
#pragma once
#include "core/值类型.h"

class 解释器;

namespace 化学内置 {
值 绘制电极(const 值列表& 参数);
值 绘制试管(const 值列表& 参数);
值 绘制水分子(const 值列表& 参数);
值 绘制气体分子(const 值列表& 参数);
值 设置通电状态(const 值列表& 参数);
值 获取气体收集量(const 值列表& 参数);
值 创建气泡(const 值列表& 参数, bool 绘制);
值 气泡_上浮(const 值列表& 参数);
值 气泡_合并(const 值列表& 参数);
值 气泡_破裂(const 值列表& 参数);
}  // namespace 化学内置

值 解释器版_绘制电极(解释器& 解, 值列表& 参数);
值 解释器版_绘制试管(解释器& 解, 值列表& 参数);
值 解释器版_绘制水分子(解释器& 解, 值列表& 参数);
值 解释器版_绘制气体分子(解释器& 解, 值列表& 参数);
值 解释器版_设置通电状态(解释器& 解, 值列表& 参数);
值 解释器版_获取气体收集量(解释器& 解, 值列表& 参数);
值 解释器版_创建气泡(解释器& 解, 值列表& 参数);

void 注册化学函数到解释器(解释器& 解);
