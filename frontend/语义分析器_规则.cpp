// The architecture rules of the analyzer: layer content, access to private functions, five-element
// call authorisation, layer order and duplicates, misplaced definitions, yin nesting, empty blocks,
// and the placement and lifecycle of AI instructions. Every walk keeps its own explicit stack and
// visits nodes in the order a recursive pre-order walk would, so records come out in that order.
#include <algorithm>
#include <limits>
#include "core/文本转换.h"
#include "frontend/语义分析器.h"
#include "frontend/语义分析器_种类.h"

namespace {
const std::u32string 文_私有 = U"私有";
const std::u32string 文_公共 = U"公共";

std::string 行文(std::int32_t 行) { return std::to_string(行); }

// Two declarations belong to the same module when both come from the main program (null) or both
// from modules of the same name.
bool 同一模块(const std::u32string* 甲, const std::u32string* 乙) {
    if (!甲 || !乙) return 甲 == 乙;
    return *甲 == *乙;
}
}  // namespace

// ---- per-node rules, applied by the traversal ----

void 语义分析器::检查阴阳架构合规(const 节点& n, const std::u32string& 层级) {
    const bool 阳 = 层级 == 文_阳层, 阴 = 层级 == 文_阴层;
    if (!阳 && !阴) return;
    if (auto* 变量 = dynamic_cast<const 变量声明节点*>(n.get())) {
        if (阳 && 变量->权限修饰 == 文_私有)
            记录错误("YY001", "阳层不可包含私有变量: " + utf32转utf8(变量->名称), 变量->行号);
        else if (阴 && 变量->权限修饰 == 文_公共)
            记录错误("YY002", "阴层不可包含公共变量: " + utf32转utf8(变量->名称), 变量->行号);
    } else if (auto* 函数 = dynamic_cast<const 函数定义节点*>(n.get())) {
        if (阳 && 函数->权限修饰 == 文_私有)
            记录错误("YY001", "阳层不可包含私有函数: " + utf32转utf8(函数->名称), 函数->行号);
        if (阴 && 函数->权限修饰 == 文_公共)
            记录错误("YY002", "阴层不可包含公共函数: " + utf32转utf8(函数->名称), 函数->行号);
        if (阴 && !函数->名称.empty() && 函数->名称[0] != U'_')
            记录错误("YY003", "阴层函数名必须以下划线开头: " + utf32转utf8(函数->名称), 函数->行号);
    }
}

void 语义分析器::检查权限修饰合规(const 节点& n, const std::u32string& 层级) {
    if (语义种类(n.get()) != 语义种类枚举::函数调用) return;
    auto* 调用 = static_cast<const 函数调用节点*>(n.get());
    节点 声明 = 查询符号(调用->函数名);
    auto* 函数 = dynamic_cast<const 函数定义节点*>(声明.get());
    if (!函数) return;
    if (函数->权限修饰 == 文_私有 && !函数->跨模块可见) {
        // Private means private to its module: calls from the same module, recursion included,
        // are the point of a private function and are never refused.
        auto 源 = 声明模块_.find(函数);
        const std::u32string* 声明模块 = 源 == 声明模块_.end() ? nullptr : 源->second;
        if (!同一模块(声明模块, 当前模块_))
            记录错误("QQ001", "跨模块访问私有函数: " + utf32转utf8(调用->函数名), 调用->行号);
    }
    if (函数->权限修饰 == U"非局部" && !函数->跨工程可见)
        记录错误("QQ002", "跨工程访问工程私有函数: " + utf32转utf8(调用->函数名), 调用->行号);
}

bool 语义分析器::调用授权检查(const std::u32string& 调用方, const std::u32string& 被调方) {
    // Each block may call itself and the next block of the generating cycle.
    static const std::pair<std::u32string, std::u32string> 相生[] = {
        {U"金板块", U"水板块"}, {U"水板块", U"木板块"}, {U"木板块", U"火板块"},
        {U"火板块", U"土板块"}, {U"土板块", U"金板块"},
    };
    for (const auto& [甲, 乙] : 相生) {
        if (调用方 != 甲) continue;
        return 被调方 == 甲 || 被调方 == 乙;
    }
    return false;
}

