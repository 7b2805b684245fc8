// The texts of the IDE's analysis boxes and panels, each a function of the copies the commands
// take from the services, so every one is checked without a window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "ide/intel/LSP服务.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/补全器.h"
#include "ide/intel/重构引擎.h"
#include "ide/tools/性能剖析器.h"
#include "ide/tools/插件沙箱.h"
#include "ide/tools/架构分析中心.h"
#include "ide/tools/画布引擎.h"
#include "ide/tools/缺陷记录.h"

// ---- Symbol index ----------------------------------------------------------------------------
std::string 索引状态文本(const 符号索引器::状态& 状态, uint64_t 符号总数, bool 索引中);
std::string 符号查询文本(uint64_t 符号总数);

// ---- Completion --------------------------------------------------------------------------------
// Where the caret stands for the completer: the line up to the caret, its length in bytes and the
// identifier run at its end (ASCII letters, digits, "_" and every byte from 0x80).
struct 补全位置 {
    std::string 行文本;
    int32_t 列 = 0;
    std::string 前缀;
};
补全位置 取补全位置(std::string_view 文本, size_t 光标字节);
std::string 标识符前缀(std::string_view 行文本);
// The list box: the count, the first twenty candidates and the prompt.
std::string 补全候选文本(const std::vector<补全候选>& 候选);
// The candidate the user's answer names (1-based): 0, garbage past the list or an empty list pick
// none (-1); an empty answer picks the first.
int32_t 补全选择序号(const std::string& 回答, size_t 候选数);

// ---- Language server -------------------------------------------------------------------------------
// Oldest first, cut at 32000 bytes with the truncation line.
std::string LSP日志文本(const std::vector<LSP日志条目>& 日志);

// ---- Refactoring ---------------------------------------------------------------------------------------
std::string 重构消息列表(const 重构预览结果& 结果);  // "  - " + message + "\n" each
std::string 重命名说明文本();
std::string 重命名成功文本(const 重构预览结果& 结果);
std::string 重命名日志(const 重构预览结果& 结果);
std::string 重构快照文本(const std::vector<重构快照>& 快照);

// ---- Defects -----------------------------------------------------------------------------------------
std::string 缺陷面板文本(const std::vector<缺陷记录>& 缺陷);
// The editor's own zero-English check: one text per violating line ("行N: 含有英文字母 'x'").
std::vector<std::string> 零英文违规(std::string_view 文本);
std::string 零英文报告文本(const std::vector<std::string>& 违规);

// ---- Architecture and canvas ------------------------------------------------------------------------
std::string 架构汇总文本(const 架构分析结果& 结果);  // CR LF lines
std::string 架构导出文本(const std::string& 工程路径, const std::string& 指纹, const 架构分析结果& 结果);
std::string 图谱快照文本(const 图谱快照信息& 信息);

// ---- Profiler -------------------------------------------------------------------------------------------
std::string 性能报告文本(const 性能报告& 报告, const std::vector<模块性能汇总>& 模块,
                         const std::vector<性能采样>& 泄漏);
std::string 性能导出文本(const std::string& 工程路径, const std::string& 指纹, const 性能报告& 报告);

// ---- Plugins ----------------------------------------------------------------------------------------------
std::string_view 权限等级文本(int32_t 等级);
std::string_view 违规类型文本(int32_t 类型);
std::string 插件列表文本(const std::vector<插件信息>& 插件);
std::string 卸载询问文本(const std::vector<插件信息>& 插件);  // the list must not be empty
std::string 插件违规日志文本(const std::vector<插件违规记录>& 日志);
