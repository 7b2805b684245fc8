// The metadata engine's commands: colouring the lines the editor shows from its spans, its
// architecture check and its scope completion, each taken only while the engine is on and loaded.
#include "ide/shell/分析命令共用.h"
#include "ide/tools/分析文本.h"

bool ZQIDE::元数据驱动高亮() {
    if (!分析服务.元数据引擎已启用 || !分析服务.元数据引擎.已加载() || !控件_->存在(控件枚举::编辑器)) return false;
    if (同步编辑器账本().文本().empty()) return false;
    const 编辑选区 选区 = 取编辑器选区();
    元数据着色可见行();
    置编辑器选区(选区.起点, 选区.起点);
    控件_->显示编辑器光标();
    return true;
}

void ZQIDE::元数据着色可见行() {
    // The lines the editor shows, each from the engine's spans for it; the others when they
    // scroll into view. Lines are the control's paragraphs, without their line ends.
    const 行范围 可见 = 编辑器可见行();
    编辑器状态.元数据已着色行 = 可见;
    编辑器状态.元数据已着色版本 = 编辑器状态.账本版本;
    if (可见.空()) return;
    const 宽字符串 文本 = 编辑器状态.编辑器账本.文本();
    设置区段格式(int32_t(编辑器状态.编辑器账本.行首(可见.首)), int32_t(编辑器状态.编辑器账本.行止(可见.末 - 1)), 0x000000, false, false);
    for (int32_t 行 = 可见.首; 行 < 可见.末; ++行) {
        const size_t 行首 = size_t(编辑器状态.编辑器账本.行首(行));
        size_t 行末 = size_t(编辑器状态.编辑器账本.行止(行));
        if (行末 > 行首 && 是行尾(文本[行末 - 1])) --行末;
        const 宽字符串 行文(文本, 行首, 行末 - 行首);
        for (const 高亮区段& 段 : 分析服务.元数据引擎.行高亮区段(行 + 1, 宽字符串转utf8(行文))) {
            const int32_t 终 = std::min<int32_t>(段.终点, int32_t(行文.size()));
            if (终 > 段.起点) 设置区段格式(int32_t(行首) + 段.起点, int32_t(行首) + 终, 段.颜色, 段.粗体, 段.斜体);
        }
    }
}

bool ZQIDE::元数据驱动检测() {
    if (!分析服务.元数据引擎已启用 || !分析服务.元数据引擎.已加载()) return false;
    const size_t 数 = 分析服务.元数据引擎.架构违规列表().size();
    追加编译日志("[阶段4] 元数据驱动检测完成,共发现 " + 十进制(int64_t(数)) + " 个架构违规\r\n");
    return true;
}

bool ZQIDE::元数据驱动补全() {
    if (!分析服务.元数据引擎已启用 || !分析服务.元数据引擎.已加载() || 标签页状态.当前文件路径.empty()) return false;
    int64_t 光标 = 取编辑器选区().起点;
    宽字符串 原文 = 控件_->存在(控件枚举::编辑器) ? 控件_->取编辑器原文() : 宽字符串();
    if (光标 < 0) 光标 = 0;
    if (static_cast<size_t>(光标) < 原文.size()) 原文.resize(static_cast<size_t>(光标));
    int32_t 行 = 1, 列 = 0;
    for (const auto c : 原文) {
        if (c == u'\n' || c == u'\r') {
            ++行;
            列 = 0;
        } else {
            ++列;
        }
    }
    const std::string 前缀 = 标识符前缀(宽字符串转utf8(原文));
    const std::vector<元数据候选> 元候选 = 分析服务.元数据引擎.作用域补全(行, 列, 前缀);
    if (元候选.empty()) return false;
    std::vector<补全候选> 候选;
    候选.reserve(元候选.size());
    for (const 元数据候选& m : 元候选) {
        补全候选 c;
        c.标签 = m.标签;
        c.插入文本 = m.插入文本;
        c.分组标签 = m.分组标签;
        c.文档 = m.文档;
        c.分组优先级 = m.类别;
        候选.push_back(std::move(c));
    }
    追加编译日志("[阶段4] 元数据驱动补全完成,候选数: " + 十进制(int64_t(候选.size())) + "\r\n");
    显示补全候选(候选);
    return true;
}
