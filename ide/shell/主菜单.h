// The menu bar as data: 24 pop-ups, left to right, each a list of items (id, text with the
// shortcut label after a tab, separator before), expanded from the command table (命令表.h). The
// Win32 half builds the bar from it once.
#pragma once
#include <cstdint>
#include <vector>

struct 菜单项 {
    int32_t 命令号;
    const char* 文本;
    bool 前置分隔 = false;
};

struct 菜单弹出项 {
    const char* 标题;
    std::vector<菜单项> 项;
};

const std::vector<菜单弹出项>& 主菜单模型();
