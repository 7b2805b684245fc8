/*
 * Decides by plain substring search whether a source runs as a graphical child, takes one line out
 * of a text, and draws that line with a caret under an error's column.
 */
#include "ide/run/运行文本.h"
#include <string_view>
#include "core/文本转换.h"

namespace {

// The names that send a program to a child process, in the order they are tried.
constexpr std::string_view 图形程序名单[] = {
    "创建窗口", "显示窗口", "启动消息循环", "请求重绘", "ZQ画布", "设置绘制颜色", "绘制矩形",
    "绘制圆形", "绘制文本", "绘制直线", "清空画布", "关闭窗口", "设置鼠标按下回调", "设置鼠标释放回调",
    "设置鼠标移动回调", "设置键盘按下回调", "设置键盘释放回调", "设置绘制回调", "设置定时器回调", "随机整数"};
constexpr std::string_view 图形程序词[] = {"游戏", "画布", "渲染"};

}  // namespace

bool 是图形程序(const std::string& 源码) {
    for (std::string_view 名 : 图形程序名单)
        if (源码.find(名) != std::string::npos) return true;
    if (源码.size() < 6) return false;
    for (std::string_view 词 : 图形程序词)
        if (源码.find(词) != std::string::npos) return true;
    return false;
}

std::string 取文本行(const std::string& 文本, int32_t 行号) {
    if (行号 <= 0) return {};
    size_t 起 = 0;
    for (int32_t 行 = 1; 行 < 行号; ++行) {
        const size_t 换行 = 文本.find('\n', 起);
        if (换行 == std::string::npos) return {};
        起 = 换行 + 1;
    }
    size_t 止 = 文本.find('\n', 起);
    if (止 == std::string::npos) 止 = 文本.size();
    if (止 > 起 && 文本[止 - 1] == '\r') --止;
    return 文本.substr(起, 止 - 起);
}

std::string 生成错误上下文(const std::string& 源码, int32_t 行号, int32_t 列号) {
    const std::string 行 = 取文本行(源码, 行号);
    if (行.empty()) return {};
    const std::u32string 字符 = utf8转utf32(行);
    std::string 显示;
    size_t 偏移 = 0;
    for (size_t i = 0; i < 字符.size(); ++i) {
        const char32_t c = 字符[i];
        显示 += c == U'\t' ? std::string("    ") : utf32转utf8(std::u32string(1, c));
        // Only characters before the 列号-th add to the offset, compared in int64 so a 列号 of 0 or
        // below adds none: "\tab" with 列号 3 gives 4 + 1 = 5 blanks.
        if (int64_t(i) < int64_t(列号) - 1) 偏移 += c == U'\t' ? 4 : c > 127 ? 2 : 1;
    }
    return "    " + 显示 + "\r\n    " + std::string(偏移, ' ') + "^\r\n";
}