bool 语义分析器::跨域访问白名单(const std::u32string& 板块, const std::u32string& 另一板块) {
    if (板块 == 文_无 || 另一板块 == 文_无 || 板块 == 另一板块) return true;
    return 调用授权检查(板块, 另一板块);
}

void 语义分析器::检查五行调用合规(const 节点& 调用, const std::u32string& 调用方板块, const std::u32string& 被调方板块) {
    if (!调用 || 调用方板块 == 文_无 || 被调方板块 == 文_无 || 调用方板块 == 被调方板块) return;
    if (调用授权检查(调用方板块, 被调方板块)) return;
    记录警告("WX002 跨五行调用授权违规: " + utf32转utf8(调用方板块) + " 不可调用 " + utf32转utf8(被调方板块),
             调用->行号);
}

// ---- whole-program rules ----

void 语义分析器::检查阴阳嵌套顺序(const 节点& 根) {
    if (语义种类(根.get()) != 语义种类枚举::程序) return;
    const auto& 表 = static_cast<const 程序节点*>(根.get())->语句列表;
    std::int64_t 阳下标 = -1, 阴下标 = -1;
    std::int32_t 阳行 = 0, 阴行 = 0;
    for (std::size_t i = 0; i < 表.size(); ++i) {
        auto 种 = 语义种类(表[i].get());
        if (种 == 语义种类枚举::阳层) { 阳下标 = static_cast<std::int64_t>(i); 阳行 = 表[i]->行号; }
        if (种 == 语义种类枚举::阴层) { 阴下标 = static_cast<std::int64_t>(i); 阴行 = 表[i]->行号; }
    }
    if (阳下标 >= 0 && 阴下标 >= 0 && 阴下标 < 阳下标)
        记录警告("阴阳分层顺序颠倒,阳层必须在前阴层在后。修改建议:调整阴层块(行" + 行文(阴行) + ")到阳层块(行" +
                     行文(阳行) + ")之后",
                 阴行);
}

void 语义分析器::检查阴阳层重复(const 节点& 根) {
    if (语义种类(根.get()) != 语义种类枚举::程序) return;
    std::vector<std::int32_t> 阳行, 阴行;
    for (const 节点& s : static_cast<const 程序节点*>(根.get())->语句列表) {
        auto 种 = 语义种类(s.get());
        if (种 == 语义种类枚举::阳层) 阳行.push_back(s->行号);
        if (种 == 语义种类枚举::阴层) 阴行.push_back(s->行号);
    }
    if (阳行.size() >= 2)
        记录警告("阳层重复定义,一个模块最多一个阳层。修改建议:合并多个阳层块(首个在行" + 行文(阳行[0]) + ",重复在行" +
                     行文(阳行[1]) + ")",
                 阳行[1]);
    if (阴行.size() >= 2)
        记录警告("阴层重复定义,一个模块最多一个阴层。修改建议:合并多个阴层块(首个在行" + 行文(阴行[0]) + ",重复在行" +
                     行文(阴行[1]) + ")",
                 阴行[1]);
}

void 语义分析器::静态预扫描五行跨域(const 节点& 起点) {
    // 所在块: the block whose member the node is (null when it is not a block's member directly);
    // a member is checked against it before the member itself is scanned.
    struct 项 { const 节点基类* n; const std::u32string* 所在块; };
    std::vector<项> 栈{{起点.get(), nullptr}};
    while (!栈.empty()) {
        const 项 当前 = 栈.back();
        栈.pop_back();
        const 节点基类* n = 当前.n;
        if (!n) continue;
        if (当前.所在块) {
            const std::u32string& 块 = *当前.所在块;
            auto 检查 = [&](const std::u32string& 所属, const std::u32string& 名称, const char* 类别) {
                if (所属.empty() || 所属 == 文_无 || 所属 == 块 || 跨域访问白名单(块, 所属)) return;
                记录警告("WX001 静态预扫描:非法跨域定义," + utf32转utf8(块) + " 板块内发现归属为 " + utf32转utf8(所属) +
                             类别 + utf32转utf8(名称),
                         n->行号);
            };
            if (auto* 函数 = dynamic_cast<const 函数定义节点*>(n)) 检查(函数->所属板块, 函数->名称, " 的函数: ");
            else if (auto* 变量 = dynamic_cast<const 变量声明节点*>(n)) 检查(变量->所属板块, 变量->名称, " 的变量: ");
        }
        auto 种 = 语义种类(n);
        if (种 == 语义种类枚举::五行板块) {
            auto* 块 = static_cast<const 五行板块节点*>(n);
            逆序压入(栈, 块->成员列表, [&](const 节点& m) { return 项{m.get(), &块->板块名称}; });
        } else if (种 == 语义种类枚举::程序 || 种 == 语义种类枚举::阳层 || 种 == 语义种类枚举::阴层 ||
                   种 == 语义种类枚举::测试块 || 种 == 语义种类枚举::块容器) {
            逆序压入(栈, *容器语句(n, 种), [](const 节点& m) { return 项{m.get(), nullptr}; });
        }
    }
}

