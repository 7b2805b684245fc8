// The analyzer object, its passes, scope frames, symbols, records and the annotating traversal.
// The architecture rules themselves are in 语义分析器_规则.cpp.
#include "frontend/语义分析器.h"
#include "core/文本转换.h"
#include "frontend/语义分析器_种类.h"

语义分析器::语义分析器(std::shared_ptr<节点基类> 根, const 模块来源表* 来源)
    : 根节点(std::move(根)), 来源_(来源) {}

语义分析器::~语义分析器() = default;

// The global frame is pushed first so top-level declarations land in it. The annotating traversal
// runs before the whole-tree passes, which then run in this fixed order, and the final pop leaves
// the stack empty.
bool 语义分析器::分析() {
    if (!根节点) return false;
    压入作用域(作用域类型枚举::全局作用域, 文_全局);
    当前作用域().层级 = 文_全局;
    当前作用域().板块 = 文_无;

    遍历节点(根节点, 文_全局, 文_无, 0, -1);
    检查阴阳嵌套顺序(根节点);
    检查阴阳层重复(根节点);
    静态预扫描五行跨域(根节点);
    检查阴阳非法嵌套(根节点, 文_全局, 0);
    检查空板块();
    检查AI指令架构合规(根节点);
    检查AI资源生命周期(根节点);

    弹出作用域();
    return 错误列表.empty();
}

// ---- scope frames and symbols ----

void 语义分析器::压入作用域(作用域类型枚举 类型, const std::u32string& 名称) {
    // A new frame inherits the enclosing frame's layer and block, so a function frame inside a
    // block keeps that block. 层深 is the frame count before the push: 0 for the global frame, 1 for
    // a layer inside it.
    作用域栈帧 帧;
    帧.类型 = 类型;
    帧.名称 = 名称;
    帧.层深 = static_cast<std::int32_t>(作用域栈.size());
    帧.层级 = 作用域栈.empty() ? 文_全局 : 作用域栈.back().层级;
    帧.板块 = 作用域栈.empty() ? 文_无 : 作用域栈.back().板块;
    作用域栈.push_back(std::move(帧));
}

void 语义分析器::弹出作用域() {
    if (!作用域栈.empty()) 作用域栈.pop_back();
}

作用域栈帧& 语义分析器::当前作用域() {
    if (!作用域栈.empty()) return 作用域栈.back();
    // Each analyzer has its own stand-in frame, so analyzers on different threads never write
    // shared state here.
    空帧_.类型 = 作用域类型枚举::全局作用域;
    空帧_.名称 = 文_全局;
    return 空帧_;
}

节点 语义分析器::查询符号(const std::u32string& 名称) const {
    // Searches innermost to outermost, so an inner declaration shadows an outer one of the same
    // name; null when no frame has it.
    for (auto 帧 = 作用域栈.rbegin(); 帧 != 作用域栈.rend(); ++帧) {
        auto it = 帧->符号表.find(名称);
        if (it != 帧->符号表.end()) return it->second;
    }
    return nullptr;
}

void 语义分析器::添加符号(const std::u32string& 名称, const 节点& 声明) {
    // Does nothing when no frame is open.
    if (!作用域栈.empty()) 作用域栈.back().符号表[名称] = 声明;
}

void 语义分析器::添加板块符号(const std::u32string& 板块名, const 符号信息& 信息) {
    auto& 表 = 板块符号表[板块名];
    表.push_back(信息);
    // The index keeps a pointer to the block's vector and an index into it, not a pointer to the
    // element: unordered_map keeps references to its values valid across rehashing, but a later
    // push_back can reallocate the vector. For example, the third symbol of a block is indexed as
    // (that block's vector, 2).
    板块符号索引_[信息.名称].emplace_back(&表, 表.size() - 1);
}

// ---- records ----

void 语义分析器::记录错误(const std::string& 代码, const std::string& 消息, std::int32_t 行) {
    错误列表.push_back("[" + 代码 + "] 行" + std::to_string(行) + ": " + 消息);
}

void 语义分析器::记录警告(const std::string& 消息, std::int32_t 行) {
    警告列表.push_back("[警告] 行" + std::to_string(行) + ": " + 消息);
}

// Pre-increment, so the first ID handed out is 1 and 0 never names a node.
std::int32_t 语义分析器::分配节点ID() { return ++节点ID计数; }

void 语义分析器::遍历分配节点ID(const 节点& n, std::int32_t 父ID, std::int32_t 深度) {
    if (!n) return;
    // Stamps only n itself; its children are not visited.
    n->节点ID = 分配节点ID();
    n->父节点ID = 父ID;
    n->深度 = 深度;
}

void 语义分析器::计算层级归属(const 节点& n, const std::u32string& 层级, const std::u32string& 板块, std::int32_t 深度) {
    if (!n) return;
    n->归属层级 = 层级;
    n->归属板块 = 板块;
    n->深度 = 深度;
}

