// The slot bytecode translator. Only a construct's own expressions (condition, bounds, value,
// target) can make the construct fall back: the statements inside it are compiled one by one,
// each falling back on its own.
#include "interpreter/字节码编译器.h"
#include "interpreter/字节码融合.h"
#include <iterator>
#include <utility>
#include "frontend/节点.h"
#include "interpreter/节点种类.h"
#include "interpreter/解释器.h"

namespace {

// Deeper statements or expressions are left to tree walking (which checks the native stack), so
// a pathological tree cannot overflow the stack while it is being compiled.
constexpr int32_t 最大编译嵌套 = 200;

class 嵌套守卫 {
public:
    explicit 嵌套守卫(int32_t& 计数) : 计数_(计数) { ++计数_; }
    ~嵌套守卫() { --计数_; }
    bool 过深() const { return 计数_ > 最大编译嵌套; }
private:
    int32_t& 计数_;
};

// A keyword argument is an assignment whose target is a plain name.
const 标识符节点* 构造关键字名(节点基类* 参数) {
    if (!参数 || 节点种类(参数) != 种类_赋值) return nullptr;
    auto* 赋 = static_cast<赋值节点*>(参数);
    if (!赋->目标 || 节点种类(赋->目标.get()) != 种类_标识符) return nullptr;
    return static_cast<const 标识符节点*>(赋->目标.get());
}

// How an instruction changes the operand stack's height (a for counts, b for calls).
int32_t 栈变化(字节操作码 码, int32_t a, int32_t b) {
    switch (码) {
        case 字节操作码::压常量: case 字节操作码::按名取: case 字节操作码::取临时: case 字节操作码::取全局:
        case 字节操作码::取临时数: case 字节操作码::取槽: case 字节操作码::回退求值:
            return 1;
        case 字节操作码::按名赋: case 字节操作码::按名定义: case 字节操作码::存临时: case 字节操作码::赋全局:
        case 字节操作码::二元运算: case 字节操作码::取索引: case 字节操作码::假则跳转:
        case 字节操作码::弹出: case 字节操作码::帧返回: case 字节操作码::赋槽: case 字节操作码::定义槽:
            return -1;
        case 字节操作码::存索引: return -3;
        case 字节操作码::存属性: return -2;
        case 字节操作码::建列表: return 1 - a;
        case 字节操作码::建字典: return 1 - 2 * a;
        case 字节操作码::建结构体: return 1 - b;
        case 字节操作码::按名调用: return 1 - b;
        case 字节操作码::遍历取: return 1;
        default: return 0;
    }
}

}  // namespace

字节码编译器::字节码编译器(解释器& 解, 字节码块& 块, bool 槽模式, bool 顶层)
    : 解_(解), 块_(块), 槽模式_(槽模式), 顶层_(顶层) {
    // The function body's own map; the top level (name mode) has none.
    if (槽模式_) 作用域映射_.emplace_back();
}

字节码编译器::~字节码编译器() = default;

int32_t 字节码编译器::发出(字节操作码 码, int32_t a, int32_t b, int32_t c) {
    // What may add a name to the innermost scope: a by-name store or definition (an unknown
    // name becomes a variable of the innermost block), a tree-walked statement or expression,
    // and a store to a parameter's slot (undefined when the argument was not passed, so the
    // store goes by name). Such a block, and every block around it, keeps its scope.
    // A store to a global the top level has already declared finds it (or a variable hiding it)
    // and adds nothing.
    const bool 已声明全局 = (码 == 字节操作码::按名赋 || 码 == 字节操作码::按名取) &&
                          已声明全局_.contains(块_.名字[static_cast<size_t>(a)]);
    if (已声明全局) 全局访问_.push_back(static_cast<int32_t>(块_.指令.size()));
    const bool 可定义名 =
        (码 == 字节操作码::按名赋 && !已声明全局) ||
        码 == 字节操作码::按名定义 || 码 == 字节操作码::回退执行 || 码 == 字节操作码::回退求值 ||
        (码 == 字节操作码::赋槽 && a < static_cast<int32_t>(块_.参数槽.size()));
    if (可定义名)
        for (区块记录& 记录 : 区块栈_) 记录.可省 = false;
    块_.指令.push_back(字节指令体{码, a, b, c});
    栈深_ += 栈变化(码, a, b);
    if (栈深_ > 块_.最大栈深) 块_.最大栈深 = 栈深_;
    return static_cast<int32_t>(块_.指令.size() - 1);
}

