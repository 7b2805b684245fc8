// The editor's small operations over its text: auto-indent, bracket matching, going to a line,
// the caret outline, find and replace, the tree item's label path, the time-of-day text, and the
// rate-limited gutter rebuild with its width. Positions are the control's own (its stored text),
// read from the ledger that follows it.
#include "ide/shell/ZQIDE.h"
#include <algorithm>
#include <cstdio>
#include <utility>
#include "core/平台.h"
#include "ide/editor/查找替换.h"
#include "ide/editor/编辑规则.h"
#include "ide/editor/行号栏.h"

void ZQIDE::自动缩进() {
    if (!控件_->存在(控件枚举::编辑器)) return;
    const 宽字符串 缩进 = 自动缩进文本(同步编辑器账本().文本(), 取编辑器选区().起点);
    if (!缩进.empty()) 替换编辑器选区(宽字符串转utf8(缩进), true);
}

void ZQIDE::括号匹配() {
    if (!控件_->存在(控件枚举::编辑器)) return;
    const 编辑选区 选区 = 取编辑器选区();
    if (选区.起点 <= 0) return;
    const int64_t 位 = 匹配括号位置(同步编辑器账本().文本(), 选区.起点);
    if (位 < 0) return;
    // The bracket is selected to be formatted and the selection put back: no caret move.
    const bool 原 = std::exchange(状态栏状态.暂移选区, true);
    设置区段格式(int32_t(位), int32_t(位 + 1), 括号匹配颜色, true, false);
    置编辑器选区(选区.起点, 选区.终点);
    状态栏状态.暂移选区 = 原;
}

void ZQIDE::跳转到行(int32_t 行号) {
    if (!控件_->存在(控件枚举::编辑器) || 行号 < 1) return;
    int64_t 起 = 0, 止 = 0;
    if (!行范围(同步编辑器账本().文本(), 行号, 起, 止)) return;
    置编辑器选区(起, 止);
    控件_->显示编辑器光标();
    控件_->设置选区背景(颜色RGB(255, 107, 107));
}

void ZQIDE::命令_转到行() { 跳转到行(10); }

void ZQIDE::光标置于开头() {
    置编辑器选区(0, 0);
    控件_->显示编辑器光标();
}

std::string ZQIDE::当前时间文本() {
    const 日期时间 时 = 时钟_->本地时间();
    char 文本[16];
    std::snprintf(文本, sizeof 文本, "%02d:%02d:%02d", int(时.时), int(时.分), int(时.秒));
    return 文本;
}

std::string ZQIDE::取树节点路径(树项句柄 项) {
    std::vector<std::string> 标签;
    for (树项句柄 当前 = 项; 当前; 当前 = 控件_->树_父项(当前)) 标签.push_back(控件_->树_标签(当前));
    std::string 路径;
    for (auto i = 标签.rbegin(); i != 标签.rend(); ++i) {
        if (i != 标签.rbegin()) 路径 += 平台_路径分隔符();
        路径 += *i;
    }
    return 路径;
}

std::string ZQIDE::树节点文件路径(树项句柄 项) {
    if (!项) return {};
    // The root's label (the project name) stands for the project folder.
    std::string 相对;
    for (树项句柄 当前 = 项; 控件_->树_父项(当前); 当前 = 控件_->树_父项(当前))
        相对 = 平台_路径分隔符() + 控件_->树_标签(当前) + 相对;
    return 工程状态.当前工程配置.工程路径 + 相对;
}

void ZQIDE::计算光标上下文() {
    编辑器状态.当前板块 = "无";
    编辑器状态.当前上下文 = "全局";
    if (!控件_->存在(控件枚举::编辑器)) return;
    const 光标上下文 结果 = ::计算光标上下文(同步编辑器账本().文本(), 取编辑器选区().起点);
    编辑器状态.当前板块 = 结果.板块;
    编辑器状态.当前上下文 = 结果.上下文;
}

