// The names a statement surely finds declared when it runs: those declared earlier in the
// statement lists that enclose it, up to its function's body or the top level. A function body
// starts from nothing (a call sees only its parameters, which may be missing, and the globals,
// which may not exist yet). The walk recurses, to a bounded depth: bodies nested deeper are left
// to be decided when they run, which is never wrong, only slower.
#include "interpreter/块域分析.h"
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>
#include "interpreter/节点种类.h"
#include "interpreter/解释器.h"

namespace {

// Whether running 语句 in a block scope of their own could add a name to it: a declaration does,
// and so may an assignment to a plain name that 已声明 does not know (an undeclared name becomes a
// variable of the innermost scope). Containers and layers run their statements in the same scope,
// nested blocks and loops in scopes of their own. Past 余深 levels of containers the answer is yes.
template <class 已声明谓词>
bool 可添名于(const 节点列表& 语句, const 已声明谓词& 已声明, int 余深) {
    if (余深 < 0) return true;
    for (const 节点& 当前 : 语句) {
        if (!当前) continue;
        节点基类* 结点 = 当前.get();
        switch (节点种类(结点)) {
            case 种类_变量声明: return true;
            case 种类_赋值: {
                const 节点& 目标 = static_cast<赋值节点*>(结点)->目标;
                if (目标 && 节点种类(目标.get()) == 种类_标识符 &&
                    !已声明(static_cast<标识符节点*>(目标.get())->名称))
                    return true;
                break;
            }
            case 种类_块容器:
                if (可添名于(static_cast<块容器节点*>(结点)->语句列表, 已声明, 余深 - 1)) return true;
                break;
            case 种类_阳层:
            case 种类_阴层:
            case 种类_测试块:
                if (可添名于(static_cast<层级节点基类*>(结点)->语句列表, 已声明, 余深 - 1)) return true;
                break;
            default: break;
        }
    }
    return false;
}

constexpr int 最大深度 = 256;

// The names surely declared where a walk stands, each counted (enclosing lists may declare one
// name twice), with the order they came in, so that leaving a scope takes back its own.
class 已声明名表 {
public:
    void 声明(const std::u32string& 名) {
        ++数_[名];
        日志_.push_back(&名);
    }
    bool 含有(const std::u32string& 名) const { return 数_.count(名) != 0; }
    size_t 长度() const noexcept { return 日志_.size(); }
    void 撤回到(size_t 长) {
        while (日志_.size() > 长) {
            auto 处 = 数_.find(*日志_.back());
            if (--处->second == 0) 数_.erase(处);
            日志_.pop_back();
        }
    }

private:
    std::unordered_map<std::u32string, int> 数_;
    std::vector<const std::u32string*> 日志_;
};

class 块域分析 {
public:
    void 分析(const 节点列表& 顶层) {
        走作用域(顶层);
        // Bodies found on the way, and the ones inside them, each from nothing.
        while (!函数体_.empty()) {
            const 节点列表* 体 = 函数体_.back();
            函数体_.pop_back();
            走作用域(*体);
        }
    }

private:
    已声明名表 已声明_;
    std::vector<const 节点列表*> 函数体_;
    // Statement lists entered; past 最大深度 nothing deeper is marked or walked.
    int 深度_ = 0;
    struct 进入 {
        explicit 进入(int& 深度) : 深度_(深度) { ++深度_; }
        ~进入() { --深度_; }
        进入(const 进入&) = delete;
        进入& operator=(const 进入&) = delete;
        int& 深度_;
    };

    void 标记(std::atomic<std::int8_t>& 标记, const 节点列表& 体) const {
        const auto 已声明 = [this](const std::u32string& 名) { return 已声明_.含有(名); };
        if (!可添名于(体, 已声明, 最大深度 - 深度_)) 标记.store(0, std::memory_order_relaxed);
    }

    // The statements of a scope of their own: what they declare is taken back after them.
    void 走作用域(const 节点列表& 语句) {
        const size_t 长 = 已声明_.长度();
        走列表(语句);
        已声明_.撤回到(长);
    }

    // A scope that starts with a variable of its own (a loop's, a catch's; null for none).
    void 走带变量的作用域(const std::u32string* 变量, const 节点列表& 语句) {
        const size_t 长 = 已声明_.长度();
        if (变量) 已声明_.声明(*变量);
        走列表(语句);
        已声明_.撤回到(长);
    }

    // Statements whose declarations go to the scope the caller keeps open.
    void 走列表(const 节点列表& 语句) {
        if (深度_ >= 最大深度) return;
        进入 守卫(深度_);
        for (const 节点& 当前 : 语句) {
            if (!当前) continue;
            节点基类* 结点 = 当前.get();
            switch (节点种类(结点)) {
                case 种类_变量声明: 已声明_.声明(static_cast<变量声明节点*>(结点)->名称); break;
                case 种类_如果: {
                    auto* 如 = static_cast<如果节点*>(结点);
                    标记(如->然后需域, 如->然后分支);
                    标记(如->否则需域, 如->否则分支);
                    走作用域(如->然后分支);
                    走作用域(如->否则分支);
                    break;
                }
                case 种类_当循环: {
                    auto* 当 = static_cast<当循环节点*>(结点);
                    标记(当->循环体需域, 当->循环体);
                    走作用域(当->循环体);
                    break;
                }
                case 种类_从到循环: {
                    auto* 从 = static_cast<从到循环节点*>(结点);
                    走带变量的作用域(&从->循环变量, 从->循环体);
                    break;
                }
                case 种类_遍历循环: {
                    auto* 遍 = static_cast<遍历循环节点*>(结点);
                    走带变量的作用域(&遍->循环变量, 遍->循环体);
                    break;
                }
                case 种类_尝试: {
                    auto* 试 = static_cast<尝试节点*>(结点);
                    走作用域(试->尝试体);
                    走带变量的作用域(试->捕获变量.empty() ? nullptr : &试->捕获变量, 试->捕获体);
                    走作用域(试->最终体);
                    break;
                }
                case 种类_块容器: 走列表(static_cast<块容器节点*>(结点)->语句列表); break;
                case 种类_阳层:
                case 种类_阴层:
                case 种类_测试块: 走列表(static_cast<层级节点基类*>(结点)->语句列表); break;
                case 种类_五行板块: 走作用域(static_cast<五行板块节点*>(结点)->成员列表); break;
                case 种类_函数定义: 函数体_.push_back(&static_cast<函数定义节点*>(结点)->函数体); break;
                case 种类_结构体定义:
                    for (const 节点列表& 体 : static_cast<结构体定义节点*>(结点)->方法体表) 函数体_.push_back(&体);
                    break;
                default: break;
            }
        }
    }
};

}  // namespace

