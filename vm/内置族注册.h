// The builtin families of a program of the toolchain, registered after the interpreter's own core
// builtins in the one order every program sees: the graphics runtime (which also registers the
// audio builtins), the 4D timeline, chemistry, simulation objects, blueprints, 3D, the language
// model, audio, network. The VM program and its alternate build register through it, and so does
// the IDE for the programs it runs in-process.
#pragma once
#include "window/图形运行时.h"

class 解释器;

using 图形运行时注册函数 = void (*)(解释器& 解);

// 图形运行时 is the script window's for the VM programs; the IDE passes its own.
void 注册程序内置族(解释器& 解, 图形运行时注册函数 图形运行时 = 注册图形运行时);
