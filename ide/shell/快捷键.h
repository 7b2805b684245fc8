// The keys the menu labels promise, read from the command table: a label ("Ctrl+Shift+Tab",
// "F11") parsed into a chord of virtual-key code and modifiers, and the command a pressed chord
// runs. The main window's message loop, its own key handler and the editor's all ask 按键命令,
// so every key a menu item shows runs that item's command and no other key runs one.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Virtual-key codes as the system numbers them (letters and digits are their ASCII capitals).
inline constexpr uint16_t 键_Tab = 0x09, 键_空格 = 0x20, 键_F1 = 0x70;

struct 快捷键 {
    uint16_t 虚拟键 = 0;
    bool 控制 = false, 上档 = false, 换档 = false;  // Ctrl, Shift, Alt
    bool operator==(const 快捷键&) const = default;
};

// A key label: modifiers "Ctrl", "Shift", "Alt" joined by "+" before one key: "A".."Z", "0".."9",
// "F1".."F12", "Tab", "Space". Nothing for any other text (an empty label included).
std::optional<快捷键> 解析快捷键(std::string_view 标签);

// The key label of a menu text: the part after its tab, empty when it has none.
std::string_view 菜单按键标签(std::string_view 菜单文本);

struct 按键绑定 {
    快捷键 键;
    int32_t 命令号;
};
// Every labelled key of the command table with its command, in table order.
const std::vector<按键绑定>& 按键绑定表();

// The command a chord runs, 0 when none.
int32_t 按键命令(const 快捷键& 键);