int32_t 字节码编译器::常量索引(值 v) {
    块_.常量.push_back(std::move(v));
    return static_cast<int32_t>(块_.常量.size() - 1);
}

int32_t 字节码编译器::名字索引(const std::u32string& 名) {
    块_.名字.push_back(名);
    return static_cast<int32_t>(块_.名字.size() - 1);
}

int32_t 字节码编译器::查找槽(const std::u32string& 名) const {
    if (!槽模式_) return -1;
    for (auto 层 = 作用域映射_.rbegin(); 层 != 作用域映射_.rend(); ++层) {
        auto 位置 = 层->find(名);
        if (位置 != 层->end()) return 位置->second;
    }
    return -1;
}

int32_t 字节码编译器::分配槽(const std::u32string& 名) {
    auto& 映射 = 作用域映射_.back();
    auto 位置 = 映射.find(名);
    if (位置 != 映射.end()) return 位置->second;
    const int32_t 槽 = 块_.槽数++;
    块_.槽名.push_back(名);
    映射.emplace(名, 槽);
    return 槽;
}

void 字节码编译器::发出定义(const std::u32string& 名) {
    // The top level's own declarations are the globals, which functions, tasks and callbacks
    // find by name; only what its blocks declare may live in slots.
    if (槽模式_ && !(顶层_ && 区块栈_.empty())) 发出(字节操作码::定义槽, 分配槽(名));
    else 发出(字节操作码::按名定义, 名字索引(名));
}

void 字节码编译器::进入区块() {
    ++区块深度_;
    区块栈_.push_back(区块记录{发出(字节操作码::进区块), {}, true});
    作用域映射_.emplace_back();
}

void 字节码编译器::退出区块() {
    区块记录& 记录 = 区块栈_.back();
    记录.出口.push_back(发出(字节操作码::出区块));
    if (记录.可省) 空区块_.push_back(空区块{记录.进入指令, std::move(记录.出口)});
    区块栈_.pop_back();
    作用域映射_.pop_back();
    --区块深度_;
}

void 字节码编译器::编译语句(const 节点& 结点) {
    if (!结点) return;
    const size_t 指令数 = 块_.指令.size();
    const size_t 循环数 = 循环栈_.size(), 区块数 = 区块栈_.size(), 映射数 = 作用域映射_.size();
    const int32_t 深度 = 区块深度_, 栈深 = 栈深_;
    if (编译语句内(结点)) return;
    // Undo the partial attempt; constants, names, slots and temporaries it took stay allocated.
    块_.指令.resize(指令数);
    while (!全局访问_.empty() && 全局访问_.back() >= static_cast<int32_t>(指令数)) 全局访问_.pop_back();
    循环栈_.resize(循环数);
    区块栈_.resize(区块数);
    作用域映射_.resize(映射数);
    区块深度_ = 深度;
    栈深_ = 栈深;
    块_.回退节点.push_back(结点);
    发出(字节操作码::回退执行, static_cast<int32_t>(块_.回退节点.size() - 1));
}

bool 字节码编译器::编译语句列表(const 节点列表& 表) {
    for (const 节点& 子 : 表) 编译语句(子);
    return true;
}

bool 字节码编译器::编译跳出(bool 是中断) {
    if (循环栈_.empty()) return false;
    循环上下文& 循环 = 循环栈_.back();
    // Close the blocks opened inside the loop, innermost first.
    const int32_t 要关 = 区块深度_ - 循环.区块深度;
    for (int32_t i = 0; i < 要关; ++i) {
        区块记录& 记录 = 区块栈_[区块栈_.size() - 1 - i];
        记录.出口.push_back(发出(字节操作码::出区块));
    }
    const int32_t 跳 = 发出(字节操作码::跳转, -1);
    (是中断 ? 循环.中断跳转 : 循环.继续跳转).push_back(跳);
    return true;
}

