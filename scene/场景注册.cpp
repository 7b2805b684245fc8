// Stand-ins until the 3D scene engine is built: they register nothing.
#include "scene/场景注册.h"

void 注册3D函数(解释器&) {}
