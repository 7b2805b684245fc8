// The slot bytecode runner, the compile-on-first-call cache of function blocks and the top-level
// run. The runner gives the results tree walking would give for everything the translator
// compiles; fallback instructions hand the rest to the tree walker.
//
// A call from compiled code to a compiled function stays in the runner's loop: the callee's frame
// is set up on the thread's value stack over the arguments the caller pushed (字节码帧.h), and its
// return resumes the caller, with no native call in between. Only calls that come from outside
// (the top level, tree walking, builtins, tasks) enter the loop anew.
#include <atomic>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include "core/扩展钩子.h"
#include "core/线程对象.h"
#include "interpreter/字节码块.h"
#include "interpreter/字节码帧.h"
#include "interpreter/字节码编译器.h"
#include "interpreter/字节码融合.h"
#include "interpreter/栈守卫.h"
#include "interpreter/节点种类.h"
#include "interpreter/解释器内部.h"
#include "library/列表字典.h"

namespace {

// The name a name instruction reads or writes (by name, or a slot's name once the slot falls back
// to it), or null for an instruction of another kind.
const std::u32string* 指令名(const 字节码块& 块, int32_t 指令号) {
    const 字节指令体& 指 = 块.指令[static_cast<size_t>(指令号)];
    switch (指.操作码) {
        case 字节操作码::按名取:
        case 字节操作码::按名赋: return &块.名字[static_cast<size_t>(指.a)];
        case 字节操作码::取槽:
        case 字节操作码::赋槽: return &块.槽名[static_cast<size_t>(指.a)];
        default: return nullptr;
    }
}

// Whether no scope from 起点 up to the global one holds the name (those scopes take no lock).
bool 未被遮蔽到全局(作用域& 起点, const std::u32string& 名) noexcept {
    for (作用域* 域 = &起点; 域 && !域->是全局; 域 = 域->父)
        if (域->本层含有(名)) return false;
    return true;
}

// After the instruction's cache entry missed (a new scope of a call or loop round): where the
// instruction last found its name, if it still finds it there. A small-table place (指令缓存::
// 局部位置) that still holds the name with no scope on the way holding it; or the global slot
// (指令缓存::全局槽) when no scope on the way holds the name (not in a yin task, whose reads of
// globals take the table lock). Found twice in a row from the same scope (one that outlives a
// read, as a loop's does), it is published as a whole entry again, so that later reads hit the
// entry; a scope read from once (a loop round's) publishes nothing. Null otherwise. Out of line:
// the cache look-up before it keeps few registers.
[[gnu::noinline]] 值* 按上次位置找(字节码块& 块, int32_t 指令号, 作用域& 起点, bool& 全局) noexcept {
    指令缓存& 缓 = 块.缓存[指令号];
    const uint32_t 位 = 缓.局部位置.load(std::memory_order_relaxed);
    值* const 全局处 = 位 ? nullptr : 缓.全局槽.load(std::memory_order_acquire);
    if (!位 && !全局处) return nullptr;
    const std::u32string* 名 = 指令名(块, 指令号);
    if (!名) return nullptr;
    值* 槽;
    if (!位) {
        if (作用域::阴层执行中 || !未被遮蔽到全局(起点, *名)) return nullptr;
        槽 = 全局处;
    } else {
        槽 = 按位置重找出(起点, *名, 位 >> 16, 位 & 0xFFFFu);
        if (!槽) return nullptr;
    }
    if (缓.位置域标识.load(std::memory_order_relaxed) == 起点.标识) {
        变量解析缓存 新{&起点, 起点.标识, 起点.版本, 槽, !位};
        新.局部层深 = static_cast<uint8_t>(位 >> 16);
        新.局部序号 = static_cast<uint16_t>(位 & 0xFFFFu);
        块.写名缓存(指令号, 新);
    } else {
        缓.位置域标识.store(起点.标识, std::memory_order_relaxed);
    }
    全局 = !位;
    return 槽;
}

// Keeps where a published entry found the name (指令缓存::局部位置 and 全局槽), stored only when
// it changed: the same name is published again from every new scope.
[[gnu::always_inline]] inline void 记位置(指令缓存& 缓, const 变量解析缓存& 新) noexcept {
    const uint32_t 位 = 新.局部序号 ? (uint32_t{新.局部层深} << 16) | 新.局部序号 : 0u;
    if (缓.局部位置.load(std::memory_order_relaxed) != 位) 缓.局部位置.store(位, std::memory_order_relaxed);
    值* const 全局处 = 新.缓存写保护 ? 新.缓存值地址 : nullptr;
    if (缓.全局槽.load(std::memory_order_relaxed) != 全局处) 缓.全局槽.store(全局处, std::memory_order_release);
}

// The slot a name instruction's cache points at, when the cache hits and the slot may be used in
// place: not a global inside a yin task (its reads take the table lock and its writes meet the
// A3 rule, through the plain instructions). 全局 says whether the slot is a global one. Out of
// line: the loop's handlers keep only the call.
[[gnu::noinline]] 值* 名缓存槽慢路(字节码块& 块, int32_t 指令号, 作用域& 当前, bool& 全局) {
    作用域& 起点 = 查找起点(当前);
    if (块.独占名缓存) {
        // The top level runs on its own thread, never in a yin task, and alone updates these
        // records. A global slot it found once stays (globals are never removed), so it holds
        // wherever no scope in between has names.
        const 变量解析缓存& 记 = 块.独占名缓存[指令号];
        if (!记.缓存值地址) return nullptr;
        if (记.缓存写保护 && 起点.是全局) {
            全局 = true;
            return 记.缓存值地址;
        }
        if (!缓存命中(记, 起点)) return 按上次位置找(块, 指令号, 起点, 全局);
        全局 = 记.缓存写保护;
        return 记.缓存值地址;
    }
    // Frames on several threads may run this block: the scope word alone first, then the whole
    // entry through the cache's protocol.
    if (!块.名缓存或中(指令号, &起点, 起点.标识)) return 按上次位置找(块, 指令号, 起点, 全局);
    变量解析缓存 缓存;
    if (!块.读名缓存(指令号, 缓存) || !缓存命中(缓存, 起点)) return nullptr;
    全局 = 缓存.缓存写保护;
    if (全局 && 作用域::阴层执行中) return nullptr;
    return 缓存.缓存值地址;
}

[[gnu::always_inline]] inline 值* 名缓存槽(字节码块& 块, int32_t 指令号, 作用域& 当前, bool& 全局) {
    // The top level: a global it found once, with no block scope in between; or what it found
    // from this very scope.
    if (块.独占名缓存) {
        const 变量解析缓存& 记 = 块.独占名缓存[指令号];
        if (当前.是全局 && 记.缓存写保护 && 记.缓存值地址) [[likely]] {
            全局 = true;
            return 记.缓存值地址;
        }
        if (记.缓存作用域 == &当前 && 缓存命中(记, 当前)) {
            全局 = 记.缓存写保护;
            return 记.缓存值地址;
        }
    }
    return 名缓存槽慢路(块, 指令号, 当前, 全局);
}

// The slot of the global named 名字[号] that the top level declared earlier at its own level
// (取全局, 赋全局), kept in the top level's table once found; null while no such global exists (the
// plain by-name instructions then do what the instruction would).
[[gnu::noinline]] 值* 找已声明全局(字节码块& 块, int32_t 号, 作用域& 全局域) {
    值* 槽 = 全局域.查找本层(块.名字[static_cast<size_t>(号)]);
    块.全局址[号] = 槽;
    return 槽;
}
[[gnu::always_inline]] inline 值* 已声明全局槽(字节码块& 块, int32_t 号, 作用域& 全局域) {
    if (值* 槽 = 块.全局址[号]) [[likely]] return 槽;
    return 找已声明全局(块, 号, 全局域);
}

// A fused instruction's slot or constant operand is a byte offset from the array's start
// (字节码融合.h).
template <class T>
[[gnu::always_inline]] inline T* 偏址(T* 基, int32_t 字节) noexcept {
    using 字节型 = std::conditional_t<std::is_const_v<T>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<字节型*>(基) + 字节);
}

// Where a fused instruction finds an operand without copying it: a slot, a constant, or a name
// whose cache hits (not a global read by a yin task, which takes the table lock). Null sends the
// instruction down its slow path. A slot may hold the undefined mark: the fast paths test for
// the kinds they handle, which the mark is not; every other use tests for it (未定义于). 偏移 is
// where the operand's own plain instruction stands after the fused one's (its cache's index).
[[gnu::always_inline]] inline const 值* 融合读(uint8_t 种, int32_t 号, int32_t 偏移, const 字节指令体* ip,
                                              const 字节指令体* 码, 字节码块& 块, const 值* 槽, 作用域& 当前,
                                              作用域& 全局域) {
    if (种 == 融合_槽) [[likely]] return 偏址(槽, 号);
    if (种 == 融合_常) return 偏址(块.常量.data(), 号);
    if (种 == 融合_全) return 已声明全局槽(块, 号, 全局域);
    const int32_t 号位 = static_cast<int32_t>(ip - 码) + 偏移;
    bool 全局;
    return 名缓存槽(块, 号位, 当前, 全局);
}

// Whether either operand of a fused instruction is a slot still undefined (read by name, through
// the plain instructions).
[[gnu::always_inline]] inline bool 未定义于(const 值* 甲, const 值* 乙) noexcept {
    return 甲->是未定义标记() || 乙->是未定义标记();
}

// The variable a fused store (of kind 种, operand 号, its plain instruction 偏移 after the fused
// one) writes, when it may write it directly: a defined slot, a declared global, or a name whose
// cache hits. A global is written directly only outside yin tasks (which the A3 rule refuses
// anyway, through the plain instruction); 全局 tells the caller to go through the global scope's
// 写入槽 (it locks once tasks exist).
[[gnu::always_inline]] inline 值* 融合写目标(uint8_t 种, int32_t 号, int32_t 偏移, const 字节指令体* ip,
                                            const 字节指令体* 码, 字节码块& 块, 值* 槽, 作用域& 当前,
                                            作用域& 全局域, bool& 全局) {
    全局 = false;
    if (种 == 融合存_槽) [[likely]] {
        值* const 处 = 偏址(槽, 号);
        return 处->是未定义标记() ? nullptr : 处;
    }
    if (种 == 融合存_定) return 偏址(槽, 号);
    if (种 == 融合存_全) {
        全局 = true;
        return 已声明全局槽(块, 号, 全局域);
    }
    const int32_t 号位 = static_cast<int32_t>(ip - 码) + 偏移;
    return 名缓存槽(块, 号位, 当前, 全局);
}