bool 字节码编译器::编译语句内(const 节点& 结点) {
    嵌套守卫 守卫(嵌套_);
    if (守卫.过深()) return false;
    节点基类* 点 = 结点.get();
    switch (节点种类(点)) {
        case 种类_变量声明: {
            auto* 声 = static_cast<变量声明节点*>(点);
            if (!编译表达式(声->初始值)) return false;
            发出定义(声->名称);
            // The top level's own declarations run in order, each before anything after it:
            // from here on the name is a global.
            if (顶层_ && 区块栈_.empty()) 已声明全局_.insert(声->名称);
            return true;
        }
        case 种类_赋值: {
            auto* 赋 = static_cast<赋值节点*>(点);
            if (!赋->目标) return false;
            节点基类* 目标 = 赋->目标.get();
            const int32_t 目标种类 = 节点种类(目标);
            if (目标种类 == 种类_标识符) {
                if (!编译表达式(赋->值表达式)) return false;
                const std::u32string& 名 = static_cast<标识符节点*>(目标)->名称;
                const int32_t 槽 = 查找槽(名);
                if (槽 >= 0) 发出(字节操作码::赋槽, 槽);
                else 发出(字节操作码::按名赋, 名字索引(名));
                return true;
            }
            if (目标种类 == 种类_索引访问) {
                auto* 索 = static_cast<索引访问节点*>(目标);
                if (!编译表达式(赋->值表达式) || !编译表达式(索->对象) || !编译表达式(索->索引)) return false;
                发出(字节操作码::存索引);
                return true;
            }
            if (目标种类 == 种类_属性访问) {
                auto* 属 = static_cast<属性访问节点*>(目标);
                if (!编译表达式(赋->值表达式) || !编译表达式(属->对象)) return false;
                发出(字节操作码::存属性, 名字索引(属->属性名));
                return true;
            }
            return false;
        }
        case 种类_返回:
            if (!编译表达式(static_cast<返回节点*>(点)->返回值)) return false;
            发出(字节操作码::帧返回);
            return true;
        case 种类_中断: return 编译跳出(true);
        case 种类_继续: return 编译跳出(false);

        case 种类_如果: {
            auto* 如 = static_cast<如果节点*>(点);
            if (!编译表达式(如->条件)) return false;
            const int32_t 假跳 = 发出(字节操作码::假则跳转, -1);
            进入区块();
            编译语句列表(如->然后分支);
            退出区块();
            if (如->否则分支.empty()) {
                块_.指令[假跳].a = static_cast<int32_t>(块_.指令.size());
                return true;
            }
            const int32_t 末跳 = 发出(字节操作码::跳转, -1);
            块_.指令[假跳].a = static_cast<int32_t>(块_.指令.size());
            进入区块();
            编译语句列表(如->否则分支);
            退出区块();
            块_.指令[末跳].a = static_cast<int32_t>(块_.指令.size());
            return true;
        }

        case 种类_当循环: {
            auto* 当 = static_cast<当循环节点*>(点);
            const int32_t 开始 = 发出(字节操作码::进循环, 0, 0, 区块深度_);
            循环栈_.push_back(循环上下文{区块深度_, 开始, {}, {}});
            const int32_t 条件处 = static_cast<int32_t>(块_.指令.size());
            if (!编译表达式(当->条件)) return false;
            const int32_t 假跳 = 发出(字节操作码::假则跳转, -1);
            进入区块();
            编译语句列表(当->循环体);
            退出区块();
            发出(字节操作码::跳转, 条件处);
            const int32_t 出口 = 发出(字节操作码::出循环);
            块_.指令[开始].a = 出口 + 1;
            块_.指令[开始].b = 条件处;
            块_.指令[假跳].a = 出口;
            for (int32_t 跳 : 循环栈_.back().中断跳转) 块_.指令[跳].a = 出口;
            for (int32_t 跳 : 循环栈_.back().继续跳转) 块_.指令[跳].a = 条件处;
            循环栈_.pop_back();
            return true;
        }

        case 种类_从到循环: {
            auto* 从 = static_cast<从到循环节点*>(点);
            const int32_t t0 = 块_.临时数, t1 = t0 + 1, t2 = t0 + 2;
            块_.临时数 += 3;
            if (!编译表达式(从->起始值)) return false;
            发出(字节操作码::存临时, t0);
            if (!编译表达式(从->结束值)) return false;
            发出(字节操作码::存临时, t1);
            if (!编译表达式(从->步长)) return false;
            发出(字节操作码::存临时, t2);
            const int32_t 开始 = 发出(字节操作码::进循环, 0, 0, 区块深度_);
            循环栈_.push_back(循环上下文{区块深度_, 开始, {}, {}});
            // Test: step > 0 ? counter <= end : counter >= end.
            const int32_t 测试处 = 发出(字节操作码::取临时数, t2);
            发出(字节操作码::压常量, 常量索引(值::从数字(0.0)));
            发出(字节操作码::二元运算, 运算_大于);
            const int32_t 到递减 = 发出(字节操作码::假则跳转, -1);
            发出(字节操作码::取临时数, t0);
            发出(字节操作码::取临时数, t1);
            发出(字节操作码::二元运算, 运算_小等);
            const int32_t 到判定 = 发出(字节操作码::跳转, -1);
            --栈深_;  // the two arms each leave one truth value
            块_.指令[到递减].a = static_cast<int32_t>(块_.指令.size());
            发出(字节操作码::取临时数, t0);
            发出(字节操作码::取临时数, t1);
            发出(字节操作码::二元运算, 运算_大等);
            块_.指令[到判定].a = static_cast<int32_t>(块_.指令.size());
            const int32_t 假跳 = 发出(字节操作码::假则跳转, -1);
            进入区块();
            发出(字节操作码::取临时数, t0);
            发出定义(从->循环变量);
            编译语句列表(从->循环体);
            退出区块();
            const int32_t 递增处 = 发出(字节操作码::取临时数, t0);
            发出(字节操作码::取临时数, t2);
            发出(字节操作码::二元运算, 运算_加);
            发出(字节操作码::存临时, t0);
            发出(字节操作码::跳转, 测试处);
            const int32_t 出口 = 发出(字节操作码::出循环);
            块_.指令[开始].a = 出口 + 1;
            块_.指令[开始].b = 递增处;
            块_.指令[假跳].a = 出口;
            for (int32_t 跳 : 循环栈_.back().中断跳转) 块_.指令[跳].a = 出口;
            for (int32_t 跳 : 循环栈_.back().继续跳转) 块_.指令[跳].a = 递增处;
            循环栈_.pop_back();
            return true;
        }

        case 种类_遍历循环: {
            // The list is held in a temporary for the whole loop and its length read anew each
            // round, so a body that grows or shrinks it stays safe; not a list: no round at all.
            auto* 遍 = static_cast<遍历循环节点*>(点);
            const int32_t 表临时 = 块_.临时数, 位临时 = 表临时 + 1;
            块_.临时数 += 2;
            if (!编译表达式(遍->遍历目标)) return false;
            发出(字节操作码::存临时, 表临时);
            发出(字节操作码::压常量, 常量索引(值::从数字(0.0)));
            发出(字节操作码::存临时, 位临时);
            const int32_t 开始 = 发出(字节操作码::进循环, 0, 0, 区块深度_);
            循环栈_.push_back(循环上下文{区块深度_, 开始, {}, {}});
            const int32_t 取处 = 发出(字节操作码::遍历取, 表临时, 位临时, -1);
            进入区块();
            发出定义(遍->循环变量);
            编译语句列表(遍->循环体);
            退出区块();
            发出(字节操作码::跳转, 取处);
            const int32_t 出口 = 发出(字节操作码::出循环);
            块_.指令[开始].a = 出口 + 1;
            块_.指令[开始].b = 取处;
            块_.指令[取处].c = 出口;
            for (int32_t 跳 : 循环栈_.back().中断跳转) 块_.指令[跳].a = 出口;
            for (int32_t 跳 : 循环栈_.back().继续跳转) 块_.指令[跳].a = 取处;
            循环栈_.pop_back();
            return true;
        }

        case 种类_输出:
            if (!编译表达式(static_cast<输出节点*>(点)->表达式)) return false;
            发出(字节操作码::按名调用, 名字索引(U"输出"), 1, 点->行号);
            发出(字节操作码::弹出);
            return true;

        case 种类_块容器:
            for (const 节点& 子 : static_cast<块容器节点*>(点)->语句列表)
                if (!子 || !是定义种类(节点种类(子.get()))) 编译语句(子);
            return true;

        default:
            if (节点种类(点) > 种类_索引访问) return false;
            if (!编译表达式(结点)) return false;
            发出(字节操作码::弹出);
            return true;
    }
}

