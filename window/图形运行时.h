// The script window's services used by the VM program's entry.
#pragma once

class 解释器;

// Registers the constants, then the window, input, timer, canvas, widget and utility builtins, then
// the audio builtins. The window and canvas builtins exist only in the Windows build.
void 注册图形运行时(解释器& 解);
// Stops the script window's logic thread when one runs. Not from the logic thread itself.
void 停止逻辑线程();
