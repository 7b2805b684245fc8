// Statement execution by walking the tree. Return, break and continue travel outward as control
// signals; script exceptions and the interpreter's errors travel as C++ exceptions.
#include <cstdio>
#include "core/文本转换.h"
#include "core/扩展钩子.h"
#include "frontend/节点.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/块域分析.h"
#include "interpreter/栈守卫.h"
#include "interpreter/节点种类.h"
#include "interpreter/解释器内部.h"
#include "interpreter/运算.h"

namespace {

// Leaves the block or layer entered, however the statement ends (an exception included), so a
// caught exception does not leave a stale context behind.
class 板块上下文 {
public:
    板块上下文(解释器& 解, const std::u32string& 名称) : 解_(解) { 解_.进入板块(名称); }
    ~板块上下文() { 解_.退出板块(); }
private:
    解释器& 解_;
};

class 层级上下文 {
public:
    层级上下文(解释器& 解, const std::u32string& 名称) : 解_(解) { 解_.进入层级(名称); }
    ~层级上下文() { 解_.退出层级(); }
private:
    解释器& 解_;
};

// Loop bodies continue on 0 and 3, stop on 2 (the loop ends normally) and on 1 (return).
inline bool 循环应结束(控制信号 信号, 控制信号& 结果) {
    if (信号 == 信号_中断) { 结果 = 信号_正常; return true; }
    if (信号 == 信号_返回) { 结果 = 信号_返回; return true; }
    return false;
}

// 块可添名 for a block, worked out once and kept in 标记 (every thread works out the same answer;
// 标记无需作用域的块 may have set it before the program ran). A block that adds nothing runs in the
// enclosing scope: an empty scope would be passed over by every look-up anyway.
[[gnu::always_inline]] inline bool 块需作用域(std::atomic<std::int8_t>& 标记, const 节点列表& 语句) {
    std::int8_t 需 = 标记.load(std::memory_order_relaxed);
    if (需 < 0) [[unlikely]] {
        需 = 块可添名(语句) ? 1 : 0;
        标记.store(需, std::memory_order_relaxed);
    }
    return 需 != 0;
}

}  // namespace

控制信号 解释器::执行语句(const 节点& 结点, 作用域& 域) {
    if (!结点) return 信号_正常;
    return 执行节点(结点.get(), 域);
}

// A tree never changes once parsed, and whoever runs a statement list holds its owner (the
// program, a function object, the enclosing node), so its statements are walked through plain
// pointers, without a counted reference per statement.
控制信号 解释器::执行块(const 节点列表& 语句, 作用域& 域) {
    for (const 节点& 当前 : 语句) {
        检查停止请求();
        if (!当前) continue;
        if (控制信号 信号 = 执行节点(当前.get(), 域)) return 信号;
    }
    return 信号_正常;
}

控制信号 解释器::执行层内语句(const 节点列表& 语句, 作用域& 域) {
    for (const 节点& 当前 : 语句) {
        检查停止请求();
        if (!当前 || 是定义种类(节点种类(当前.get()))) continue;
        if (控制信号 信号 = 执行节点(当前.get(), 域)) return 信号;
    }
    return 信号_正常;
}