std::string 语义分析器::生成栈轨迹(const std::vector<std::u32string>& 板块栈,
                                   const std::vector<std::u32string>& 层级栈) const {
    // Each context is listed bottom to top with its index, for example "  [0] 全局".
    std::string 文 = "=== 五行栈轨迹 ===\n板块上下文栈(从底到顶):\n";
    for (std::size_t i = 0; i < 板块栈.size(); ++i)
        文 += "  [" + std::to_string(i) + "] " + utf32转utf8(板块栈[i]) + "\n";
    文 += "层级上下文栈(从底到顶):\n";
    for (std::size_t i = 0; i < 层级栈.size(); ++i)
        文 += "  [" + std::to_string(i) + "] " + utf32转utf8(层级栈[i]) + "\n";
    return 文;
}

std::int32_t 语义分析器::统计子节点类型(const 节点& n, const std::string& 类型名) const {
    // Counts only the direct statements of a program node; any other node, or a type name other
    // than "阳层" and "阴层", gives 0.
    if (语义种类(n.get()) != 语义种类枚举::程序) return 0;
    语义种类枚举 要 = 类型名 == "阳层" ? 语义种类枚举::阳层 : 类型名 == "阴层" ? 语义种类枚举::阴层 : 语义种类枚举::其他;
    if (要 == 语义种类枚举::其他) return 0;
    std::int32_t 个数 = 0;
    for (const 节点& s : static_cast<const 程序节点*>(n.get())->语句列表)
        if (语义种类(s.get()) == 要) ++个数;
    return 个数;
}

// ---- the annotating traversal ----

void 语义分析器::登记声明(const 节点& n, const std::u32string& 层级, const std::u32string& 板块) {
    // Into the frame that encloses the declaration (a function's own frame is pushed after this).
    if (auto* 函数 = dynamic_cast<函数定义节点*>(n.get())) {
        // The symbol goes into the innermost open frame, which for a function is still the
        // enclosing one.
        添加符号(函数->名称, n);
        函数->所属层级 = 层级;
        函数->所属板块 = 板块;
        // Only declarations inside a five-element block enter the block tables and the name index
        // that 检查五行调用 searches.
        if (板块 != 文_无) 添加板块符号(板块, {函数->名称, U"函数", 板块, 层级, 函数->权限修饰, n});
    } else if (auto* 变量 = dynamic_cast<变量声明节点*>(n.get())) {
        添加符号(变量->名称, n);
        变量->所属层级 = 层级;
        变量->所属板块 = 板块;
        if (板块 != 文_无)
            添加板块符号(板块, {变量->名称, 变量->是否常量 ? U"常量" : U"变量", 板块, 层级, 变量->权限修饰, n});
    }
    // The declaration's module is kept only when a source table was given; it is null for the main
    // program.
    if (来源_) 声明模块_[n.get()] = 当前模块_;
}

void 语义分析器::检查五行调用(const 节点& 调用, const std::u32string& 板块) {
    // Only symbols registered earlier in the traversal are found.
    auto it = 板块符号索引_.find(static_cast<const 函数调用节点*>(调用.get())->函数名);
    if (it == 板块符号索引_.end()) return;
    // Checked once against each block that declared a symbol of that name, in registration order,
    // so one call can be checked against several blocks.
    for (const auto& [表, 下标] : it->second) 检查五行调用合规(调用, 板块, (*表)[下标].板块);
}

namespace {
// One step of the traversal: enter a node, or (弹出) pop the frame its container pushed once all
// of the container's children are done.
struct 遍历项 {
    // These string pointers refer to the name constants, the caller's arguments, a block node's
    // own name or the source table's entries, all of which stay alive for the whole walk.
    const 节点* 位置;
    const std::u32string* 层级;
    const std::u32string* 板块;
    const std::u32string* 模块;  // the module of the enclosing top-level statement; null: main
    std::int32_t 深度;
    std::int32_t 父ID;
    bool 弹出;
};
}  // namespace

