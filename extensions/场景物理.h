// The explicit physics model of the alternate build's scenes (gravity, velocities, joints).
#pragma once
#include "scene/三D引擎类.h"

// One step of 秒 seconds over the scene's physics-enabled objects and its joints. The caller
// holds the 3D family's lock.
void 步进场景物理(三D场景& 场景, double 秒);
