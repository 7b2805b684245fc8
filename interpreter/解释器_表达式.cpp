// Expression evaluation. Nothing here raises an error of its own: what cannot be evaluated yields
// null; exceptions of called functions, builtins and awaited tasks pass through.
#include <cmath>
#include "core/扩展钩子.h"
#include "frontend/节点.h"
#include "interpreter/参数表租约.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/栈守卫.h"
#include "interpreter/节点种类.h"
#include "interpreter/解释器内部.h"
#include "interpreter/运算.h"
#include "interpreter/阴任务.h"
#include "interpreter/阴层任务池.h"


namespace {
// A call site's target, with the numbers of its parameters' names (one per parameter, so that the
// call defines them without a look-up).
void 记下目标(调用缓存记录& 记录, std::shared_ptr<函数对象> 函数) {
    if (函数 && !函数->是内置)
        for (const std::u32string& 参数 : 函数->参数表) 记录.参数名号.push_back(取名号(参数));
    记录.缓存函数对象 = std::move(函数);
}
}  // namespace

值 解释器::求值(const 节点& 结点, 作用域& 域) {
    if (!结点) return 值();
    return 求值节点(结点.get(), 域);
}

值 解释器::求值名称(节点基类* 结点, 作用域& 域) {
    auto* 名 = static_cast<标识符节点*>(结点);
    // Run in the global scope itself, a global found once is read where it lives: no scope can
    // shadow it there, and globals are never removed (a yin task reads under the table lock).
    if (&域 == &全局域_ && !作用域::阴层执行中)
        if (const 值* 槽 = 名->全局槽.load(std::memory_order_acquire)) return *槽;
    // Keyed on the first scope that holds names, as in the bytecode (see 查找起点).
    const 名称槽 位 = 按节点解析名称(全局域_, *名, 名->名称, 名->名号, 查找起点(域));
    if (位.槽) return 读取名称槽(全局域_, 位);
    if (auto 函数 = 查找函数(名->名称)) return 值::从函数(std::move(函数));
    return 值();
}

值 解释器::求值复合(节点基类* 结点, 作用域& 域) {
    const int32_t 种类 = 节点种类(结点);
    // Every node but a leaf, a binary operation and a call (求值节点 sends those elsewhere). They
    // may nest arbitrarily deep, so it checks the stack reserve first.
    检查栈余量();
    switch (种类) {
        case 种类_列表: {
            auto* 列 = static_cast<列表节点*>(结点);
            值 结果 = 值::新列表();
            值列表& 表 = *结果.列表本体();
            表.reserve(列->元素列表.size());
            for (const 节点& 元素 : 列->元素列表) 表.push_back(求值式(元素, 域));
            return 结果;
        }

        case 种类_字典: {
            auto* 典 = static_cast<字典节点*>(结点);
            值 结果 = 值::新字典留(典->键值对列表.size());
            值字典& 表 = *结果.取字典();
            for (const auto& [键式, 值式] : 典->键值对列表) {
                std::u32string 键 = 求值式(键式, 域).转文本();
                表[std::move(键)] = 求值式(值式, 域);
            }
            return 结果;
        }

        case 种类_一元运算: {
            auto* 一 = static_cast<一元运算节点*>(结点);
            int32_t 码 = 一->运算符缓存.load(std::memory_order_relaxed);
            if (码 < 0) {
                码 = 一元运算码(一->运算符);
                一->运算符缓存.store(码, std::memory_order_relaxed);
            }
            值 操作数 = 求值式(一->操作数, 域);
            if (码 == 0) return 值::从数字(-数值(操作数));
            if (码 == 1) return 值::从布尔(!操作数.转布尔());
            return 值();
        }

        case 种类_方法调用: return 求值方法调用(结点, 域);

        case 种类_属性访问: {
            auto* 属 = static_cast<属性访问节点*>(结点);
            值 暂存;
            const 值* 对象 = 局部变量槽(属->对象.get(), 域);
            if (!对象) {
                暂存 = 求值式(属->对象, 域);
                对象 = &暂存;
            }
            if (值字典* 典 = 对象->字典本体()) {
                const 值* 元 = 按键位找(*典, 属->属性名, 属->键位);
                return 元 ? *元 : 值();
            }
            if (对象->类型 == 值类型枚举::对象) return 扩展钩子.对象读成员 ? 扩展钩子.对象读成员(*对象, 属->属性名) : 值();
            // An enum member by its position, unless a variable of that name holds a dictionary.
            if (属->对象 && 节点种类(属->对象.get()) == 种类_标识符) {
                auto 枚举 = 枚举表_.find(static_cast<标识符节点*>(属->对象.get())->名称);
                if (枚举 != 枚举表_.end()) {
                    const auto& 成员 = 枚举->second.成员名表;
                    for (size_t i = 0; i < 成员.size(); ++i)
                        if (成员[i] == 属->属性名) return 值::从数字(static_cast<double>(i));
                }
            }
            return 值();
        }

        case 种类_索引访问: {
            auto* 索 = static_cast<索引访问节点*>(结点);
            节点基类* 索引式 = 索->索引.get();
            // A leaf index runs nothing: the object's variable may be read in place.
            const bool 叶索引 = 索引式 && 节点种类(索引式) <= 种类_标识符;
            值 暂存;
            const 值* 对象 = 索引对象(索->对象.get(), 叶索引, 域, 暂存, [&] { return 求值式(索->对象, 域); });
            // A literal key is looked up as it stands, without a text value made for it.
            if (值字典* 典 = 叶索引 && 节点种类(索引式) == 种类_文本 ? 对象->字典本体() : nullptr) {
                auto* 键 = static_cast<文本节点*>(索引式);
                const 值* 元 = 按键位找(*典, 键->文本值, 键->键位);
                return 元 ? *元 : 值();
            }
            值 索引 = 求值式(索->索引, 域);
            // A list's element by a number that reaches one: read where it is.
            if (const 值* 元 = 列表元素直达(*对象, 索引)) return *元;
            return 取索引值(*对象, 索引);
        }

        case 种类_异步调用: return 求值异步调用(结点, 域);
        case 种类_等待: return 求值等待(结点, 域);
        default: return 值();
    }
}

