// The assistant's four operations. Every search is a plain byte-wise substring search over the whole
// text (keywords in comments and strings count like any other), and every rule runs in one pass:
// where a rule searches again from each hit, the answer of the previous search is kept while it
// still lies ahead, so a text without the byte searched for is not scanned once per hit.
#include "ide/intel/代码助手.h"
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr size_t 助手_无 = std::string_view::npos;

void 助手_记(const 助手日志汇& 日志, const std::string& 行) {
    if (日志) 日志(行);
}

template <class 整数>
std::string 助手_数(整数 n) {
    return std::to_string(n);
}

// Non-overlapping occurrences.
long long 助手_计数(std::string_view 文, std::string_view 词) {
    long long n = 0;
    for (size_t 位 = 文.find(词); 位 != 助手_无; 位 = 文.find(词, 位 + 词.size())) ++n;
    return n;
}

bool 助手_含(std::string_view 文, std::string_view 词) { return 文.find(词) != 助手_无; }

// The first occurrence at or after a position that only grows between calls.
class 助手_前向查找 {
public:
    助手_前向查找(std::string_view 文, std::string_view 词) : 文_(文), 词_(词) {}
    size_t 自(size_t 起) {
        if (!已找_ || (位_ != 助手_无 && 位_ < 起)) {
            位_ = 文_.find(词_, 起);
            已找_ = true;
        }
        return 位_;
    }

private:
    std::string_view 文_, 词_;
    size_t 位_ = 助手_无;
    bool 已找_ = false;
};

const char* const 助手_循环模板 = "// AI生成的遍历循环代码\n遍历 (元素 属于 列表) {\n    输出 元素\n}\n";
const char* const 助手_条件模板 =
    "// AI生成的条件判断代码\n如果 (条件) {\n    输出 \"条件成立\"\n} 否则 {\n    输出 \"条件不成立\"\n}\n";
const char* const 助手_函数模板 =
    "// AI生成的函数定义代码\n函数 示例函数(参数1, 参数2) {\n    变量 结果 = 参数1 + 参数2\n    返回 结果\n}\n";
const char* const 助手_阴阳模板 =
    "// AI生成的阴阳架构模块代码\n阳层 {\n    公共 函数 对外接口() {\n        返回 _内部实现()\n    }\n}\n阴层 {\n"
    "    私有 函数 _内部实现() {\n        变量 状态 = \"已初始化\"\n        返回 状态\n    }\n}\n";
const char* const 助手_入口模板 =
    "// AI生成的主程序入口代码\n函数 主() {\n    输出 \"程序启动\"\n    变量 数据 = 列表(1, 2, 3)\n    遍历 (项 属于 数据) {\n"
    "        输出 项\n    }\n}\n如果 (__name__ == \"__main__\") {\n    主()\n}\n";
const char* const 助手_通用模板头 = "// AI生成的通用代码模板\n函数 主() {\n    输出 \"需求: ";
const char* const 助手_通用模板尾 = "\"\n    变量 数据 = \"示例数据\"\n    输出 数据\n}\n";

bool 助手_有阳层(std::string_view 文) { return 助手_含(文, "阳层 {") || 助手_含(文, "阳层{"); }
bool 助手_有阴层(std::string_view 文) { return 助手_含(文, "阴层 {") || 助手_含(文, "阴层{"); }

// The preview of a duplicated line: its first 30 bytes, the cut moved back to the start of a
// character it would split (at most three continuation bytes belong to one character).
std::string_view 助手_重复行预览(std::string_view 行) {
    if (行.size() <= 30) return 行;
    size_t 切 = 30;
    for (int 步 = 0; 步 < 3 && 切 > 0 && (static_cast<unsigned char>(行[切]) & 0xC0) == 0x80; ++步) --切;
    if ((static_cast<unsigned char>(行[切]) & 0xC0) == 0x80) 切 = 30;  // no character start near: bytes as they are
    return 行.substr(0, 切);
}

