// The slot bytecode runner, the compile-on-first-call cache of function blocks and the top-level
// run. The runner gives the results tree walking would give for everything the translator
// compiles; fallback instructions hand the rest to the tree walker.
#include <cmath>
#include <cstring>
#include <utility>
#include "core/扩展钩子.h"
#include "core/线程对象.h"
#include "interpreter/字节码块.h"
#include "interpreter/字节码编译器.h"
#include "interpreter/字节码融合.h"
#include "interpreter/值栈.h"
#include "interpreter/栈守卫.h"
#include "interpreter/节点种类.h"
#include "interpreter/解释器内部.h"

namespace {

struct 循环记录 {
    int32_t 区块深度;
    int32_t 中断目标;
    int32_t 继续目标;
};

// The working memory of one frame. Frames nest strictly on a thread, so each nesting depth keeps
// one of these for every frame run at that depth, given back emptied: a call allocates nothing
// once its thread has warmed up. Scopes are reused the same way: closing one empties it and
// gives it a fresh identity, so no cache taken while it was open can match it again.
// The slots, temporaries and slot marks keep the largest size a frame at this depth needed;
// between frames every one of them is null (marks zero), so a frame only sizes them when it
// needs more, and empties just the 用槽数 / 用临时数 it used.
struct 帧资源 {
    值栈 栈;
    值列表 参数;  // the argument list of builtin calls
    std::vector<值> 临时;
    std::vector<值> 槽;
    std::vector<uint8_t> 已定义;  // sized in whole 8-byte words
    size_t 用槽数 = 0;
    size_t 用临时数 = 0;
    std::vector<std::unique_ptr<作用域>> 区块池;
    std::vector<int32_t> 区块操作数;
    std::vector<循环记录> 循环;
    // Block scopes open lazily: 开区块数 blocks are open, and only the outer 实区块数 of them have
    // a scope yet. An open block without one holds no names, so a look-up from the nearest real
    // scope finds what a look-up from it would; the scope is made only when something may add a
    // name to it (a define, a store to an unknown name, a tree-walked statement).
    size_t 开区块数 = 0;
    size_t 实区块数 = 0;
    // The call scope of a compiled function that runs with slots is made the same lazy way: until
    // something may add a name to it, it is empty, and look-ups start at the global scope.
    std::unique_ptr<作用域> 调用域;
    bool 调用域已用 = false;
    // The frame's own scope (the one it was given, else the call scope once made, else the
    // global scope standing in for it) and whether the call scope is still to be made.
    作用域* 底域 = nullptr;
    bool 待建调用域 = false;
    // Whether the frame used any of the rarer parts (temporaries, blocks, loops, the call scope,
    // builtin arguments), which then need emptying when it ends; a plain call's frame used none.
    bool 杂项已用 = false;