// A numeric operator's result (a number, or a truth value for a comparison) written where no
// reference is held.
[[gnu::always_inline]] inline void 写数字结果(uint8_t 码, 值* 出, double 甲, double 乙) noexcept {
    switch (码) {
        case 运算_加: ::new (static_cast<void*>(出)) 值(值::从数字(甲 + 乙)); return;
        case 运算_减: ::new (static_cast<void*>(出)) 值(值::从数字(甲 - 乙)); return;
        case 运算_乘: ::new (static_cast<void*>(出)) 值(值::从数字(甲 * 乙)); return;
        case 运算_除: ::new (static_cast<void*>(出)) 值(值::从数字(乙 == 0.0 ? 0.0 : 甲 / 乙)); return;
        case 运算_余: ::new (static_cast<void*>(出)) 值(值::从数字(余数(甲, 乙))); return;
        default: ::new (static_cast<void*>(出)) 值(值::从布尔(数字比较(码, 甲, 乙))); return;
    }
}

// Writes a number or boolean result over a variable (assignment stores only the scalar when
// neither side holds a shared payload).
[[gnu::always_inline]] inline void 写入结果(值& 目标, const 值& 结果, bool 全局, 作用域& 全局域) {
    if (全局 && !全局域.可直接写()) {
        全局域.写入槽(目标, 值(结果));
    } else {
        目标 = 结果;
    }
}

// Gives the frame its call scope if it is still to be made, and every open block its scope;
// returns the innermost scope (the new 当前).
[[gnu::noinline]] 作用域* 建区块域(帧资源& 帧, 作用域& 全局域, 作用域* 当前) {
    if (帧.待建调用域) {
        if (!帧.调用域) 帧.调用域 = std::make_unique<作用域>(&全局域);
        帧.调用域->父 = &全局域;
        帧.调用域已用 = true;
        帧.杂项已用 = true;
        帧.待建调用域 = false;
        // No block has a scope yet: they are made below, after the frame's own.
        帧.底域 = 帧.调用域.get();
        当前 = 帧.底域;
    }
    while (帧.实区块数 < 帧.开区块数) {
        if (帧.实区块数 == 帧.区块池.size()) 帧.区块池.push_back(std::make_unique<作用域>(当前));
        else 帧.区块池[帧.实区块数]->父 = 当前;
        当前 = 帧.区块池[帧.实区块数++].get();
    }
    return 当前;
}

// Binds a call's arguments (at 实参, 个数 of them) to the parameters of a block that runs with
// slots, in a frame whose slots start at 槽 and hold nothing yet. By position; a missing argument
// leaves its slot undefined, so reads of it go by name (to a global of that name, or null) as they
// would for an unbound parameter; a repeated name takes the later argument. Arguments past the
// parameters are let go. 实参 may be 槽 itself (the arguments already in place).
void 绑定槽参数(const 字节码块& 块, 值* 槽, 值* 实参, size_t 个数, bool 可移动) {
    const size_t 形参数 = 块.参数槽.size();
    const size_t 绑定数 = 个数 < 形参数 ? 个数 : 形参数;
    if (实参 == 槽) {
        // In place: parameter i is slot i (参数直接); extra arguments sit in slots of locals.
        for (size_t i = 绑定数; i < 个数; ++i) 槽[i].置空();
        for (size_t i = 绑定数; i < static_cast<size_t>(块.槽数); ++i) ::new (static_cast<void*>(槽 + i)) 值(值::未定义标记());
        return;
    }
    for (size_t i = 0; i < static_cast<size_t>(块.槽数); ++i) ::new (static_cast<void*>(槽 + i)) 值(值::未定义标记());
    for (size_t i = 0; i < 绑定数; ++i) {
        值& 目标 = 槽[块.参数槽[i]];
        if (可移动) 目标 = std::move(实参[i]);
        else 目标 = 实参[i];
    }
}

// Releases a frame's values, 起 to 止, leaving them null.
[[gnu::always_inline]] inline void 清值(值* 起, 值* 止) noexcept {
    for (; 起 < 止; ++起) 起->置空();
}

// The dispatch of the runner's loop (see there). 操作(名) opens an opcode's handler; 下一条 goes on
// to the next instruction, 继续分派 to the one ip points at (after a jump). Each handler ends in
// its own indirect jump, which the branch predictor learns per handler. An indirect jump out of
// a scope runs no destructors: a handler dispatches only where no object that has one is alive
// (an inner block closes first).
#if defined(__GNUC__)
#define 字节码_计算跳转 1
#define 操作(名) case 字节操作码::名: 标_##名
#define 字节码_无效标签 标_无效:
#define 继续分派 do { 指 = ip; goto* 分派表[static_cast<uint8_t>(指->操作码)]; } while (0)
#else
#define 字节码_计算跳转 0
#define 操作(名) case 字节操作码::名
#define 字节码_无效标签
#define 继续分派 do { 指 = ip; goto 分派; } while (0)
#endif
#define 下一条 do { ++ip; 继续分派; } while (0)
// A specialised handler whose fast path does not apply goes on in the general handler of its
// instruction (名), whose body (体) it repeats where labels cannot be jumped to: kept apart, the
// fast path stays a few instructions long.
#if 字节码_计算跳转
#define 转入通用(名, 体) goto 标_##名
#else
#define 转入通用(名, 体) 体
#endif
// Pushes onto the operand stack: the place above the top holds no reference, so the value is
// constructed there without releasing anything.
#define 压栈(表达式) do { ::new (static_cast<void*>(顶)) 值(表达式); ++顶; } while (0)
// Pops the top, letting go of its value.
#define 弹栈() do { --顶; 顶->置空(); } while (0)

}  // namespace

// Shared with the tree walker (运算.h).
bool 文本就地加(值& 左, 值& 右) {
    std::u32string 暂存;
    if (左.类型 == 值类型枚举::文本 && 左.取文本().独占()) {
        左.改文本().可写() += 显示文本(右, 暂存);
        return true;
    }
    if (右.类型 == 值类型枚举::文本 && 右.取文本().独占()) {
        右.改文本().可写().insert(0, 显示文本(左, 暂存));
        左 = std::move(右);
        return true;
    }
    return false;
}

namespace {

// The rarer instructions' work, out of the loop's function so that the common handlers stay
// small (the loop is one function, and what it holds competes for the compiler's inlining).

// The depth limit met by the call at index 号 of 块, named by its line.
[[noreturn, gnu::noinline, gnu::cold]] void 报告调用过深于(const 字节码块& 块, int32_t 号) {
    报告调用过深(块.调用行(号));
}

// Calls a builtin with the 个数 values from 起 on (moved into the frame's argument list).
[[gnu::noinline]] 值 调用内置于栈(解释器& 解, const 函数对象& 目标, 值* 起, size_t 个数, 帧资源& 帧) {
    值列表& 参数 = 帧.参数;
    参数.clear();
    帧.杂项已用 = true;  // a throwing builtin leaves its arguments
    for (size_t i = 0; i < 个数; ++i) 参数.push_back(std::move(起[i]));
    值 返回 = 目标.调用内置(解, 参数);
    参数.clear();
    return 返回;
}

[[gnu::noinline]] 值 建列表值(值* 起, size_t 个数) {
    值 结果 = 值::新列表();
    值列表& 表 = *结果.列表本体();
    表.reserve(个数);
    for (size_t i = 0; i < 个数; ++i) 表.push_back(std::move(起[i]));
    return 结果;
}

[[gnu::noinline]] 值 建字典值(值* 起, size_t 对数) {
    值 结果 = 值::新字典留(对数);
    值字典& 表 = *结果.取字典();
    for (size_t i = 0; i < 对数; ++i) 表[起[2 * i].转文本()] = std::move(起[2 * i + 1]);
    return 结果;
}

[[gnu::noinline]] 值 建结构体值(const 结构体构造模板& 模板, 值* 起) {
    值 实例 = 值::新字典照(模板.原型);
    auto 处 = 实例.取字典()->begin();
    for (const int32_t 源 : 模板.取自) {
        if (源 >= 0) 处->second = std::move(起[源]);
        ++处;
    }
    return 实例;
}

// A keyword argument: {name: value, "__键名__": name}.
[[gnu::noinline]] 值 建键参值(const std::u32string& 名, 值&& 实参) {
    static const std::u32string 键名键 = U"__键名__";
    值 结果 = 值::新字典留(2);
    值字典& 对 = *结果.取字典();
    对[名] = std::move(实参);
    对[键名键] = 值(名);
    return 结果;
}

// A dictionary entry read or written by a fixed key (a member name or a constant) is found by the
// hash the block keeps for that key, trying first the position the instruction's spare operand c
// remembers (文本键表::记位找): dictionaries made from one struct or literal hold their keys at the
// same positions.
[[gnu::always_inline]] inline std::atomic_ref<int32_t> 记位处(const 字节指令体* 指) noexcept {
    return std::atomic_ref<int32_t>(const_cast<int32_t&>(指->c));
}

// As tree walking reads obj.name (the name 指->a, the enum name 指->b or -1): a dictionary's entry;
// a native object's answer; else an enum member by its position when the object was written as a
// name of an enum; else null.
[[gnu::noinline]] 值 读属性(const 解释器& 解, const 值& 对象, const 字节码块& 块, const 字节指令体* 指) {
    const std::u32string& 名 = 块.名字[static_cast<size_t>(指->a)];
    const std::u32string* 枚举名 = 指->b >= 0 ? &块.名字[static_cast<size_t>(指->b)] : nullptr;
    if (值字典* 典 = 对象.字典本体()) {
        const 值* 元 = 典->记位找(名, 块.名字散列[static_cast<size_t>(指->a)], 记位处(指));
        return 元 ? *元 : 值();
    }
    // A native object of the alternate build answers through its hook.
    if (对象.类型 == 值类型枚举::对象) return 扩展钩子.对象读成员 ? 扩展钩子.对象读成员(对象, 名) : 值();
    if (枚举名) {
        auto 枚举 = 解.枚举表().find(*枚举名);
        if (枚举 != 解.枚举表().end()) {
            const auto& 成员 = 枚举->second.成员名表;
            for (size_t i = 0; i < 成员.size(); ++i)
                if (成员[i] == 名) return 值::从数字(static_cast<double>(i));
        }
    }
    return 值();
}

// obj.name = value.
[[gnu::noinline]] void 写属性(const 值& 对象, const 字节码块& 块, const 字节指令体* 指, 值& 新值) {
    const std::u32string& 名 = 块.名字[static_cast<size_t>(指->a)];
    if (值字典* 典 = 对象.字典本体()) 典->记位取或建(名, 块.名字散列[static_cast<size_t>(指->a)], 记位处(指)) = std::move(新值);
    else if (对象.类型 == 值类型枚举::对象 && 扩展钩子.对象写成员) 扩展钩子.对象写成员(对象, 名, 新值);
}

// s = s + y done in place: y's display text appended to the text s holds.
[[gnu::noinline]] void 追加文本(值& 目标, const 值& 乙) {
    std::u32string 暂存;
    目标.改文本() += std::u32string_view(显示文本(乙, 暂存));
}

// Truth of a value, with the kinds a condition mostly holds tested inline.
inline bool 真值(const 值& v) noexcept {
    if (v.类型 == 值类型枚举::布尔) return v.取布尔();
    if (v.类型 == 值类型枚举::数字) return v.取数字() != 0.0;
    return v.转布尔();
}

}  // namespace