值 解释器::求值二元(节点基类* 结点, 作用域& 域) {
    // A long chain of additions is a left-deep tree.
    检查栈余量();
    auto* 二 = static_cast<二元运算节点*>(结点);
    int32_t 码 = 二->运算符缓存.load(std::memory_order_relaxed);
    if (码 < 0) {
        码 = 二元运算码(二->运算符);
        二->运算符缓存.store(码, std::memory_order_relaxed);
    }
    // Two leaves (a number literal, a call or block variable holding a number) are read where
    // they are: reading them runs nothing, so neither copy nor order matters. A node that missed
    // twice (globals, texts) is not looked at again; the first miss may be a variable never read
    // before, whose place is not known yet.
    if (是数字运算(码) && 二->非叶次数.load(std::memory_order_relaxed) < 2) {
        double 甲, 乙;
        if (两叶数字(二, 域, 甲, 乙)) return 数字运算值(码, 甲, 乙);
        二->非叶次数.fetch_add(1, std::memory_order_relaxed);
    }
    // Both operands are always evaluated, the left first: no short-circuit.
    值 左 = 求值式(二->左操作数, 域);
    值 右 = 求值式(二->右操作数, 域);
    if (左.类型 == 值类型枚举::数字 && 右.类型 == 值类型枚举::数字 && 是数字运算(码))
        return 数字运算值(码, 左.取数字(), 右.取数字());
    // A chain of texts joined by + grows one text instead of copying each partial sum.
    return 算二元取用(码, 左, 右);
}

值 解释器::求值调用(节点基类* 结点, 作用域& 域) {
    检查栈余量();
    auto* 调 = static_cast<函数调用节点*>(结点);
    // The node outlives this call, and with it every record its slot ever held.
    const 调用缓存记录* 记录 = 调->调用缓存.读取();
    // A script function known since an earlier call: the arguments go straight into its scope.
    // Every other call is another function's work (a first call and a struct's construction, or
    // a call with an argument list), so that this one stays small.
    if (记录 && 记录->调用目标种类 == 2) [[likely]] {
        if (const 函数对象* 已知 = 记录->缓存函数对象.get(); 已知 && !已知->是内置 && !字节码开关)
            return 树调用用户函数(*已知, *调, 域, 记录->参数名号.data());
        return 求值调用按表(调, 记录, 域);
    }
    return 求值调用其他(调, 记录, 域);
}

// A call whose arguments go into a list: a builtin, or any function by its object.
值 解释器::求值调用按表(函数调用节点* 调, const 调用缓存记录* 记录, 作用域& 域) {
    参数表租约 租约;
    值列表& 参数 = *租约;
    参数.reserve(调->参数列表.size());
    for (const 节点& 参数式 : 调->参数列表) 参数.push_back(求值实参(参数式.get(), 域));

    // The record stays with the node as long as the node lives (see 求值调用), and the record keeps
    // its function: no count is taken for the call.
    const 函数对象* 函数 = 记录->缓存函数对象.get();
    std::shared_ptr<函数对象> 找到;
    if (!函数) {
        找到 = 查找函数(调->函数名);
        if (!找到) return 值();
        auto 新 = std::make_shared<调用缓存记录>();
        新->调用目标种类 = 2;
        记下目标(*新, 找到);
        调->调用缓存.store(std::move(新), std::memory_order_release);
        函数 = 找到.get();
    }
    try {
        if (函数->是内置) return 函数->调用内置(*this, 参数);
        // The list is this call's own: the callee may take the values instead of copying them.
        return 运行用户函数(*函数, 参数, true);
    } catch (调用守卫错误& 错误) {
        // The guard of the callee, or of a function the builtin called back, knew no call site.
        补行(错误, 调->行号);
        throw;
    }
}

