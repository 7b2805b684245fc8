// Editor tabs: one editor control, a record per tab that keeps its text while another is shown;
// a tab whose text differs from its file's is marked and asked about before its text goes.
#include "ide/shell/ZQIDE.h"

void ZQIDE::保存当前标签() {
    // With no valid current tab or no editor, the record is left as it was.
    if (标签页状态.当前标签序号 < 0 || 标签页状态.当前标签序号 >= int32_t(标签页状态.标签页列表.size()) || !控件_->存在(控件枚举::编辑器)) return;
    标签页记录& 记录 = 标签页状态.标签页列表[size_t(标签页状态.当前标签序号)];
    // The single editor holds only the current tab's text, so it is copied back before another tab
    // replaces it.
    记录.文本 = 取编辑器文本();
    记录.文件路径 = 标签页状态.当前文件路径;
    记录.已修改 = 标签页状态.已修改;
}

void ZQIDE::载入标签(int32_t 序号) {
    // There is no bounds check here; 切换标签页 and 关闭标签页 range-check the index first.
    标签页状态.当前标签序号 = 序号;
    const 标签页记录& 记录 = 标签页状态.标签页列表[size_t(序号)];
    标签页状态.当前文件路径 = 记录.文件路径;
    标签页状态.已修改 = 记录.已修改;
    置编辑器文本(记录.文本);
    // The read-only state comes from the loaded record, so it changes with each tab switch.
    控件_->置编辑器只读(!记录.只读原因.empty());
    刷新标签栏();
    刷新行号栏();
    解绑元数据引擎();
    刷新语法高亮();
    控件_->编辑器取焦点();
    刷新光标状态();
}

int32_t ZQIDE::新建标签页(const std::string& 标题) {
    保存当前标签();
    标签页记录 记录;
    记录.标题 = 标题;
    标签页状态.标签页列表.push_back(std::move(记录));
    // The new tab becomes current without loading text into the editor; the caller sets the text,
    // as 新建文件 does.
    标签页状态.当前标签序号 = int32_t(标签页状态.标签页列表.size()) - 1;
    // The new tab is editable whatever the tab left was.
    控件_->置编辑器只读(false);
    刷新标签栏();
    return 标签页状态.当前标签序号;
}

void ZQIDE::切换标签页(int32_t 序号) {
    if (序号 < 0 || 序号 >= int32_t(标签页状态.标签页列表.size())) return;
    // Switching to the tab already shown neither saves nor reloads; it only redraws.
    if (序号 == 标签页状态.当前标签序号) {
        刷新标签栏();
        刷新行号栏();
        刷新语法高亮();
        刷新光标状态();
        return;
    }
    保存当前标签();
    载入标签(序号);
}

void ZQIDE::关闭标签页() {
    if (标签页状态.标签页列表.empty()) return;
    if (标签页状态.标签页列表.size() == 1) {
        交互_->消息框("至少需要保留一个标签", "提示", 框图标枚举::信息);
        return;
    }
    // The index is clamped into range before the question is asked.
    int32_t 序号 = 标签页状态.当前标签序号 < 0 ? 0 : 标签页状态.当前标签序号;
    if (序号 >= int32_t(标签页状态.标签页列表.size())) 序号 = int32_t(标签页状态.标签页列表.size()) - 1;
    // A cancelled or failed save keeps the tab open.
    if (!询问保存标签(序号)) return;
    标签页状态.标签页列表.erase(标签页状态.标签页列表.begin() + 序号);
    // Closing the last tab steps back by one: with 3 tabs, closing index 2 loads index 1. The
    // erased record is gone, so 载入标签 is called directly without saving first.
    if (序号 >= int32_t(标签页状态.标签页列表.size())) 序号 = int32_t(标签页状态.标签页列表.size()) - 1;
    载入标签(序号);
}

void ZQIDE::刷新标签栏() {
    if (控件_->存在(控件枚举::标签栏)) 控件_->置文本(控件枚举::标签栏, 标签栏文本(标签页状态.标签页列表, 标签页状态.当前标签序号, 标签页状态.已修改));
}

std::vector<std::string> ZQIDE::标签栏各段() { return 标签栏段(标签页状态.标签页列表, 标签页状态.当前标签序号, 标签页状态.已修改); }

int32_t ZQIDE::标签命中(int32_t x) { return 标签栏命中(控件_->测量标签段(标签栏各段()), x); }

void ZQIDE::新建文件() {
    // The number comes from the tab count, so after tabs are closed a new name can repeat an
    // earlier one.
    const size_t 序号 = 标签页状态.标签页列表.size() + 1;
    新建标签页("新文件" + std::to_string(序号) + ".zq");
    置编辑器文本("");
    标签页状态.当前文件路径.clear();
    标签页状态.已修改 = false;
    if (控件_->存在(控件枚举::隐藏输出框)) 控件_->置文本(控件枚举::隐藏输出框, "");
    刷新行号栏();
    控件_->编辑器取焦点();
    刷新光标状态();
}

// ---- Unsaved changes -------------------------------------------------------------------------------

void ZQIDE::标记已修改() {
    // The tab bar is redrawn only on the first change, not on every key.
    if (标签页状态.已修改) return;
    标签页状态.已修改 = true;
    刷新标签栏();
}

bool ZQIDE::标签有未保存修改(int32_t 序号) {
    if (序号 < 0 || 序号 >= int32_t(标签页状态.标签页列表.size())) return false;
    标签页记录& 记录 = 标签页状态.标签页列表[size_t(序号)];
    const bool 是当前 = 序号 == 标签页状态.当前标签序号;
    // The text is compared with 基准文本, so undoing back to the saved text clears the mark, and the
    // stored flag is resynced either way.
    const bool 改 = (是当前 ? 取编辑器文本() : 记录.文本) != 记录.基准文本;
    bool& 标记 = 是当前 ? 标签页状态.已修改 : 记录.已修改;
    if (标记 != 改) {
        标记 = 改;
        刷新标签栏();
    }
    return 改;
}

bool ZQIDE::询问保存标签(int32_t 序号) {
    // A question is open already (a close that arrived meanwhile): not now.
    if (标签页状态.保存询问中) return false;
    if (!标签有未保存修改(序号)) return true;
    // The flag is held across the modal box, so a close that arrives meanwhile returns false at
    // the first check.
    标签页状态.保存询问中 = true;
    bool 继续 = false;
    switch (交互_->消息框("保存对 " + 标签页状态.标签页列表[size_t(序号)].标题 + " 的修改吗?", "保存确认", 框图标枚举::问题,
                          框按钮枚举::是否取消)) {
    // 询问中 is true here, so 保存标签 skips its 800 ms repeat guard; a cancelled save dialog or a failed
    // write gives false.
    case 框答复枚举::是: 继续 = 保存标签(序号, true); break;
    case 框答复枚举::否: 继续 = true; break;
    default: break;
    }
    标签页状态.保存询问中 = false;
    return 继续;
}

bool ZQIDE::确认放弃或保存全部() {
    // This stops at the first tab the user cancels; tabs before it may already have been saved.
    for (size_t i = 0; i < 标签页状态.标签页列表.size(); ++i)
        if (!询问保存标签(int32_t(i))) return false;
    return true;
}
