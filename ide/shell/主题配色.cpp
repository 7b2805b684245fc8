#include "ide/shell/主题配色.h"
#include "ide/editor/着色配色.h"
#include "ide/editor/着色规则.h"

namespace {

// Light: the window's grey, a white editor and white panels with black text, the gutter's grey;
// the error log's colours dark enough for white (dark red, dark amber, dark cyan, dark grey).
const 主题配色 配色_浅色 = {
    {0xF0F0F0, 0x000000}, {0xFFFFFF, 0x000000}, {颜色RGB(240, 240, 240), 颜色RGB(80, 80, 80)},
    {颜色RGB(255, 255, 200), 颜色RGB(200, 0, 0)}, {0xFFFFFF, 0x000000},
    颜色RGB(180, 0, 0), 颜色RGB(150, 90, 0), 颜色RGB(0, 110, 130), 颜色RGB(64, 64, 64),
};

// Dark: light texts on dark greys; the error log's colours light enough for its dark panel.
const 主题配色 配色_深色 = {
    {0x1E1E1E, 0xDCDCDC}, {深色编辑器背景, 深色编辑器文字}, {0x323232, 0xA0A0A0},
    {颜色RGB(64, 64, 32), 颜色RGB(255, 160, 160)}, {0x232323, 0xD4D4D4},
    颜色RGB(255, 110, 110), 颜色RGB(255, 215, 0), 颜色RGB(0, 255, 255), 颜色RGB(212, 212, 212),
};

}  // namespace

const 主题配色& 主题配色表(int32_t 主题) { return 主题 == 深色主题号 ? 配色_深色 : 配色_浅色; }

void 主题十色(const 主题配色& 配色, uint32_t (&十色)[10]) {
    const 配色对 对[5] = {配色.窗口, 配色.编辑器, 配色.行号栏, 配色.面板, 配色.光标行};
    for (int i = 0; i < 5; ++i) {
        十色[2 * i] = 对[i].背景;
        十色[2 * i + 1] = 对[i].文字;
    }
}

std::vector<配色检查项> 主题配色对(int32_t 主题) {
    const 主题配色& 配 = 主题配色表(主题);
    std::vector<配色检查项> 出 = {
        {"窗口", 配.窗口.背景, 配.窗口.文字},         {"编辑器", 配.编辑器.背景, 配.编辑器.文字},
        {"行号栏", 配.行号栏.背景, 配.行号栏.文字},   {"光标行", 配.光标行.背景, 配.光标行.文字},
        {"面板", 配.面板.背景, 配.面板.文字},         {"报错日志/错误", 配.面板.背景, 配.错误},
        {"报错日志/警告", 配.面板.背景, 配.警告},     {"报错日志/分段", 配.面板.背景, 配.分段},
        {"报错日志/普通", 配.面板.背景, 配.普通},
    };
    if (主题 == 深色主题号) {
        size_t 数 = 0;
        const 着色颜色对* 表 = 深色着色表(数);
        for (size_t i = 0; i < 数; ++i)
            出.push_back({"着色/" + std::to_string(表[i].浅色), 配.编辑器.背景, 表[i].深色});
    }
    return 出;
}

报错种类枚举 报错日志种类(std::string_view 文本) {
    auto 开头 = [&](std::string_view 前缀) { return 文本.substr(0, 前缀.size()) == 前缀; };
    if (开头("错误") || 开头("Error")) return 报错种类枚举::错误;
    if (开头("警告") || 开头("Warning")) return 报错种类枚举::警告;
    if (开头("===")) return 报错种类枚举::分段;
    return 报错种类枚举::普通;
}

uint32_t 报错日志颜色(std::string_view 文本, const 主题配色& 配色) {
    switch (报错日志种类(文本)) {
    case 报错种类枚举::错误: return 配色.错误;
    case 报错种类枚举::警告: return 配色.警告;
    case 报错种类枚举::分段: return 配色.分段;
    case 报错种类枚举::普通: break;
    }
    return 配色.普通;
}
