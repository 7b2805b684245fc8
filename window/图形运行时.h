// The script window's services used by the VM program's entry.
#pragma once

class 解释器;

// Registers the window, input, timer, canvas, widget and constant builtins, then the audio builtins.
void 注册图形运行时(解释器& 解);
// Stops the script window's logic thread when one was started.
void 停止逻辑线程();
