// The builtins of the 3D family, registered by 注册3D函数 (场景注册.cpp) in their fixed order.
#pragma once
#include <string>
#include "core/值类型.h"

class 解释器;

#define ZQ_三D内置(名) 值 内置_##名(解释器& 解, 值列表& 参数)
// Scenes and objects.
ZQ_三D内置(创建3D场景);
ZQ_三D内置(添加立方体);
ZQ_三D内置(添加倒角立方体);
ZQ_三D内置(添加球体);
ZQ_三D内置(添加圆柱体);
ZQ_三D内置(添加模型);
ZQ_三D内置(添加粒子);
ZQ_三D内置(添加3D粒子板);
ZQ_三D内置(移动3D物体);
ZQ_三D内置(设置3D物体姿态);
ZQ_三D内置(设置3D物体颜色);
ZQ_三D内置(删除3D物体);
ZQ_三D内置(设置3D物体材质);
ZQ_三D内置(设置3D物体贴图);
ZQ_三D内置(设置3D物体贴图平铺);
ZQ_三D内置(设置3D物体法线贴图);
ZQ_三D内置(设置3D物体脉冲光圈);
// Camera, lights, presets and effects.
ZQ_三D内置(设置3D相机);
ZQ_三D内置(设置3D相机朝向);
ZQ_三D内置(设置3D光源);
ZQ_三D内置(设置3D补光);
ZQ_三D内置(设置3D点光);
ZQ_三D内置(设置金属材质);
ZQ_三D内置(设置水体材质);
ZQ_三D内置(设置塑料材质);
ZQ_三D内置(设置气泡材质);
ZQ_三D内置(设置环境光遮蔽);
ZQ_三D内置(设置体积光束);
ZQ_三D内置(设置轮廓发光);
ZQ_三D内置(设置泛光);
ZQ_三D内置(设置湿路反射);
ZQ_三D内置(设置SSR);
ZQ_三D内置(设置3D天空);
ZQ_三D内置(设置霓虹反射);
ZQ_三D内置(设置阴影贴图);
ZQ_三D内置(加载贴图);
ZQ_三D内置(启用环境光照);
ZQ_三D内置(设置深度雾效);
ZQ_三D内置(设置渲染质量);
ZQ_三D内置(开启GPU加速);
ZQ_三D内置(获取渲染帧率);
// Motion.
ZQ_三D内置(缓动3D物体);
ZQ_三D内置(缓动3D姿态);
ZQ_三D内置(创建骨骼);
ZQ_三D内置(设置骨骼角度);
ZQ_三D内置(绑定物体到骨骼);
ZQ_三D内置(清除骨骼);
ZQ_三D内置(启用物理);
ZQ_三D内置(停用物理);
ZQ_三D内置(设置物体速度);
ZQ_三D内置(施加冲量);
ZQ_三D内置(设置重力);
// Drawing and export.
ZQ_三D内置(渲染3D场景);
ZQ_三D内置(导出网页包);
#undef ZQ_三D内置

// One line on standard output, in order with the script's own output.
void 三D输出行(const std::string& 行);