// The statements most runs are made of (declarations, assignments, returns, conditions,
// expressions) are answered here; those that open a scope or loop have functions of their own (the
// rare ones share one), so that this one stays small and cheap to enter.
控制信号 解释器::执行节点(节点基类* 结点, 作用域& 域) {
    const int32_t 种类 = 节点种类(结点);
    // Statements that hold statement lists nest (an else-if chain is a nested if).
    if ((种类 >= 种类_如果 && 种类 <= 种类_遍历循环) || 种类 == 种类_尝试 ||
        (种类 >= 种类_块容器 && 种类 <= 种类_五行板块))
        检查栈余量();
    switch (种类) {
        case 种类_变量声明: {
            auto* 声 = static_cast<变量声明节点*>(结点);
            域.定义局部(声->名称, 缓存名号(声->名号, 声->名称), 声->初始值 ? 求值节点(声->初始值.get(), 域) : 值());
            return 信号_正常;
        }
        case 种类_赋值: 执行赋值(结点, 域); return 信号_正常;
        case 种类_返回: {
            auto* 返 = static_cast<返回节点*>(结点);
            返回值缓存() = 返->返回值 ? 求值节点(返->返回值.get(), 域) : 值();
            return 信号_返回;
        }
        case 种类_中断: return 信号_中断;
        case 种类_继续: return 信号_继续;
        case 种类_如果: {
            auto* 如 = static_cast<如果节点*>(结点);
            if (条件为真(如->条件, 域)) {
                if (!块需作用域(如->然后需域, 如->然后分支)) return 执行块(如->然后分支, 域);
                return 执行带域块(如->然后分支, 域);
            }
            if (如->否则分支.empty()) return 信号_正常;
            if (!块需作用域(如->否则需域, 如->否则分支)) return 执行块(如->否则分支, 域);
            return 执行带域块(如->否则分支, 域);
        }

        case 种类_当循环: return 执行当循环(结点, 域);
        case 种类_尝试: return 执行尝试(结点, 域);
        case 种类_块容器: return 执行层内语句(static_cast<块容器节点*>(结点)->语句列表, 域);
        case 种类_注解: 检查注解(结点); return 信号_正常;

        // Definitions and the AI statements do nothing when executed.
        case 种类_引入:
        case 种类_枚举定义:
        case 种类_结构体定义:
        case 种类_函数定义:
        case 种类_AI向量运算:
        case 种类_AI张量操作:
        case 种类_AI模型加载:
        case 种类_AI推理调度:
            return 信号_正常;

        case 种类_从到循环:
        case 种类_遍历循环:
        case 种类_输出:
        case 种类_抛出:
        case 种类_全局声明:
        case 种类_阳层:
        case 种类_阴层:
        case 种类_测试块:
        case 种类_五行板块:
            return 执行少见语句(结点, 域, 种类);

        default:
            求值节点(结点, 域);
            return 信号_正常;
    }
}

控制信号 解释器::执行带域块(const 节点列表& 语句, 作用域& 上级) {
    作用域 块域(&上级);
    块域于(块域, 上级);
    return 执行块(语句, 块域);
}

控制信号 解释器::执行当循环(节点基类* 结点, 作用域& 域) {
    auto* 当 = static_cast<当循环节点*>(结点);
    // The loop itself, for a way of testing the condition.
    const auto 跑 = [&](auto&& 再转) __attribute__((always_inline)) -> 控制信号 {
        控制信号 结果 = 信号_正常;
        if (!块需作用域(当->循环体需域, 当->循环体)) {
            while (再转())
                if (循环应结束(执行块(当->循环体, 域), 结果)) break;
            return 结果;
        }
        作用域 块域(&域);
        块域于(块域, 域);
        for (bool 首轮 = true; 再转(); 首轮 = false) {
            if (!首轮) 块域.重置();
            if (循环应结束(执行块(当->循环体, 块域), 结果)) break;
        }
        return 结果;
    };
    // A condition that compares two leaves (k < n in a function) is answered as 条件为真 answers a
    // branch's. Its shape is looked at as the loop starts, not each round: a loop whose condition
    // is no such comparison, or whose leaves have missed twice (globals, which 求值二元 counts),
    // runs with the plain test alone; one that misses on the way stops trying after two misses.
    if (二元运算节点* 叶比 = 叶比较节点(当->条件.get())) {
        return 跑([&]() __attribute__((always_inline)) -> bool {
            if (叶比) {
                double 甲, 乙;
                if (两叶数字(叶比, 域, 甲, 乙))
                    return 数字比较(叶比->运算符缓存.load(std::memory_order_relaxed), 甲, 乙);
                if (叶比->非叶次数.load(std::memory_order_relaxed) >= 1) 叶比 = nullptr;
            }
            return 为真(求值式(当->条件, 域));
        });
    }
    return 跑([&]() __attribute__((always_inline)) -> bool { return 为真(求值式(当->条件, 域)); });
}

