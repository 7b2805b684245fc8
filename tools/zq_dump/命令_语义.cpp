// zq_dump link FILE: what the module linker makes of a program (result, error text, log lines and
// the module each linked top-level statement came from).
// zq_dump sema [--link] FILE: the semantic analyzer's result, its error and warning records in
// order, and the annotations of every node it reached; with --link the imports are expanded first,
// so that the access rule sees module boundaries.
#include <cstdio>
#include "core/文本转换.h"
#include "core/轻量JSON生成器.h"
#include "frontend/模块链接器.h"
#include "frontend/语义分析器.h"
#include "frontend/语义分析器_种类.h"
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"
#include "tools/zq_dump/命令表.h"

namespace {

std::string 串(const std::string& s) {
    std::string r = "\"";
    轻量JSON生成器::生成字符串转义(s, r);
    return r + "\"";
}
// Text kept as UTF-32 in the tree is converted to UTF-8 first.
std::string 串(const std::u32string& s) { return 串(utf32转utf8(s)); }

// Items are indented two spaces beyond 缩进, which is the indent of the closing bracket; an empty
// table prints as "[]".
std::string 串表(const std::vector<std::string>& 表, const char* 缩进) {
    if (表.empty()) return "[]";
    std::string r = "[\n";
    for (std::size_t i = 0; i < 表.size(); ++i) r += std::string(缩进) + "  " + 串(表[i]) + (i + 1 < 表.size() ? ",\n" : "\n");
    return r + 缩进 + "]";
}

// Lexes and parses the file; prints the lexer's errors or the syntax error and gives null on failure.
std::shared_ptr<程序节点> 读入程序(const std::string& 路径) {
    const std::string 源码 = 转储_读取输入(路径);
    词法分析器 词法(源码);
    auto 令牌 = 词法.分析();
    // Lexer errors stop before parsing; the caller then exits 1 with only the plain messages on
    // stdout, no JSON.
    if (!词法.错误列表.empty()) {
        for (const auto& e : 词法.错误列表) std::printf("%s\n", e.c_str());
        return nullptr;
    }
    try {
        语法分析器 语法(std::move(令牌));
        return 语法.解析();
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return nullptr;
    }
}

std::string 来源文(const 模块来源表& 来源, const 节点基类* n) {
    auto it = 来源.find(n);
    // A node missing from the source table prints as an empty string.
    return it == 来源.end() ? "\"\"" : 串(it->second);
}

int 转储链接(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) {
        std::fprintf(stderr, "usage: zq_dump link FILE\n");
        return 2;
    }
    auto 程序 = 读入程序(参数[0]);
    if (!程序) return 1;
    std::string 错误;
    std::vector<std::string> 日志;
    模块来源表 来源;
    // The statements are read after the linker has run, so the list shows the program as linked.
    const bool 成功 = 模块链接器::链接(程序, 参数[0], 错误, 日志, &来源);
    std::string r = "{\n  \"结果\": " + std::string(成功 ? "true" : "false") + ",\n  \"错误\": " + 串(错误) +
                    ",\n  \"日志\": " + 串表(日志, "  ") + ",\n  \"语句\": [";
    for (std::size_t i = 0; i < 程序->语句列表.size(); ++i) {
        const 节点& s = 程序->语句列表[i];
        r += std::string(i ? "," : "") + "\n    {\"行号\": " + std::to_string(s ? s->行号 : 0) +
             ", \"模块\": " + 来源文(来源, s.get()) + "}";
    }
    r += 程序->语句列表.empty() ? "]\n}\n" : "\n  ]\n}\n";
    std::fwrite(r.data(), 1, r.size(), stdout);
    return 成功 ? 0 : 1;
}

