/*
 * Builds the key-name and colour-name maps once, on first use. It then copies both into the
 * interpreter's global scope together with 圆周率, so scripts read them as plain numbers.
 */
#include "window/图形常量.h"
#include "interpreter/解释器.h"

const std::map<std::u32string, int32_t>& 键码表() {
    static const std::map<std::u32string, int32_t> 表 = [] {
        std::map<std::u32string, int32_t> m;
        // Every key name gets the 键_ prefix here; emplace keeps the first code if a name is added
        // twice.
        auto 加 = [&](std::u32string 名, int32_t 码) { m.emplace(U"键_" + 名, 码); };
        加(U"左", 0x25); 加(U"上", 0x26); 加(U"右", 0x27); 加(U"下", 0x28);
        加(U"空格", 0x20); 加(U"退出", 0x1B); 加(U"回车", 0x0D);
        // Letters and digits map to their own character codes, e.g. 键_A to 65.
        for (char32_t c = U'A'; c <= U'Z'; ++c) 加(std::u32string(1, c), static_cast<int32_t>(c));
        for (char32_t c = U'0'; c <= U'9'; ++c) 加(std::u32string(1, c), static_cast<int32_t>(c));
        // F1..F12 run from 0x70 to 0x7B: i = 1 gives 0x6F + 1.
        for (int i = 1; i <= 12; ++i) {
            std::u32string 名 = U"F";
            // std::to_string gives ASCII digits, which are widened one by one, so i = 12 yields
            // the name F12.
            for (char c : std::to_string(i)) 名 += static_cast<char32_t>(c);
            加(名, 0x6F + i);
        }
        加(U"制表", 0x09); 加(U"退格", 0x08); 加(U"删除", 0x2E); 加(U"插入", 0x2D);
        加(U"首页", 0x24); 加(U"末页", 0x23); 加(U"上翻页", 0x21); 加(U"下翻页", 0x22);
        加(U"Shift", 0x10); 加(U"左Shift", 0xA0); 加(U"右Shift", 0xA1);
        加(U"Ctrl", 0x11); 加(U"左Ctrl", 0xA2); 加(U"右Ctrl", 0xA3);
        加(U"Alt", 0x12); 加(U"左Alt", 0xA4); 加(U"右Alt", 0xA5);
        加(U"大写锁", 0x14); 加(U"数字锁", 0x90); 加(U"滚动锁", 0x91);
        // 小键盘0..小键盘9 take 0x60..0x69 in order.
        for (int i = 0; i <= 9; ++i) 加(U"小键盘" + std::u32string(1, static_cast<char32_t>(U'0' + i)), 0x60 + i);
        加(U"小键盘乘", 0x6A); 加(U"小键盘加", 0x6B); 加(U"小键盘减", 0x6D); 加(U"小键盘点", 0x6E);
        加(U"小键盘除", 0x6F);
        加(U"分号", 0xBA); 加(U"斜杠", 0xBF); 加(U"反引号", 0xC0); 加(U"左方括号", 0xDB);
        加(U"反斜杠", 0xDC); 加(U"右方括号", 0xDD); 加(U"引号", 0xDE); 加(U"逗号", 0xBC);
        加(U"句号", 0xBE); 加(U"减号", 0xBD); 加(U"等号", 0xBB);
        加(U"左Win", 0x5B); 加(U"右Win", 0x5C); 加(U"菜单键", 0x5D); 加(U"暂停", 0x13); 加(U"打印屏幕", 0x2C);
        return m;
    }();
    return 表;
}

const std::map<std::u32string, uint32_t>& 颜色表() {
    static const std::map<std::u32string, uint32_t> 表 = {
        {U"黑色", 0x000000}, {U"白色", 0xFFFFFF}, {U"红色", 0x0000FF}, {U"绿色", 0x00FF00},
        {U"蓝色", 0xFF0000}, {U"黄色", 0x00FFFF}, {U"紫色", 0x800080}, {U"青色", 0xFFFF00},
        {U"橙色", 0x00A5FF}, {U"深灰", 0x404040}, {U"深蓝", 0x8B0000}, {U"浅灰", 0xD3D3D3},
        {U"浅蓝", 0xE6D8AD}, {U"浅黄", 0xE0FFFF}, {U"浅绿", 0x90EE90}, {U"深绿", 0x006400},
        {U"浅红", 0xC1B6FF}, {U"深红", 0x00008B},
    };
    return 表;
}

void 注册图形常量(解释器& 解) {
    作用域& 全局 = 解.全局作用域();
    // Colours are defined first, then keys, then 圆周率; colour values are the 0x00BBGGRR numbers of
    // the table.
    for (const auto& [名, 色] : 颜色表()) 全局.定义(名, 值::从数字(色));
    for (const auto& [名, 码] : 键码表()) 全局.定义(名, 值::从数字(码));
    全局.定义(U"圆周率", 值::从数字(图形圆周率));
}
