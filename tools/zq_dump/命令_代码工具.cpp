// zq_dump subcommands for the IDE's editor-text tools:
//   assist gen|fix|explain|refactor FILE     the rule-based assistant on FILE's bytes
//   codetool format|english|score|layers|tensor FILE   a code tool on FILE as the editor hands it over
//   meta FILE highlight LINE | complete LINE PREFIX | violations   the metadata engine loaded from FILE
#include <cstdio>
#include <cstdlib>
#include <string>
#include "core/JSON值.h"
#include "core/文本转换.h"
#include "ide/intel/代码助手.h"
#include "ide/intel/代码工具.h"
#include "ide/intel/元数据引擎.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

JSON值 代码命令_文本(const std::string& s) { return JSON值::创建字符串(s); }
// An absent optional becomes JSON null rather than an empty string, so the output tells "no value"
// apart from an empty value.
JSON值 代码命令_可空(const std::optional<std::string>& s) { return s ? 代码命令_文本(*s) : JSON值(); }

const char* const 助手用法 = "assist gen|fix|explain|refactor FILE";
const char* const 工具用法 = "codetool format|english|score|layers|tensor FILE";
const char* const 元数据用法 = "meta FILE highlight LINE | meta FILE complete LINE PREFIX | meta FILE violations";

int 转储助手(const std::vector<std::string>& 参数) {
    if (参数.size() != 2) return 转储_用法错误(助手用法);
    // All four assistant operations share this signature, so one call site below serves them all.
    std::string (*操作)(std::string_view, const 助手日志汇&) = nullptr;
    if (参数[0] == "gen") 操作 = 助手代码生成;
    else if (参数[0] == "fix") 操作 = 助手代码纠错;
    else if (参数[0] == "explain") 操作 = 助手代码解释;
    else if (参数[0] == "refactor") 操作 = 助手代码重构;
    else return 转储_用法错误(助手用法);
    const std::string 输入 = 转储_读取输入(参数[1]);
    JSON值 日志 = JSON值::创建数组();
    // The sink lambda appends each line the operation reports to "log", in the order the lines
    // arrive.
    const std::string 结果 = 操作(输入, [&](const std::string& 行) { 日志.追加元素(代码命令_文本(行)); });
    JSON值 出 = JSON值::创建对象();
    出.设字段("result", 代码命令_文本(结果));
    出.设字段("log", std::move(日志));
    打印JSON(出);
    return 0;
}

const char* 代码命令_图标(框图标枚举 图标) {
    switch (图标) {
    case 框图标枚举::警告: return "warning";
    case 框图标枚举::错误: return "error";
    default: return "information";
    }
}

// The file's bytes with each CR LF as LF (the editor's paragraph ends), as UTF-16.
宽字符串 代码命令_编辑器文本(const std::string& 字节) {
    std::string 文本;
    文本.reserve(字节.size());
    for (size_t i = 0; i < 字节.size(); ++i)
        if (!(字节[i] == '\r' && i + 1 < 字节.size() && 字节[i + 1] == '\n')) 文本.push_back(字节[i]);
    return utf8转宽字符串(文本);
}

int 转储代码工具(const std::vector<std::string>& 参数) {
    if (参数.size() != 2) return 转储_用法错误(工具用法);
    // All five code tools take the editor text as UTF-16 and return a 代码工具结果, so one call serves
    // whichever tool was named.
    代码工具结果 (*工具)(const 宽字符串&) = nullptr;
    if (参数[0] == "format") 工具 = 工具_代码格式化;
    else if (参数[0] == "english") 工具 = 工具_零英文校验;
    else if (参数[0] == "score") 工具 = 工具_规范评分;
    else if (参数[0] == "layers") 工具 = 工具_架构分层检测;
    else if (参数[0] == "tensor") 工具 = 工具_张量维度校验;
    else return 转储_用法错误(工具用法);
    const 代码工具结果 结果 = 工具(代码命令_编辑器文本(转储_读取输入(参数[1])));
    JSON值 出 = JSON值::创建对象();
    // "box" is always present: an object when the tool raised a box, else null. "status", "log"
    // and "text" follow the same null rule.
    if (结果.框) {
        JSON值 框 = JSON值::创建对象();
        框.设字段("title", 代码命令_文本(结果.框->标题));
        框.设字段("text", 代码命令_文本(结果.框->文本));
        框.设字段("icon", 代码命令_文本(代码命令_图标(结果.框->图标)));
        出.设字段("box", std::move(框));
    } else {
        出.设字段("box", JSON值());
    }
    出.设字段("status", 代码命令_可空(结果.状态));
    出.设字段("log", 代码命令_可空(结果.日志));
    // The new text is converted back from UTF-16 to UTF-8 before it is printed.
    出.设字段("text", 结果.新文本 ? 代码命令_文本(宽字符串转utf8(*结果.新文本)) : JSON值());
    打印JSON(出);
    return 0;
}