// A first call (its record made, then the call made as any later one) or a struct's construction.
值 解释器::求值调用其他(函数调用节点* 调, const 调用缓存记录* 记录, 作用域& 域) {
    if (!记录) {
        auto 新 = std::make_shared<调用缓存记录>();
        新->调用目标种类 = 结构体表_.count(调->函数名) ? 1 : 2;
        if (新->调用目标种类 == 2) 记下目标(*新, 查找函数(调->函数名));
        else 新->构造计划 = 拟定构造计划(*调);
        记录 = 新.get();
        调->调用缓存.store(std::move(新));
    }

    if (记录->调用目标种类 == 1) {
        if (const 结构体构造计划* 计划 = 记录->构造计划.get(); 计划 && 计划仍有效(*计划))
            return 按计划构造(*调, *计划, 域);
        // Struct construction: defaults in field order, then keyword arguments; positional
        // arguments are neither evaluated nor used.
        static const std::u32string 名键 = U"__结构体名__";
        auto 定义 = 结构体表_.find(调->函数名);
        auto 实例 = std::make_shared<值字典>();
        // Room for every entry at once: the name, the fields, and keyword arguments that add one.
        实例->reserve(1 + 调->参数列表.size() + (定义 != 结构体表_.end() ? 定义->second.字段名表.size() : 0));
        (*实例)[名键] = 定义 != 结构体表_.end() ? 定义->second.名称值 : 值(调->函数名);
        if (定义 != 结构体表_.end()) {
            const 结构体定义& 结 = 定义->second;
            for (size_t i = 0; i < 结.字段名表.size(); ++i) {
                const 节点* 默认 = i < 结.字段默认值表.size() ? &结.字段默认值表[i] : nullptr;
                (*实例)[结.字段名表[i]] = 默认 && *默认 ? 求值式(*默认, 域) : 值();
            }
        }
        for (const 节点& 参数 : 调->参数列表) {
            if (const 标识符节点* 名 = 关键字参数名(参数.get()))
                (*实例)[名->名称] = 求值式(static_cast<赋值节点*>(参数.get())->值表达式, 域);
        }
        return 值::从字典(std::move(实例));
    }

    return 求值调用(调, 域);
}

值 解释器::求值实参(节点基类* 参数式, 作用域& 域) {
    // A keyword argument reaches a function as {name: value, "__键名__": name}.
    if (const 标识符节点* 名 = 关键字参数名(参数式)) {
        auto 对 = std::make_shared<值字典>();
        (*对)[名->名称] = 求值式(static_cast<赋值节点*>(参数式)->值表达式, 域);
        (*对)[U"__键名__"] = 值(名->名称);
        return 值::从字典(std::move(对));
    }
    return 参数式 ? 求值节点(参数式, 域) : 值();
}

值 解释器::树调用用户函数(const 函数对象& 函数, const 函数调用节点& 调, 作用域& 域, const uint32_t* 参数名号) {
    // The scope is taken first and each argument defined in it as soon as it is evaluated; the
    // call scope is nobody's parent meanwhile, so the arguments see only the caller's names.
    // Arguments past the parameters are evaluated and dropped; missing ones stay undefined.
    作用域租约 租约(&全局域_, 函数.名字各在一层);
    作用域& 调用域 = *租约;
    const size_t 形参数 = 函数.参数表.size();
    size_t 序 = 0;
    for (const 节点& 参数式 : 调.参数列表) {
        节点基类* 式 = 参数式.get();
        值 实参 = 式 && 节点种类(式) != 种类_赋值 ? 求值节点(式, 域) : 求值实参(式, 域);
        if (序 < 形参数) 调用域.定义局部(函数.参数表[序], 参数名号[序], std::move(实参));
        ++序;
    }
    调用层守卫 层(&调);
    if (执行块(函数.函数体, 调用域) == 信号_返回) return std::move(返回值缓存());
    return 值();
}

