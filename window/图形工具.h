// Small value builtins of graphical scripts: trigonometry, truncation, easing curves, colour
// composition, random integers, the local date and time, and display texts. They touch no shared
// state but the calling thread's random generator.
#pragma once
#include <cstdint>
#include "core/值类型.h"

class 解释器;

值 内置_余弦(解释器& 解, 值列表& 参数);
值 内置_正弦(解释器& 解, 值列表& 参数);
值 内置_反正切(解释器& 解, 值列表& 参数);
值 内置_取整(解释器& 解, 值列表& 参数);
值 内置_缓动(解释器& 解, 值列表& 参数);
值 内置_缓动_线性(解释器& 解, 值列表& 参数);
值 内置_缓动_二次入(解释器& 解, 值列表& 参数);
值 内置_缓动_二次出(解释器& 解, 值列表& 参数);
值 内置_缓动_正弦(解释器& 解, 值列表& 参数);
值 内置_缓动_阻尼(解释器& 解, 值列表& 参数);
值 内置_缓动_弹性(解释器& 解, 值列表& 参数);
值 内置_组合颜色(解释器& 解, 值列表& 参数);
值 内置_随机整数(解释器& 解, 值列表& 参数);
值 内置_当前时间(解释器& 解, 值列表& 参数);
值 内置_文本转换(解释器& 解, 值列表& 参数);

// The generator behind 随机整数: the Windows runtime's, one state per thread, seeded 1, giving
// 0..32767. Reproduced on every platform so that scripts draw the same numbers everywhere.
int32_t 图形随机数();
// Restarts the calling thread's generator at seed 1 (tests).
void 重置图形随机数();

// The easing curves as plain functions of t (shared with the 3D scene's tweens).
double 缓动_余弦曲线(double t);
double 缓动_线性曲线(double t);
double 缓动_二次入曲线(double t);
double 缓动_二次出曲线(double t);
double 缓动_正弦曲线(double t);
double 缓动_阻尼曲线(double t);
double 缓动_弹性曲线(double t);