bool 代码命令_读行号(const std::string& 文本, int32_t& 行号) {
    char* 尾 = nullptr;
    const long long n = std::strtoll(文本.c_str(), &尾, 10);
    // Rejects an empty text, trailing characters (strtoll leaves 尾 on them) and values outside
    // int32. "12x" fails, while " 12" passes because strtoll skips leading whitespace.
    if (文本.empty() || *尾 || n < INT32_MIN || n > INT32_MAX) return false;
    行号 = static_cast<int32_t>(n);
    return true;
}

// Line 行号 (from 1) of the text split at LF, without its CRs; empty outside the text.
std::string 代码命令_第几行(const std::string& 文本, int32_t 行号) {
    size_t 起 = 0;
    for (int32_t 行 = 1; 行 < 行号; ++行) {
        起 = 文本.find('\n', 起);
        if (起 == std::string::npos) return {};
        ++起;
    }
    // A line number below 1 skips the loop and is caught here.
    if (行号 < 1 || 起 > 文本.size()) return {};
    const size_t 止 = 文本.find('\n', 起);
    std::string 行 = 文本.substr(起, 止 == std::string::npos ? std::string::npos : 止 - 起);
    std::erase(行, '\r');
    return 行;
}

int 转储元数据(const std::vector<std::string>& 参数) {
    if (参数.size() < 2) return 转储_用法错误(元数据用法);
    const std::string& 动作 = 参数[1];
    int32_t 行号 = 0;
    // The argument count must match the action: highlight takes LINE, complete takes LINE and
    // PREFIX, and violations takes nothing more.
    const bool 形对 = (动作 == "highlight" && 参数.size() == 3) || (动作 == "complete" && 参数.size() == 4) ||
                      (动作 == "violations" && 参数.size() == 2);
    if (!形对) return 转储_用法错误(元数据用法);
    // Only violations skips LINE; the other actions need it as an int32.
    if (动作 != "violations" && !代码命令_读行号(参数[2], 行号)) return 转储_用法错误(元数据用法);
    const std::string 源码 = 转储_读取输入(参数[0]);
    元数据引擎 引擎;
    // A failed load is only reported on stderr; the chosen action still runs on the engine and its
    // output is printed.
    if (!引擎.从源码加载(源码)) std::fprintf(stderr, "not loaded: lexer or syntax error\n");
    JSON值 出 = JSON值::创建数组();
    if (动作 == "highlight") {
        // The highlighter gets both the line number and that line's text, with its CRs removed.
        for (const 高亮区段& 段 : 引擎.行高亮区段(行号, 代码命令_第几行(源码, 行号))) {
            JSON值 o = JSON值::创建对象();
            o.设字段("start", JSON值::创建整数(段.起点));
            o.设字段("end", JSON值::创建整数(段.终点));
            o.设字段("colour", JSON值::创建整数(段.颜色));
            o.设字段("bold", JSON值::创建布尔(段.粗体));
            o.设字段("italic", JSON值::创建布尔(段.斜体));
            出.追加元素(std::move(o));
        }
    } else if (动作 == "complete") {
        for (const 元数据候选& 候 : 引擎.作用域补全(行号, 0, 参数[3])) {
            JSON值 o = JSON值::创建对象();
            o.设字段("label", 代码命令_文本(候.标签));
            o.设字段("insert", 代码命令_文本(候.插入文本));
            o.设字段("group", 代码命令_文本(候.分组标签));
            o.设字段("documentation", 代码命令_文本(候.文档));
            o.设字段("category", JSON值::创建整数(候.类别));
            出.追加元素(std::move(o));
        }
    } else {
        for (const 架构违规记录& 记 : 引擎.架构违规列表()) {
            JSON值 o = JSON值::创建对象();
            o.设字段("code", 代码命令_文本(记.规则编号));
            o.设字段("message", 代码命令_文本(记.描述));
            o.设字段("id", JSON值::创建整数(记.节点ID));
            o.设字段("line", JSON值::创建整数(记.行号));
            o.设字段("layer", 代码命令_文本(记.层级));
            o.设字段("block", 代码命令_文本(记.板块));
            o.设字段("severity", JSON值::创建整数(记.严重级别));
            出.追加元素(std::move(o));
        }
    }
    打印JSON(出);
    return 0;
}

// These namespace-scope objects run before main and add the three commands to the table that main
// searches.
转储命令登记 登记助手("assist", 转储助手, "assist gen|fix|explain|refactor FILE   (the rule-based code assistant: result and log)");
转储命令登记 登记代码工具("codetool", 转储代码工具,
                          "codetool format|english|score|layers|tensor FILE   (a code tool on the editor text: box, status, log, text)");
转储命令登记 登记元数据("meta", 转储元数据,
                        "meta FILE highlight LINE | complete LINE PREFIX | violations   (the metadata engine loaded from FILE)");

}  // namespace
