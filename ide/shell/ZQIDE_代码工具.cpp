// The commands of the 代码增强 and AI工具箱 menus and the assistant's four operations. Each reads
// what it works on (the editor text, the current path, the compile errors), asks its tool in
// ide/intel and shows the answer in a fixed order: box, status message, compile-log line.
#include "core/平台.h"
#include "ide/intel/代码助手.h"
#include "ide/intel/代码工具.h"
#include "ide/shell/ZQIDE.h"

namespace {

void 代码工具_显示(ZQIDE& 界面, const 代码工具结果& 结果) {
    if (结果.框) 界面.交互().消息框(结果.框->文本, 结果.框->标题, 结果.框->图标);
    if (结果.状态) 界面.刷新状态栏(*结果.状态);
    if (结果.日志) 界面.追加编译日志(*结果.日志);
}

}  // namespace

// ---- Editor-text tools: nothing without an editor ------------------------------------------------

void ZQIDE::代码格式化() {
    if (!控件_->存在(控件枚举::编辑器)) return;
    const 代码工具结果 结果 = 工具_代码格式化(utf8转宽字符串(取编辑器文本()));
    if (结果.新文本) {
        // Replaced whole with no undo kept; the editor holds each CR LF as one paragraph end.
        置编辑器文本(统一换行(宽字符串转utf8(*结果.新文本)));
        标记已修改();
        刷新语法高亮();
    }
    代码工具_显示(*this, 结果);
}

void ZQIDE::零英文校验() {
    if (控件_->存在(控件枚举::编辑器)) 代码工具_显示(*this, 工具_零英文校验(utf8转宽字符串(取编辑器文本())));
}

void ZQIDE::规范评分() {
    if (控件_->存在(控件枚举::编辑器)) 代码工具_显示(*this, 工具_规范评分(utf8转宽字符串(取编辑器文本())));
}

void ZQIDE::架构分层检测() {
    if (控件_->存在(控件枚举::编辑器)) 代码工具_显示(*this, 工具_架构分层检测(utf8转宽字符串(取编辑器文本())));
}

void ZQIDE::张量维度校验() {
    if (控件_->存在(控件枚举::编辑器)) 代码工具_显示(*this, 工具_张量维度校验(utf8转宽字符串(取编辑器文本())));
}

// ---- AST export, error summary, placeholders -----------------------------------------------------

// The child gets only its output pipe, no window of its own, and is ended when it outlives the
// limit (it could not be closed by the user otherwise); the command does not save the editor first.
void ZQIDE::AST可视化导出() {
    if (标签页状态.当前文件路径.empty()) {
        代码工具_显示(*this, AST导出无文件());
        return;
    }
    std::string 命令行;
    if (!AST导出命令行(IDE目录_, 标签页状态.当前文件路径, 命令行)) {
        代码工具_显示(*this, AST导出启动失败(AST导出路径无效错误码));
        return;
    }
    const 平台子进程结果 运行 = 平台_运行子进程(命令行, 子进程时限.AST导出时限毫秒, nullptr, 0);
    代码工具_显示(*this, AST导出运行结果(AST导出输出路径(标签页状态.当前文件路径), 运行));
}

void ZQIDE::报错批量汇总() {
    std::vector<std::string> 信息;
    信息.reserve(运行构建状态.编译错误列表.size());
    for (const 编译错误记录& 记录 : 运行构建状态.编译错误列表) 信息.push_back(记录.错误信息);
    代码工具_显示(*this, 工具_报错批量汇总(信息));
}

void ZQIDE::冗余清理() { 代码工具_显示(*this, 工具_占位命令(2704)); }
void ZQIDE::五行标注() { 代码工具_显示(*this, 工具_占位命令(2705)); }
void ZQIDE::模型权重预处理() { 代码工具_显示(*this, 工具_占位命令(2803)); }
void ZQIDE::AI推理流水测试() { 代码工具_显示(*this, 工具_占位命令(2804)); }
void ZQIDE::AI算力耗时报表() { 代码工具_显示(*this, 工具_占位命令(2805)); }

// ---- The assistant: the AI panel's buttons and the automation builtins ---------------------------

std::string ZQIDE::AI代码生成(const std::string& 请求) {
    return 助手代码生成(请求, [this](const std::string& 行) { 追加编译日志(行); });
}
std::string ZQIDE::AI代码纠错(const std::string& 源码) {
    return 助手代码纠错(源码, [this](const std::string& 行) { 追加编译日志(行); });
}
std::string ZQIDE::AI代码重构(const std::string& 源码) {
    return 助手代码重构(源码, [this](const std::string& 行) { 追加编译日志(行); });
}
std::string ZQIDE::AI代码解释(const std::string& 源码) {
    return 助手代码解释(源码, [this](const std::string& 行) { 追加编译日志(行); });
}