bool 字节码编译器::编译表达式(const 节点& 结点) {
    if (!结点) {
        发出(字节操作码::压常量, 常量索引(值()));
        return true;
    }
    嵌套守卫 守卫(嵌套_);
    if (守卫.过深()) return false;
    节点基类* 点 = 结点.get();
    switch (节点种类(点)) {
        case 种类_数字:
            发出(字节操作码::压常量, 常量索引(值::从数字(static_cast<数字节点*>(点)->数值)));
            return true;
        case 种类_文本:
            发出(字节操作码::压常量, 常量索引(值(static_cast<文本节点*>(点)->文本值)));
            return true;
        case 种类_布尔:
            发出(字节操作码::压常量, 常量索引(值::从布尔(static_cast<布尔节点*>(点)->布尔值)));
            return true;
        case 种类_空值:
            发出(字节操作码::压常量, 常量索引(值()));
            return true;
        case 种类_标识符: {
            const std::u32string& 名 = static_cast<标识符节点*>(点)->名称;
            const int32_t 槽 = 查找槽(名);
            if (槽 >= 0) 发出(字节操作码::取槽, 槽);
            else 发出(字节操作码::按名取, 名字索引(名));
            return true;
        }
        case 种类_列表: {
            const auto& 元素 = static_cast<列表节点*>(点)->元素列表;
            for (const 节点& 项 : 元素)
                if (!编译表达式(项)) return false;
            发出(字节操作码::建列表, static_cast<int32_t>(元素.size()));
            return true;
        }
        case 种类_二元运算: {
            auto* 二 = static_cast<二元运算节点*>(点);
            int32_t 码 = 二->运算符缓存.load(std::memory_order_relaxed);
            if (码 < 0) {
                码 = 二元运算码(二->运算符);
                二->运算符缓存.store(码, std::memory_order_relaxed);
            }
            if (!编译表达式(二->左操作数) || !编译表达式(二->右操作数)) return false;
            发出(字节操作码::二元运算, 码);
            return true;
        }
        case 种类_一元运算: {
            auto* 一 = static_cast<一元运算节点*>(点);
            int32_t 码 = 一->运算符缓存.load(std::memory_order_relaxed);
            if (码 < 0) {
                码 = 一元运算码(一->运算符);
                一->运算符缓存.store(码, std::memory_order_relaxed);
            }
            // A negative number literal (r = -1) is a constant: one push, which the fused moves
            // and operations then take as they take any other.
            if (码 == 0 && 一->操作数 && 节点种类(一->操作数.get()) == 种类_数字) {
                发出(字节操作码::压常量, 常量索引(值::从数字(-static_cast<数字节点*>(一->操作数.get())->数值)));
                return true;
            }
            if (!编译表达式(一->操作数)) return false;
            发出(字节操作码::一元运算, 码);
            return true;
        }
        case 种类_字典: {
            const auto& 对 = static_cast<字典节点*>(点)->键值对列表;
            for (const auto& [键式, 值式] : 对)
                if (!编译表达式(键式) || !编译表达式(值式)) return false;
            发出(字节操作码::建字典, static_cast<int32_t>(对.size()));
            return true;
        }
        case 种类_函数调用: {
            auto* 调 = static_cast<函数调用节点*>(点);
            auto 结构 = 解_.结构体表().find(调->函数名);
            if (结构 != 解_.结构体表().end()) return 编译结构体构造(*调, 结构->second);
            for (const 节点& 参 : 调->参数列表) {
                if (const 标识符节点* 名 = 构造关键字名(参.get())) {
                    // A keyword argument reaches the function as {name: value, "__键名__": name}.
                    if (!编译表达式(static_cast<赋值节点*>(参.get())->值表达式)) return false;
                    发出(字节操作码::建键参, 名字索引(名->名称));
                } else if (!编译表达式(参)) {
                    return false;
                }
            }
            // c: the call's line, until 完成 puts the instruction's index there.
            发出(字节操作码::按名调用, 名字索引(调->函数名), static_cast<int32_t>(调->参数列表.size()), 调->行号);
            return true;
        }
        case 种类_属性访问: {
            auto* 属 = static_cast<属性访问节点*>(点);
            if (!编译表达式(属->对象)) return false;
            // b: the name an enum member would be read from (the object written as a plain name).
            const int32_t 枚举名 = 属->对象 && 节点种类(属->对象.get()) == 种类_标识符
                                       ? 名字索引(static_cast<标识符节点*>(属->对象.get())->名称) : -1;
            发出(字节操作码::取属性, 名字索引(属->属性名), 枚举名);
            return true;
        }
        case 种类_索引访问: {
            auto* 索 = static_cast<索引访问节点*>(点);
            if (!编译表达式(索->对象) || !编译表达式(索->索引)) return false;
            发出(字节操作码::取索引);
            return true;
        }
        default: return false;
    }
}

