// Music, sound-effect and speech builtins.
#pragma once

class 解释器;

// Registers the audio builtins; calling it again leaves the same entries.
void 注册音频函数(解释器& 解);
