// Stand-in until the script window is built: no builtins of its own, no logic thread.
#include "window/图形运行时.h"
#include "services/音频.h"

void 注册图形运行时(解释器& 解) { 注册音频函数(解); }

void 停止逻辑线程() {}
