// The canvas image, clip and text-width builtins of the alternate VM build (interpreter signature),
// and the bodies the bytecode VM's entries share. None raises an error: misuse answers the neutral
// result. Without a window system nothing loads, draws or measures.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_加载图片(解释器& 解, 值列表& 参数);
值 内置_图片宽(解释器& 解, 值列表& 参数);
值 内置_图片高(解释器& 解, 值列表& 参数);
// 画布_画图片: the image file at its natural size, top-left corner at the truncated (x, y).
值 内置_画布画图片(解释器& 解, 值列表& 参数);
值 画布_画图片缩放(解释器& 解, 值列表& 参数);
值 画布_画图片区域(解释器& 解, 值列表& 参数);
值 内置_设置裁剪(解释器& 解, 值列表& 参数);
值 内置_清除裁剪(解释器& 解, 值列表& 参数);
值 画布_设置裁剪(解释器& 解, 值列表& 参数);
值 画布_清除裁剪(解释器& 解, 值列表& 参数);
值 内置_文本宽度(解释器& 解, 值列表& 参数);

// Shared bodies: 报告失败 prints the interpreter's failure line for an image that does not load;
// 需要画布 makes the clip wait for a canvas (the interpreter's 画布_设置裁剪 does, the VM's not).
值 画图片核心(值列表& 参数, bool 报告失败);
值 画布设置裁剪核心(值列表& 参数, bool 需要画布);