    // Empties the rarer parts (see 杂项已用).
    [[gnu::noinline]] void 清杂项() noexcept {
        if (调用域已用) {
            调用域->重置();
            调用域已用 = false;
        }
        for (size_t i = 0; i < 实区块数; ++i) 区块池[i]->重置();
        开区块数 = 0;
        实区块数 = 0;
        if (!参数.empty()) 参数.clear();
        for (size_t i = 0; i < 用临时数; ++i) 临时[i] = 值();
        用临时数 = 0;
        区块操作数.clear();
        循环.clear();
        杂项已用 = false;
    }
};

// Depths past this take a fresh frame each time instead of keeping one.
constexpr size_t 帧池上限 = 256;
struct 帧栈 {
    std::vector<std::unique_ptr<帧资源>> 层;
    size_t 深 = 0;
};

class 帧租约 {
public:
    帧租约() {
        帧栈& 栈 = 本线程对象<帧栈>();
        栈_ = &栈;
        if (栈.深 < 帧池上限) {
            if (栈.深 == 栈.层.size()) 栈.层.push_back(std::make_unique<帧资源>());
            资源_ = 栈.层[栈.深].get();
        } else {
            自有_ = std::make_unique<帧资源>();
            资源_ = 自有_.get();
        }
        ++栈.深;
    }
    [[gnu::always_inline]] ~帧租约() {
        // Whatever way the frame ends, its scopes go and its values are released.
        帧资源& 帧 = *资源_;
        if (帧.杂项已用) [[unlikely]] 帧.清杂项();
        帧.栈.清空();
        if (const size_t 个数 = 帧.用槽数) {
            for (size_t i = 0; i < 个数; ++i) 帧.槽[i] = 值();
            uint8_t* 标 = 帧.已定义.data();
            if (个数 <= 8) std::memset(标, 0, 8);  // one store
            else std::memset(标, 0, 个数);
            帧.用槽数 = 0;
        }
        --栈_->深;
    }
    帧租约(const 帧租约&) = delete;
    帧租约& operator=(const 帧租约&) = delete;
    帧资源& operator*() const noexcept { return *资源_; }

private:
    帧资源* 资源_;
    帧栈* 栈_;
    std::unique_ptr<帧资源> 自有_;
};

// The slot a name instruction's cache points at, when the cache hits and the slot may be used in
// place: not a global inside a yin task (its reads take the table lock and its writes meet the
// A3 rule, through the plain instructions). 全局 says whether the slot is a global one.
[[gnu::always_inline]] inline 值* 名缓存槽(字节码块& 块, int32_t 指令号, 作用域& 当前, bool& 全局) {
    if (块.独占名缓存) {
        // The top level runs on its own thread, never in a yin task. A global slot it found once
        // stays (globals are never removed), so it holds wherever no scope in between has names.
        const 变量解析缓存& 记 = 块.独占名缓存[指令号];
        if (记.缓存写保护 && 记.缓存值地址 && 查找起点(当前).是全局) {
            全局 = true;
            return 记.缓存值地址;
        }
    }
    变量解析缓存 缓存;
    if (!块.读名缓存(指令号, 缓存) || !缓存命中(缓存, 查找起点(当前))) return nullptr;
    全局 = 缓存.缓存写保护;
    if (全局 && 作用域::阴层执行中) return nullptr;
    return 缓存.缓存值地址;
}

// The hit path of a name read, done in place: the cached slot is copied straight onto the operand
// stack with no temporary; every other case goes the long way.
[[gnu::always_inline]] inline bool 按名缓存压栈(字节码块& 块, int32_t 指令号, 作用域& 当前, 值栈& 栈) {
    bool 全局;
    值* 槽 = 名缓存槽(块, 指令号, 当前, 全局);
    if (!槽) return false;
    栈.压(*槽);
    return true;
}

// Where a fused instruction finds an operand without copying it: a defined slot, a constant,
// or a name whose cache hits (not a global read by a yin task, which takes the table lock).
// Null sends the instruction down its slow path.
[[gnu::always_inline]] inline const 值* 融合操作数(int32_t 种, int32_t 号, int32_t 指令号, 字节码块& 块,
                                                  const 帧资源& 帧, 作用域& 当前) {
    switch (种) {
        case 融合_槽: return 帧.已定义[号] ? &帧.槽[号] : nullptr;
        case 融合_常: return &块.常量[号];
        default: {
            bool 全局;
            return 名缓存槽(块, 指令号, 当前, 全局);
        }
    }
}

// Both operands of a fused run that pushes X (at pc) then Y (at pc + 1); 乙 is null when either
// cannot be read in place.
[[gnu::always_inline]] inline void 融合双操作数(const 字节指令体& 指, int32_t pc, 字节码块& 块, const 帧资源& 帧,
                                               作用域& 当前, const 值*& 甲, const 值*& 乙) {
    甲 = 融合操作数(融合种甲(指.c), 指.a, pc, 块, 帧, 当前);
    乙 = 甲 ? 融合操作数(融合种乙(指.c), 指.b, pc + 1, 块, 帧, 当前) : nullptr;
}

// The variable a store instruction (赋槽 or 按名赋) would write, when a fused instruction may
// write it directly: a defined slot, or a name whose cache hits. A global is written directly
// only outside yin tasks (which the A3 rule refuses anyway, through the plain instruction);
// 全局 tells the caller to go through the global scope's 写入槽 (it locks once tasks exist).
[[gnu::always_inline]] inline 值* 融合存储目标(const 字节指令体& 存, int32_t 指令号, 字节码块& 块,
                                              const 帧资源& 帧, 作用域& 当前, bool& 全局) {
    全局 = false;
    if (存.操作码 == 字节操作码::赋槽) return 帧.已定义[存.a] ? const_cast<值*>(&帧.槽[存.a]) : nullptr;
    return 名缓存槽(块, 指令号, 当前, 全局);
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

// The dispatch of the runner's loop (see there). 操作(名) opens an opcode's handler; 下一条 goes on
// to the next instruction, 继续分派 to the one at pc (after a jump); plain gotos, so that leaving a
// handler's scope destroys its locals.
#if defined(__GNUC__)
#define 字节码_计算跳转 1
#define 操作(名) case 字节操作码::名: 标_##名
#define 字节码_无效标签 标_无效:
#else
#define 字节码_计算跳转 0
#define 操作(名) case 字节操作码::名
#define 字节码_无效标签
#endif
#define 下一条 goto 下条
#define 继续分派 goto 续条

// 左 + 右 where either is a text that only this operand stack holds (a temporary, such as a call's
// result): the sum is built in that text's own characters instead of in a new text, and left in
// 左. False, with nothing changed, when neither qualifies.
[[gnu::noinline]] bool 文本就地加(值& 左, 值& 右) {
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

// Truth of a value, with the kinds a condition mostly holds tested inline.
inline bool 真值(const 值& v) noexcept {
    if (v.类型 == 值类型枚举::布尔) return v.取布尔();
    if (v.类型 == 值类型枚举::数字) return v.取数字() != 0.0;
    return v.转布尔();
}

}  // namespace

// ---- name reads and writes with the instruction's cache ------------------------------------------

值 解释器::字节码按名取(字节码块& 块, int32_t 指令号, const std::u32string& 名, 作用域& 当前) {
    指令缓存& 缓 = 块.缓存[指令号];
    变量解析缓存 缓存;
    const bool 有缓存 = 块.读名缓存(指令号, 缓存);
    const 名称槽 位 = 解析名称(全局域_, 名, 查找起点(当前), 有缓存, 缓存,
                             [&](const 变量解析缓存& 新) { 块.写名缓存(指令号, 新); });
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
    变量解析缓存 缓存;
    const bool 有缓存 = 块.读名缓存(指令号, 缓存);
    const 名称槽 位 = 解析名称(全局域_, 名, 查找起点(当前), 有缓存, 缓存,
                             [&](const 变量解析缓存& 新) { 块.写名缓存(指令号, 新); });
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
    运行字节码帧(*块, 全局域_);
}

值 解释器::运行编译函数(const 函数对象& 函数, 字节码块& 块, 值* 实参, size_t 个数, bool 可移动参数) {
    调用层守卫 层;
    // With slots the call scope is made only if the body needs it (see 帧资源::调用域).
    if (!块.参数槽.empty()) return 运行字节码帧(块, nullptr, 实参, 个数, 可移动参数);
    作用域租约 租约(&全局域_);
    按名绑定参数(*租约, 函数, 实参, 个数, 可移动参数);
    return 运行字节码帧(块, &*租约, nullptr, 0, false);
}

// ---- the frame ------------------------------------------------------------------------------------

值 解释器::运行字节码帧(字节码块& 块, 作用域& 帧域) { return 运行字节码帧(块, &帧域, nullptr, 0, false); }

值 解释器::运行字节码帧(字节码块& 块, 作用域* 帧域, 值* 实参, size_t 实参数, bool 可移动参数) {
    帧租约 租约;
    帧资源& 帧 = *租约;
    值栈& 栈 = 帧.栈;
    栈.预留(static_cast<size_t>(块.最大栈深) + 4);
    if (const size_t 个数 = static_cast<size_t>(块.临时数)) {
        if (帧.临时.size() < 个数) 帧.临时.resize(个数);
        帧.用临时数 = 个数;
        帧.杂项已用 = true;
    }
    if (const size_t 个数 = static_cast<size_t>(块.槽数)) {
        if (帧.槽.size() < 个数) {
            帧.槽.resize(个数);
            帧.已定义.resize((个数 + 7) & ~size_t(7));
        }
        帧.用槽数 = 个数;
    }
    if (实参) {
        // Bound by position; a missing argument leaves its slot undefined, so reads of it go by
        // name (to a global of that name, or null) as they would for an unbound parameter.
        const size_t 个数 = std::min(块.参数槽.size(), 实参数);
        for (size_t i = 0; i < 个数; ++i) {
            // Slots are null between frames: the value is constructed over one with nothing to
            // release, unless a parameter name repeats (the later argument is then stored over).
            const int32_t 号 = 块.参数槽[i];
            值* 槽 = &帧.槽[号];
            if (帧.已定义[号]) [[unlikely]] *槽 = 值();
            if (可移动参数) ::new (static_cast<void*>(槽)) 值(std::move(实参[i]));
            else ::new (static_cast<void*>(槽)) 值(实参[i]);
            帧.已定义[号] = 1;
        }
    }

    const 字节指令体* const 码 = 块.执行码.data();
    const 字节指令体* const 原码 = 块.指令.data();
    // The frame's own scope: the one passed in, or (null) a call scope made on first need, whose
    // place the global scope takes until then (the call scope would be empty and skipped).
    帧.底域 = 帧域 ? 帧域 : &全局域_;
    帧.待建调用域 = 帧域 == nullptr;
    作用域* 当前 = 帧.底域;
    int32_t pc = 0;

    auto 关闭区块 = [&]() __attribute__((always_inline)) {
        if (帧.实区块数 == 帧.开区块数) {
            帧.区块池[帧.实区块数 - 1]->重置();
            --帧.实区块数;
        }
        --帧.开区块数;
        const int32_t 表号 = 帧.区块操作数.back();
        帧.区块操作数.pop_back();
        if (表号 >= 0)
            for (uint32_t 槽 : 块.区块槽表[表号]) 帧.已定义[槽] = 0;
        当前 = 帧.实区块数 ? 帧.区块池[帧.实区块数 - 1].get() : 帧.底域;
    };
    // Gives every open block its scope, so that 当前 is the innermost block's own scope.
    // Inline, so that 当前 stays a register; the making is out of line.
    auto 实化 = [&]() __attribute__((always_inline)) -> 作用域& {
        if (帧.待建调用域 || 帧.实区块数 < 帧.开区块数) 当前 = 建区块域(帧, 全局域_, 当前);
        return *当前;
    };

    // Every block ends in 帧结束 and every jump was patched to an instruction of the block, so
    // the loop needs no bounds test: each path leaves through a return. With GCC's computed goto
    // (GCC and Clang, MinGW included) each handler jumps straight to the next one's, with no
    // range test and one indirect jump per handler for the branch predictor to learn.
#if 字节码_计算跳转
#define 字节码_标签项(名, 操作数) &&标_##名,
    static const void* const 分派表[] = {字节码指令表(字节码_标签项) && 标_无效, 字节码融合指令表(字节码_标签项)};
#undef 字节码_标签项
#endif
    for (;;) {
        const 字节指令体* 指 = &码[pc];
    分派:
#if 字节码_计算跳转
        goto* 分派表[static_cast<uint8_t>(指->操作码)];
#endif
        switch (指->操作码) {
            操作(压常量): 栈.压(块.常量[指->a]); 下一条;
            操作(按名取):
                if (!按名缓存压栈(块, pc, *当前, 栈)) 栈.压(字节码按名取(块, pc, 块.名字[指->a], *当前));
                下一条;
            操作(按名赋): {
                // A cache hit stores in place (a global only while no table lock exists; a yin
                // task's stores to globals go the long way, to the A3 check).
                bool 全局;
                if (值* 槽 = 名缓存槽(块, pc, *当前, 全局); 槽 && (!全局 || 全局域_.可直接写())) {
                    *槽 = std::move(栈.顶());
                    栈.弹();
                    下一条;
                }
                // The value is moved out of its stack slot by the callee; the slot goes afterwards.
                if (!字节码按名赋(块, pc, 块.名字[指->a], *当前, 栈.顶())) 实化().定义(块.名字[指->a], std::move(栈.顶()));
                栈.弹();
                下一条;
            }
            操作(按名定义): 实化().定义(块.名字[指->a], 栈.取出()); 下一条;
            操作(存临时):
                帧.临时[指->a] = std::move(栈.顶());
                栈.弹();
                下一条;
            操作(取临时): 栈.压(帧.临时[指->a]); 下一条;
            操作(取临时数): 栈.压数字(数值(帧.临时[指->a])); 下一条;

            操作(二元运算): {
                值& 左 = 栈.下(1);
                const 值& 右 = 栈.顶();
                if (左.类型 != 值类型枚举::数字 || 右.类型 != 值类型枚举::数字 || !数字运算(指->a, 左, 左.取数字(), 右.取数字()))
                    if (指->a != 运算_加 || !文本就地加(左, 栈.顶())) 左 = 算二元(指->a, 左, 右);
                栈.弹();
                下一条;
            }
            操作(一元运算): {
                值& 顶 = 栈.顶();
                if (指->a == 0) 顶 = 值::从数字(-数值(顶));
                else if (指->a == 1) 顶 = 值::从布尔(!顶.转布尔());
                else 顶 = 值();
                下一条;
            }
            操作(取索引): {
                // The element is copied before the container (perhaps its last holder) goes.
                const 值* 元 = 列表元素直达(栈.下(1), 栈.顶());
                值 结果 = 元 ? *元 : 取索引值(栈.下(1), 栈.顶());
                栈.弹();
                栈.顶() = std::move(结果);
                下一条;
            }
            操作(存索引): {
                存索引值取键(栈.下(1), 栈.顶(), std::move(栈.下(2)));
                栈.弹(3);
                下一条;
            }
            操作(建列表): {
                auto 表 = std::make_shared<值列表>();
                const size_t 个数 = static_cast<size_t>(指->a);
                值* 起 = 栈.顶部起点(个数);
                表->reserve(个数);
                for (size_t i = 0; i < 个数; ++i) 表->push_back(std::move(起[i]));
                栈.弹(个数);
                栈.压(值::从列表(std::move(表)));
                下一条;
            }
            操作(跳转):
                if (指->a <= pc) 检查停止请求();  // a loop's back-edge
                pc = 指->a;
                继续分派;
            操作(假则跳转): {
                const bool 真 = 真值(栈.顶());
                栈.弹();
                if (!真) { pc = 指->a; 继续分派; }
                下一条;
            }
            操作(弹出): 栈.弹(); 下一条;

            操作(按名调用): {
                指令缓存& 缓 = 块.缓存[pc];
                函数对象* 目标 = 缓.调用目标.load(std::memory_order_acquire);
                if (!目标) {
                    if (auto 函数 = 查找函数(块.名字[指->a])) {
                        块.保活(函数);
                        函数对象* 期望 = nullptr;
                        目标 = 缓.调用目标.compare_exchange_strong(期望, 函数.get(), std::memory_order_acq_rel)
                                   ? 函数.get() : 期望;
                    }
                }
                const size_t 个数 = static_cast<size_t>(指->b);
                值* 起 = 栈.顶部起点(个数);
                if (!目标) {
                    栈.弹(个数);
                    栈.压空();
                } else if (目标->是内置) {
                    值列表& 参数 = 帧.参数;
                    参数.clear();
                    帧.杂项已用 = true;  // a throwing builtin leaves its arguments
                    for (size_t i = 0; i < 个数; ++i) 参数.push_back(std::move(起[i]));
                    栈.弹(个数);
                    值 结果 = 目标->调用内置(*this, 参数);
                    参数.clear();
                    栈.压(std::move(结果));
                } else {
                    字节码块* 目标块 = 缓.目标块.load(std::memory_order_acquire);
                    if (!目标块) {
                        目标块 = 取编译块(*目标);
                        缓.目标块.store(目标块, std::memory_order_release);
                    }
                    // The arguments move straight from this stack into the callee's slots; the
                    // result takes the first argument's place (moved from, so a plain store).
                    // A callee whose parameters live in slots needs no call scope: its frame is
                    // entered from here, as 运行编译函数 would, one native call shallower.
                    if (个数 == 0) {
                        栈.压(运行编译函数(*目标, *目标块, 起, 0, true));
                    } else if (!目标块->参数槽.empty()) {
                        调用层守卫 层;
                        // The first argument was moved into the callee's slot: nothing to release.
                        ::new (static_cast<void*>(起)) 值(运行字节码帧(*目标块, nullptr, 起, 个数, true));
                        栈.弹(个数 - 1);
                    } else {
                        起[0] = 运行编译函数(*目标, *目标块, 起, 个数, true);
                        栈.弹(个数 - 1);
                    }
                }
                下一条;
            }

            操作(回退求值): 栈.压(求值(块.回退节点[指->a], 实化())); 下一条;
            操作(回退执行): {
                const 控制信号 信号 = 执行语句(块.回退节点[指->a], 实化());
                if (信号 == 信号_正常) 下一条;
                if (信号 == 信号_返回) return std::move(返回值缓存());
                // A break or continue outside every loop of this frame ends the frame.
                if (帧.循环.empty()) return 值();
                const 循环记录 记录 = 帧.循环.back();
                while (static_cast<int32_t>(帧.开区块数) > 记录.区块深度) 关闭区块();
                if (信号 == 信号_中断) {
                    帧.循环.pop_back();
                    pc = 记录.中断目标;
                } else {
                    pc = 记录.继续目标;
                }
                继续分派;
            }

            操作(进区块): {
                ++帧.开区块数;
                帧.杂项已用 = true;
                帧.区块操作数.push_back(指->a);
                下一条;
            }
            操作(出区块): 关闭区块(); 下一条;
            操作(进循环):
                帧.循环.push_back(循环记录{指->c, 指->a, 指->b});
                帧.杂项已用 = true;
                下一条;
            操作(出循环): 帧.循环.pop_back(); 下一条;
            操作(帧返回): return 栈.取出();
            操作(帧结束): return 值();

            操作(取槽):
                if (帧.已定义[指->a]) 栈.压(帧.槽[指->a]);
                else if (!按名缓存压栈(块, pc, *当前, 栈)) 栈.压(字节码按名取(块, pc, 块.槽名[指->a], *当前));
                下一条;
            操作(赋槽):
                if (帧.已定义[指->a]) 帧.槽[指->a] = std::move(栈.顶());
                else if (!字节码按名赋(块, pc, 块.槽名[指->a], *当前, 栈.顶())) 实化().定义(块.槽名[指->a], std::move(栈.顶()));
                栈.弹();
                下一条;
            操作(定义槽):
                帧.槽[指->a] = std::move(栈.顶());
                栈.弹();
                帧.已定义[指->a] = 1;
                下一条;

            操作(取属性): {
                // As tree walking reads obj.name: a dictionary's entry; a native object's answer;
                // else an enum member by its position when the object was written as a name of an
                // enum; else null.
                值& 顶 = 栈.顶();
                if (有字典(顶)) {
                    const 值字典& 典 = *顶.取字典();
                    auto 位置 = 典.find(块.名字[指->a]);
                    // Copied out before the dictionary it lives in may be released.
                    值 结果 = 位置 == 典.end() ? 值() : 位置->second;
                    顶 = std::move(结果);
                    下一条;
                }
                if (顶.类型 == 值类型枚举::对象) {
                    // A native object of the alternate build answers through its hook.
                    值 结果 = 扩展钩子.对象读成员 ? 扩展钩子.对象读成员(顶, 块.名字[指->a]) : 值();
                    顶 = std::move(结果);
                    下一条;
                }
                值 结果;
                if (指->b >= 0) {
                    auto 枚举 = 枚举表_.find(块.名字[指->b]);
                    if (枚举 != 枚举表_.end()) {
                        const auto& 成员 = 枚举->second.成员名表;
                        for (size_t i = 0; i < 成员.size(); ++i)
                            if (成员[i] == 块.名字[指->a]) { 结果 = 值::从数字(static_cast<double>(i)); break; }
                    }
                }
                顶 = std::move(结果);
                下一条;
            }
            操作(存属性): {
                // obj.name = value: the value was evaluated first, the object on top.
                const 值& 对象 = 栈.顶();
                if (有字典(对象)) (*对象.取字典())[块.名字[指->a]] = std::move(栈.下(1));
                else if (对象.类型 == 值类型枚举::对象 && 扩展钩子.对象写成员) 扩展钩子.对象写成员(对象, 块.名字[指->a], 栈.下(1));
                栈.弹(2);
                下一条;
            }
            操作(建结构体): {
                const 结构体构造模板& 模板 = 块.构造模板[指->a];
                const size_t 个数 = static_cast<size_t>(指->b);
                值* 起 = 栈.顶部起点(个数);
                auto 实例 = std::make_shared<值字典>(模板.原型);
                auto 处 = 实例->begin();
                for (const int32_t 源 : 模板.取自) {
                    if (源 >= 0) 处->second = std::move(起[源]);
                    ++处;
                }
                栈.弹(个数);
                栈.压(值::从字典(std::move(实例)));
                下一条;
            }
            操作(建字典): {
                const size_t 对数 = static_cast<size_t>(指->a);
                值* 起 = 栈.顶部起点(2 * 对数);
                auto 表 = std::make_shared<值字典>();
                for (size_t i = 0; i < 对数; ++i) (*表)[起[2 * i].转文本()] = std::move(起[2 * i + 1]);
                栈.弹(2 * 对数);
                栈.压(值::从字典(std::move(表)));
                下一条;
            }
            操作(建键参): {
                static const std::u32string 键名键 = U"__键名__";
                auto 对 = std::make_shared<值字典>();
                (*对)[块.名字[指->a]] = std::move(栈.顶());
                (*对)[键名键] = 值(块.名字[指->a]);
                栈.顶() = 值::从字典(std::move(对));
                下一条;
            }
            操作(遍历取): {
                // The next element of the list held in temporary a (position in temporary b), or
                // out of the loop to c when there is none.
                const 值& 集合 = 帧.临时[指->a];
                值& 位 = 帧.临时[指->b];
                const size_t 号 = static_cast<size_t>(位.取数字());
                if (!有列表(集合) || 号 >= 集合.取列表()->size()) {
                    pc = 指->c;
                    继续分派;
                }
                栈.压((*集合.取列表())[号]);
                位.置数字(static_cast<double>(号 + 1));
                下一条;
            }

            // ---- fused instructions (see 字节码融合.h): a fast path for numbers, otherwise the
            // first instruction of the fused run, done as itself (the rest are still in place).
            操作(融合运算): {
                // push X; push Y; 二元运算: X and Y are read in place, the result pushed.
                const 值 *甲, *乙;
                融合双操作数(*指, pc, 块, 帧, *当前, 甲, 乙);
                if (乙 && 甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {
                    // The fusion pass chose a numeric operator, which always has a result.
                    栈.压空();
                    数字运算(融合运算码(指->c), 栈.顶(), 甲->取数字(), 乙->取数字());
                    pc += 3;
                    继续分派;
                }
                指 = &原码[pc];
                goto 分派;
            }
            操作(融合比跳): {
                // push X; push Y; 二元运算 (a comparison); 假则跳转: nothing is pushed.
                const 值 *甲, *乙;
                融合双操作数(*指, pc, 块, 帧, *当前, 甲, 乙);
                if (乙 && 甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {
                    pc = 数字比较(融合运算码(指->c), 甲->取数字(), 乙->取数字()) ? pc + 4 : 码[pc + 3].a;
                    继续分派;
                }
                指 = &原码[pc];
                goto 分派;
            }
            操作(融合顶运算): {
                // push Y; 二元运算: the top of the stack is the left operand, changed in place.
                值& 左 = 栈.顶();
                const 值* 乙 = 左.类型 == 值类型枚举::数字 ? 融合操作数(融合种乙(指->c), 指->b, pc, 块, 帧, *当前) : nullptr;
                if (乙 && 乙->类型 == 值类型枚举::数字 && 数字运算(融合运算码(指->c), 左, 左.取数字(), 乙->取数字())) {
                    pc += 2;
                    继续分派;
                }
                指 = &原码[pc];
                goto 分派;
            }
            操作(融合比较跳转): {
                // 二元运算 (a comparison); 假则跳转: two numbers on the stack give the jump directly.
                const 值& 左 = 栈.下(1);
                const 值& 右 = 栈.顶();
                if (左.类型 == 值类型枚举::数字 && 右.类型 == 值类型枚举::数字) {
                    const bool 真 = 数字比较(指->a, 左.取数字(), 右.取数字());
                    栈.弹(2);
                    pc = 真 ? pc + 2 : 码[pc + 1].a;
                    继续分派;
                }
                指 = &原码[pc];
                goto 分派;
            }

            操作(融合运算存): {
                // X Y op S: the result goes straight into the variable S names.
                const 值 *甲, *乙;
                融合双操作数(*指, pc, 块, 帧, *当前, 甲, 乙);
                if (乙 && 甲->类型 == 值类型枚举::文本 && 乙 != 甲 && 融合运算码(指->c) == 运算_加) {
                    // s = s + y on a text: appended where it lives (copied first only when another
                    // value shares the characters), not rebuilt whole each time. A global only while
                    // no other thread can be reading it.
                    bool 全局;
                    值* 目标 = 融合存储目标(原码[pc + 3], pc + 3, 块, 帧, *当前, 全局);
                    if (目标 == 甲 && (!全局 || 全局域_.可直接写())) {
                        std::u32string 暂存;
                        目标->改文本() += std::u32string_view(显示文本(*乙, 暂存));
                        pc += 4;
                        继续分派;
                    }
                }
                if (乙 && 甲->类型 == 值类型枚举::数字 && 乙->类型 == 值类型枚举::数字) {
                    bool 全局;
                    if (值* 目标 = 融合存储目标(原码[pc + 3], pc + 3, 块, 帧, *当前, 全局)) {
                        值 结果;
                        数字运算(融合运算码(指->c), 结果, 甲->取数字(), 乙->取数字());
                        写入结果(*目标, 结果, 全局, 全局域_);
                        pc += 4;
                        继续分派;
                    }
                }
                指 = &原码[pc];
                goto 分派;
            }
            操作(融合顶运算存): {
                // (top) Y op S: the result goes into the variable S names and the top is popped.
                const 值& 左 = 栈.顶();
                const 值* 乙 = 左.类型 == 值类型枚举::数字 ? 融合操作数(融合种乙(指->c), 指->b, pc, 块, 帧, *当前) : nullptr;
                if (乙 && 乙->类型 == 值类型枚举::数字) {
                    bool 全局;
                    if (值* 目标 = 融合存储目标(原码[pc + 2], pc + 2, 块, 帧, *当前, 全局)) {
                        值 结果;
                        数字运算(融合运算码(指->c), 结果, 左.取数字(), 乙->取数字());
                        栈.弹();
                        写入结果(*目标, 结果, 全局, 全局域_);
                        pc += 3;
                        继续分派;
                    }
                }
                指 = &原码[pc];
                goto 分派;
            }
            操作(融合取索引): {
                // The container is read where it lives: no copy, no reference count.
                const 值 *甲, *乙;
                融合双操作数(*指, pc, 块, 帧, *当前, 甲, 乙);
                if (乙) {
                    if (const 值* 元 = 列表元素直达(*甲, *乙)) 栈.压(*元);
                    else 栈.压(取索引值(*甲, *乙));
                    pc += 3;
                    继续分派;
                }
                指 = &原码[pc];
                goto 分派;
            }
            操作(融合存索引): {
                const 值 *甲, *乙;
                融合双操作数(*指, pc, 块, 帧, *当前, 甲, 乙);
                if (乙) {
                    if (值* 元 = 列表元素直达(*甲, *乙)) *元 = std::move(栈.顶());
                    else 存索引值(*甲, *乙, std::move(栈.顶()));
                    栈.弹();
                    pc += 3;
                    继续分派;
                }
                指 = &原码[pc];
                goto 分派;
            }

            default: 字节码_无效标签 return 值();
        }
    下条:
        ++pc;
    续条:
        指 = &码[pc];
        // GCC copies this jump into the end of every handler that comes here.
        goto 分派;
    }
}
