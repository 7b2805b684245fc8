// The command table's keys: every label a menu item shows parses, names a chord no other item
// shows, and runs that item's command; the keys the editor keeps run none. And the key labels'
// reader itself.
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include "ide/shell/主菜单.h"
#include "ide/shell/快捷键.h"
#include "外壳夹具.h"

namespace {

快捷键 键(const char* 标签) {
    const std::optional<快捷键> 得 = 解析快捷键(标签);
    EXPECT_TRUE(得.has_value()) << 标签;
    return 得.value_or(快捷键{});
}

}  // namespace

TEST(命令表, 菜单上的每个按键可解析_唯一_运行本项命令) {
    std::map<std::tuple<uint16_t, bool, bool, bool>, int32_t> 已见;
    size_t 有键项 = 0;
    for (const 菜单弹出项& 弹出 : 主菜单模型())
        for (const 菜单项& 项 : 弹出.项) {
            const std::string_view 标签 = 菜单按键标签(项.文本);
            if (标签.empty()) continue;
            ++有键项;
            const std::optional<快捷键> 得 = 解析快捷键(标签);
            ASSERT_TRUE(得.has_value()) << 项.文本;
            const auto 和弦 = std::tuple{得->虚拟键, 得->控制, 得->上档, 得->换档};
            const auto [位, 新] = 已见.emplace(和弦, 项.命令号);
            EXPECT_TRUE(新) << 项.文本 << " also on " << 位->second;
            EXPECT_EQ(按键命令(*得), 项.命令号) << 项.文本;
        }
    EXPECT_EQ(按键绑定表().size(), 有键项);
}

TEST(命令表, 各键对应的命令) {
    struct 例 { const char* 键; int32_t 命令; };
    const 例 表[] = {
        {"F5", 1005},       {"F6", 1006},           {"F7", 1104},       {"Shift+F7", 1105},   {"F9", 1201},
        {"F10", 1203},      {"Ctrl+F", 1601},       {"Ctrl+N", 1001},   {"Ctrl+O", 1002},     {"Ctrl+S", 1003},
        {"Ctrl+W", 1008},   {"Ctrl+Tab", 1009},     {"Ctrl+Shift+Tab", 1010}, {"Ctrl+G", 1603}, {"Ctrl+H", 1602},
        {"F11", 1404},      {"Shift+F5", 1206},     {"Shift+F11", 1204}, {"Ctrl+Space", 1620},
        // Modifiers count exactly: a chord with one more or one less is another chord.
        {"Ctrl+F5", 1205},  {"Ctrl+F11", 1202},     {"Ctrl+Shift+F", 0}, {"Alt+F5", 0},       {"Shift+Tab", 0},
        // The editor's own keys: typing, undo and redo, moving.
        {"A", 0},           {"Ctrl+Z", 0},          {"Ctrl+Y", 0},      {"Ctrl+Shift+Z", 0},  {"Tab", 0},
        {"Ctrl+A", 0},      {"Ctrl+C", 0},          {"Ctrl+V", 0},      {"F1", 0},            {"Space", 0},
    };
    for (const 例& e : 表) EXPECT_EQ(按键命令(键(e.键)), e.命令) << e.键;
}

TEST(命令表, 按键标签的读法) {
    struct 例 { const char* 标签; bool 可读; uint16_t 虚拟键; bool 控制, 上档, 换档; };
    const 例 表[] = {
        {"F1", true, 0x70, false, false, false},        {"F12", true, 0x7B, false, false, false},
        {"Ctrl+Shift+Tab", true, 0x09, true, true, false}, {"Alt+Shift+Z", true, 'Z', false, true, true},
        {"Ctrl+Space", true, 0x20, true, false, false}, {"Ctrl+7", true, '7', true, false, false},
        {"", false}, {"F0", false}, {"F13", false}, {"F1x", false}, {"Ctrl+", false}, {"+A", false},
        {"Ctrl+Ctrl+A", false}, {"ctrl+a", false}, {"Win+A", false}, {"AB", false}, {"Ctrl+a", false},
    };
    for (const 例& e : 表) {
        const std::optional<快捷键> 得 = 解析快捷键(e.标签);
        ASSERT_EQ(得.has_value(), e.可读) << e.标签;
        if (得) EXPECT_EQ(*得, (快捷键{e.虚拟键, e.控制, e.上档, e.换档})) << e.标签;
    }
    EXPECT_EQ(菜单按键标签("关闭标签(&C)\tCtrl+W"), "Ctrl+W");
    EXPECT_EQ(菜单按键标签("退出(&X)"), "");
}

using 命令按键 = 外壳夹具;

// A key's command goes through the one dispatcher: Ctrl+W closes the current tab, Ctrl+Tab and
// Ctrl+Shift+Tab step round, F11 enters and leaves full screen (the log line says which).
TEST_F(命令按键, 按键经分派器运行命令) {
    界面->新建文件();
    界面->新建文件();
    auto 按 = [&](const char* 标签) { 界面->执行命令(消息参数W(按键命令(键(标签)))); };
    按("Ctrl+W");
    EXPECT_EQ(界面->标签页状态.标签页列表.size(), 2u);
    EXPECT_EQ(界面->标签页状态.当前标签序号, 1);
    按("Ctrl+Tab");
    EXPECT_EQ(界面->标签页状态.当前标签序号, 0);
    按("Ctrl+Shift+Tab");
    EXPECT_EQ(界面->标签页状态.当前标签序号, 1);
    控件.文本[控件枚举::编译日志框].clear();
    按("F11");
    EXPECT_TRUE(控件.全屏);
    按("F11");
    EXPECT_FALSE(控件.全屏);
    EXPECT_EQ(文本(控件枚举::编译日志框), "已进入全屏模式(按F11退出)\r\n已退出全屏模式\r\n");
}

// The shipped manual names only keys that run a command, and starts with the UTF-8 byte-order
// mark that older Windows editors need to show it as UTF-8.
TEST(命令表, 使用手册只写能用的按键) {
    std::string 手册;
    ASSERT_TRUE(平台_读取文件(std::string(ZQ_TEST_DATA) + "/../../../../examples/工具/全工具使用手册.txt", 手册));
    EXPECT_EQ(手册.substr(0, 3), "\xEF\xBB\xBF");
    const std::regex 按键模式(R"((?:(?:Ctrl|Shift|Alt)\+)+(?:F\d{1,2}|Tab|Space|[A-Z0-9])(?![A-Za-z0-9])|(?:^|[^A-Za-z0-9])(F\d{1,2})(?![0-9]))");
    size_t 数 = 0;
    for (auto 它 = std::sregex_iterator(手册.begin(), 手册.end(), 按键模式); 它 != std::sregex_iterator(); ++它) {
        const std::string 标签 = (*它)[1].matched ? (*它)[1].str() : 它->str();
        const std::optional<快捷键> 键 = 解析快捷键(标签);
        ASSERT_TRUE(键.has_value()) << 标签;
        EXPECT_NE(按键命令(*键), 0) << 标签;
        ++数;
    }
    EXPECT_GE(数, 20u);
}