bool 字节码编译器::编译结构体构造(const 函数调用节点& 调, const 结构体定义& 结) {
    // A struct whose defaults construct the same struct again would expand without end: that
    // construction is left to tree walking, which stops at its depth limits.
    for (const 结构体定义* 外 : 构造中_)
        if (外 == &结) return false;
    构造中_.push_back(&结);
    结构体构造模板 模板;
    模板.名称 = 共享文本(调.函数名);
    // Defaults in field order, then keyword arguments; positional arguments are neither
    // evaluated nor used.
    模板.预留 = 1 + 调.参数列表.size() + 结.字段名表.size();
    bool 成 = true;
    for (size_t i = 0; 成 && i < 结.字段名表.size(); ++i) {
        const 节点* 默认 = i < 结.字段默认值表.size() ? &结.字段默认值表[i] : nullptr;
        成 = 编译表达式(默认 && *默认 ? *默认 : 节点());
        模板.键.push_back(结.字段名表[i]);
    }
    for (size_t i = 0; 成 && i < 调.参数列表.size(); ++i) {
        const 标识符节点* 名 = 构造关键字名(调.参数列表[i].get());
        if (!名) continue;
        成 = 编译表达式(static_cast<赋值节点*>(调.参数列表[i].get())->值表达式);
        模板.键.push_back(名->名称);
    }
    构造中_.pop_back();
    if (!成) return false;
    const int32_t 个数 = static_cast<int32_t>(模板.键.size());
    模板.原型.reserve(模板.预留);
    模板.原型[U"__结构体名__"] = 值(模板.名称);
    模板.取自.push_back(-1);
    for (int32_t i = 0; i < 个数; ++i) {
        // A hole-free table lists its entries in insertion order: the entry's place is its number.
        auto [处, 新] = 模板.原型.try_emplace(模板.键[i]);
        const auto 位 = static_cast<size_t>(std::distance(模板.原型.begin(), 处));
        if (新) 模板.取自.push_back(i);
        else 模板.取自[位] = i;
    }
    块_.构造模板.push_back(std::move(模板));
    发出(字节操作码::建结构体, static_cast<int32_t>(块_.构造模板.size() - 1), 个数);
    return true;
}