void 语义分析器::遍历节点(const 节点& 起点, const std::u32string& 层级, const std::u32string& 板块,
                          std::int32_t 深度, std::int32_t 父ID) {
    // Each popped item annotates its node and runs the per-node rules, then pushes the children in
    // reverse so they pop in source order. A container that opens a scope pushes a pop marker
    // first, beneath its children, so its frame closes only after the last child is done. For a 阳层
    // holding [a, b] the stack becomes [marker, b, a].
    std::vector<遍历项> 栈;
    栈.push_back({&起点, &层级, &板块, 当前模块_, 深度, 父ID, false});
    while (!栈.empty()) {
        // Copied, not referenced, because the pushes below can reallocate the vector.
        const 遍历项 项 = 栈.back();
        栈.pop_back();
        if (项.弹出) {
            弹出作用域();
            continue;
        }
        const 节点& n = *项.位置;
        if (!n) continue;
        // Set for every node so the rules called in this iteration see the module of the enclosing
        // top-level statement.
        当前模块_ = 项.模块;
        n->节点ID = 分配节点ID();
        n->父节点ID = 项.父ID;
        n->深度 = 项.深度;
        n->归属层级 = *项.层级;
        n->归属板块 = *项.板块;
        // Both checks get the layer inherited from the parent, not the one this node may open.
        检查阴阳架构合规(n, *项.层级);
        检查权限修饰合规(n, *项.层级);

        const std::int32_t 本ID = n->节点ID;
        const std::int32_t 子深度 = 项.深度 + 1;
        const std::u32string* 子层级 = 项.层级;
        const std::u32string* 子板块 = 项.板块;
        // Captures 子层级 and 子板块 by reference, so the children pushed after the switch changes them
        // get the new context.
        auto 子项 = [&](const 节点& c) { return 遍历项{&c, 子层级, 子板块, 项.模块, 子深度, 本ID, false}; };
        auto 压入单个 = [&](const 节点& c) {
            if (c) 栈.push_back(子项(c));
        };
        auto 压入列表 = [&](const 节点列表& 表) { 逆序压入(栈, 表, 子项); };
        auto 压入弹出标记 = [&] { 栈.push_back({nullptr, nullptr, nullptr, nullptr, 0, 0, true}); };

        节点基类* p = n.get();
        switch (语义种类(p)) {
        case 语义种类枚举::阳层:
        case 语义种类枚举::阴层:
        case 语义种类枚举::测试块: {
            auto 种 = 语义种类(p);
            if (种 == 语义种类枚举::阳层) {
                压入作用域(作用域类型枚举::阳层作用域, 文_阳层);
                当前作用域().层级 = 文_阳层;
                子层级 = &文_阳层;
            } else if (种 == 语义种类枚举::阴层) {
                压入作用域(作用域类型枚举::阴层作用域, 文_阴层);
                当前作用域().层级 = 文_阴层;
                子层级 = &文_阴层;
            } else {
                // The test frame keeps the enclosing layer, though its children are annotated with
                // 测试.
                压入作用域(作用域类型枚举::测试作用域, 文_测试);
                子层级 = &文_测试;
            }
            压入弹出标记();
            压入列表(static_cast<层级节点基类*>(p)->语句列表);
            break;
        }
        case 语义种类枚举::五行板块: {
            auto* 块 = static_cast<五行板块节点*>(p);
            压入作用域(作用域类型枚举::板块作用域, 块->板块名称);
            当前作用域().板块 = 块->板块名称;
            // Points at the block node's own name, which outlives the walk.
            子板块 = &块->板块名称;
            压入弹出标记();
            压入列表(块->成员列表);
            break;
        }
        case 语义种类枚举::函数定义: {
            auto* 函数 = static_cast<函数定义节点*>(p);
            // Registered before its own frame opens, so the name belongs to the enclosing scope;
            // the body inherits the same layer and block.
            登记声明(n, *项.层级, *项.板块);
            压入作用域(作用域类型枚举::函数作用域, 函数->名称);
            当前作用域().层级 = *项.层级;
            当前作用域().板块 = *项.板块;
            压入弹出标记();
            压入列表(函数->函数体);
            break;
        }
        case 语义种类枚举::变量声明:
            // Registered before its initializer is pushed, so a call inside the initializer can
            // already find it.
            登记声明(n, *项.层级, *项.板块);
            压入单个(static_cast<变量声明节点*>(p)->初始值);
            break;
        case 语义种类枚举::函数调用:
            // The call is checked against the block symbols registered so far, before any of its
            // arguments are visited.
            检查五行调用(n, *项.板块);
            压入列表(static_cast<函数调用节点*>(p)->参数列表);
            break;
        case 语义种类枚举::程序: {
            auto* 程序 = static_cast<程序节点*>(p);
            // A linked program's top-level statements carry the module they came from.
            for (auto it = 程序->语句列表.rbegin(); it != 程序->语句列表.rend(); ++it) {
                if (!*it) continue;
                遍历项 子 = 子项(*it);
                if (来源_) {
                    auto 源 = 来源_->find(it->get());
                    子.模块 = 源 == 来源_->end() ? nullptr : &源->second;
                }
                栈.push_back(子);
            }
            break;
        }
        case 语义种类枚举::如果: {
            auto* 如果 = static_cast<如果节点*>(p);
            // Pushed in reverse, so the condition pops first, then the then-branch, then the
            // else-branch.
            压入列表(如果->否则分支);
            压入列表(如果->然后分支);
            压入单个(如果->条件);
            break;
        }
        case 语义种类枚举::当循环: {
            auto* 循环 = static_cast<当循环节点*>(p);
            压入列表(循环->循环体);
            压入单个(循环->条件);
            break;
        }
        case 语义种类枚举::输出:
            压入单个(static_cast<输出节点*>(p)->表达式);
            break;
        case 语义种类枚举::二元运算: {
            auto* 运算 = static_cast<二元运算节点*>(p);
            压入单个(运算->右操作数);
            压入单个(运算->左操作数);
            break;
        }
        case 语义种类枚举::块容器:
            压入列表(static_cast<块容器节点*>(p)->语句列表);
            break;
        default:
            // Other nodes are annotated but not entered: their children keep the parser's values.
            break;
        }
    }
}