void 语义分析器::检查阴阳非法嵌套(const 节点& n, const std::u32string& 上下文, std::int32_t 深度) {
    if (n) 遍历检查嵌套深度(n, 上下文, 深度);
}

void 语义分析器::遍历检查嵌套深度(const 节点& 起点, const std::u32string& 上下文, std::int32_t 深度) {
    struct 项 { const 节点基类* n; const std::u32string* 上下文; std::int32_t 深度; };
    std::vector<项> 栈{{起点.get(), &上下文, 深度}};
    while (!栈.empty()) {
        const 项 当前 = 栈.back();
        栈.pop_back();
        const 节点基类* n = 当前.n;
        if (!n) continue;
        const std::u32string* 子上下文 = 当前.上下文;
        std::int32_t 子深度 = 当前.深度;
        auto 种 = 语义种类(n);
        switch (种) {
        case 语义种类枚举::阳层:
            if (*当前.上下文 == 文_阴层)
                记录错误("YY004", "阴阳层级非法嵌套,阴层不可直接包裹阳层(行" + 行文(n->行号) + ")。修改建议:将阳层移到阴层外部",
                         n->行号);
            子上下文 = &文_阳层;
            子深度 = 0;  // a yang layer starts the yin count again
            break;
        case 语义种类枚举::阴层:
            子深度 = 当前.深度 + 1;
            if (子深度 > 3)
                记录错误("YY005", "阴层嵌套深度超过3层(当前" + 行文(子深度) + "层,行" + 行文(n->行号) +
                                      ")。修改建议:重构代码,减少阴层嵌套深度",
                         n->行号);
            子上下文 = &文_阴层;
            break;
        case 语义种类枚举::测试块: 子上下文 = &文_测试; break;
        case 语义种类枚举::程序:
            子上下文 = &文_全局;
            子深度 = 0;
            break;
        case 语义种类枚举::块容器: break;
        default: continue;  // functions, blocks, branches and loops are not entered
        }
        逆序压入(栈, *容器语句(n, 种), [&](const 节点& m) { return 项{m.get(), 子上下文, 子深度}; });
    }
}

void 语义分析器::检查板块边界(const 节点& n) {
    if (语义种类(n.get()) != 语义种类枚举::五行板块) return;
    auto* 块 = static_cast<const 五行板块节点*>(n.get());
    if (!块->成员列表.empty()) return;
    记录警告("板块边界缺失," + utf32转utf8(块->板块名称) + " 板块内容为空。修改建议:补充板块内语句或删除空板块", 块->行号);
}

void 语义分析器::检查空板块() {
    // Into programs, yang and yin layers and blocks only: not test blocks, containers or functions.
    std::vector<const 节点*> 栈{&根节点};
    while (!栈.empty()) {
        const 节点& n = *栈.back();
        栈.pop_back();
        if (!n) continue;
        检查板块边界(n);
        auto 种 = 语义种类(n.get());
        if (种 == 语义种类枚举::程序 || 种 == 语义种类枚举::阳层 || 种 == 语义种类枚举::阴层 || 种 == 语义种类枚举::五行板块)
            逆序压入(栈, *容器语句(n.get(), 种), [](const 节点& m) { return &m; });
    }
}