bool 助手_值得比较(std::string_view 行) {
    if (行.empty() || 行[0] == '/') return false;
    return 行.find_first_not_of(" \t\r\n") != 助手_无;
}

void 助手_重复行建议(std::string_view 文, std::string& 报告, long long& N) {
    std::vector<std::string_view> 行表;
    for (size_t 起 = 0;;) {
        const size_t 止 = 文.find('\n', 起);
        const std::string_view 行 = 文.substr(起, 止 == 助手_无 ? 助手_无 : 止 - 起);
        if (助手_值得比较(行)) 行表.push_back(行);
        if (止 == 助手_无) break;
        起 = 止 + 1;
    }
    // A line of more than 10 bytes gets advice at each occurrence but its last: one count per
    // distinct line, reached again through the pointer kept for each line (map values stay put).
    std::unordered_map<std::string_view, uint32_t> 剩余;
    剩余.reserve(行表.size());
    std::vector<uint32_t*> 计数(行表.size(), nullptr);
    for (size_t i = 0; i < 行表.size(); ++i)
        if (行表[i].size() > 10) ++*(计数[i] = &剩余[行表[i]]);
    // The advice of a large file runs to megabytes: sized first, then written into one buffer.
    static constexpr std::string_view 前言 = "[建议] 检测到重复代码行,建议提取为函数: ", 尾 = "...\n";
    size_t 字节 = 0;
    for (size_t i = 0; i < 行表.size(); ++i) {
        if (!计数[i] || --*计数[i] == 0) 计数[i] = nullptr;
        else 字节 += 前言.size() + 助手_重复行预览(行表[i]).size() + 尾.size();
    }
    报告.reserve(报告.size() + 字节 + 4096);
    for (size_t i = 0; i < 行表.size(); ++i) {
        if (!计数[i]) continue;
        报告 += 前言;
        报告 += 助手_重复行预览(行表[i]);
        报告 += 尾;
        ++N;
    }
}

void 助手_长函数建议(std::string_view 文, std::string& 报告, long long& N) {
    static constexpr std::string_view 关键 = "函数 ";
    助手_前向查找 左花括号(文, "{"), 左圆括号(文, "(");
    for (size_t 位 = 0;;) {
        const size_t 命中 = 文.find(关键, 位);
        if (命中 == 助手_无) return;
        const size_t 开 = 左花括号.自(命中);
        if (开 == 助手_无) return;
        const size_t 闭 = 文.find('}', 开);  // the first closing brace, not the matching one
        if (闭 == 助手_无) return;
        const auto n = std::count(文.begin() + std::ptrdiff_t(命中), 文.begin() + std::ptrdiff_t(闭), '\n');
        if (n >= 31) {
            const size_t 名起 = 命中 + 关键.size();
            const size_t 括 = 左圆括号.自(命中);
            const std::string_view 名 = 括 == 助手_无 ? 文.substr(名起) : 文.substr(名起, 括 >= 名起 ? 括 - 名起 : 0);
            报告 += "[建议] 函数";
            报告 += 名;
            报告 += "过长(" + 助手_数(n) + "行),建议拆分\n";
            ++N;
        }
        位 = 闭;
    }
}

}  // namespace

std::string 助手代码生成(std::string_view 请求, const 助手日志汇& 日志) {
    助手_记(日志, "[AI] 代码生成需求: " + std::string(请求) + "\r\n");
    auto 含一 = [&](std::string_view a, std::string_view b) { return 助手_含(请求, a) || 助手_含(请求, b); };
    std::string 模板;
    if (含一("循环", "遍历")) 模板 = 助手_循环模板;
    else if (含一("条件", "判断")) 模板 = 助手_条件模板;
    else if (含一("函数", "方法")) 模板 = 助手_函数模板;
    else if (含一("阳层", "阴层")) 模板 = 助手_阴阳模板;
    else if (含一("主程序", "入口")) 模板 = 助手_入口模板;
    else {
        // The request goes in unescaped, quotes and line feeds as they are.
        模板 = 助手_通用模板头;
        模板 += 请求;
        模板 += 助手_通用模板尾;
    }
    助手_记(日志, "[AI] 代码生成完成,模板长度:" + 助手_数(模板.size()) + "字符\r\n");
    return "成功:AI已生成代码模板\n" + 模板;
}

