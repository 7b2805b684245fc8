// The colouring pass and its rate limit, the keyword tables as the IDE asks them, the AI keyword
// lint. The rules themselves are ide/editor's; the control's writes go through 界面控件.
#include "ide/shell/ZQIDE.h"
#include "ide/editor/AI关键字检查.h"
#include "ide/editor/着色配色.h"

void ZQIDE::刷新语法高亮() {
    if (!控件_->存在(控件枚举::编辑器) || 高亮进行中) return;
    高亮进行中 = true;
    控件_->编辑器撤销记录(false);
    // One fetch of the text serves the lint and the rules.
    const 宽字符串 文本 = 控件_->取编辑器原文();
    报告AI检查(文本);
    if (!(元数据引擎已启用 && 元数据驱动高亮()) && !文本.empty())
        控件_->编辑器着色(合并着色区段(文本.size(), 计算着色区段(文本), 主题序号));
    高亮进行中 = false;
    控件_->编辑器撤销记录(true);
}

void ZQIDE::限频刷新高亮() {
    const uint32_t 现在 = 时钟_->毫秒计数();
    // Dropped, not deferred: the next key release, paste or undo colours again.
    if (现在 - 上次高亮时刻 < 100u) return;
    上次高亮时刻 = 现在;
    刷新语法高亮();
}

void ZQIDE::设置区段格式(int32_t 起点, int32_t 终点, uint32_t 颜色, bool 粗体, bool 斜体) {
    if (控件_->存在(控件枚举::编辑器)) 控件_->设置编辑器格式(起点, 终点, 主题着色颜色(颜色, 主题序号), 粗体, 斜体);
}

bool ZQIDE::判断关键字类别(const std::string& 词, int32_t& 类别) {
    const int32_t 类 = 关键字类别(utf8转宽字符串(词));
    if (类 == 0) return false;
    类别 = 类;
    return true;
}

int32_t ZQIDE::判断扩展关键字类别(const std::string& 词) { return 扩展关键字类别(utf8转宽字符串(词)); }

void ZQIDE::检查AI关键字命名() {
    if (控件_->存在(控件枚举::编辑器)) 报告AI检查(控件_->取编辑器原文());
}

void ZQIDE::报告AI检查(const 宽字符串& 文本) {
    if (!控件_->存在(控件枚举::状态栏) || 文本.empty()) return;
    // The status bar is one plain line (it has no part 0 to take the message): the error log gets
    // each new message once, so the status line is not overwritten on every pass.
    const std::string 消息 = 宽字符串转utf8(检查AI关键字(文本));
    if (消息 == 上次AI检查消息) return;
    上次AI检查消息 = 消息;
    if (!消息.empty()) 追加报错日志(消息 + "\r\n");
}
