// The colouring pass and its rate limit, the keyword tables as the IDE asks them, the AI keyword
// lint. The rules and the ledger of which lines need colour are ide/editor's; the control's writes
// go through 界面控件.
#include "ide/shell/ZQIDE.h"
#include "ide/editor/AI关键字检查.h"
#include "ide/editor/着色配色.h"

void ZQIDE::刷新语法高亮() {
    if (!控件_->存在(控件枚举::编辑器) || 编辑器状态.高亮进行中) return;
    编辑器状态.高亮进行中 = true;
    控件_->编辑器撤销记录(false);
    const 着色账本& 账 = 同步编辑器账本();
    报告AI检查(账.文本());
    // Only the lines an edit touched or changed, and only where the editor shows them: the rest
    // is coloured as it scrolls into view.
    if (!(分析服务.元数据引擎已启用 && 元数据驱动高亮()) && !账.文本().empty()) 着色可见陈旧行();
    编辑器状态.高亮进行中 = false;
    控件_->编辑器撤销记录(true);
}

void ZQIDE::限频刷新高亮() {
    const uint32_t 现在 = 时钟_->毫秒计数();
    // Dropped, not deferred: the edit stays recorded in the ledger, so the next pass (a key, a
    // paste, an undo, text scrolled into view) colours it with its own.
    if (现在 - 编辑器状态.上次高亮时刻 < 100u) return;
    编辑器状态.上次高亮时刻 = 现在;
    刷新语法高亮();
}

void ZQIDE::着色可见区() {
    if (!控件_->存在(控件枚举::编辑器) || 编辑器状态.高亮进行中) return;
    编辑器状态.高亮进行中 = true;
    控件_->编辑器撤销记录(false);
    同步编辑器账本();
    if (分析服务.元数据引擎已启用 && 分析服务.元数据引擎.已加载()) {
        // The engine's colours are not kept line by line: the lines shown are coloured again when
        // other lines show or the text changed, with the selection put back.
        const 行范围 可见 = 编辑器可见行();
        if (!(可见 == 编辑器状态.元数据已着色行) || 编辑器状态.账本版本 == 0 || 编辑器状态.账本版本 != 编辑器状态.元数据已着色版本) {
            const 编辑选区 选区 = 取编辑器选区();
            元数据着色可见行();
            置编辑器选区(选区.起点, 选区.终点);
        }
    } else {
        着色可见陈旧行();
    }
    编辑器状态.高亮进行中 = false;
    控件_->编辑器撤销记录(true);
}

void ZQIDE::全部重新着色() {
    同步编辑器账本();
    编辑器状态.编辑器账本.全部作废();
    刷新语法高亮();
}

const 着色账本& ZQIDE::同步编辑器账本() {
    const uint64_t 版本 = 控件_->编辑器文本版本();
    if (版本 == 0 || 版本 != 编辑器状态.账本版本) {
        编辑器状态.编辑器账本.同步(控件_->存在(控件枚举::编辑器) ? 控件_->取编辑器原文() : 宽字符串());
        编辑器状态.账本版本 = 版本;
    }
    return 编辑器状态.编辑器账本;
}

行范围 ZQIDE::编辑器可见行() {
    const 编辑选区 可见 = 控件_->取编辑器可见范围();
    return {编辑器状态.编辑器账本.所在行(可见.起点), 编辑器状态.编辑器账本.所在行(可见.终点) + 1};
}

void ZQIDE::着色可见陈旧行() {
    const 行范围 可见 = 编辑器可见行();
    std::vector<着色块> 块;
    for (const 行范围& 段 : 编辑器状态.编辑器账本.领取待着色(可见.首, 可见.末)) {
        着色块 b{编辑器状态.编辑器账本.行首(段.首), 编辑器状态.编辑器账本.行止(段.末 - 1), {}};
        for (int32_t 行 = 段.首; 行 < 段.末; ++行) 编辑器状态.编辑器账本.行着色段(行, b.段, 外观状态.主题序号);
        块.push_back(std::move(b));
    }
    if (!块.empty()) 控件_->编辑器着色(块);
}

void ZQIDE::设置区段格式(int32_t 起点, int32_t 终点, uint32_t 颜色, bool 粗体, bool 斜体) {
    if (!控件_->存在(控件枚举::编辑器)) return;
    控件_->设置编辑器格式(起点, 终点, 主题着色颜色(颜色, 外观状态.主题序号), 粗体, 斜体);
    // Those lines no longer show the rules' colours: the next pass that sees them colours them.
    同步编辑器账本();
    编辑器状态.编辑器账本.作废区间(起点, 终点);
}

bool ZQIDE::判断关键字类别(const std::string& 词, int32_t& 类别) {
    const int32_t 类 = 关键字类别(utf8转宽字符串(词));
    if (类 == 0) return false;
    类别 = 类;
    return true;
}

int32_t ZQIDE::判断扩展关键字类别(const std::string& 词) { return 扩展关键字类别(utf8转宽字符串(词)); }

void ZQIDE::检查AI关键字命名() {
    if (控件_->存在(控件枚举::编辑器)) 报告AI检查(同步编辑器账本().文本());
}

void ZQIDE::报告AI检查(const 宽字符串& 文本) {
    if (!控件_->存在(控件枚举::状态栏) || 文本.empty()) return;
    // The status bar is one plain line (it has no part 0 to take the message): the error log gets
    // each new message once, so the status line is not overwritten on every pass.
    const std::string 消息 = 宽字符串转utf8(检查AI关键字(文本));
    if (消息 == 编辑器状态.上次AI检查消息) return;
    编辑器状态.上次AI检查消息 = 消息;
    if (!消息.empty()) 追加报错日志(消息 + "\r\n");
}