std::string 助手代码纠错(std::string_view 文, const 助手日志汇& 日志) {
    助手_记(日志, "[AI] 代码纠错开始,代码长度:" + 助手_数(文.size()) + "字符\r\n");
    std::string 报告 = "成功:AI代码纠错报告:\n";
    long long E = 0, W = 0;

    for (const char c : 文) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            报告 += "[错误] 检测到英文字母残留,ZQLumo要求100%纯中文\n";
            ++E;
            break;
        }
    }

    if (!文.empty()) {
        long long P = 0, B = 0;
        for (const char c : 文) {
            P += (c == '(') - (c == ')');
            B += (c == '{') - (c == '}');
        }
        if (P != 0) { 报告 += "[错误] 圆括号不匹配,差值:" + 助手_数(P) + "\n"; ++E; }
        if (B != 0) { 报告 += "[错误] 花括号不匹配,差值:" + 助手_数(B) + "\n"; ++E; }
    }

    for (size_t 位 = 0;;) {
        const size_t 命中 = 文.find("输出 ", 位);
        if (命中 == 助手_无) break;
        const size_t 换行 = 文.find('\n', 命中);
        const std::string_view 行 = 文.substr(命中, 换行 == 助手_无 ? 助手_无 : 换行 - 命中);
        if (行.back() == ';') {
            报告 += "[警告] 输出语句末尾不应加分号: ";
            报告 += 行;
            报告 += "\n";
            ++W;
        }
        if (换行 == 助手_无) break;
        位 = 换行;
    }

    助手_前向查找 等号(文, "=");
    for (size_t 位 = 0;;) {
        const size_t 命中 = 文.find("变量 ", 位);
        if (命中 == 助手_无) break;
        const size_t 换行 = 文.find('\n', 命中);
        const size_t 等 = 等号.自(命中);
        const bool 已赋值 = 等 != 助手_无 && (换行 == 助手_无 || 等 < 换行);
        if (!已赋值) {
            报告 += "[警告] 变量声明未赋初值: ";
            报告 += 文.substr(命中, 换行 == 助手_无 ? 助手_无 : 换行 - 命中);
            报告 += "\n";
            ++W;
        }
        if (换行 == 助手_无) break;
        位 = 换行;
    }

    if (助手_含(文, "定义 函数")) {
        报告 += "[错误] 函数定义格式错误,应使用'函数名(参数){}'而非'定义 函数'\n";
        ++E;
    }

    static const char* const 英文关键字[] = {"print", "console", "function", "def ", "var ",    "let ",
                                            "const ", "if ",    "else ",    "for ", "while ", "return "};
    for (const char* 词 : 英文关键字) {
        if (!助手_含(文, 词)) continue;
        报告 += "[错误] 检测到英文关键字: ";
        报告 += 词;
        报告 += "\n";
        ++E;
    }

    报告 += "\n汇总:错误" + 助手_数(E) + "个,警告" + 助手_数(W) + "个\n";
    if (E > 0) 报告 += "结论:存在" + 助手_数(E) + "个错误需修复\n";
    else if (W > 0) 报告 += "结论:无致命错误,有" + 助手_数(W) + "个优化建议\n";
    else 报告 += "结论:代码质量良好,未检测到明显问题\n";
    助手_记(日志, "[AI] 代码纠错完成,错误:" + 助手_数(E) + " 警告:" + 助手_数(W) + "\r\n");
    return 报告;
}

