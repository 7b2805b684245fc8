// Registration of the 3D scene, simulation, timeline and blueprint builtins.
#pragma once

class 解释器;

void 注册4D时序函数到解释器(解释器& 解);
void 注册化学函数到解释器(解释器& 解);
void 注册物体函数到解释器(解释器& 解);
void 注册蓝图函数到解释器(解释器& 解);
void 注册3D函数(解释器& 解);
void 注册骨骼物理函数(解释器& 解);
