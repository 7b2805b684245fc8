// The alternate build's explicit physics of a 3D scene: gravity, velocity and acceleration per
// object, hinge joints that hold a pendulum at a distance from its anchor, axis-aligned overlap
// tests and a one-shot camera placement. Separate from the rigid-body step of scene/三D运动.h:
// neither moves the other's velocities or flags.
#pragma once
#include <cstdint>
#include <vector>
#include "scene/三D引擎类.h"

// One semi-implicit Euler step of 秒 seconds, then the joints in joint-number order; nothing
// happens for a step that is not greater than 0. The caller holds 三D互斥().
void 步进场景物理(三D场景& 场景, double 秒);
// Steps every scene of the engine under 三D互斥() (the sleep builtin's physics step).
void 步进全部场景物理(double 秒);

// Half extents of the box around an object, rotation ignored: spheres and particles reach their
// radius (the width) on every axis, cylinders their radius across and half their height up.
三D向量 物体半尺寸(const 三D物体V3& 物);
// Touching counts as overlapping.
bool 物体重叠(const 三D物体V3& 甲, const 三D物体V3& 乙);
// The numbers of every other object of the scene that overlaps object 物, ascending.
std::vector<int32_t> 重叠物体列表(const 三D场景& 场景, const 三D物体V3& 物);

// A new joint between two objects that exist; the length is 长度 when it is greater than 0, else
// the objects' current distance. Returns the joint number.
int32_t 加入铰链(三D场景& 场景, const 三D物体V3& 锚, const 三D物体V3& 摆, double 长度);

// Puts the camera at the object's position plus the offset and turns it toward the object (yaw and
// pitch in degrees, pitch held to [-85, 85]).
void 镜头对准(三D场景& 场景, const 三D向量& 目标, const 三D向量& 偏移);