值 解释器::求值方法调用(节点基类* 结点, 作用域& 域) {
    auto* 调 = static_cast<方法调用节点*>(结点);
    值 对象 = 求值式(调->对象, 域);
    值列表 参数;
    参数.reserve(调->参数列表.size() + 1);
    // Methods of the alternate build's native objects take keyword arguments as a call by name
    // does (their messages show 盒子.施加力(方向=[10,0,0])); elsewhere an assignment passes null.
    const bool 关键字成字典 =
        扩展钩子.对象调方法 && 对象.类型 == 值类型枚举::对象 && 对象.取对象类型() != U"画布";
    for (const 节点& 参数式 : 调->参数列表) {
        const 标识符节点* 名 = 关键字成字典 ? 关键字参数名(参数式.get()) : nullptr;
        if (!名) {
            参数.push_back(求值式(参数式, 域));
            continue;
        }
        auto 对 = std::make_shared<值字典>();
        (*对)[名->名称] = 求值式(static_cast<赋值节点*>(参数式.get())->值表达式, 域);
        (*对)[U"__键名__"] = 值(名->名称);
        参数.push_back(值::从字典(std::move(对)));
    }

    if (有字典(对象)) {
        auto 名项 = 对象.取字典()->find(U"__结构体名__");
        if (名项 != 对象.取字典()->end() && 名项->second.类型 == 值类型枚举::文本) {
            auto 定义 = 结构体表_.find(名项->second.取文本());
            if (定义 != 结构体表_.end()) {
                const 结构体定义& 结 = 定义->second;
                for (size_t m = 0; m < 结.方法名表.size(); ++m) {
                    if (结.方法名表[m] != 调->方法名) continue;
                    调用层守卫 层(调);
                    作用域 方法域(&全局域_);
                    方法域.定义(U"本", 对象);
                    if (m < 结.方法参数表.size()) {
                        const auto& 形参 = 结.方法参数表[m];
                        for (size_t i = 0; i < 形参.size() && i < 参数.size(); ++i) 方法域.定义(形参[i], 参数[i]);
                    }
                    if (m >= 结.方法体表.size()) return 值();
                    if (执行块(结.方法体表[m], 方法域) == 信号_返回) return std::move(返回值缓存());
                    return 值();
                }
            }
        }
    }

    // A script function standing for a canvas method, and a native object's method (which may
    // call scripts back), run at this call's line.
    try {
        if (对象.类型 == 值类型枚举::对象 && 对象.取对象类型() == U"画布") {
            if (auto 函数 = 查找函数(U"画布_" + 调->方法名)) {
                参数.insert(参数.begin(), std::move(对象));
                // A script function that replaced the canvas builtin receives the same arguments.
                if (函数->是内置) return 函数->调用内置(*this, 参数);
                return 调用函数值(函数, 参数);
            }
        } else if (对象.类型 == 值类型枚举::对象 && 扩展钩子.对象调方法) {
            return 扩展钩子.对象调方法(*this, 对象, 调->方法名, 参数, 调->行号);
        }
    } catch (调用守卫错误& 错误) {
        补行(错误, 调->行号);
        throw;
    }
    return 值();
}

值 解释器::求值异步调用(节点基类* 结点, 作用域& 域) {
    auto* 调 = static_cast<异步调用节点*>(结点);
    值列表 参数;
    参数.reserve(调->参数列表.size());
    for (const 节点& 参数式 : 调->参数列表) 参数.push_back(求值式(参数式, 域));

    auto 函数 = 查找函数(调->函数名);
    if (函数 && !函数->是内置) {
        for (值& 参 : 参数) 参 = 深拷贝值(参);
        return 提交阴任务(std::move(函数), std::move(参数));
    }
    // A builtin, or a name the table does not hold: deferred until the first await.
    auto 状态 = std::make_shared<异步任务状态>();
    状态->所属 = this;
    状态->函数名 = 调->函数名;
    状态->参数 = std::move(参数);
    return 值::从对象(std::move(状态), 异步任务类型名);
}

值 解释器::求值等待(节点基类* 结点, 作用域& 域) {
    值 目标 = 求值式(static_cast<等待节点*>(结点)->表达式, 域);
    if (目标.类型 != 值类型枚举::对象 || !目标.取对象()) return 目标;
    if (目标.取对象类型() == 阴任务类型名) {
        auto* 任务 = static_cast<阴任务状态*>(目标.取对象().get());
        // A task no thread has started runs here: waiting for it could otherwise block for good
        // when every place of the concurrency gate is held by tasks that await.
        认领并内联执行(*this, *任务);
        std::unique_lock<std::mutex> 锁(任务->任务锁);
        任务->完成条件.wait(锁, [&] { return 任务->任务状态.load() == 阴任务状态::已完成; });
        锁.unlock();
        if (任务->异常种类) 重抛任务异常(*任务);
        return 深拷贝值(任务->任务结果);
    }
    if (目标.取对象类型() == 异步任务类型名) {
        auto* 任务 = static_cast<异步任务状态*>(目标.取对象().get());
        std::lock_guard<std::mutex> 锁(任务->锁);
        if (!任务->已取) {
            // A call that raised is not run again: later awaits give the null it left behind.
            任务->已取 = true;
            任务->结果 = 调用函数(任务->函数名, 任务->参数);
        }
        return 任务->结果;
    }
    return 目标;
}
