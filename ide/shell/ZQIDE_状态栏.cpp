// The status bar: "文件: …" | message | product | key hints | "行:… 列:…". The file and the caret's
// place are read anew at every refresh. The message is a command's (刷新状态栏) or the caret's own;
// after a caret move or a tab switch it becomes the caret's, unless the command still under way
// left its own, which then stays through that command's own caret moves (状态栏状态.h).
#include "ide/shell/ZQIDE.h"
#include <algorithm>

void ZQIDE::刷新状态栏(const std::string& 消息) {
    状态栏状态.消息 = 消息;
    状态栏状态.命令留言 = 状态栏状态.命令深度 > 0;
    显示状态栏();
}

void ZQIDE::撤下状态消息(const std::string& 消息) {
    if (状态栏状态.消息 != 消息) return;
    状态栏状态.命令留言 = false;
    刷新光标状态();
}

void ZQIDE::显示状态栏() {
    if (!控件_->存在(控件枚举::状态栏)) return;
    行列 位置;
    const bool 有编辑器 = 控件_->存在(控件枚举::编辑器);
    if (有编辑器) 位置 = 编辑器行列(控件_->取选区(控件枚举::编辑器).起点);
    控件_->置文本(控件枚举::状态栏, 状态栏文本(标签页状态.当前文件路径, 状态栏状态.消息, 有编辑器, 位置));
}

void ZQIDE::刷新光标状态() {
    if (!状态栏状态.命令留言) 状态栏状态.消息 = 编辑位置消息();
    显示状态栏();
}

void ZQIDE::编辑器选区已变() {
    // A colouring pass, a text going in and a bracket being marked move the selection all the
    // time: no rebuild for those, and the message a command left stays.
    if (编辑器状态.高亮进行中 || 状态栏状态.暂移选区) return;
    刷新光标状态();
}

行列 ZQIDE::编辑器行列(int64_t 位置) {
    // From the lines the ledger keeps: no pass over the text on every key.
    const 着色账本& 账 = 同步编辑器账本();
    const int64_t 处 = std::clamp<int64_t>(位置, 0, int64_t(账.文本().size()));
    const int32_t 行 = 账.所在行(处);
    return {int64_t(行) + 1, 处 - 账.行首(行) + 1};
}

std::string ZQIDE::编辑位置消息() {
    const std::string 文件名 = 标签页状态.当前文件路径.empty() ? "未命名" : 路径文件名(标签页状态.当前文件路径);
    const 行列 位置 = 编辑器行列(取编辑器选区().起点);
    return "当前文件: " + 文件名 + " | 行: " + std::to_string(位置.行) + " 列: " + std::to_string(位置.列);
}

void ZQIDE::刷新上下文提示() {
    计算光标上下文();
    std::string 消息 = "当前上下文: " + 编辑器状态.当前上下文;
    if (!编辑器状态.当前板块.empty() && 编辑器状态.当前板块 != "无") 消息 += " | 板块: " + 编辑器状态.当前板块;
    // The caret's own text: the next caret move replaces it.
    状态栏状态.消息 = std::move(消息);
    状态栏状态.命令留言 = false;
    显示状态栏();
}