void ZQIDE::查找下一个(const std::string& 文本, bool 区分大小写) {
    if (!控件_->存在(控件枚举::编辑器) || 文本.empty()) return;
    const 宽字符串 目标 = utf8转宽字符串(文本);
    // From the end of the selection; past the end once more from the beginning.
    const 查找结果 结果 = 查找下一处(控件_->取编辑器原文(), 目标, 取编辑器选区().终点, 区分大小写);
    if (结果.位置 < 0) {
        交互_->消息框("未找到: " + 文本, "查找", 框图标枚举::信息);
        return;
    }
    置编辑器选区(结果.位置, 结果.位置 + int64_t(目标.size()));
    控件_->显示编辑器光标();
    if (结果.回绕) 刷新状态栏("已从头继续查找");
}

void ZQIDE::替换文本(const std::string& 查找, const std::string& 替换, bool 全部) {
    if (!控件_->存在(控件枚举::编辑器) || 查找.empty()) return;
    const 宽字符串 目标 = utf8转宽字符串(查找), 新 = utf8转宽字符串(替换);
    if (全部) {
        int64_t 次数 = 0;
        const 宽字符串 原 = 控件_->取编辑器原文();
        const 宽字符串 结果 = 全部替换(原, 目标, 新, 次数);
        if (次数 > 0) {
            // Only the span from the first change to the last is put in, as one step that one
            // undo takes back; the text around it keeps its place and its colours.
            const auto 前 = std::mismatch(原.begin(), 原.end(), 结果.begin(), 结果.end());
            const size_t 起 = size_t(前.first - 原.begin());
            const size_t 余 = std::min(原.size(), 结果.size()) - 起;
            const auto 后 = std::mismatch(原.rbegin(), 原.rbegin() + std::ptrdiff_t(余), 结果.rbegin());
            const size_t 同尾 = size_t(后.first - 原.rbegin());
            if (起 + 同尾 < std::max(原.size(), 结果.size()))
                控件_->替换编辑器区间(int64_t(起), int64_t(原.size() - 同尾),
                                      宽字符串转utf8(结果.substr(起, 结果.size() - 同尾 - 起)));
            标记已修改();
            刷新语法高亮();
        }
        交互_->消息框("替换完成,共替换 " + std::to_string(次数) + " 处", "替换", 框图标枚举::信息);
        return;
    }
    const 编辑选区 选区 = 取编辑器选区();
    if (选区.终点 != 选区.起点) {
        替换编辑器选区(替换, true);
        刷新语法高亮();
    }
    查找下一个(查找, false);
}

void ZQIDE::刷新行号栏() {
    if (!控件_->存在(控件枚举::行号栏) || !控件_->存在(控件枚举::编辑器) || 编辑器状态.行号栏刷新中 || 编辑器状态.高亮进行中) return;
    调整行号栏宽度();
    const uint32_t 现在 = 时钟_->毫秒计数();
    if (现在 - 编辑器状态.上次行号栏时刻 < 50u) return;
    编辑器状态.上次行号栏时刻 = 现在;
    编辑器状态.行号栏刷新中 = true;
    if (主窗口句柄.行号栏缓冲.就绪) 绘制行号栏();
    编辑器状态.行号栏刷新中 = false;
}

void ZQIDE::调整行号栏宽度() {
    if (编辑器状态.行号栏宽度调整中 || !控件_->存在(控件枚举::行号栏) || !控件_->存在(控件枚举::编辑器)) return;
    const auto [数字宽, 标记宽] = 控件_->行号栏字宽();
    const int32_t 宽 = 行号栏宽度(同步编辑器账本().行数(), 数字宽, 标记宽);
    if (宽 == 编辑器状态.行号栏宽) return;
    编辑器状态.行号栏宽 = 宽;
    编辑器状态.行号栏宽度调整中 = true;
    控件_->重新布局();
    编辑器状态.行号栏宽度调整中 = false;
}

bool ZQIDE::行有启用断点(const std::string& 路径, int32_t 行号) { return ::行有启用断点(调试状态.断点列表, 路径, 行号); }
