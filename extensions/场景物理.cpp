#include "extensions/场景物理.h"

// Not stepped yet: the physics model joins here.
void 步进场景物理(三D场景&, double) {}
