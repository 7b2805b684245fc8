// Network request builtins.
#pragma once

class 解释器;

void 注册网络函数到解释器(解释器& 解);