值 解释器::字节码按名取(字节码块& 块, int32_t 指令号, const std::u32string& 名, 作用域& 当前) {
    指令缓存& 缓 = 块.缓存[指令号];
    作用域& 起点 = 查找起点(当前);
    变量解析缓存 缓存;
    const bool 有缓存 = 块.读名缓存(指令号, 缓存);
    const 名称槽 位 = 解析名称(全局域_, 名, 起点, 有缓存, 缓存, [&](const 变量解析缓存& 新) __attribute__((always_inline)) {
        块.写名缓存(指令号, 新);
        记位置(缓, 新);
    });
    if (位.槽) return 读取名称槽(全局域_, 位);
    // No variable: a function of that name, remembered for good once found.
    if (函数对象* 记 = 缓.名函数.load(std::memory_order_acquire)) {
        if (auto 函数 = 块.取保活(记)) return 值::从函数(std::move(函数));
    }
    if (auto 函数 = 查找函数(名)) {
        块.保活(函数);
        函数对象* 期望 = nullptr;
        缓.名函数.compare_exchange_strong(期望, 函数.get(), std::memory_order_acq_rel);
        return 值::从函数(std::move(函数));
    }
    return 值();
}

bool 解释器::字节码按名赋(字节码块& 块, int32_t 指令号, const std::u32string& 名, 作用域& 当前, 值& 新值) {
    指令缓存& 缓 = 块.缓存[指令号];
    作用域& 起点 = 查找起点(当前);
    变量解析缓存 缓存;
    const bool 有缓存 = 块.读名缓存(指令号, 缓存);
    const 名称槽 位 = 解析名称(全局域_, 名, 起点, 有缓存, 缓存, [&](const 变量解析缓存& 新) __attribute__((always_inline)) {
        块.写名缓存(指令号, 新);
        记位置(缓, 新);
    });
    // An undeclared name becomes a variable of the innermost scope: the caller defines it there.
    if (!位.槽) return false;
    写入名称槽(全局域_, 位, std::move(新值));
    return true;
}

// ---- compiling ------------------------------------------------------------------------------------

字节码块* 解释器::取编译块(const 函数对象& 函数) {
    {
        std::lock_guard<std::mutex> 锁(编译块缓存锁);
        auto 位置 = 编译块缓存.find(&函数);
        if (位置 != 编译块缓存.end()) return 位置->second.get();
    }
    // Compiled unlocked; when two threads compile the same function the first stored block wins.
    auto 块 = std::make_shared<字节码块>();
    {
        字节码编译器 编译器(*this, *块, 槽化开关);
        编译器.参数入槽(函数.参数表);
        for (const auto& 语句 : 函数.函数体) 编译器.编译语句(语句);
        编译器.完成();
    }
    std::lock_guard<std::mutex> 锁(编译块缓存锁);
    auto [位置, 新] = 编译块缓存.try_emplace(&函数, std::move(块));
    return 位置->second.get();
}

void 解释器::编译执行顶层(const 节点列表& 语句) {
    auto 块 = std::make_shared<字节码块>();
    顶层字节码块 = 块;
    {
        字节码编译器 编译器(*this, *块, 槽化开关, true);
        for (const 节点& 当前 : 语句) {
            if (当前 && 是定义种类(节点种类(当前.get()))) continue;
            编译器.编译语句(当前);
        }
        编译器.完成();
    }
    // The top level runs once, on this thread only.
    块->独占名缓存 = std::make_unique<变量解析缓存[]>(块->指令.size());
    块->全局址 = std::make_unique<值*[]>(块->名字.size());
    运行字节码帧(*块, 全局域_);
}

void 解释器::进入帧慢路(帧资源& 新, const 函数对象& 函数, 字节码块& 块, 值* 起, size_t 个数) {
    值* 新槽 = 新.槽;
    if (新槽 != 起) {
        // The callee starts the next segment; the arguments move there.
        for (size_t i = 0; i < 个数; ++i) ::new (static_cast<void*>(新槽 + i)) 值(std::move(起[i]));
    }
    if (块.用槽) {
        if (块.参数直接) {
            绑定槽参数(块, 新槽, 新槽, 个数, true);
        } else {
            // A repeated parameter name: the arguments are bound from a copy.
            值列表 实参副本;
            实参副本.reserve(个数);
            for (size_t i = 0; i < 个数; ++i) 实参副本.push_back(std::move(新槽[i]));
            绑定槽参数(块, 新槽, 实参副本.data(), 个数, true);
        }
        新.底域 = &全局域_;
        新.待建调用域 = true;
        return;
    }
    // Name mode: the frame's call scope holds the parameters.
    if (!新.调用域) 新.调用域 = std::make_unique<作用域>(&全局域_);
    新.调用域->父 = &全局域_;
    新.调用域已用 = true;
    新.杂项已用 = true;
    按名绑定参数(*新.调用域, 函数, 新槽, 个数, true);
    清值(新槽, 新槽 + 个数);
    新.底域 = 新.调用域.get();
    新.待建调用域 = false;
}

值 解释器::运行编译函数(const 函数对象& 函数, 字节码块& 块, 值* 实参, size_t 个数, bool 可移动参数) {
    调用层守卫 层;
    // With slots the call scope is made only if the body needs it (see 帧资源::调用域).
    if (块.用槽) return 运行字节码帧(块, nullptr, 实参, 个数, 可移动参数);
    作用域租约 租约(&全局域_);
    按名绑定参数(*租约, 函数, 实参, 个数, 可移动参数);
    return 运行字节码帧(块, &*租约, nullptr, 0, false);
}

// ---- the frame ------------------------------------------------------------------------------------

值 解释器::运行字节码帧(字节码块& 块, 作用域& 帧域) { return 运行字节码帧(块, &帧域, nullptr, 0, false); }