控制信号 解释器::执行少见语句(节点基类* 结点, 作用域& 域, int32_t 种类) {
    switch (种类) {
        case 种类_从到循环: {
            auto* 从 = static_cast<从到循环节点*>(结点);
            const double 起 = 数值(求值式(从->起始值, 域));
            const double 止 = 数值(求值式(从->结束值, 域));
            const double 步 = 数值(求值式(从->步长, 域));
            控制信号 结果 = 信号_正常;
            // The loop counts on its own counter: assigning the loop variable changes nothing.
            作用域 块域(&域);
            块域于(块域, 域);
            bool 首轮 = true;
            for (double 计数 = 起; 步 > 0 ? 计数 <= 止 : 计数 >= 止; 计数 += 步) {
                if (!首轮) 块域.重置();
                首轮 = false;
                块域.定义(从->循环变量, 值::从数字(计数), 缓存名号(从->名号, 从->循环变量));
                if (循环应结束(执行块(从->循环体, 块域), 结果)) break;
            }
            return 结果;
        }

        case 种类_遍历循环: {
            auto* 遍 = static_cast<遍历循环节点*>(结点);
            值 集合 = 求值式(遍->遍历目标, 域);
            if (!有列表(集合)) return 信号_正常;
            // The loop holds the list, and the bound is read anew each time, so a body that adds
            // to or removes from it stays memory-safe.
            std::shared_ptr<值列表> 表 = 集合.取列表();
            控制信号 结果 = 信号_正常;
            作用域 块域(&域);
            块域于(块域, 域);
            for (size_t i = 0; i < 表->size(); ++i) {
                if (i) 块域.重置();
                块域.定义(遍->循环变量, (*表)[i], 缓存名号(遍->名号, 遍->循环变量));
                if (循环应结束(执行块(遍->循环体, 块域), 结果)) break;
            }
            return 结果;
        }

        case 种类_输出: {
            值列表 参数;
            参数.push_back(求值式(static_cast<输出节点*>(结点)->表达式, 域));
            // By name: a script function named 输出 receives every output statement.
            调用函数(U"输出", std::move(参数));
            return 信号_正常;
        }

        case 种类_抛出:
            throw Lumo异常(求值式(static_cast<抛出节点*>(结点)->表达式, 域), 结点->行号);

        case 种类_全局声明: {
            const std::u32string& 名 = static_cast<全局声明节点*>(结点)->名称;
            if (!全局域_.查找本层(名)) 全局域_.定义(名, 值());
            return 信号_正常;
        }

        case 种类_阳层:
        case 种类_阴层:
        case 种类_测试块: {
            auto* 层 = static_cast<层级节点基类*>(结点);
            if (!架构守卫开关) return 执行层内语句(层->语句列表, 域);
            层级上下文 上下文(*this, 种类 == 种类_阳层 ? U"阳层" : 种类 == 种类_阴层 ? U"阴层" : U"测试");
            return 执行层内语句(层->语句列表, 域);
        }

        case 种类_五行板块: {
            auto* 板 = static_cast<五行板块节点*>(结点);
            作用域 块域(&域);
            块域于(块域, 域);
            if (!架构守卫开关) return 执行层内语句(板->成员列表, 块域);
            板块上下文 上下文(*this, 板->板块名称);
            return 执行层内语句(板->成员列表, 块域);
        }

        default: return 信号_正常;
    }
}

namespace {
// Whether the assignment reads x = x + y with y a literal or a name, the shape 追加到文本变量 takes;
// worked out once per node, so that an assignment of any other shape does not pay for the call.
[[gnu::noinline]] bool 记下追加形(赋值节点* 赋) {
    bool 是 = false;
    节点基类* 式 = 赋->值表达式.get();
    节点基类* 目标 = 赋->目标.get();
    if (式 && 目标 && 节点种类(式) == 种类_二元运算 && 节点种类(目标) == 种类_标识符) {
        auto* 二 = static_cast<二元运算节点*>(式);
        节点基类* 左 = 二->左操作数.get();
        节点基类* 右 = 二->右操作数.get();
        是 = 左 && 右 && 节点种类(右) <= 种类_标识符 && 节点种类(左) == 种类_标识符 &&
             二元运算码(二->运算符) == 运算_加 &&
             static_cast<标识符节点*>(左)->名称 == static_cast<标识符节点*>(目标)->名称;
    }
    赋->追加形.store(是 ? 1 : 0, std::memory_order_relaxed);
    return 是;
}
}  // namespace

