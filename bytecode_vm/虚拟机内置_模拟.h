// The bytecode VM's families bound from outside its folder: graphics, timeline, simulation-object,
// chemistry and bitmap. They share the graphics state, the timeline engine, the object registry and
// the chemistry state with the tree interpreter's builtins, so what one engine makes the other sees.
#pragma once
#include "bytecode_vm/虚拟机V2.h"

ZQ_VM_NAMESPACE_BEGIN

值 内置_创建时间轴(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_启动(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_暂停(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_跳转(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_获取当前时间(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_获取进度(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_设置速度(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_注册关键帧(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_是否结束(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_绑定事件(虚拟机V2& 机, 值列表& 参数);
值 内置_时间轴_获取当前阶段(虚拟机V2& 机, 值列表& 参数);

值 内置_创建物体(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_设置位置(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_获取位置(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_移动(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_旋转(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_缩放(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_设置颜色(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_设置可见(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_销毁(虚拟机V2& 机, 值列表& 参数);
值 内置_物体_运动到(虚拟机V2& 机, 值列表& 参数);

值 内置_创建气泡(虚拟机V2& 机, 值列表& 参数);  // registers the bubble, draws nothing
值 内置_气泡_上浮(虚拟机V2& 机, 值列表& 参数);
值 内置_气泡_合并(虚拟机V2& 机, 值列表& 参数);
值 内置_气泡_破裂(虚拟机V2& 机, 值列表& 参数);
值 内置_绘制电极(虚拟机V2& 机, 值列表& 参数);
值 内置_绘制试管(虚拟机V2& 机, 值列表& 参数);
值 内置_绘制水分子(虚拟机V2& 机, 值列表& 参数);
值 内置_绘制气体分子(虚拟机V2& 机, 值列表& 参数);
值 内置_设置通电状态(虚拟机V2& 机, 值列表& 参数);
值 内置_获取气体收集量(虚拟机V2& 机, 值列表& 参数);

// The families, each at its place in the registration sequence.
void 注册虚拟机时间轴族(虚拟机V2& 机);
void 注册虚拟机模拟物体族(虚拟机V2& 机);
void 注册虚拟机化学族(虚拟机V2& 机);
void 注册虚拟机位图族(虚拟机V2& 机);
// 设置3D补光, the one 3D-scene name of the table, among the graphics utilities.
void 注册虚拟机设置3D补光(虚拟机V2& 机);

// The graphics families (虚拟机内置_图形.cpp).
void 注册虚拟机全局常量(虚拟机V2& 机);
void 注册虚拟机窗口族(虚拟机V2& 机);
void 注册虚拟机窗口与画布族(虚拟机V2& 机);
void 注册虚拟机图形工具前段(虚拟机V2& 机);
void 注册虚拟机图形工具后段(虚拟机V2& 机);
void 注册虚拟机图形运行时(虚拟机V2& 机);
void 注册虚拟机画布图形族(虚拟机V2& 机);
// A VM about to be destroyed no longer owns the script window's callbacks.
void 虚拟机放弃窗口所属(虚拟机V2& 机);

// Binds every family that code outside this folder provides (登记虚拟机内置族), for the VMs
// constructed afterwards. Hosts that run programs call it once before making a VM.
void 登记虚拟机外部内置族();

ZQ_VM_NAMESPACE_END