值 解释器::运行字节码帧(字节码块& 入口块, 作用域* 帧域, 值* 实参, size_t 实参数, bool 可移动参数) {
    运行线程& 线 = 本线程对象<运行线程>();
    // What this run of the loop gives back when it ends, however it ends: every frame from its
    // first (入口帧) on, inside 外, the innermost frame when it began.
    帧资源* const 外 = 线.最内;
    帧资源* 入口帧 = nullptr;
    值 结果;

    try {
        // The state of the running frame, kept in locals: its block and code (ip the position
        // in the executable code, 指 the instruction being run, which a fused instruction's
        // slow path takes from the plain code instead), its slots, the top of its operand stack,
        // its record and its innermost scope.
        字节码块* 块 = &入口块;
        值* 段尾;
        值* 槽 = 线.帧位(static_cast<size_t>(块->帧需), 段尾);
        帧资源* 帧 = 线.内层(外);
        帧->槽 = 槽;
        帧->界 = 槽 + 块->帧需;
        帧->段尾 = 段尾;
        入口帧 = 帧;
        线.最内 = 帧;
        绑定槽参数(*块, 槽, 实参, 实参 ? 实参数 : 0, 可移动参数);
        值* 顶 = 槽 + 块->槽数 + 块->临时数;
        // The frame's own scope: the one passed in, or (null) a call scope made on first need,
        // whose place the global scope takes until then (the call scope would be empty and
        // skipped).
        帧->底域 = 帧域 ? 帧域 : &全局域_;
        帧->待建调用域 = 帧域 == nullptr;
        作用域* 当前 = 帧->底域;
        const 字节指令体* 码 = 块->执行码.data();
        const 字节指令体* 原码 = 块->指令.data();
        const 字节指令体* ip = 码;
        const 字节指令体* 指 = ip;

        // Gives every open block its scope, so that 当前 is the innermost block's own scope.
#define 实化() (((帧->待建调用域 || 帧->实区块数 < 帧->开区块数) ? (当前 = 建区块域(*帧, 全局域_, 当前)) : 当前), *当前)
#define 指令号 static_cast<int32_t>(ip - 码)

        // Every block ends in 帧结束 and every jump was patched to an instruction of the block, so
        // the loop needs no bounds test: each path leaves through the frame's end.
#if 字节码_计算跳转
#define 字节码_标签项(名, 操作数) &&标_##名,
        static const void* const 分派表[] = {字节码指令表(字节码_标签项) && 标_无效, 字节码融合指令表(字节码_标签项)};
#undef 字节码_标签项
        goto* 分派表[static_cast<uint8_t>(指->操作码)];
#endif
    分派:
        switch (指->操作码) {
            操作(压常量): 压栈(块->常量[指->a]); 下一条;
            操作(按名取): {
                bool 全局;
                if (值* 处 = 名缓存槽(*块, 指令号, *当前, 全局)) 压栈(*处);
                else 压栈(字节码按名取(*块, 指令号, 块->名字[指->a], *当前));
                下一条;
            }
            操作(按名赋): {
                // A cache hit stores in place (a global only while no table lock exists; a yin
                // task's stores to globals go the long way, to the A3 check).
                bool 全局;
                if (值* 处 = 名缓存槽(*块, 指令号, *当前, 全局); 处 && (!全局 || 全局域_.可直接写())) {
                    *处 = std::move(顶[-1]);
                    --顶;
                    下一条;
                }
                // The value is moved out of its stack slot by the callee; the slot goes afterwards.
                if (!字节码按名赋(*块, 指令号, 块->名字[指->a], *当前, 顶[-1])) 实化().定义(块->名字[指->a], std::move(顶[-1]));
                弹栈();
                下一条;
            }
            操作(按名定义): {
                实化().定义(块->名字[指->a], std::move(顶[-1]));
                弹栈();
                下一条;
            }
            操作(存临时):
                槽[块->槽数 + 指->a] = std::move(顶[-1]);
                --顶;
                下一条;
            操作(取临时): 压栈(槽[块->槽数 + 指->a]); 下一条;
            操作(取临时数): 压栈(值::从数字(数值(槽[块->槽数 + 指->a]))); 下一条;

#define 二元运算体()                                                                                                       \
                {                                                                                                        \
                    值& 左 = 顶[-2];                                                                                     \
                    值& 右 = 顶[-1];                                                                                     \
                    if (左.类型 != 值类型枚举::数字 || 右.类型 != 值类型枚举::数字 || !数字运算(指->a, 左, 左.取数字(), 右.取数字())) \
                        if (指->a != 运算_加 || !文本就地加(左, 右)) 左 = 算二元(指->a, 左, 右);                          \
                    弹栈();                                                                                              \
                    下一条;                                                                                              \
                }
            操作(二元运算): 二元运算体();
            操作(一元运算): {
                值& 顶值 = 顶[-1];
                if (指->a == 0) 顶值 = 值::从数字(-数值(顶值));
                else if (指->a == 1) 顶值 = 值::从布尔(!顶值.转布尔());
                else 顶值 = 值();
                下一条;
            }
            操作(取索引): {
                // The element is copied before the container (perhaps its last holder) goes.
                {
                    const 值* 元 = 列表元素直达(顶[-2], 顶[-1]);
                    值 元素 = 元 ? *元 : 取索引值(顶[-2], 顶[-1]);
                    弹栈();
                    顶[-1] = std::move(元素);
                }
                下一条;
            }
            操作(存索引): {
                存索引值取键(顶[-2], 顶[-1], std::move(顶[-3]));
                弹栈();
                弹栈();
                弹栈();
                下一条;
            }
            操作(建列表): {
                {
                    值* 起 = 顶 - 指->a;
                    值 表 = 建列表值(起, static_cast<size_t>(指->a));
                    顶 = 起;
                    压栈(std::move(表));
                }
                下一条;
            }
            操作(跳转): {
                const 字节指令体* 目标 = 码 + 指->a;
                if (目标 <= ip) 检查停止请求();  // a loop's back-edge
                ip = 目标;
                继续分派;
            }
            操作(假则跳转): {
                const bool 真 = 真值(顶[-1]);
                弹栈();
                if (!真) {
                    ip = 码 + 指->a;
                    继续分派;
                }
                下一条;
            }
            操作(弹出): 弹栈(); 下一条;

            操作(按名调用): {
                指令缓存& 缓 = 块->缓存[指->c];
                const size_t 个数 = static_cast<size_t>(指->b);
                值* 起 = 顶 - 个数;
                字节码块* 目标块 = 缓.快调块.load(std::memory_order_acquire);
                函数对象* 目标 = nullptr;
                if (!目标块) [[unlikely]] {
                    目标 = 缓.调用目标.load(std::memory_order_acquire);
                    if (!目标) {
                        if (auto 函数 = 查找函数(块->名字[指->a])) {
                            块->保活(函数);
                            函数对象* 期望 = nullptr;
                            目标 = 缓.调用目标.compare_exchange_strong(期望, 函数.get(), std::memory_order_acq_rel)
                                       ? 函数.get() : 期望;
                        }
                    }
                    if (!目标) {
                        清值(起, 顶);
                        顶 = 起;
                        压栈(值());
                        下一条;
                    }
                    if (目标->是内置) {
                        if (目标->指针 == &内置_列表追加 && 个数 >= 2) {
                            // 列表追加 done here, as the builtin does it: the value goes to the end
                            // of a list, and the call's result is its first argument.
                            if (值列表* 表 = 起[0].类型 == 值类型枚举::列表 ? 起[0].列表本体() : nullptr)
                                表->push_back(std::move(起[1]));
                            清值(起 + 1, 顶);
                            顶 = 起 + 1;
                            下一条;
                        }
                        try {
                            值 返回 = 调用内置于栈(*this, *目标, 起, 个数, *帧);
                            顶 = 起;
                            压栈(std::move(返回));
                        } catch (调用守卫错误& 错误) {
                            // A script function the builtin called back went too deep.
                            补行(错误, 块->调用行(指->c));
                            throw;
                        }
                        下一条;
                    }
                    目标块 = 缓.目标块.load(std::memory_order_acquire);
                    if (!目标块) {
                        目标块 = 取编译块(*目标);
                        缓.目标块.store(目标块, std::memory_order_release);
                        if (目标块->用槽 && 目标块->参数直接 && 目标块->参数槽.size() == 个数)
                            缓.快调块.store(目标块, std::memory_order_release);
                    }
                }
                // A call of one level, as 调用层守卫 counts it; the native stack does not grow.
                检查停止请求();
                if (t调用深度 >= 调用层守卫::最大调用深度值) 报告调用过深于(*块, 指->c);
                const size_t 需 = static_cast<size_t>(目标块->帧需);
                值* 新槽 = 起;
                值* 新段尾 = 帧->段尾;
                if (static_cast<size_t>(新段尾 - 起) < 需) [[unlikely]] 新槽 = 线.下一段(需, 新段尾);
                帧资源* 新 = 线.内层(帧);
                帧->块 = 块;
                帧->续处 = ip + 1;
                帧->当前 = 当前;
                新->槽 = 新槽;
                新->界 = 新槽 + 需;
                新->段尾 = 新段尾;
                新->结果处 = 起;
                线.最内 = 新;
                ++t调用深度;
                if (!目标 && 新槽 == 起) [[likely]] {
                    // Quick: the arguments are the parameters' slots already; the rest are marked.
                    for (值* 处 = 起 + 个数, *止 = 起 + 目标块->槽数; 处 < 止; ++处)
                        ::new (static_cast<void*>(处)) 值(值::未定义标记());
                    新->底域 = &全局域_;
                    新->待建调用域 = true;
                } else {
                    if (!目标) 目标 = 缓.调用目标.load(std::memory_order_acquire);
                    进入帧慢路(*新, *目标, *目标块, 起, 个数);
                }
                帧 = 新;
                块 = 目标块;
                码 = 块->执行码.data();
                原码 = 块->指令.data();
                槽 = 新槽;
                顶 = 槽 + 块->槽数 + 块->临时数;
                当前 = 帧->底域;
                ip = 码;
                继续分派;
            }

            操作(回退求值): 压栈(求值(块->回退节点[指->a], 实化())); 下一条;
            操作(回退执行): {
                const 控制信号 信号 = 执行语句(块->回退节点[指->a], 实化());
                if (信号 == 信号_正常) 下一条;
                if (信号 == 信号_返回) {
                    结果 = std::move(返回值缓存());
                    goto 帧出口;
                }
                // A break or continue outside every loop of this frame ends the frame.
                if (帧->循环.empty()) {
                    结果 = 值();
                    goto 帧出口;
                }
                const 循环记录 记录 = 帧->循环.back();
                while (static_cast<int32_t>(帧->开区块数) > 记录.区块深度) {
                    if (帧->实区块数 == 帧->开区块数) {
                        帧->区块池[帧->实区块数 - 1]->重置();
                        --帧->实区块数;
                    }
                    --帧->开区块数;
                }
                当前 = 帧->实区块数 ? 帧->区块池[帧->实区块数 - 1].get() : 帧->底域;
                if (信号 == 信号_中断) {
                    帧->循环.pop_back();
                    ip = 码 + 记录.中断目标;
                } else {
                    ip = 码 + 记录.继续目标;
                }
                继续分派;
            }

            操作(进区块):
                ++帧->开区块数;
                帧->杂项已用 = true;
                下一条;
            操作(出区块): {
                if (帧->实区块数 == 帧->开区块数) {
                    帧->区块池[帧->实区块数 - 1]->重置();
                    --帧->实区块数;
                }
                --帧->开区块数;
                当前 = 帧->实区块数 ? 帧->区块池[帧->实区块数 - 1].get() : 帧->底域;
                下一条;
            }
            操作(进循环):
                帧->循环.push_back(循环记录{指->c, 指->a, 指->b});
                帧->杂项已用 = true;
                下一条;
            操作(出循环): 帧->循环.pop_back(); 下一条;
            操作(帧返回):
                结果 = std::move(顶[-1]);
                --顶;
                goto 帧出口;
            操作(帧结束):
                结果 = 值();
                goto 帧出口;

            操作(取槽): {
                const 值& 变量 = 槽[指->a];
                if (!变量.是未定义标记()) [[likely]] {
                    压栈(变量);
                } else {
                    bool 全局;
                    if (值* 处 = 名缓存槽(*块, 指令号, *当前, 全局)) 压栈(*处);
                    else 压栈(字节码按名取(*块, 指令号, 块->槽名[指->a], *当前));
                }
                下一条;
            }
            操作(赋槽): {
                值& 变量 = 槽[指->a];
                if (!变量.是未定义标记()) [[likely]] {
                    变量 = std::move(顶[-1]);
                    --顶;
                    下一条;
                }
                if (!字节码按名赋(*块, 指令号, 块->槽名[指->a], *当前, 顶[-1])) 实化().定义(块->槽名[指->a], std::move(顶[-1]));
                弹栈();
                下一条;
            }
            操作(定义槽):
                槽[指->a] = std::move(顶[-1]);
                --顶;
                下一条;

            操作(取属性): {
                {
                    值 读出 = 读属性(*this, 顶[-1], *块, 指);
                    顶[-1] = std::move(读出);
                }
                下一条;
            }
            操作(存属性):
                // obj.name = value: the value was evaluated first, the object on top.
                写属性(顶[-1], *块, 指, 顶[-2]);
                弹栈();
                弹栈();
                下一条;
            操作(建结构体): {
                {
                    值* 起 = 顶 - 指->b;
                    值 实例 = 建结构体值(块->构造模板[指->a], 起);
                    清值(起, 顶);
                    顶 = 起;
                    压栈(std::move(实例));
                }
                下一条;
            }
            操作(建字典): {
                {
                    值* 起 = 顶 - 2 * 指->a;
                    值 表 = 建字典值(起, static_cast<size_t>(指->a));
                    清值(起, 顶);
                    顶 = 起;
                    压栈(std::move(表));
                }
                下一条;
            }
            操作(建键参): 顶[-1] = 建键参值(块->名字[指->a], std::move(顶[-1])); 下一条;
            操作(遍历取): {
                // The next element of the list held in temporary a (position in temporary b), or
                // out of the loop to c when there is none.
                const 值& 集合 = 槽[块->槽数 + 指->a];
                值& 位 = 槽[块->槽数 + 指->b];
                const size_t 号 = static_cast<size_t>(位.取数字());
                if (!有列表(集合) || 号 >= 集合.取列表()->size()) {
                    ip = 码 + 指->c;
                    继续分派;
                }
                压栈((*集合.取列表())[号]);
                位.置数字(static_cast<double>(号 + 1));
                下一条;
            }

            操作(取全局): {
                if (const 值* 处 = 已声明全局槽(*块, 指->a, 全局域_)) [[likely]] {
                    压栈(*处);
                    下一条;
                }
                压栈(字节码按名取(*块, 指令号, 块->名字[指->a], *当前));
                下一条;
            }
            操作(赋全局): {
                // Stored in place while no table lock exists (no task has started).
                if (值* 处 = 已声明全局槽(*块, 指->a, 全局域_)) [[likely]] {
                    if (全局域_.可直接写()) *处 = std::move(顶[-1]);
                    else 全局域_.写入槽(*处, std::move(顶[-1]));
                    弹栈();
                    下一条;
                }
                if (!字节码按名赋(*块, 指令号, 块->名字[指->a], *当前, 顶[-1])) 实化().定义(块->名字[指->a], std::move(顶[-1]));
                弹栈();
                下一条;
            }

            // ---- fused instructions (see 字节码融合.h): a fast path for numbers, otherwise the
            // first instruction of the fused run, done as itself (the rest are still in place).
#define 融合读甲() 融合读(融合种甲(指->种), 指->a, 0, ip, 码, *块, 槽, *当前, 全局域_)
#define 融合读乙(偏移) 融合读(融合种乙(指->种), 指->b, 偏移, ip, 码, *块, 槽, *当前, 全局域_)
#define 融合目标(偏移, 全局) 融合写目标(融合种存(指->种), 指->c, 偏移, ip, 码, *块, 槽, *当前, 全局域_, 全局)
#define 融合慢路() do { 指 = 原码 + (ip - 码); goto 分派; } while (0)
// Both operands of a two-operand fused instruction (Y's plain instruction 偏移乙 after it): a
// slot or a constant is found without a test (the common case), the others as 融合读 finds
// them; either missing takes the slow path.
#define 融合读双(甲, 乙, 偏移乙)                                                          \
    const 值 *甲, *乙;                                                                  \
    if ((指->种 & 0b1010) == 0) [[likely]] {                                             \
        甲 = 偏址((指->种 & 1) ? 块->常量.data() : 槽, 指->a);                            \
        乙 = 偏址((指->种 & 4) ? 块->常量.data() : 槽, 指->b);                            \
    } else {                                                                            \
        甲 = 融合读甲();                                                                 \
        乙 = 融合读乙(偏移乙);                                                           \
        if (!甲 || !乙) 融合慢路();                                                      \
    }
            操作(融合运算): {
                // push X; push Y; 二元运算: X and Y are read in place, the result pushed.
                融合读双(甲, 乙, 1);
                if (甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {
                    写数字结果(指->运算, 顶, 甲->取数字(), 乙->取数字());
                    ++顶;
                    ip += 3;
                    继续分派;
                }
                融合慢路();
            }
            // push X; push Y; 二元运算 (a comparison); 假则跳转: nothing is pushed. 运算 is the
            // instruction's operator, or a constant for the handler of one ordering operator (those
            // guard loops and branches: no jump table on the operator inside the instruction).
#define 融合比跳体(运算)              \
                融合读双(甲, 乙, 1);  \
                融合比跳判(运算);     \
                融合慢路();
#define 融合比跳判(运算)                                                                      \
                if (甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {           \
                    ip = 数字比较((运算), 甲->取数字(), 乙->取数字()) ? ip + 4 : 偏址(码, 指->c);  \
                    继续分派;                                                                 \
                }
// The slot forms (字节码融合.cpp): X a slot, Y a slot (槽槽) or a constant (槽常), found without
// looking at their kinds. A slot still undefined is no number: the slow path reads it by name.
#define 融合槽槽读(甲, 乙)                              \
                const 值* const 甲 = 偏址(槽, 指->a);  \
                const 值* const 乙 = 偏址(槽, 指->b);
#define 融合槽常读(甲, 乙)                              \
                const 值* const 甲 = 偏址(槽, 指->a);  \
                const 值* const 乙 = 偏址(块->常量.data(), 指->b);
// A global operand (全) is the top level's, in its table once the plain instruction has found
// it; until then the slow path runs that instruction.
#define 融合全读(甲, 号)                              \
                const 值* const 甲 = 块->全局址[号];  \
                if (!甲) [[unlikely]] 融合慢路();
#define 融合槽全读(甲, 乙)                              \
                const 值* const 甲 = 偏址(槽, 指->a);  \
                融合全读(乙, 指->b)
#define 融合全常读(甲, 乙)           \
                融合全读(甲, 指->a)  \
                const 值* const 乙 = 偏址(块->常量.data(), 指->b);
#define 融合全全读(甲, 乙)           \
                融合全读(甲, 指->a)  \
                融合全读(乙, 指->b)
#define 融合全槽读(甲, 乙)           \
                融合全读(甲, 指->a)  \
                const 值* const 乙 = 偏址(槽, 指->b);
#define 融合比跳定体(运算, 读)     \
                读(甲, 乙);        \
                融合比跳判(运算);  \
                融合慢路();
            操作(融合比跳): {
                融合比跳体(指->运算);
            }
            操作(融合比跳小于): {
                融合比跳体(运算_小于);
            }
            操作(融合比跳大于): {
                融合比跳体(运算_大于);
            }
            操作(融合比跳小等): {
                融合比跳体(运算_小等);
            }
            操作(融合比跳大等): {
                融合比跳体(运算_大等);
            }
            操作(融合比跳小于槽槽): {
                融合比跳定体(运算_小于, 融合槽槽读);
            }
            操作(融合比跳小于槽常): {
                融合比跳定体(运算_小于, 融合槽常读);
            }
            操作(融合比跳大于槽槽): {
                融合比跳定体(运算_大于, 融合槽槽读);
            }
            操作(融合比跳大于槽常): {
                融合比跳定体(运算_大于, 融合槽常读);
            }
            操作(融合比跳小等槽槽): {
                融合比跳定体(运算_小等, 融合槽槽读);
            }
            操作(融合比跳小等槽常): {
                融合比跳定体(运算_小等, 融合槽常读);
            }
            操作(融合比跳大等槽槽): {
                融合比跳定体(运算_大等, 融合槽槽读);
            }
            操作(融合比跳大等槽常): {
                融合比跳定体(运算_大等, 融合槽常读);
            }
            操作(融合比跳小于槽全): {
                融合比跳定体(运算_小于, 融合槽全读);
            }
            操作(融合比跳小于全常): {
                融合比跳定体(运算_小于, 融合全常读);
            }
            操作(融合比跳小于全全): {
                融合比跳定体(运算_小于, 融合全全读);
            }
            操作(融合比跳大于槽全): {
                融合比跳定体(运算_大于, 融合槽全读);
            }
            操作(融合比跳大于全常): {
                融合比跳定体(运算_大于, 融合全常读);
            }
            操作(融合比跳大于全全): {
                融合比跳定体(运算_大于, 融合全全读);
            }
            操作(融合比跳小等槽全): {
                融合比跳定体(运算_小等, 融合槽全读);
            }
            操作(融合比跳小等全常): {
                融合比跳定体(运算_小等, 融合全常读);
            }
            操作(融合比跳小等全全): {
                融合比跳定体(运算_小等, 融合全全读);
            }
            操作(融合比跳大等槽全): {
                融合比跳定体(运算_大等, 融合槽全读);
            }
            操作(融合比跳大等全常): {
                融合比跳定体(运算_大等, 融合全常读);
            }
            操作(融合比跳大等全全): {
                融合比跳定体(运算_大等, 融合全全读);
            }
            // push X; push Y; 二元运算 for +, - and * (字节码融合.cpp): the result pushed.
#define 融合运算定体(运算, 读)                                                       \
                读(甲, 乙);                                                          \
                if (甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {  \
                    写数字结果((运算), 顶, 甲->取数字(), 乙->取数字());              \
                    ++顶;                                                            \
                    ip += 3;                                                         \
                    继续分派;                                                        \
                }                                                                    \
                融合慢路();
            操作(融合运算加槽槽): {
                融合运算定体(运算_加, 融合槽槽读);
            }
            操作(融合运算加槽常): {
                融合运算定体(运算_加, 融合槽常读);
            }
            操作(融合运算加槽全): {
                融合运算定体(运算_加, 融合槽全读);
            }
            操作(融合运算加全常): {
                融合运算定体(运算_加, 融合全常读);
            }
            操作(融合运算加全全): {
                融合运算定体(运算_加, 融合全全读);
            }
            操作(融合运算加全槽): {
                融合运算定体(运算_加, 融合全槽读);
            }
            操作(融合运算减槽槽): {
                融合运算定体(运算_减, 融合槽槽读);
            }
            操作(融合运算减槽常): {
                融合运算定体(运算_减, 融合槽常读);
            }
            操作(融合运算减槽全): {
                融合运算定体(运算_减, 融合槽全读);
            }
            操作(融合运算减全常): {
                融合运算定体(运算_减, 融合全常读);
            }
            操作(融合运算减全全): {
                融合运算定体(运算_减, 融合全全读);
            }
            操作(融合运算减全槽): {
                融合运算定体(运算_减, 融合全槽读);
            }
            操作(融合运算乘槽槽): {
                融合运算定体(运算_乘, 融合槽槽读);
            }
            操作(融合运算乘槽常): {
                融合运算定体(运算_乘, 融合槽常读);
            }
            操作(融合运算乘槽全): {
                融合运算定体(运算_乘, 融合槽全读);
            }
            操作(融合运算乘全常): {
                融合运算定体(运算_乘, 融合全常读);
            }
            操作(融合运算乘全全): {
                融合运算定体(运算_乘, 融合全全读);
            }
            操作(融合运算乘全槽): {
                融合运算定体(运算_乘, 融合全槽读);
            }
#undef 融合运算定体
            // A back-edge that compares (字节码融合.cpp): c is the loop head, whose exit it takes when
            // the comparison fails. Anything but numbers takes the plain jump to the head.
#define 回跳体(运算, 读)                                                                      \
                检查停止请求();                                                               \
                读(甲, 乙);                                                                   \
                if (甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {           \
                    const 字节指令体* const 首 = 偏址(码, 指->c);                                  \
                    ip = 数字比较((运算), 甲->取数字(), 乙->取数字()) ? 首 + 4 : 偏址(码, 首->c);  \
                    继续分派;                                                                 \
                }                                                                             \
                融合慢路();
            操作(回跳小于槽槽): {
                回跳体(运算_小于, 融合槽槽读);
            }
            操作(回跳小于槽常): {
                回跳体(运算_小于, 融合槽常读);
            }
            操作(回跳小于槽全): {
                回跳体(运算_小于, 融合槽全读);
            }
            操作(回跳小于全常): {
                回跳体(运算_小于, 融合全常读);
            }
            操作(回跳小于全全): {
                回跳体(运算_小于, 融合全全读);
            }
            操作(回跳大于槽槽): {
                回跳体(运算_大于, 融合槽槽读);
            }
            操作(回跳大于槽常): {
                回跳体(运算_大于, 融合槽常读);
            }
            操作(回跳大于槽全): {
                回跳体(运算_大于, 融合槽全读);
            }
            操作(回跳大于全常): {
                回跳体(运算_大于, 融合全常读);
            }
            操作(回跳大于全全): {
                回跳体(运算_大于, 融合全全读);
            }
            操作(回跳小等槽槽): {
                回跳体(运算_小等, 融合槽槽读);
            }
            操作(回跳小等槽常): {
                回跳体(运算_小等, 融合槽常读);
            }
            操作(回跳小等槽全): {
                回跳体(运算_小等, 融合槽全读);
            }
            操作(回跳小等全常): {
                回跳体(运算_小等, 融合全常读);
            }
            操作(回跳小等全全): {
                回跳体(运算_小等, 融合全全读);
            }
            操作(回跳大等槽槽): {
                回跳体(运算_大等, 融合槽槽读);
            }
            操作(回跳大等槽常): {
                回跳体(运算_大等, 融合槽常读);
            }
            操作(回跳大等槽全): {
                回跳体(运算_大等, 融合槽全读);
            }
            操作(回跳大等全常): {
                回跳体(运算_大等, 融合全常读);
            }
            操作(回跳大等全全): {
                回跳体(运算_大等, 融合全全读);
            }
#undef 回跳体
#undef 融合比跳体
#undef 融合比跳定体
#undef 融合比跳判
            操作(融合顶运算): {
                // push Y; 二元运算: the top of the stack is the left operand, changed in place.
                值& 左 = 顶[-1];
                const 值* 乙 = 融合读乙(0);
                if (乙 && 左.类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {
                    写数字结果(指->运算, &左, 左.取数字(), 乙->取数字());
                    ip += 2;
                    继续分派;
                }
                融合慢路();
            }
#define 融合顶常体(式)                                                                \
                {                                                                        \
                    值& 左 = 顶[-1];                                                     \
                    const 值* const 常 = 偏址(块->常量.data(), 指->b);                   \
                    if (左.类型 == 值类型枚举::数字 && 常->类型 == 值类型枚举::数字) {     \
                        const double 甲 = 左.取数字(), 乙 = 常->取数字();                \
                        ::new (static_cast<void*>(&左)) 值(值::从数字(式));               \
                        ip += 2;                                                         \
                        继续分派;                                                        \
                    }                                                                    \
                }                                                                        \
                融合慢路();
            操作(融合顶加常): {
                融合顶常体(甲 + 乙);
            }
            操作(融合顶减常): {
                融合顶常体(甲 - 乙);
            }
            操作(融合顶乘常): {
                融合顶常体(甲 * 乙);
            }
            操作(融合顶余常): {
                融合顶常体(余数(甲, 乙));
            }
            操作(融合顶余整常): {
                融合顶常体(余数整除(甲, static_cast<int64_t>(乙)));
            }
#undef 融合顶常体
            操作(融合顶比跳): {
                // push Y; 二元运算 (a comparison); 假则跳转: the top (x[i] in x[i] == 1) is compared with
                // Y and popped; a number holds no reference, so nothing is released.
                const 值& 左 = 顶[-1];
                const 值* 乙 = 融合读乙(0);
                if (乙 && 左.类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {
                    const bool 真 = 数字比较(指->运算, 左.取数字(), 乙->取数字());
                    --顶;
                    ip = 真 ? ip + 3 : 偏址(码, 指->c);
                    继续分派;
                }
                融合慢路();
            }
            操作(融合比较跳转): {
                // 二元运算 (a comparison); 假则跳转: two numbers on the stack give the jump directly.
                const 值& 左 = 顶[-2];
                const 值& 右 = 顶[-1];
                if (左.类型 == 值类型枚举::数字 && 右.类型 == 值类型枚举::数字) {
                    const bool 真 = 数字比较(指->运算, 左.取数字(), 右.取数字());
                    顶 -= 2;
                    ip = 真 ? ip + 2 : 偏址(码, 指->c);
                    继续分派;
                }
                融合慢路();
            }
            // X Y op S: the result goes straight into the variable S names. 运算 is the operator:
            // the instruction's own, or a constant for the handler of one operator (the sum, in
            // every counting loop, without the jump table on the operator). s = s + y on a text is
            // appended where it lives (copied first only when another value shares the
            // characters), not rebuilt whole each time; a global only while no other thread can
            // be reading it.
#define 融合运算存体(运算)                                                                               \
                融合读双(甲, 乙, 1);                                                                     \
                if (甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {                      \
                    bool 全局;                                                                           \
                    if (值* 目标 = 融合目标(3, 全局)) {                                                  \
                        写入结果(*目标, 数字运算值((运算), 甲->取数字(), 乙->取数字()), 全局, 全局域_);  \
                        ip += 4;                                                                         \
                        继续分派;                                                                        \
                    }                                                                                    \
                } else if (甲->类型 == 值类型枚举::文本 && 乙 != 甲 && (运算) == 运算_加 &&              \
                           !乙->是未定义标记()) {                                                        \
                    bool 全局;                                                                           \
                    值* 目标 = 融合目标(3, 全局);                                                        \
                    if (目标 == 甲 && (!全局 || 全局域_.可直接写())) {                                   \
                        追加文本(*目标, *乙);                                                            \
                        ip += 4;                                                                         \
                        继续分派;                                                                        \
                    }                                                                                    \
                }                                                                                        \
                融合慢路();
            操作(融合运算存): {
                融合运算存体(指->运算);
            }
            操作(融合运算存加): {
                融合运算存体(运算_加);
            }
            // The slot forms: a number sum into a slot (a 定义槽 one may still be undefined) is stored
            // at once; anything else takes the general body above (a text grows in place there).
#define 融合运算存加定体(读)                                                                     \
                {                                                                                \
                    读(甲, 乙);                                                                  \
                    if (甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {          \
                        值& 目标 = *偏址(槽, 指->c);                                              \
                        /* A counter holds a number: the sum replaces it, nothing to let go. */  \
                        if (目标.类型 == 值类型枚举::数字 ||                                     \
                            融合种存(指->种) == 融合存_定 || !目标.是未定义标记()) [[likely]] {  \
                            目标.置数字(甲->取数字() + 乙->取数字());                            \
                            ip += 4;                                                             \
                            继续分派;                                                            \
                        }                                                                        \
                    }                                                                            \
                }                                                                                \
                转入通用(融合运算存加, 融合运算存体(运算_加));
            操作(融合运算存加槽槽): {
                融合运算存加定体(融合槽槽读);
            }
            操作(融合运算存加槽常): {
                融合运算存加定体(融合槽常读);
            }
            操作(融合运算存加全常): {
                // g = g + c at the top level: stored in place while no task can be reading globals.
                {
                    值* const 甲 = 块->全局址[指->a];
                    值* const 目标 = 块->全局址[指->c];
                    const 值& 乙 = *偏址(块->常量.data(), 指->b);
                    if (甲 && 目标 && 甲->类型 == 值类型枚举::数字 && 乙.类型 == 值类型枚举::数字 &&
                        全局域_.可直接写()) {
                        *目标 = 数字运算值(运算_加, 甲->取数字(), 乙.取数字());
                        ip += 4;
                        继续分派;
                    }
                }
                转入通用(融合运算存加, 融合运算存体(运算_加));
            }
#undef 融合运算存加定体
#undef 融合运算存体
            操作(融合顶运算存): {
                // (top) Y op S: the result goes into the variable S names and the top is popped.
                const 值& 左 = 顶[-1];
                const 值* 乙 = 融合读乙(0);
                if (乙 && 左.类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {
                    bool 全局;
                    if (值* 目标 = 融合目标(2, 全局)) {
                        const double 甲数 = 左.取数字();
                        --顶;
                        写入结果(*目标, 数字运算值(指->运算, 甲数, 乙->取数字()), 全局, 全局域_);
                        ip += 3;
                        继续分派;
                    }
                }
                融合慢路();
            }
            // The same with Y a constant and S a slot or a top-level global, for one operator each.
#define 融合顶常存体(式)                                                                      \
                {                                                                                \
                    const 值& 左 = 顶[-1];                                                       \
                    const 值& 常 = *偏址(块->常量.data(), 指->b);                                 \
                    if (左.类型 == 值类型枚举::数字 && 常.类型 == 值类型枚举::数字) [[likely]] {    \
                        值* 目标;                                                                \
                        const uint8_t 存 = 融合种存(指->种);                                     \
                        if (存 == 融合存_全) {                                                   \
                            目标 = 块->全局址[指->c];                                            \
                            if (!目标 || !全局域_.可直接写()) [[unlikely]] 融合慢路();            \
                        } else {                                                                 \
                            目标 = 偏址(槽, 指->c);                                              \
                            if (存 == 融合存_槽 && 目标->是未定义标记()) [[unlikely]] 融合慢路();  \
                        }                                                                        \
                        const double 甲 = 左.取数字(), 乙 = 常.取数字();                          \
                        --顶;                                                                    \
                        *目标 = 值::从数字(式);                                                  \
                        ip += 3;                                                                 \
                        继续分派;                                                                \
                    }                                                                            \
                }                                                                                \
                融合慢路();
            操作(融合顶常存加): {
                融合顶常存体(甲 + 乙);
            }
            操作(融合顶常存减): {
                融合顶常存体(甲 - 乙);
            }
            操作(融合顶常存乘): {
                融合顶常存体(甲 * 乙);
            }
            操作(融合顶常存余): {
                融合顶常存体(余数(甲, 乙));
            }
            操作(融合顶常存余整): {
                融合顶常存体(余数整除(甲, static_cast<int64_t>(乙)));
            }
#undef 融合顶常存体
            // The container is read where it lives: no copy, no reference count.
#define 融合取索引体(读)                                      \
                读(甲, 乙);                                   \
                if (const 值* 元 = 列表元素直达(*甲, *乙)) {  \
                    压栈(*元);                                \
                    ip += 3;                                  \
                    继续分派;                                 \
                }                                             \
                if (!未定义于(甲, 乙)) {                      \
                    压栈(取索引值(*甲, *乙));                 \
                    ip += 3;                                  \
                    继续分派;                                 \
                }                                             \
                融合慢路();
#define 融合存索引体(读)                                    \
                读(甲, 乙);                                 \
                if (值* 元 = 列表元素直达(*甲, *乙)) {      \
                    *元 = std::move(顶[-1]);                \
                    --顶;                                   \
                    ip += 3;                                \
                    继续分派;                               \
                }                                           \
                if (!未定义于(甲, 乙)) {                    \
                    存索引值(*甲, *乙, std::move(顶[-1]));  \
                    弹栈();                                 \
                    ip += 3;                                \
                    继续分派;                               \
                }                                           \
                融合慢路();
#define 融合读双一(甲, 乙)  \
                融合读双(甲, 乙, 1)
            操作(融合取索引): {
                融合取索引体(融合读双一);
            }
            操作(融合取索引槽槽): {
                融合取索引体(融合槽槽读);
            }
            操作(融合存索引): {
                融合存索引体(融合读双一);
            }
            操作(融合存索引槽槽): {
                融合存索引体(融合槽槽读);
            }
            // A slot indexed by a constant: a dictionary's entry of a text key is found with the
            // hash the block keeps for that constant; anything else goes as above. The member forms
            // further down share the bodies (键: the key text, 散列: its hash, 步: the run's length).
#define 槽字典取体(键, 散列, 步)                                                         \
                if (值字典* 典 = 偏址(槽, 指->a)->字典本体()) {                          \
                    if (const 值* 元 = 典->记位找((键), (散列), 记位处(指))) 压栈(*元);  \
                    else 压栈(值());                                                     \
                    ip += (步);                                                          \
                    继续分派;                                                            \
                }
#define 槽字典存体(键, 散列, 步)                                                   \
                if (值字典* 典 = 偏址(槽, 指->a)->字典本体()) {                    \
                    典->记位取或建((键), (散列), 记位处(指)) = std::move(顶[-1]);  \
                    弹栈();                                                        \
                    ip += (步);                                                    \
                    继续分派;                                                      \
                }
            操作(融合取索引槽常): {
                if (const 值& 键 = *偏址(块->常量.data(), 指->b); 键.类型 == 值类型枚举::文本) {
                    槽字典取体(键.取文本().串(), 块->常量散列[static_cast<size_t>(指->b) / sizeof(值)], 3);
                }
                融合取索引体(融合槽常读);
            }
            操作(融合存索引槽常): {
                if (const 值& 键 = *偏址(块->常量.data(), 指->b); 键.类型 == 值类型枚举::文本) {
                    槽字典存体(键.取文本().串(), 块->常量散列[static_cast<size_t>(指->b) / sizeof(值)], 3);
                }
                融合存索引体(融合槽常读);
            }
            // 取槽 Y (or 取全局 Y) 取索引: the top, indexed by Y, gives way to its element (a row
            // of a matrix, then its column). The copy is taken before the top's list is let go.
#define 融合顶取索引体(乙)                                                \
                if (const 值* 元 = 列表元素直达(顶[-1], *(乙))) [[likely]] {  \
                    顶[-1] = *元;                                         \
                    ip += 2;                                              \
                    继续分派;                                             \
                }                                                         \
                if (!(乙)->是未定义标记()) {                              \
                    {                                                     \
                        值 元素 = 取索引值(顶[-1], *(乙));                 \
                        顶[-1] = std::move(元素);                         \
                    }                                                     \
                    ip += 2;                                              \
                    继续分派;                                             \
                }                                                         \
                融合慢路();
            操作(融合顶取索引槽): {
                融合顶取索引体(偏址(槽, 指->a));
            }
            操作(融合顶取索引全): {
                const 值* 乙 = 块->全局址[指->a];
                if (!乙) [[unlikely]] 融合慢路();
                融合顶取索引体(乙);
            }
#undef 融合顶取索引体
            // X + Y * Z and X * Y + Z, pushed: each operand a slot, a constant or a top-level global.
            // The product is rounded before the sum, as the two plain instructions round it (the
            // builds target processors without a fused multiply-add, so none is made of it).
#define 乘加读(种, 号)                                                                      \
                ((种) == 融合_槽 ? 偏址(槽, 号) : (种) == 融合_常 ? 偏址(块->常量.data(), 号) : 块->全局址[号])
#define 融合乘加体(式)                                                                             \
                {                                                                                  \
                    const 值* const 甲 = 乘加读(融合种甲(指->种), 指->a);                           \
                    const 值* const 乙 = 乘加读(融合种乙(指->种), 指->b);                           \
                    const 值* const 丙 = 乘加读(融合种存(指->种), 指->c);                           \
                    if (甲 && 乙 && 丙 && 甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字 &&  \
                        丙->类型 == 值类型枚举::数字) [[likely]] {                                  \
                        const double 甲数 = 甲->取数字(), 乙数 = 乙->取数字(), 丙数 = 丙->取数字();  \
                        压栈(值::从数字(式));                                                      \
                        ip += 5;                                                                   \
                        继续分派;                                                                  \
                    }                                                                              \
                }                                                                                  \
                融合慢路();
            操作(融合乘加): {
                融合乘加体(甲数 + 乙数 * 丙数);
            }
            操作(融合乘后加): {
                融合乘加体(甲数 * 乙数 + 丙数);
            }
#undef 融合乘加体
#undef 乘加读
            // X Y 取索引 Z 取索引: the element of a row, the row read where it is (no count taken
            // and given back for it).
#define 融合二维取体(读, 丙式)                                                  \
                {                                                               \
                    读(甲, 乙);                                                 \
                    const 值* 丙 = 丙式;                                        \
                    if (const 值* 行 = 列表元素直达(*甲, *乙)) [[likely]] {      \
                        if (const 值* 元 = 丙 ? 列表元素直达(*行, *丙) : nullptr) [[likely]] {  \
                            压栈(*元);                                          \
                            ip += 5;                                            \
                            继续分派;                                           \
                        }                                                       \
                    }                                                           \
                    if (丙 && !未定义于(甲, 乙) && !丙->是未定义标记()) {       \
                        {                                                       \
                            const 值 行值 = 取索引值(*甲, *乙);                 \
                            压栈(取索引值(行值, *丙));                          \
                        }                                                       \
                        ip += 5;                                                \
                        继续分派;                                               \
                    }                                                           \
                }                                                               \
                融合慢路();
            操作(融合二维取): {
                融合二维取体(融合读双一, 融合读(融合种存(指->种), 指->c, 3, ip, 码, *块, 槽, *当前, 全局域_));
            }
            操作(融合二维取槽槽槽): {
                融合二维取体(融合槽槽读, 偏址(槽, 指->c));
            }
            操作(融合二维取全槽槽): {
                融合二维取体(融合全槽读, 偏址(槽, 指->c));
            }
#undef 融合二维取体
            // 压常量 X Y 存索引: the constant goes straight into the element.
#define 融合存常索引体(读)                                     \
                {                                              \
                    读(甲, 乙);                                \
                    if (值* 元 = 列表元素直达(*甲, *乙)) [[likely]] {  \
                        *元 = *偏址(块->常量.data(), 指->c);   \
                        ip += 4;                               \
                        继续分派;                              \
                    }                                          \
                    if (!未定义于(甲, 乙)) {                   \
                        存索引值(*甲, *乙, 值(*偏址(块->常量.data(), 指->c)));  \
                        ip += 4;                               \
                        继续分派;                              \
                    }                                          \
                }                                              \
                融合慢路();
#define 融合读双二(甲, 乙) 融合读双(甲, 乙, 2)
            操作(融合存常索引): {
                融合存常索引体(融合读双二);
            }
            操作(融合存常索引槽槽): {
                融合存常索引体(融合槽槽读);
            }
            操作(融合存常索引全槽): {
                融合存常索引体(融合全槽读);
            }
#undef 融合读双二
#undef 融合存常索引体
            操作(融合复制元素): {
                // X[Y] pushed and stored into Z at W, slots all: a list element copied straight
                // from one list to another (or within one) when both indexes reach elements.
                {
                    const 值* 源 = 列表元素直达(*偏址(槽, 指->a), *偏址(槽, 指->b));
                    值* 目 = 列表元素直达(槽[指->c >> 16], 槽[指->c & 0xFFFF]);
                    if (源 && 目) [[likely]] {
                        *目 = *源;
                        ip += 6;
                        继续分派;
                    }
                }
                融合慢路();
            }
            // X[Y] compared with Z[W], slots all (src[a] <= src[b]): the elements are read where
            // they are, and the truth goes into the slot the plain store after the run names, or
            // decides the plain jump after it.
#define 融合元比读(甲, 乙)                                                         \
                const 值* 甲 = 列表元素直达(*偏址(槽, 指->a), *偏址(槽, 指->b));       \
                const 值* 乙 = 列表元素直达(槽[指->c >> 16], 槽[指->c & 0xFFFF]);
            操作(融合元比存): {
                {
                    融合元比读(甲, 乙);
                    const 字节指令体& 存 = ip[7];
                    值& 目标 = 槽[存.a];
                    if (甲 && 乙 && 甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字 &&
                        (存.操作码 == 字节操作码::定义槽 || !目标.是未定义标记())) [[likely]] {
                        目标 = 值::从布尔(数字比较(指->运算, 甲->取数字(), 乙->取数字()));
                        ip += 8;
                        继续分派;
                    }
                }
                融合慢路();
            }
            操作(融合元比跳): {
                {
                    融合元比读(甲, 乙);
                    if (甲 && 乙 && 甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) [[likely]] {
                        ip = 数字比较(指->运算, 甲->取数字(), 乙->取数字()) ? ip + 8 : 码 + ip[7].a;
                        继续分派;
                    }
                }
                融合慢路();
            }
#undef 融合元比读
            操作(融合取索引全槽): {
                融合取索引体(融合全槽读);
            }
            操作(融合取索引全全): {
                融合取索引体(融合全全读);
            }
            操作(融合存索引全槽): {
                融合存索引体(融合全槽读);
            }
            操作(融合存索引全全): {
                融合存索引体(融合全全读);
            }
#undef 融合取索引体
#undef 融合存索引体
#undef 融合读双一
#undef 融合槽槽读
#undef 融合槽常读
#undef 融合槽全读
#undef 融合全常读
#undef 融合全全读
#undef 融合全槽读
#undef 融合全读
            操作(融合算存): {
                // 二元运算 (numeric) S: the two numbers on the stack give the value S stores.
                const 值& 左 = 顶[-2];
                const 值& 右 = 顶[-1];
                if (左.类型 == 值类型枚举::数字 && 右.类型 == 值类型枚举::数字) {
                    bool 全局;
                    if (值* 目标 = 融合目标(1, 全局)) {
                        const double 甲数 = 左.取数字(), 乙数 = 右.取数字();
                        顶 -= 2;
                        写入结果(*目标, 数字运算值(指->运算, 甲数, 乙数), 全局, 全局域_);
                        ip += 2;
                        继续分派;
                    }
                }
                融合慢路();
            }
            操作(融合移): {
                // X S: a copy of X goes straight into the variable S names.
                const 值* 甲 = 融合读甲();
                if (甲 && !甲->是未定义标记()) {
                    bool 全局;
                    if (值* 目标 = 融合目标(1, 全局)) {
                        if (全局 && !全局域_.可直接写()) 全局域_.写入槽(*目标, 值(*甲));
                        else *目标 = *甲;
                        ip += 2;
                        继续分派;
                    }
                }
                融合慢路();
            }
            // The slot forms of the two above: the store goes into a slot (a 定义槽 one may still be
            // undefined, a 赋槽 one must not be: that store goes by name).
            操作(融合算存槽): {
                const 值& 左 = 顶[-2];
                const 值& 右 = 顶[-1];
                值& 目标 = *偏址(槽, 指->c);
                if (左.类型 == 值类型枚举::数字 && 右.类型 == 值类型枚举::数字 &&
                    (融合种存(指->种) == 融合存_定 || !目标.是未定义标记())) {
                    目标 = 数字运算值(指->运算, 左.取数字(), 右.取数字());
                    顶 -= 2;
                    ip += 2;
                    继续分派;
                }
                融合慢路();
            }
            // The same for one operator each (字节码融合.cpp: 算存槽操作码).
#define 融合算存槽定体(式)                                                                           \
                {                                                                                    \
                    const 值& 左 = 顶[-2];                                                           \
                    const 值& 右 = 顶[-1];                                                           \
                    值& 目标 = *偏址(槽, 指->c);                                                      \
                    if (左.类型 == 值类型枚举::数字 && 右.类型 == 值类型枚举::数字 &&                \
                        (融合种存(指->种) == 融合存_定 || !目标.是未定义标记())) [[likely]] {         \
                        const double 甲 = 左.取数字(), 乙 = 右.取数字();                              \
                        目标 = (式);                                                                 \
                        顶 -= 2;                                                                     \
                        ip += 2;                                                                     \
                        继续分派;                                                                    \
                    }                                                                                \
                }                                                                                    \
                融合慢路();
            操作(融合算存槽加): {
                融合算存槽定体(值::从数字(甲 + 乙));
            }
            操作(融合算存槽减): {
                融合算存槽定体(值::从数字(甲 - 乙));
            }
            操作(融合算存槽乘): {
                融合算存槽定体(值::从数字(甲 * 乙));
            }
            操作(融合算存槽小于): {
                融合算存槽定体(值::从布尔(甲 < 乙));
            }
            操作(融合算存槽大于): {
                融合算存槽定体(值::从布尔(甲 > 乙));
            }
            操作(融合算存槽小等): {
                融合算存槽定体(值::从布尔(甲 <= 乙));
            }
            操作(融合算存槽大等): {
                融合算存槽定体(值::从布尔(甲 >= 乙));
            }
#undef 融合算存槽定体
            // 二元运算 of + - * on two numbers: the result replaces the lower one, the upper one
            // (a number, holding nothing) is dropped.
#define 融合二体(式)                                                                \
                {                                                                      \
                    值& 左 = 顶[-2];                                                   \
                    const 值& 右 = 顶[-1];                                             \
                    if (左.类型 == 值类型枚举::数字 && 右.类型 == 值类型枚举::数字) [[likely]] {  \
                        const double 甲 = 左.取数字(), 乙 = 右.取数字();                \
                        左.置数字(式);                                                  \
                        --顶;                                                          \
                        ++ip;                                                          \
                        继续分派;                                                      \
                    }                                                                  \
                }                                                                      \
                转入通用(二元运算, 二元运算体());
            操作(融合二加): {
                融合二体(甲 + 乙);
            }
            操作(融合二减): {
                融合二体(甲 - 乙);
            }
            操作(融合二乘): {
                融合二体(甲 * 乙);
            }
#undef 融合二体
#undef 二元运算体
            操作(融合移常槽): {
                值& 目标 = *偏址(槽, 指->c);
                if (融合种存(指->种) == 融合存_定 || !目标.是未定义标记()) {
                    目标 = *偏址(块->常量.data(), 指->a);
                    ip += 2;
                    继续分派;
                }
                融合慢路();
            }
            操作(融合移槽槽): {
                const 值& 甲 = *偏址(槽, 指->a);
                值& 目标 = *偏址(槽, 指->c);
                if (!甲.是未定义标记() && (融合种存(指->种) == 融合存_定 || !目标.是未定义标记())) {
                    目标 = 甲;
                    ip += 2;
                    继续分派;
                }
                融合慢路();
            }
            // 取槽 取属性 / 取槽 存属性 (obj.name with obj a slot): a dictionary is read or written where
            // the slot holds it, without a counted copy of it on the stack. a: the slot, b: the name.
            操作(融合槽取属性): {
                槽字典取体(块->名字[static_cast<size_t>(指->b)], 块->名字散列[static_cast<size_t>(指->b)], 2);
                融合慢路();
            }
            操作(融合槽存属性): {
                槽字典存体(块->名字[static_cast<size_t>(指->b)], 块->名字散列[static_cast<size_t>(指->b)], 2);
                融合慢路();
            }
            操作(融合槽跳): {
                // 取槽 假则跳转: the slot's truth decides, read where it lives.
                const 值& 变量 = *偏址(槽, 指->a);
                if (变量.类型 == 值类型枚举::布尔) [[likely]] {
                    ip = 变量.取布尔() ? ip + 2 : 偏址(码, 指->c);
                    继续分派;
                }
                if (!变量.是未定义标记()) {
                    ip = 真值(变量) ? ip + 2 : 偏址(码, 指->c);
                    继续分派;
                }
                融合慢路();
            }
#undef 槽字典取体
#undef 槽字典存体
#undef 融合读甲
#undef 融合读乙
#undef 融合目标
#undef 融合慢路
#undef 融合读双

            default: 字节码_无效标签 结果 = 值(); goto 帧出口;
        }

    帧出口: {
            // 结果 holds what the frame gives back; 顶 is the top of its operand stack.
            清值(槽, 顶);
            if (帧->杂项已用) 帧->清杂项();
            if (帧 == 入口帧) {
                线.最内 = 外;
                return 结果;
            }
            // The caller resumes, with the result in the place of its first argument.
            --t调用深度;
            值* 处 = 帧->结果处;
            帧 = 帧->上;
            线.最内 = 帧;
            块 = 帧->块;
            码 = 块->执行码.data();
            原码 = 块->指令.data();
            槽 = 帧->槽;
            当前 = 帧->当前;
            ip = 帧->续处;
            ::new (static_cast<void*>(处)) 值(std::move(结果));
            顶 = 处 + 1;
            继续分派;
        }
#undef 实化
#undef 指令号
    } catch (...) {
        // Every frame this run entered goes, innermost first: its values (all of its room, which
        // holds nothing past its live values), its scopes, and its call level.
        if (入口帧) {
            for (帧资源* 层 = 线.最内;; 层 = 层->上) {
                清值(层->槽, 层->界);
                if (层->杂项已用) 层->清杂项();
                if (层 == 入口帧) break;
                --t调用深度;
            }
        }
        线.最内 = 外;
        throw;
    }
}
