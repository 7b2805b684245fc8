// The bytecode VM's image, clip and text-width entries of the alternate build. They share the
// interpreter builtins' bodies (window/图像内置.h); the VM's 画布_画图片 prints nothing for an image
// that does not load, and its 画布_设置裁剪 clips without a canvas.
#pragma once
#include "bytecode_vm/虚拟机V2.h"

值 虚拟机_加载图片(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_图片宽(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_图片高(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_画布画图片(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_画布画图片缩放(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_画布画图片区域(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_设置裁剪(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_清除裁剪(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_画布设置裁剪(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_画布清除裁剪(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_文本宽度(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_画布画填充圆(虚拟机V2& 机, 值列表& 参数);
值 虚拟机_绘制UI组件(虚拟机V2& 机, 值列表& 参数);
