// Natively there is no Direct3D: the GPU switch is stored and every frame goes to the CPU bands.
#include "render/GPU冲洗.h"

GPU冲洗设备* 平台GPU设备() { return nullptr; }
