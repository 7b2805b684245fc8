/*
 * Turns log entries into two forms that share one level-tag function: the panel's filtered text
 * with CRLF line ends and rules, and single LF-ended lines for the run log file.
 */
#include "ide/run/工程日志.h"

const char* 工程日志等级标签(int32_t 等级) {
    return 等级 == 1 ? "[警告] " : 等级 == 2 ? "[错误] " : "[信息] ";
}

std::string 工程日志面板文本(const std::vector<工程日志条目>& 条目, bool 显示编译日志, const std::string& 模块过滤,
                             int32_t 等级过滤) {
    std::string 文本 = std::string("当前标签: ") + (显示编译日志 ? "编译日志" : "运行日志") + "  模块过滤: " +
                       (模块过滤.empty() ? "全部" : 模块过滤 + "模块") + "  等级过滤: ";
    文本 += 等级过滤 < 0 ? "全部" : 等级过滤 == 0 ? "信息" : 等级过滤 == 1 ? "警告" : "错误";
    // A rule of 77 '=' and a CRLF frames the entries above and below.
    const std::string 横线 = std::string(77, '=') + "\r\n";
    文本 += "\r\n" + 横线;
    size_t 显示数 = 0;
    for (const 工程日志条目& e : 条目) {
        if (e.编译日志 != 显示编译日志) continue;
        if (!模块过滤.empty() && e.模块 != 模块过滤) continue;
        if (等级过滤 >= 0 && e.等级 != 等级过滤) continue;
        ++显示数;
        文本 += "[" + e.时间 + "] [" + e.模块 + "] " + 工程日志等级标签(e.等级) + e.文本;
        // An entry whose text already ends in LF gets no CRLF added, so it keeps its bare LF.
        if (文本.back() != '\n') 文本 += "\r\n";
    }
    文本 += 横线 + "共 " + std::to_string(显示数) + " 条日志\r\n";
    if (显示数 == 0) 文本 += "(无匹配日志,可切换标签页或调整过滤条件)\r\n";
    return 文本;
}

std::string 运行日志文件行(const 工程日志条目& 条目) {
    std::string 行 = "[" + 条目.时间 + "] [" + 条目.模块 + "] " + 工程日志等级标签(条目.等级) + 条目.文本;
    if (行.back() != '\n') 行 += '\n';
    return 行;
}
