// The alternate build's builtins for scene physics, joints, collisions, the camera follow, the
// bone move, scene files, snapshots and story frames. Each takes the 3D family's lock itself.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_设置场景重力(解释器& 解, 值列表& 参数);
值 内置_步进物理(解释器& 解, 值列表& 参数);
值 内置_创建铰链(解释器& 解, 值列表& 参数);
值 内置_删除关节(解释器& 解, 值列表& 参数);
值 内置_检测碰撞(解释器& 解, 值列表& 参数);
值 内置_碰撞列表(解释器& 解, 值列表& 参数);
值 内置_镜头跟随(解释器& 解, 值列表& 参数);
值 内置_移动骨骼(解释器& 解, 值列表& 参数);
值 内置_保存场景(解释器& 解, 值列表& 参数);
值 内置_加载场景(解释器& 解, 值列表& 参数);
值 内置_输出场景快照(解释器& 解, 值列表& 参数);
值 内置_渲染剧情帧(解释器& 解, 值列表& 参数);