void 字节码编译器::参数入槽(const std::vector<std::u32string>& 参数表) {
    if (!槽模式_) return;
    for (const auto& 名 : 参数表) 块_.参数槽.push_back(分配槽(名));
}

void 字节码编译器::去槽化() {
    for (字节指令体& 指 : 块_.指令) {
        switch (指.操作码) {
            case 字节操作码::取槽: 指 = {字节操作码::按名取, 名字索引(块_.槽名[指.a]), 0, 0}; break;
            case 字节操作码::赋槽: 指 = {字节操作码::按名赋, 名字索引(块_.槽名[指.a]), 0, 0}; break;
            case 字节操作码::定义槽: 指 = {字节操作码::按名定义, 名字索引(块_.槽名[指.a]), 0, 0}; break;
            default: break;
        }
    }
    块_.槽数 = 0;
    块_.参数槽.clear();
    块_.槽名.clear();
}

// A block whose scope would stay empty (nothing inside it may define a name) is seen by nothing:
// its 进区块 and 出区块 instructions go, and jumps to them land on the next instruction kept.
// Its slots need nothing at its end either: a slot is known to the code from its declaration to
// the end of its block only, and control enters a block at its start, so every read of a slot
// comes after the declaration has run in the same pass through the block. Only for a body
// without fallbacks: a tree-walked break or continue counts the open blocks.
void 字节码编译器::省去空区块() {
    const size_t 总数 = 块_.指令.size();
    std::vector<uint8_t> 删(总数, 0);
    for (const 空区块& 区 : 空区块_) {
        删[static_cast<size_t>(区.进入指令)] = 1;
        for (int32_t 出 : 区.出口) 删[static_cast<size_t>(出)] = 1;
    }
    // 新号[i]: where instruction i (or, when it goes, the next one kept) ends up.
    std::vector<int32_t> 新号(总数 + 1);
    int32_t 留数 = 0;
    for (size_t i = 0; i < 总数; ++i) {
        新号[i] = 留数;
        if (!删[i]) ++留数;
    }
    新号[总数] = 留数;
    auto 改 = [&](int32_t& 目标) {
        if (目标 >= 0 && static_cast<size_t>(目标) <= 总数) 目标 = 新号[static_cast<size_t>(目标)];
    };
    std::vector<字节指令体> 留;
    留.reserve(static_cast<size_t>(留数));
    for (size_t i = 0; i < 总数; ++i) {
        if (删[i]) continue;
        字节指令体 指 = 块_.指令[i];
        switch (指.操作码) {
            case 字节操作码::跳转:
            case 字节操作码::假则跳转: 改(指.a); break;
            case 字节操作码::进循环: 改(指.a); 改(指.b); break;
            case 字节操作码::遍历取: 改(指.c); break;
            default: break;
        }
        留.push_back(指);
    }
    块_.指令 = std::move(留);
}

