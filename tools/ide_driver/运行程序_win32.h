// The driver's run step: starts a program of the fresh folder there, in a console of its own,
// waits (at most 20 s) for its first visible top-level window that is not a console, waits (at
// most 10 s) until more than a hundredth of the window's client area differs from its most frequent
// colour, saves the picture a second later as a 24-bit BMP, posts WM_CLOSE to the window, presses a key in the
// program's console until it ends (a packed program's final "pause") and waits (at most 20 s) for
// its exit. The JSON lines it gives:
//   {"run":{"class","title","width","height","drawn","shot"}}  the window: class, title, outer size,
//                                                              whether it was drawn, whether saved
//   {"exit":CODE}
// or {"error":TEXT} for a program that cannot start, shows no window or does not end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

std::vector<std::string> 运行程序步骤(const std::string& 程序, const std::string& 图片, const std::string& 工作区);

// One press and release of the space bar into a console's input (a packed program's "pause").
void 控制台按空格(HANDLE 输入);
