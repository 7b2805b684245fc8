// The analysis commands of the symbol index and completion: binding the services to a project,
// rebuilding and querying the index, completing at the caret and the atom knowledge base.
#include "core/平台.h"
#include "ide/shell/分析命令共用.h"
#include "ide/tools/分析文本.h"

// ---- Binding (the chain itself is 分析服务组's) ------------------------------------------------------

void ZQIDE::绑定索引器() { 分析服务.绑定索引器(工程状态.当前工程配置.工程路径); }
void ZQIDE::绑定补全器与检测器() { 分析服务.绑定补全器与检测器(); }
void ZQIDE::报告模块绑定失败() { 分析服务.报告模块绑定失败(工程状态.组件绑定记录); }
void ZQIDE::解绑元数据引擎() { 分析服务.解绑元数据引擎(); }
// 请求关闭 calls this after the close is confirmed and before the in-process run ends.
void ZQIDE::解绑全部分析服务() { 分析服务.解绑全部(); }

// ---- Symbol index -------------------------------------------------------------------------------

namespace {
bool 索引可用(ZQIDE& z) {
    // Shared guard of the index commands: an unbound indexer shows 单文件提示 as a warning and stops
    // the command.
    if (z.分析服务.索引器已绑定) return true;
    z.交互().消息框(std::string(单文件提示), "提示", 框图标枚举::警告);
    return false;
}
}  // namespace

void ZQIDE::重建索引() {
    if (!索引可用(*this)) return;
    追加编译日志("[工单5-1] 重建全量索引...\r\n");
    分析服务.符号索引器.启动全量索引();
    // The box appears as soon as the run starts, while indexing goes on in the background. 符号索引状态
    // may still report it as running.
    交互_->消息框("全量索引已启动,后台异步执行中", "重建索引", 框图标枚举::信息);
}

void ZQIDE::清理索引缓存() {
    if (!索引可用(*this)) return;
    const std::string 路径 = 分析服务.符号索引器.读取状态().索引路径;
    // With no index path known there is nothing to delete, and the command ends without any
    // message.
    if (路径.empty()) return;
    if (平台_尝试删除文件(路径)) {
        追加编译日志("[工单5-1] 索引缓存已清理: " + 路径 + "\r\n");
        交互_->消息框("索引缓存已清理,下次打开工程将重建", "清理完成", 框图标枚举::信息);
    } else {
        // A failed delete is logged only, with no box.
        追加报错日志("[工单5-1] 索引缓存清理失败\r\n");
    }
}

void ZQIDE::符号索引状态() {
    if (!索引可用(*this)) return;
    const 符号索引器::状态 状态 = 分析服务.符号索引器.读取状态();
    交互_->消息框(索引状态文本(状态, 分析服务.符号索引器.符号总数(), 分析服务.符号索引器.是否索引中()), "符号索引状态",
                  框图标枚举::信息);
}

void ZQIDE::符号查询() {
    if (!索引可用(*this)) return;
    交互_->消息框(符号查询文本(分析服务.符号索引器.符号总数()), "符号查询", 框图标枚举::信息);
}

// ---- Completion ---------------------------------------------------------------------------------

namespace {
// The editor text up to the caret as UTF-8, paragraph ends as line feeds.
std::string 光标前文本(界面控件& 控件, int64_t 光标) {
    宽字符串 原文 = 控件.取编辑器原文();
    if (光标 < 0) 光标 = 0;
    // A negative caret is clamped to 0. A caret at or past the end keeps the whole text.
    if (static_cast<size_t>(光标) < 原文.size()) 原文.resize(static_cast<size_t>(光标));
    std::string 前 = 宽字符串转utf8(原文);
    // Replacing byte by byte is sound in UTF-8, because the byte '\r' never appears inside a
    // multi-byte sequence.
    for (char& c : 前)
        if (c == '\r') c = '\n';
    return 前;
}
}  // namespace

void ZQIDE::智能补全() {
    if (!分析服务.补全器已绑定) {
        交互_->消息框(std::string("补全器未绑定,") + 单文件提示, "智能补全", 框图标枚举::警告);
        return;
    }
    if (标签页状态.当前文件路径.empty()) {
        交互_->消息框("请先打开或新建文件", "智能补全", 框图标枚举::警告);
        return;
    }
    // With the metadata engine on, its completion is tried first. The symbol completer runs only
    // when that returns false, for example when it has no candidates or is not loaded.
    if (分析服务.元数据引擎已启用 && 元数据驱动补全()) return;
    const std::string 前 = 控件_->存在(控件枚举::编辑器) ? 光标前文本(*控件_, 取编辑器选区().起点) : std::string();
    // The position is taken at the end of the text before the caret.
    const 补全位置 位置 = 取补全位置(前, 前.size());
    const std::vector<补全候选> 候选 = 分析服务.补全器.触发补全(标签页状态.当前文件路径, 位置.行文本, 位置.列, 位置.前缀);
    // The completer's log line is appended even when nothing is found.
    追加编译日志("[工单5-2] " + 分析服务.补全器.最近日志() + "\r\n");
    if (候选.empty()) {
        交互_->消息框("未找到匹配的补全项\n前缀: " + 位置.前缀, "智能补全", 框图标枚举::信息);
        return;
    }
    显示补全候选(候选);
}

void ZQIDE::显示补全候选(const std::vector<补全候选>& 候选) {
    std::string 回答 = "1";
    if (!交互_->输入文本(补全候选文本(候选), "智能补全候选", 回答)) return;
    // The answer starts as "1". At most the first 20 candidates can be chosen, and a negative
    // index means no valid choice, so nothing is inserted.
    const int32_t 序号 = 补全选择序号(回答, std::min<size_t>(候选.size(), 20));
    if (序号 < 0) return;
    // Replaces the current selection, so any selected text is overwritten by the insertion.
    替换编辑器选区(候选[static_cast<size_t>(序号)].插入文本, true);
    追加编译日志("[工单5-2] 已插入补全项: " + 候选[static_cast<size_t>(序号)].标签 + "\r\n");
}

void ZQIDE::补全日志() {
    std::string 日志 = 分析服务.补全器.最近日志();
    if (日志.empty()) 日志 = "暂无补全日志";
    交互_->消息框(日志, "补全日志", 框图标枚举::信息);
}

void ZQIDE::加载原子库() {
    if (!分析服务.补全器已绑定) {
        交互_->消息框(std::string("补全器未绑定,") + 单文件提示, "加载原子库", 框图标枚举::警告);
        return;
    }
    const std::string 路径 = 交互_->选择打开文件({{"ZQ原子知识库 (*.zqatoms)", "*.zqatoms"}, {"所有文件 (*.*)", "*.*"}});
    if (路径.empty()) return;
    // On either outcome the completer's last log explains the result. A failure goes to both the
    // error log and the box.
    if (分析服务.补全器.加载原子知识库(路径)) {
        追加编译日志("[工单5-2] " + 分析服务.补全器.最近日志() + "\r\n");
        交互_->消息框("原子知识库加载成功\n单元数: " + 十进制(int64_t(分析服务.补全器.原子单元数())), "加载原子库",
                      框图标枚举::信息);
    } else {
        const std::string 日志 = 分析服务.补全器.最近日志();
        追加报错日志("[工单5-2] " + 日志 + "\r\n");
        交互_->消息框("原子知识库加载失败\n" + 日志, "加载原子库", 框图标枚举::错误);
    }
}