// Every node the analyzer reached, in ID order: the traversal enters exactly these children.
void 收集已标注节点(const 节点& 根, std::vector<const 节点基类*>& 出) {
    // An explicit stack with children pushed in reverse, so they pop in their source order.
    std::vector<const 节点基类*> 栈{根.get()};
    auto 压入 = [&](const 节点列表& 表) {
        for (auto it = 表.rbegin(); it != 表.rend(); ++it) 栈.push_back(it->get());
    };
    while (!栈.empty()) {
        const 节点基类* n = 栈.back();
        栈.pop_back();
        // A node with ID 0 is skipped together with its whole subtree.
        if (!n || n->节点ID == 0) continue;
        出.push_back(n);
        auto 种 = 语义种类(n);
        // A container statement's children are pushed here and the switch is skipped.
        if (const 节点列表* 表 = 容器语句(n, 种)) { 压入(*表); continue; }
        switch (种) {
        case 语义种类枚举::函数定义: 压入(static_cast<const 函数定义节点*>(n)->函数体); break;
        case 语义种类枚举::变量声明: 栈.push_back(static_cast<const 变量声明节点*>(n)->初始值.get()); break;
        case 语义种类枚举::函数调用: 压入(static_cast<const 函数调用节点*>(n)->参数列表); break;
        case 语义种类枚举::如果: {
            auto* p = static_cast<const 如果节点*>(n);
            // Pushed in reverse, the visit order is condition, then-branch, else-branch.
            压入(p->否则分支);
            压入(p->然后分支);
            栈.push_back(p->条件.get());
            break;
        }
        case 语义种类枚举::当循环: {
            auto* p = static_cast<const 当循环节点*>(n);
            压入(p->循环体);
            栈.push_back(p->条件.get());
            break;
        }
        case 语义种类枚举::输出: 栈.push_back(static_cast<const 输出节点*>(n)->表达式.get()); break;
        case 语义种类枚举::二元运算: {
            auto* p = static_cast<const 二元运算节点*>(n);
            // Right is pushed before left so the left operand is visited first.
            栈.push_back(p->右操作数.get());
            栈.push_back(p->左操作数.get());
            break;
        }
        default: break;
        }
    }
}

int 转储语义(const std::vector<std::string>& 参数) {
    // --link must come first: "sema --link F" links, while "sema F --link" gets the usage message.
    const bool 先链接 = 参数.size() == 2 && 参数[0] == "--link";
    if (参数.size() != 1 && !先链接) {
        std::fprintf(stderr, "usage: zq_dump sema [--link] FILE\n");
        return 2;
    }
    const std::string& 路径 = 参数.back();
    auto 程序 = 读入程序(路径);
    if (!程序) return 1;
    模块来源表 来源;
    if (先链接) {
        std::string 错误;
        std::vector<std::string> 日志;
        // A link failure prints the linker's error and exits 1 before any analysis.
        if (!模块链接器::链接(程序, 路径, 错误, 日志, &来源)) {
            std::printf("%s\n", 错误.c_str());
            return 1;
        }
    }
    // The source table is passed only when linking filled it; otherwise the analyzer gets null.
    语义分析器 分析器(程序, 先链接 ? &来源 : nullptr);
    const bool 成功 = 分析器.分析();
    std::vector<const 节点基类*> 节点表;
    // Collection runs after the analysis, which sets the node IDs the walk filters on.
    收集已标注节点(程序, 节点表);
    std::string r = "{\n  \"结果\": " + std::string(成功 ? "true" : "false") + ",\n  \"错误\": " +
                    串表(分析器.错误列表, "  ") + ",\n  \"警告\": " + 串表(分析器.警告列表, "  ") + ",\n  \"节点\": [";
    for (std::size_t i = 0; i < 节点表.size(); ++i) {
        const 节点基类* n = 节点表[i];
        r += std::string(i ? "," : "") + "\n    {\"ID\": " + std::to_string(n->节点ID) +
             ", \"父ID\": " + std::to_string(n->父节点ID) + ", \"深度\": " + std::to_string(n->深度) +
             ", \"行号\": " + std::to_string(n->行号) + ", \"层级\": " + 串(n->归属层级) +
             ", \"板块\": " + 串(n->归属板块) + "}";
    }
    r += 节点表.empty() ? "]\n}\n" : "\n  ]\n}\n";
    std::fwrite(r.data(), 1, r.size(), stdout);
    return 成功 ? 0 : 1;
}

转储命令登记 登记链接("link", 转储链接, "link FILE     (module linker: result, error, log lines, linked statements)");
转储命令登记 登记语义("sema", 转储语义, "sema [--link] FILE  (semantic analyzer: result, errors, warnings, node table)");
}  // namespace