std::string 助手代码解释(std::string_view 文, const 助手日志汇& 日志) {
    助手_记(日志, "[AI] 代码解释开始,代码长度:" + 助手_数(文.size()) + "字符\r\n");
    const long long F = 助手_计数(文, "函数 "), V = 助手_计数(文, "变量 "), O = 助手_计数(文, "输出 "),
                    C = 助手_计数(文, "如果 "), L = 助手_计数(文, "遍历 ") + 助手_计数(文, "当 ");
    const bool 阳 = 助手_有阳层(文), 阴 = 助手_有阴层(文);
    const char* 层状态 = 阳 && 阴 ? "完整(阳层+阴层)" : 阳 ? "部分(仅阳层)" : 阴 ? "部分(仅阴层)" : "无";

    std::string 报告 = "成功:AI代码功能解释:\n\n=== 代码结构统计 ===\n";
    报告 += "函数定义: " + 助手_数(F) + "个\n";
    报告 += "变量声明: " + 助手_数(V) + "个\n";
    报告 += "输出语句: " + 助手_数(O) + "个\n";
    报告 += "条件分支: " + 助手_数(C) + "个\n";
    报告 += "循环结构: " + 助手_数(L) + "个\n";
    报告 += std::string("阴阳架构: ") + 层状态 + "\n\n";
    报告 += "=== 功能分析 ===\n";
    if (F > 0) 报告 += "本代码定义了" + 助手_数(F) + "个函数" + (F > 5 ? ",属于中等规模模块" : "") + "\n";
    if (C > 0 && L > 0) 报告 += "代码包含条件判断和循环结构,属于流程控制型逻辑\n";
    else if (C > 0) 报告 += "代码以条件判断为主,属于分支决策型逻辑\n";
    else if (L > 0) 报告 += "代码以循环遍历为主,属于迭代处理型逻辑\n";
    if (O > 0) 报告 += "代码包含" + 助手_数(O) + "个输出语句,用于显示运行结果\n";
    if (阳 && 阴) 报告 += "代码遵循阴阳架构规范,接口与实现分离\n";
    报告 += "\n=== 质量评估 ===\n";
    const long long S = F + V + C + L;  // outputs do not count
    报告 += S <= 4 ? "代码规模:小型(适合演示或测试)\n" : S <= 14 ? "代码规模:中型(功能较完整)\n" : "代码规模:大型(功能丰富)\n";
    助手_记(日志, "[AI] 代码解释完成,函数:" + 助手_数(F) + " 变量:" + 助手_数(V) + "\r\n");
    return 报告;
}

std::string 助手代码重构(std::string_view 文, const 助手日志汇& 日志) {
    助手_记(日志, "[AI] 代码重构分析开始,代码长度:" + 助手_数(文.size()) + "字符\r\n");
    std::string 报告 = "成功:AI代码重构建议:\n";
    long long N = 0;
    助手_重复行建议(文, 报告, N);
    助手_长函数建议(文, 报告, N);

    const bool 阳 = 助手_有阳层(文), 阴 = 助手_有阴层(文), 有函数 = 助手_含(文, "函数 ");
    const char* 层建议 = nullptr;
    if (!阳 && !阴 && 有函数) 层建议 = "[建议] 代码包含函数但缺少阴阳架构,建议按阳层(公开接口)+阴层(私有实现)组织\n";
    else if (阴 && !阳) 层建议 = "[建议] 仅有阴层缺少阳层,阴阳架构不完整\n";
    else if (阳 && !阴) 层建议 = "[建议] 仅有阳层缺少阴层,阴阳架构不完整\n";
    if (层建议) { 报告 += 层建议; ++N; }

    const bool 有标记 = 助手_含(文, "@金") || 助手_含(文, "@木") || 助手_含(文, "@水") || 助手_含(文, "@火") ||
                        助手_含(文, "@土");
    if (!有标记 && 有函数) {
        报告 += "[建议] 未检测到五行指令标记,建议为可执行语句添加@元素·动作()标记\n";
        ++N;
    }
    报告 += "\n汇总:重构建议" + 助手_数(N) + "条\n";
    报告 += N == 0 ? "结论:代码结构良好,暂无重构需求\n" : "结论:有" + 助手_数(N) + "条优化建议可参考\n";
    助手_记(日志, "[AI] 代码重构分析完成,建议:" + 助手_数(N) + "条\r\n");
    return 报告;
}
