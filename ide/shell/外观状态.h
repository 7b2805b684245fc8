// How the IDE looks (ZQIDE.cpp, ZQIDE_命令.cpp): the theme, full screen, and the novice or
// professional interface mode.
#pragma once
#include <cstdint>

class ZQIDE;

struct 外观状态 {
    // 0 light, 1 dark; the theme's ten colours as 主题十色 gives them.
    int32_t 主题序号 = 0;
    uint32_t 主题颜色[10] = {};
    // 0 novice, 1 professional.
    int32_t 界面模式 = 0;

private:
    friend class ZQIDE;
    bool 全屏中 = false;
};