void 标记无需作用域的块(const 节点列表& 顶层语句) { 块域分析().分析(顶层语句); }

bool 块可添名(const 节点列表& 语句) {
    return 可添名于(语句, [](const std::u32string&) { return false; }, 最大深度);
}

namespace {

// The scopes one call opens, numbered as the walk meets them; each name keeps the one scope where
// it may be defined, and a second one ends the walk with no.
class 层名分析 {
public:
    bool 分析(const std::vector<std::u32string>& 参数表, const 节点列表& 体) {
        // A parameter may be missing (fewer arguments): it is never surely declared.
        for (const auto& 名 : 参数表) 可定义(名, 0);
        走列表(体, 0);
        return 可_;
    }

private:
    std::unordered_map<std::u32string, int> 所在层_;
    std::vector<const std::u32string*> 层名日志_;
    已声明名表 已声明_;
    int 层数_ = 0;
    int 深度_ = 0;
    bool 可_ = true;

    // Only the scopes around the walk's place count: a block's names leave with it (a later scope
    // of the same name beside it is never in one chain with it, and one declared in an enclosing
    // scope after the block cannot be there while the block runs, as every scope of a block or
    // loop round is new each time).
    void 可定义(const std::u32string& 名, int 层) {
        const auto [处, 新] = 所在层_.try_emplace(名, 层);
        if (新) 层名日志_.push_back(&处->first);
        else if (处->second != 层) 可_ = false;
    }
    // A block or loop body with a scope of its own (and its loop or catch variable).
    void 走新层(const 节点列表& 语句, const std::u32string* 变量 = nullptr) {
        const size_t 长 = 已声明_.长度();
        const size_t 层名长 = 层名日志_.size();
        const int 层 = ++层数_;
        if (变量 && !变量->empty()) {
            可定义(*变量, 层);
            已声明_.声明(*变量);
        }
        走列表(语句, 层);
        已声明_.撤回到(长);
        while (层名日志_.size() > 层名长) {
            所在层_.erase(所在层_.find(*层名日志_.back()));
            层名日志_.pop_back();
        }
    }

    void 走列表(const 节点列表& 语句, int 层) {
        if (!可_) return;
        if (深度_ >= 最大深度) {
            可_ = false;
            return;
        }
        ++深度_;
        for (const 节点& 当前 : 语句) {
            if (!当前) continue;
            节点基类* 结点 = 当前.get();
            switch (节点种类(结点)) {
                case 种类_变量声明: {
                    const std::u32string& 名 = static_cast<变量声明节点*>(结点)->名称;
                    可定义(名, 层);
                    已声明_.声明(名);
                    break;
                }
                case 种类_赋值: {
                    // An undeclared name becomes a variable of the scope the assignment runs in.
                    const 节点& 目标 = static_cast<赋值节点*>(结点)->目标;
                    if (目标 && 节点种类(目标.get()) == 种类_标识符) {
                        const std::u32string& 名 = static_cast<标识符节点*>(目标.get())->名称;
                        if (!已声明_.含有(名)) 可定义(名, 层);
                    }
                    break;
                }
                case 种类_如果: {
                    auto* 如 = static_cast<如果节点*>(结点);
                    走新层(如->然后分支);
                    走新层(如->否则分支);
                    break;
                }
                case 种类_当循环: 走新层(static_cast<当循环节点*>(结点)->循环体); break;
                case 种类_从到循环: {
                    auto* 从 = static_cast<从到循环节点*>(结点);
                    走新层(从->循环体, &从->循环变量);
                    break;
                }
                case 种类_遍历循环: {
                    auto* 遍 = static_cast<遍历循环节点*>(结点);
                    走新层(遍->循环体, &遍->循环变量);
                    break;
                }
                case 种类_尝试: {
                    auto* 试 = static_cast<尝试节点*>(结点);
                    走新层(试->尝试体);
                    走新层(试->捕获体, &试->捕获变量);
                    走新层(试->最终体);
                    break;
                }
                case 种类_块容器: 走列表(static_cast<块容器节点*>(结点)->语句列表, 层); break;
                case 种类_阳层:
                case 种类_阴层:
                case 种类_测试块: 走列表(static_cast<层级节点基类*>(结点)->语句列表, 层); break;
                case 种类_五行板块: 走新层(static_cast<五行板块节点*>(结点)->成员列表); break;
                default: break;
            }
        }
        --深度_;
    }
};

}  // namespace

bool 名字各在一层(const std::vector<std::u32string>& 参数表, const 节点列表& 函数体) {
    return 层名分析().分析(参数表, 函数体);
}
