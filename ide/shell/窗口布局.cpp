#include "ide/shell/窗口布局.h"
#include <algorithm>

主窗口布局 计算主窗口布局(int32_t W, int32_t H, bool 调试中, int32_t 行号栏宽) {
    const int32_t E = (H - 84) * 75 / 100;
    const int32_t L = H - E - 88;
    const int32_t T = int32_t(uint32_t(std::max(W, 0)) / 3u);
    auto 矩 = [](int32_t x, int32_t y, int32_t 宽, int32_t 高) { return 布局矩形{x, y, std::max(宽, 0), std::max(高, 0)}; };
    // The upper panes run from under the tab bar to the log captions; the editor's caption takes
    // the top 18 pixels of its column.
    const int32_t 上 = 62, 下 = E + 48, 标题高 = 18;
    // The side panel takes its width from the editor alone (all of it in a narrow window).
    const int32_t 编辑起 = 340 + 行号栏宽;
    const int32_t 侧栏宽 = 调试中 ? std::clamp(W - 编辑起, 0, 200) : 0;
    主窗口布局 布;
    布.工具栏 = 矩(0, 0, W, 36);
    布.标签栏 = 矩(0, 36, W, 26);
    布.AI面板 = 矩(0, 上, 140, 下 - 上);
    布.文件树 = 矩(140, 上, 200, 下 - 上);
    布.编辑区标题 = 矩(340, 上, W - 340 - 侧栏宽, 标题高);
    布.行号栏 = 矩(340, 上 + 标题高, 行号栏宽, 下 - 上 - 标题高);
    布.编辑器 = 矩(编辑起, 上 + 标题高, W - 编辑起 - 侧栏宽, 下 - 上 - 标题高);
    布.编译日志标题 = 矩(0, E + 48, T, 18);
    布.运行输出标题 = 矩(T, E + 48, T, 18);
    布.报错日志标题 = 矩(2 * T, E + 48, W - 2 * T, 18);
    布.编译日志框 = 矩(0, E + 66, T, L);
    布.运行输出框 = 矩(T, E + 66, T, L);
    布.报错日志框 = 矩(2 * T, E + 66, W - 2 * T, L);
    if (调试中) 布.调试侧栏 = 矩(W - 侧栏宽, 上, 侧栏宽, 下 - 上);
    布.状态栏 = 矩(0, H - 22, W, 22);
    return 布;
}