void 解释器::执行赋值(节点基类* 结点, 作用域& 域) {
    auto* 赋 = static_cast<赋值节点*>(结点);
    const std::int8_t 形 = 赋->追加形.load(std::memory_order_relaxed);
    if ((形 > 0 || (形 < 0 && 记下追加形(赋))) && 追加到文本变量(赋, 域)) return;
    值 新值 = 求值式(赋->值表达式, 域);
    if (!赋->目标) return;
    节点基类* 目标 = 赋->目标.get();
    switch (节点种类(目标)) {
        case 种类_标识符: {
            auto* 标 = static_cast<标识符节点*>(目标);
            const std::u32string& 名 = 标->名称;
            const 名称槽 位 = 按节点解析名称(全局域_, *赋, 名, 标->名号, 查找起点(域));
            if (位.槽) {
                写入名称槽(全局域_, 位, std::move(新值));
            } else {
                // An undeclared name becomes a variable of the innermost scope, not a global.
                域.定义(名, std::move(新值), 缓存名号(标->名号, 名));
            }
            return;
        }
        case 种类_属性访问: {
            auto* 属 = static_cast<属性访问节点*>(目标);
            值 暂存;
            const 值* 对象 = 局部变量槽(属->对象.get(), 域);
            if (!对象) {
                暂存 = 求值式(属->对象, 域);
                对象 = &暂存;
            }
            if (值字典* 典 = 对象->字典本体()) 按键位取或建(*典, 属->属性名, 属->键位) = std::move(新值);
            else if (对象->类型 == 值类型枚举::对象 && 扩展钩子.对象写成员) 扩展钩子.对象写成员(*对象, 属->属性名, 新值);
            return;
        }
        case 种类_索引访问: {
            auto* 索 = static_cast<索引访问节点*>(目标);
            节点基类* 索引式 = 索->索引.get();
            // As in a read: in place behind a leaf index, and a literal key used as it stands.
            const bool 叶索引 = 索引式 && 节点种类(索引式) <= 种类_标识符;
            值 暂存;
            const 值* 对象 = 索引对象(索->对象.get(), 叶索引, 域, 暂存, [&] { return 求值式(索->对象, 域); });
            if (值字典* 典 = 叶索引 && 节点种类(索引式) == 种类_文本 ? 对象->字典本体() : nullptr) {
                auto* 键 = static_cast<文本节点*>(索引式);
                按键位取或建(*典, 键->文本值, 键->键位) = std::move(新值);
                return;
            }
            值 索引 = 求值式(索->索引, 域);
            if (值* 元 = 列表元素直达(*对象, 索引)) {
                *元 = std::move(新值);
                return;
            }
            存索引值(*对象, 索引, std::move(新值));
            return;
        }
        default: return;
    }
}

bool 解释器::追加到文本变量(赋值节点* 赋, 作用域& 域) {
    // x = x + y, with y a literal or a name (evaluating it has no effect, so the variable may be
    // resolved once, before it): on a text the text grows where it lives instead of being rebuilt
    // whole each time, as the bytecode does; otherwise the sum is stored as the general path would.
    // The caller has checked the shape (追加形).
    auto* 标 = static_cast<标识符节点*>(赋->目标.get());
    节点基类* 右 = static_cast<二元运算节点*>(赋->值表达式.get())->右操作数.get();
    const std::u32string& 名 = 标->名称;
    const 名称槽 位 = 按节点解析名称(全局域_, *赋, 名, 标->名号, 查找起点(域));
    // No variable of that name: the general path (the left side reads a function or null).
    if (!位.槽) return false;
    const 值类型枚举 类型 = 位.槽->类型;
    if (类型 == 值类型枚举::数字 && !位.全局) {
        // A counting step: the sum replaces the number where it lives. A number literal or a
        // local number on the right is read where it is.
        if (double 乙数; 叶数字(右, 域, 乙数)) {
            位.槽->置数字(位.槽->取数字() + 乙数);
            return true;
        }
        const 值 乙 = 求值节点(右, 域);
        if (乙.类型 == 值类型枚举::数字) [[likely]] {
            *位.槽 = 数字运算值(运算_加, 位.槽->取数字(), 乙.取数字());
            return true;
        }
        *位.槽 = 算二元(运算_加, 值(*位.槽), 乙);
        return true;
    }
    if (类型 == 值类型枚举::文本 && (!位.全局 || 全局域_.可直接写())) {
        const 值 乙 = 求值节点(右, 域);
        std::u32string 暂存;
        位.槽->改文本() += std::u32string_view(显示文本(乙, 暂存));
        return true;
    }
    const 值 甲 = 读取名称槽(全局域_, 位);
    const 值 乙 = 求值节点(右, 域);
    写入名称槽(全局域_, 位,
              甲.类型 == 值类型枚举::数字 && 乙.类型 == 值类型枚举::数字 ? 数字运算值(运算_加, 甲.取数字(), 乙.取数字())
                                                                      : 算二元(运算_加, 甲, 乙));
    return true;
}