namespace {
// The walk shared by the two AI rules: programs, layers, blocks, function bodies, both branches of
// an if and the body of a while loop, in pre-order; conditions and other expressions are not
// entered. 访问 gets every visited node with its layer and block.
template <class 访问函数>
void AI容器遍历(const 节点& 根, 访问函数&& 访问) {
    struct 项 { const 节点基类* n; const std::u32string* 层级; const std::u32string* 板块; };
    std::vector<项> 栈{{根.get(), &文_全局, &文_无}};
    while (!栈.empty()) {
        const 项 当前 = 栈.back();
        栈.pop_back();
        const 节点基类* n = 当前.n;
        if (!n) continue;
        auto 种 = 语义种类(n);
        访问(n, 种, *当前.层级, *当前.板块);
        const std::u32string* 层级 = 当前.层级;
        const std::u32string* 板块 = 当前.板块;
        auto 压入 = [&](const 节点列表& 表) {
            逆序压入(栈, 表, [&](const 节点& m) { return 项{m.get(), 层级, 板块}; });
        };
        switch (种) {
        case 语义种类枚举::程序: 压入(static_cast<const 程序节点*>(n)->语句列表); break;
        case 语义种类枚举::阳层:
            层级 = &文_阳层;
            压入(static_cast<const 层级节点基类*>(n)->语句列表);
            break;
        case 语义种类枚举::阴层:
            层级 = &文_阴层;
            压入(static_cast<const 层级节点基类*>(n)->语句列表);
            break;
        case 语义种类枚举::五行板块: {
            auto* 块 = static_cast<const 五行板块节点*>(n);
            板块 = &块->板块名称;
            压入(块->成员列表);
            break;
        }
        case 语义种类枚举::函数定义: 压入(static_cast<const 函数定义节点*>(n)->函数体); break;
        case 语义种类枚举::如果: {
            auto* 如果 = static_cast<const 如果节点*>(n);
            压入(如果->否则分支);
            压入(如果->然后分支);
            break;
        }
        case 语义种类枚举::当循环: 压入(static_cast<const 当循环节点*>(n)->循环体); break;
        default: break;
        }
    }
}
}  // namespace

void 语义分析器::检查AI指令架构合规(const 节点& 根) {
    AI容器遍历(根, [&](const 节点基类* n, 语义种类枚举 种, const std::u32string& 层级, const std::u32string& 板块) {
        if (种 != 语义种类枚举::函数调用) return;
        const std::u32string& 名 = static_cast<const 函数调用节点*>(n)->函数名;
        if (!名.starts_with(U"AI")) return;
        if (层级.find(文_阴层) != std::u32string::npos)
            记录错误("YY011", "AI指令禁止在阴层私有函数中直接调用,AI指令必须在阳层公开接口或火板块中调用", n->行号);
        if (板块 == U"水板块" && (名 == U"AI前向推理" || 名 == U"AI批量预测"))
            记录错误("WX011", "AI推理指令禁止在水板块调用,推理逻辑应放在火板块(执行运算)", n->行号);
    });
}

void 语义分析器::检查AI资源生命周期(const 节点& 根) {
    // Only line numbers are compared, over the whole program: a load on an earlier or the same
    // line satisfies every later inference wherever it stands.
    bool 有载入 = false, 有张量 = false;
    std::int32_t 最早载入行 = std::numeric_limits<std::int32_t>::max();
    AI容器遍历(根, [&](const 节点基类* n, 语义种类枚举 种, const std::u32string&, const std::u32string&) {
        if (种 == 语义种类枚举::AI模型加载 && static_cast<const AI模型加载节点*>(n)->运算名 == U"模型载入") {
            有载入 = true;
            最早载入行 = std::min(最早载入行, n->行号);
        } else if (种 == 语义种类枚举::AI张量操作 && static_cast<const AI张量操作节点*>(n)->运算名 == U"张量") {
            有张量 = true;
        }
    });
    AI容器遍历(根, [&](const 节点基类* n, 语义种类枚举 种, const std::u32string&, const std::u32string&) {
        if (种 != 语义种类枚举::AI推理调度) return;
        const std::int32_t 行 = n->行号;
        if (!有载入)
            记录错误("YY021", "AI推理调度必须先调用模型载入初始化模型,禁止使用未载入模型", 行);
        else if (最早载入行 > 行)
            记录错误("YY021", "AI推理调度在模型载入之前调用,禁止使用未载入模型", 行);
        if (!有张量) 记录警告("AI推理调度建议先调用张量创建初始化输入数据,避免使用未初始化张量", 行);
    });
}
