// Stand-in until the audio services are built: registers nothing.
#include "services/音频.h"

void 注册音频函数(解释器&) {}
