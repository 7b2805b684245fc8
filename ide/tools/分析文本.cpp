// The analysis boxes' texts. Numbers are plain decimal; each builder appends into one string.
#include "ide/tools/分析文本.h"
#include <cstdlib>

namespace {

// Both go through std::to_string, so numbers are plain decimal with no grouping and a minus sign
// only on negatives.
std::string 数(int64_t v) { return std::to_string(v); }
std::string 无符号数(uint64_t v) { return std::to_string(v); }

// Every byte from 0x80 counts, so each byte of a UTF-8 multibyte character joins the run and a
// Chinese name stays whole.
bool 标识符字节(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

// Only ASCII letters count; digits, underscores and non-ASCII bytes are never violations in the
// zero-English check.
bool ASCII字母(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Keeps the first 上限 bytes (the cut may fall inside a character) and appends the note.
void 截断(std::string& 文本, size_t 上限, std::string_view 注) {
    // Text at or under the limit comes back unchanged, with no note.
    if (文本.size() <= 上限) return;
    文本.resize(上限);
    // The note goes after the cut, so the result can exceed 上限 by the note's length.
    文本 += 注;
}

// Shared rule line for the architecture, profiler and plugin texts.
const std::string 短横线40(40, '-');

}  // namespace

// ---- Symbol index ----------------------------------------------------------------------------------

std::string 索引状态文本(const 符号索引器::状态& 状态, uint64_t 符号总数, bool 索引中) {
    const std::string 等号 = "==================\n";
    std::string t = "ZQ符号索引状态\n" + 等号;
    t += "工程路径: " + 状态.工程路径 + "\n";
    t += "索引库路径: " + 状态.索引路径 + "\n";
    t += "符号总数: " + 无符号数(符号总数) + "\n";
    t += "Merkle根哈希: " + 状态.默克尔根 + "\n";
    t += "索引库SM3: " + 状态.索引SM3 + "\n";
    t += std::string("是否索引中: ") + (索引中 ? "是" : "否") + "\n";
    t += 等号 + "本索引基于ZQLumo专属AST解析\n严格遵循阴阳五行模块化架构\n";
    return t;
}

std::string 符号查询文本(uint64_t 符号总数) {
    return "符号查询功能(简化版)\n当前工程符号总数: " + 无符号数(符号总数) + "\n完整查询面板将在工单5-2补全面板中集成";
}

// ---- Completion ----------------------------------------------------------------------------------------

std::string 标识符前缀(std::string_view 行文本) {
    // Walks back while bytes are identifier bytes. For example, "x = foo_1" stops at the space and
    // yields "foo_1", and a line ending in a space yields "".
    size_t 起 = 行文本.size();
    while (起 > 0 && 标识符字节(static_cast<unsigned char>(行文本[起 - 1]))) --起;
    return std::string(行文本.substr(起));
}

补全位置 取补全位置(std::string_view 文本, size_t 光标字节) {
    // A caret past the end is clamped, which keeps both substr calls below in range.
    if (光标字节 > 文本.size()) 光标字节 = 文本.size();
    // Searching from the byte before the caret means a line feed just before it gives an empty
    // line. For example, text "ab\ncd" with caret 5 finds the feed at 2, so 行首 is 3, 行文本 is "cd"
    // and 列 is 2.
    const size_t 换行 = 文本.rfind('\n', 光标字节 == 0 ? 0 : 光标字节 - 1);
    // At caret 0, or with no line feed before the caret, the line starts at byte 0.
    const size_t 行首 = (换行 == std::string_view::npos || 光标字节 == 0) ? 0 : 换行 + 1;
    补全位置 p;
    p.行文本.assign(文本.substr(行首, 光标字节 - 行首));
    // 列 counts bytes, so each Chinese character moves it by its UTF-8 length, not by one.
    p.列 = static_cast<int32_t>(p.行文本.size());
    p.前缀 = 标识符前缀(p.行文本);
    return p;
}

std::string 补全候选文本(const std::vector<补全候选>& 候选) {
    // The heading counts every candidate even though the loop lists at most twenty.
    std::string t = "五行域感知智能补全候选列表(共" + 数(static_cast<int64_t>(候选.size())) + "项)\n\n";
    for (size_t i = 0; i < 候选.size() && i < 20; ++i) {
        const 补全候选& c = 候选[i];
        // Numbering starts at 1 to match 补全选择序号, which subtracts one.
        t += "[" + 数(static_cast<int64_t>(i + 1)) + "] " + c.分组标签 + " " + c.标签;
        if (!c.文档.empty()) t += "  说明:" + c.文档;
        t += "\n";
    }
    t += "\n输入序号插入对应补全项(0取消):";
    return t;
}

int32_t 补全选择序号(const std::string& 回答, size_t 候选数) {
    if (候选数 == 0) return -1;
    // Only spaces and tabs are trimmed from both ends; other whitespace reaches the digit check
    // and fails it.
    size_t i = 0, 末 = 回答.size();
    while (i < 末 && (回答[i] == ' ' || 回答[i] == '\t')) ++i;
    while (末 > i && (回答[末 - 1] == ' ' || 回答[末 - 1] == '\t')) --末;
    // An answer that is blank after trimming picks index 0, the first candidate.
    if (i == 末) return 0;
    int64_t 值 = 0;
    for (; i < 末; ++i) {
        // Any non-digit, a sign included, rejects the whole answer.
        if (回答[i] < '0' || 回答[i] > '9') return -1;
        值 = 值 * 10 + (回答[i] - '0');
        // Checking the bound after each digit keeps 值 at most ten times 候选数 plus nine, so a long
        // digit string cannot overflow. Leading zeros pass: "007" with 10 candidates gives index
        // 6.
        if (值 > static_cast<int64_t>(候选数)) return -1;
    }
    // "0" cancels with -1; otherwise 1-based becomes 0-based, so "3" with 5 candidates gives 2.
    return 值 == 0 ? -1 : static_cast<int32_t>(值 - 1);
}

// ---- Language server ----------------------------------------------------------------------------------------

std::string LSP日志文本(const std::vector<LSP日志条目>& 日志) {
    std::string t;
    for (const LSP日志条目& e : 日志) {
        // Each entry takes two lines: a header with time, type, method and request number, then
        // the indented detail.
        t += "[" + e.时间 + "] " + e.类型 + " " + e.方法 + " (ID=" + 数(e.请求号) + ")";
        if (e.是否错误) t += " [错误]";
        t += "\n  " + e.详情 + "\n";
    }
    // The cut is applied once the whole log is built, so it can fall in the middle of an entry or
    // a character.
    截断(t, 32000, "\n... (日志已截断,完整日志见.zqlsp快照文件)");
    return t;
}

// ---- Refactoring --------------------------------------------------------------------------------------------------

std::string 重构消息列表(const 重构预览结果& 结果) {
    std::string t;
    // One line per message in the result's order; no messages give an empty string.
    for (const std::string& m : 结果.消息) t += "  - " + m + "\n";
    return t;
}

std::string 重命名说明文本() {
    return "安全重命名符号\n\n"
           "请在编辑器中选中要重命名的符号,然后通过命令行调用:\n"
           "  重构.重命名(原名称, 新名称)\n\n"
           "重构引擎将:\n"
           "1. 全工程检索同名符号\n"
           "2. 自动过滤跨模块私有访问\n"
           "3. 预览拓扑链路变更\n"
           "4. 致命违规自动熔断阻断\n";
}

std::string 重命名成功文本(const 重构预览结果& 结果) {
    return "重命名预览成功\n\n修改文件数: " + 数(结果.影响文件数) + "\n符号变更条数: " + 数(结果.变更数) +
           "\n最高风险: " + 数(结果.风险) + "\n允许执行: " + (结果.允许 ? "是" : "否");
}

std::string 重命名日志(const 重构预览结果& 结果) {
    // Ends with CR LF, unlike the newline-only box texts.
    return "[工单7-1] 安全重命名预览:修改" + 数(结果.影响文件数) + "文件 " + 数(结果.变更数) + "条\r\n";
}

std::string 重构快照文本(const std::vector<重构快照>& 快照) {
    std::string t = "重构快照管理\n\n历史快照数量: " + 数(static_cast<int64_t>(快照.size())) + "\n\n";
    // An empty list returns the header and a hint, skipping the loop.
    if (快照.empty()) return t + "(暂无历史快照)\n执行重构操作后会自动生成快照\n";
    for (size_t i = 0; i < 快照.size(); ++i) {
        const 重构快照& s = 快照[i];
        // 状态 is printed as its raw number.
        t += "快照" + 数(static_cast<int64_t>(i + 1)) + ": " + s.标签 + "\n  描述: " + s.描述 + "\n  变更: " +
             数(s.文件数) + "文件 " + 数(static_cast<int64_t>(s.变更.size())) + "条\n  状态: " + 数(s.状态) + "\n\n";
    }
    return t;
}

// ---- Defects ------------------------------------------------------------------------------------------------------

std::string 缺陷面板文本(const std::vector<缺陷记录>& 缺陷) {
    int64_t 计[3] = {};
    for (const 缺陷记录& d : 缺陷)
        if (d.严重度 >= 0 && d.严重度 <= 2) ++计[d.严重度];
    std::string t = "静态缺陷报告(共" + 数(static_cast<int64_t>(缺陷.size())) + "项)\n";
    t += "致命错误:" + 数(计[0]) + " 架构违规:" + 数(计[1]) + " 代码异味:" + 数(计[2]) + "\n\n";
    static const char* const 标题[3] = {"=== 致命错误(红色) ===\n", "\n=== 架构违规(橙色) ===\n",
                                        "\n=== 代码异味(黄色) ===\n"};
    // Each level rescans the whole list, so defects keep their input order within a section.
    for (int32_t 级 = 0; 级 < 3; ++级) {
        t += 标题[级];
        int32_t 已列 = 0;
        for (const 缺陷记录& d : 缺陷) {
            if (d.严重度 != 级) continue;
            t += "[" + 数(d.行) + "行] " + d.消息 + "\n";
            if (!d.修复建议.empty()) t += "  修复:" + d.修复建议 + "\n";
            // Only the smell section is capped. Its twentieth entry is printed before the note,
            // and fatal errors and violations are listed in full.
            if (级 == 2 && ++已列 == 20) {
                t += "...(更多异味请查看完整报告)\n";
                break;
            }
        }
    }
    return t;
}

std::vector<std::string> 零英文违规(std::string_view 文本) {
    std::vector<std::string> 违规;
    int64_t 行号 = 1;
    // 注释中 runs from a '#' outside a string to the line end; 字符串中 flips at each '"' outside a
    // comment.
    bool 注释中 = false, 字符串中 = false;
    std::string 行;
    auto 检查行 = [&] {
        for (unsigned char c : 行) {
            if (!ASCII字母(c)) continue;
            违规.push_back("行" + 数(行号) + ": 含有英文字母 '" + std::string(1, static_cast<char>(c)) + "'");
            return;
        }
    };
    for (const char ch : 文本) {
        if (ch == '\n') {
            if (!注释中 && !字符串中) 检查行();
            行.clear();
            ++行号;
            注释中 = false;  // a string stays open across the line feed
        } else if (ch == '#' && !字符串中) {
            注释中 = true;
        } else if (ch == '"') {
            if (注释中) continue;
            字符串中 = !字符串中;
            // The opening quote and the string's contents are not added to 行, so letters inside
            // strings are never reported; the closing quote is kept but is not a letter.
            if (!字符串中) 行 += ch;
        } else if (!注释中 && !字符串中) {
            行 += ch;
        }
    }
    // The last line has no line feed after it, so it is checked here under the same conditions.
    if (!注释中 && !字符串中) 检查行();
    return 违规;
}

std::string 零英文报告文本(const std::vector<std::string>& 违规) {
    std::string t = "零英文检查发现 " + 数(static_cast<int64_t>(违规.size())) + " 处违规:\n\n";
    // At most the first twenty violations are listed, though the heading counts all of them.
    for (size_t i = 0; i < 违规.size() && i < 20; ++i) t += 违规[i] + "\n";
    return t;
}

// ---- Architecture and canvas ------------------------------------------------------------------------------------------

std::string 架构汇总文本(const 架构分析结果& r) {
    // Uses CR LF line ends throughout, and lists modules and heat rows in the result's order.
    const std::string 行尾 = "\r\n";
    std::string t = "========== 架构合规分析汇总 ==========" + 行尾 + 行尾;
    t += "【全局架构评分】 " + 数(r.全局评分) + "/100" + 行尾;
    t += "【总缺陷数】 " + 数(r.缺陷总数) + 行尾;
    t += "  致命错误: " + 数(r.致命总数) + 行尾;
    t += "  架构违规: " + 数(r.架构违规总数) + 行尾;
    t += "  代码异味: " + 数(r.异味总数) + 行尾 + 行尾;
    t += "【五行模块缺陷明细】" + 行尾 + 短横线40 + 行尾;
    for (const 模块评分& m : r.评分行) {
        t += m.名称 + 行尾;
        t += "  评分: " + 数(m.评分) + "/100" + 行尾;
        t += "  致命:" + 数(m.致命数) + " 架构违规:" + 数(m.架构违规数) + " 异味:" + 数(m.异味数) + " 总数:" +
             数(m.总数) + 行尾;
        t += 短横线40 + 行尾;
    }
    t += 行尾 + "【五行热力图数据】" + 行尾;
    for (const 热力图数据& h : r.热力行)
        t += h.标签 + " 密度:" + 数(h.密度) + " RGB(" + 数(h.红) + "," + 数(h.绿) + "," + 数(h.蓝) + ")" + 行尾;
    // The text ends with 报告时间 and no line end.
    t += 行尾 + std::string(40, '=') + 行尾 + "生成时间: " + r.报告时间;
    return t;
}

std::string 架构导出文本(const std::string& 工程路径, const std::string& 指纹, const 架构分析结果& r) {
    return "架构报告已导出\n\n工程路径: " + 工程路径 + "\nSM3指纹: " + 指纹 + "\n生成时间: " + r.报告时间 +
           "\n全局评分: " + 数(r.全局评分) + "/100\n总缺陷数: " + 数(r.缺陷总数) +
           "\n\n报告文件: 构建输出/工程架构合规报告.zqarch";
}

std::string 图谱快照文本(const 图谱快照信息& i) {
    return "图谱快照已保存\n\n工程路径: " + i.工程路径 + "\nSM3指纹: " + i.指纹 + "\n生成时间: " + i.时间 +
           "\n节点总数: " + 数(i.节点数) + "\n连线总数: " + 数(i.连线数) + "\n分层违规: " + 数(i.违规数) +
           "\n\n快照文件: 构建输出/五行图谱快照.zqgraph";
}

// ---- Profiler ------------------------------------------------------------------------------------------------------------

namespace {
// Whole microseconds, the fraction dropped, every digit kept.
std::string 整微秒(double v) { return v < 0 ? 数(static_cast<int64_t>(v)) : 无符号数(static_cast<uint64_t>(v)); }
}  // namespace

std::string 性能报告文本(const 性能报告& r, const std::vector<模块性能汇总>& 模块, const std::vector<性能采样>& 泄漏) {
    const std::string 行尾 = "\r\n";
    const std::string 规则 = 短横线40 + 行尾;
    std::string t = "========== 性能剖析报告 ==========" + 行尾 + 行尾;
    t += "采样时间: " + r.报告时间 + 行尾;
    // The sample count is printed through a uint32_t cast.
    t += "总采样数: " + 无符号数(static_cast<uint32_t>(r.采样数)) + 行尾;
    // 整微秒 truncates toward zero: 1234.9 prints 1234 and -2.5 prints -2.
    t += "总CPU耗时: " + 整微秒(r.CPU总时间) + " 微秒" + 行尾;
    t += "总内存分配: " + 数(r.分配总量) + " 字节" + 行尾;
    t += "总内存释放: " + 数(r.释放总量) + " 字节" + 行尾;
    t += "内存泄漏量: " + 数(r.泄漏字节) + " 字节" + 行尾 + 行尾;
    t += "【五行模块性能】" + 行尾 + 规则;
    for (const 模块性能汇总& m : 模块) {
        t += m.标签 + 行尾;
        t += "  峰值内存: " + 数(m.峰值内存) + " 字节" + 行尾;
        t += "  泄漏字节: " + 数(m.泄漏字节) + " 字节" + 行尾;
        t += "  热力RGB(" + 数(m.红) + "," + 数(m.绿) + "," + 数(m.蓝) + ")" + 行尾 + 规则;
    }
    t += 行尾 + "【内存泄漏列表】" + 行尾;
    // An empty leak list prints a placeholder line instead of entries.
    if (泄漏.empty()) t += "(无内存泄漏)" + 行尾;
    for (const 性能采样& s : 泄漏) t += "函数:" + s.函数名 + " 大小:" + 数(s.内存字节) + "字节" + 行尾;
    return t;
}

std::string 性能导出文本(const std::string& 工程路径, const std::string& 指纹, const 性能报告& r) {
    return "性能报告已导出\n\n工程路径: " + 工程路径 + "\nSM3指纹: " + 指纹 + "\n采样时间: " + r.报告时间 +
           "\n总采样数: " + 无符号数(static_cast<uint32_t>(r.采样数)) + "\n总CPU耗时: " + 整微秒(r.CPU总时间) +
           " 微秒\n内存泄漏量: " + 数(r.泄漏字节) + " 字节\n\n报告文件: 构建输出/工程性能报告.zqperf";
}

// ---- Plugins ---------------------------------------------------------------------------------------------------------------

std::string_view 权限等级文本(int32_t 等级) {
    // 0 and 1 have their own texts; every other value, negatives included, gets the
    // full-permission text.
    if (等级 == 0) return "社区插件(只读)";
    if (等级 == 1) return "专业插件(本模块读写)";
    return "企业私有插件(全权限)";
}

std::string_view 违规类型文本(int32_t 类型) {
    static const std::string_view 文本[] = {"跨模块私有访问", "越权操作", "篡改核心数据", "直接操作内存",
                                            "调用未授权接口", "资源超限", "包校验失败", "依赖版本不兼容"};
    // Types 0 to 7 index the table; anything else, negatives included, gets 未知违规.
    return 类型 >= 0 && 类型 < 8 ? 文本[类型] : std::string_view("未知违规");
}

std::string 插件列表文本(const std::vector<插件信息>& 插件) {
    std::string t = "已安装插件数量: " + 数(static_cast<int64_t>(插件.size())) + "\n" + std::string(40, '=') + "\n\n";
    for (const 插件信息& p : 插件) {
        t += "插件名称: " + p.名称 + "\n";
        t += "版本: " + p.版本 + "  作者: " + p.作者 + "\n";
        t += "功能说明: " + p.描述 + "\n";
        t += "权限等级: " + std::string(权限等级文本(p.权限级别)) + "\n";
        t += "安装时间: " + p.安装时间 + "\n";
        t += 短横线40 + "\n";
    }
    return t;
}

std::string 卸载询问文本(const std::vector<插件信息>& 插件) {
    std::string t = "已安装插件列表:\n\n";
    for (size_t i = 0; i < 插件.size(); ++i)
        t += 数(static_cast<int64_t>(i + 1)) + ". " + 插件[i].名称 + " (v" + 插件[i].版本 + ")\n";
    // at(0) throws std::out_of_range on an empty list.
    t += "\n是否卸载第一个插件: " + 插件.at(0).名称 + " ?";
    return t;
}

std::string 插件违规日志文本(const std::vector<插件违规记录>& 日志) {
    std::string t = "违规日志总数: " + 数(static_cast<int64_t>(日志.size())) + "\n" + std::string(40, '=') + "\n\n";
    for (const 插件违规记录& e : 日志) {
        t += "[" + e.文本一 + "] " + e.文本二 + "\n";
        t += "  违规类型: " + std::string(违规类型文本(e.类型)) + "\n";
        t += "  拦截动作: " + e.处置;
        if (e.已熔断) t += " [已熔断]";
        t += "\n  详情: " + e.详情 + "\n";
        // Each entry closes with the forty-dash rule line.
        t += 短横线40 + "\n";
    }
    // Capped at 32000 bytes plus the note, like the language-server log.
    截断(t, 32000, "\n... (日志已截断)");
    return t;
}
