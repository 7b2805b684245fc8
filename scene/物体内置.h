// The simulation object builtins, shared by both script engines: each takes the argument list and
// answers as the builtin of its name does. The interpreter binds them as 解释器版_..., the bytecode
// VM as 内置_....
#pragma once
#include <cstdint>
#include "core/值类型.h"

class 解释器;

namespace 物体内置 {
值 创建物体(const 值列表& 参数);
值 设置位置(const 值列表& 参数);
值 获取位置(const 值列表& 参数);
值 移动(const 值列表& 参数);
值 旋转(const 值列表& 参数);
值 缩放(const 值列表& 参数);
值 设置颜色(const 值列表& 参数);
值 设置可见(const 值列表& 参数);
值 销毁(const 值列表& 参数);
值 运动到(const 值列表& 参数);
// An object number argument: the number truncated toward zero to i32 (NaN names no object).
int32_t 物体编号(const 值& v);
}  // namespace 物体内置

值 解释器版_创建物体(解释器& 解, 值列表& 参数);
值 解释器版_物体_设置位置(解释器& 解, 值列表& 参数);
值 解释器版_物体_获取位置(解释器& 解, 值列表& 参数);
值 解释器版_物体_移动(解释器& 解, 值列表& 参数);
值 解释器版_物体_旋转(解释器& 解, 值列表& 参数);
值 解释器版_物体_缩放(解释器& 解, 值列表& 参数);
值 解释器版_物体_设置颜色(解释器& 解, 值列表& 参数);
值 解释器版_物体_设置可见(解释器& 解, 值列表& 参数);
值 解释器版_物体_销毁(解释器& 解, 值列表& 参数);
值 解释器版_物体_运动到(解释器& 解, 值列表& 参数);

void 注册物体函数到解释器(解释器& 解);
