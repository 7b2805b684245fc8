/*
 * Parses menu key labels into chords and builds, once, the table of every command-table row whose
 * label parses; 按键命令 searches that table in order.
 */
#include "ide/shell/快捷键.h"
#include "ide/shell/命令表.h"

std::optional<快捷键> 解析快捷键(std::string_view 标签) {
    快捷键 键;
    while (true) {
        const size_t 加 = 标签.find('+');
        if (加 == std::string_view::npos) break;
        const std::string_view 修饰 = 标签.substr(0, 加);
        // Each modifier sets its own flag: "Ctrl+Ctrl+A" fails on the second Ctrl, and a
        // lower-case "ctrl" is unknown.
        bool* 位 = 修饰 == "Ctrl" ? &键.控制 : 修饰 == "Shift" ? &键.上档 : 修饰 == "Alt" ? &键.换档 : nullptr;
        if (!位 || *位) return std::nullopt;  // unknown or repeated
        *位 = true;
        标签.remove_prefix(加 + 1);
    }
    if (标签.size() == 1 && ((标签[0] >= 'A' && 标签[0] <= 'Z') || (标签[0] >= '0' && 标签[0] <= '9'))) {
        键.虚拟键 = uint16_t(标签[0]);
    } else if (标签 == "Tab") {
        键.虚拟键 = 键_Tab;
    } else if (标签 == "Space") {
        键.虚拟键 = 键_空格;
    } else if (标签.size() >= 2 && 标签.size() <= 3 && 标签[0] == 'F' && 标签[1] >= '1' && 标签[1] <= '9' &&
               (标签.size() == 2 || (标签[2] >= '0' && 标签[2] <= '9'))) {
        // Accepts F1 to F12: "F10" gives 10 and the code 键_F1 + 9; "F13" parses to 13 and is
        // refused, and "F0" never reaches here.
        const int 号 = 标签.size() == 2 ? 标签[1] - '0' : (标签[1] - '0') * 10 + (标签[2] - '0');
        if (号 > 12) return std::nullopt;
        键.虚拟键 = uint16_t(键_F1 + 号 - 1);
    } else {
        return std::nullopt;
    }
    return 键;
}

std::string_view 菜单按键标签(std::string_view 菜单文本) {
    const size_t 制表 = 菜单文本.find('\t');
    return 制表 == std::string_view::npos ? std::string_view() : 菜单文本.substr(制表 + 1);
}

const std::vector<按键绑定>& 按键绑定表() {
    // Built on the first call from the command table's macro: each row whose text has a tab
    // followed by a valid label adds one binding, and rows without one are skipped.
    static const std::vector<按键绑定> 表 = [] {
        std::vector<按键绑定> 出;
#define 快捷键_行(号, 名, 弹出, 分隔, 文本, 处理)                                   \
    if (const std::optional<快捷键> 键 = 解析快捷键(菜单按键标签(文本))) 出.push_back({*键, 号});
        ZQIDE命令表(快捷键_行)
#undef 快捷键_行
        return 出;
    }();
    return 表;
}

int32_t 按键命令(const 快捷键& 键) {
    // The first binding wins; the table's test sees that no chord is bound twice.
    for (const 按键绑定& 项 : 按键绑定表())
        if (项.键 == 键) return 项.命令号;
    return 0;
}