控制信号 解释器::执行尝试(节点基类* 结点, 作用域& 域) {
    auto* 试 = static_cast<尝试节点*>(结点);
    auto 运行最终 = [&]() -> 控制信号 {
        if (试->最终体.empty()) return 信号_正常;
        作用域 最终域(&域);
        块域于(最终域, 域);
        return 执行块(试->最终体, 最终域);
    };

    控制信号 待定 = 信号_正常;
    std::exception_ptr 持有;
    值 捕获值;
    try {
        作用域 尝试域(&域);
        块域于(尝试域, 域);
        待定 = 执行块(试->尝试体, 尝试域);
    } catch (const Lumo异常& 异常) {
        捕获值 = 异常.值对象;
        持有 = std::current_exception();
    } catch (const std::exception& 异常) {
        // 运行时错误 and every other standard exception arrive as the text of their message.
        捕获值 = 值(异常文本(异常));
        持有 = std::current_exception();
    } catch (...) {
        运行最终();
        throw;
    }

    if (持有 && !试->捕获体.empty()) {
        持有 = nullptr;
        try {
            作用域 捕获域(&域);
            块域于(捕获域, 域);
            if (!试->捕获变量.empty()) 捕获域.定义(试->捕获变量, std::move(捕获值));
            待定 = 执行块(试->捕获体, 捕获域);
        } catch (...) {
            运行最终();
            throw;
        }
    }

    if (待定 == 信号_返回 && !试->最终体.empty()) {
        // The finally list may call functions, whose returns pass through the same per-thread
        // slot: the value returned by the try or catch list is kept aside while it runs and put
        // back unless the finally list returns a value of its own.
        值 待返回 = std::move(返回值缓存());
        if (控制信号 信号 = 运行最终()) 待定 = 信号;
        else 返回值缓存() = std::move(待返回);
        return 待定;
    }
    if (控制信号 信号 = 运行最终()) 待定 = 信号;
    if (持有) std::rethrow_exception(持有);
    return 待定;
}

void 解释器::检查注解(节点基类* 结点) {
    auto* 注 = static_cast<注解元数据节点*>(结点);
    // Annotations bound to a declaration belong to it; only free-standing ones act here.
    if (!架构守卫开关 || 注->绑定类别 != U"无") return;
    触发五行注解(注->五行前缀, 注->注解名);
    if (注->访问模式 != U"修改" || !注->注解标志1) return;
    const std::u32string 目标 = 注->五行前缀 + U"板块";
    const std::u32string 当前 = 当前板块();
    if (当前 == U"无" || 当前 == 目标 || 跨域访问白名单(当前, 目标)) return;
    const std::string 行 = "WX002 跨板块写操作禁止: " + utf32转utf8(当前) + " 不可修改 " + utf32转utf8(目标) +
                          " 的状态(动作: " + utf32转utf8(注->注解名) + ")\n";
    std::fwrite(行.data(), 1, 行.size(), stderr);
    std::fflush(stderr);
    打印栈轨迹(U"WX002 跨板块写操作禁止");
}