void 字节码编译器::完成() {
    发出(字节操作码::帧结束);
    // Tree-walked statements see only scopes, so a block with any fallback keeps every variable
    // by name and every block scope.
    bool 有回退 = false;
    for (const 字节指令体& 指 : 块_.指令) {
        if (指.操作码 == 字节操作码::回退执行 || 指.操作码 == 字节操作码::回退求值) {
            有回退 = true;
            break;
        }
    }
    if (有回退 && 块_.槽数 > 0) 去槽化();
    // The top level's by-name reads and stores of a global it declared earlier at its own level
    // always reach that global, when its blocks keep their variables in slots: a block scope gets
    // a name only from a store to a name nothing holds, never from a declaration, and the global
    // was made before (the declaration runs first). The runner keeps its slot per instruction.
    if (顶层_ && 槽模式_ && !有回退) {
        for (const int32_t 号 : 全局访问_) {
            字节指令体& 指 = 块_.指令[static_cast<size_t>(号)];
            指.操作码 = 指.操作码 == 字节操作码::按名取 ? 字节操作码::取全局 : 字节操作码::赋全局;
        }
    }
    if (!有回退 && !空区块_.empty()) 省去空区块();
    块_.用槽 = 槽模式_ && !有回退;
    块_.参数直接 = true;
    for (size_t i = 0; i < 块_.参数槽.size(); ++i)
        if (块_.参数槽[i] != static_cast<int32_t>(i)) 块_.参数直接 = false;
    块_.帧需 = 块_.槽数 + 块_.临时数 + 块_.最大栈深 + 4;
    块_.调用行表.clear();
    for (size_t i = 0; i < 块_.指令.size(); ++i) {
        字节指令体& 指 = 块_.指令[i];
        if (指.操作码 != 字节操作码::按名调用) continue;
        块_.调用行表.push_back({static_cast<int32_t>(i), 指.c});
        指.c = static_cast<int32_t>(i);
    }
    块_.缓存 = std::make_unique<指令缓存[]>(块_.指令.size());
    块_.名字散列.clear();
    for (const std::u32string& 名 : 块_.名字) 块_.名字散列.push_back(文本键表细节::散列(名));
    块_.常量散列.assign(块_.常量.size(), 0);
    for (size_t i = 0; i < 块_.常量.size(); ++i)
        if (块_.常量[i].类型 == 值类型枚举::文本) 块_.常量散列[i] = 文本键表细节::散列(块_.常量[i].取文本().串());
    融合指令(块_);
}
