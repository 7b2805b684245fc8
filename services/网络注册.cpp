// Stand-in until the network services are built: registers nothing.
#include "services/网络注册.h"

void 注册网络函数到解释器(解释器&) {}
