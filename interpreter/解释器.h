// The tree interpreter: one object per program run. It holds the global scope, the call table of
// builtins and user functions, the struct and enum tables, the architecture context and the
// state of the concurrency services; every builtin receives it, and hosts call script functions
// through 调用函数.
//
// Node caches and threads. The caches inside nodes (kind code, operator code, name and assignment
// slots, call target) are published as whole entries (frontend/节点基类.h), so one tree can run on
// several threads at once. A name or assignment cache hit is used only when the scope of the
// current evaluation is the cached scope (same address, identity and version); call and block
// scopes belong to the thread that runs them, so a thread never writes through a slot that another
// thread's scope owns.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>
#include "core/值类型.h"
#include "frontend/节点基类.h"
#include "interpreter/作用域.h"
#include "interpreter/函数对象.h"
#include "interpreter/结构体定义.h"

class 程序节点;
class 赋值节点;
class 函数调用节点;
struct 调用缓存记录;
struct 结构体构造计划;  // interpreter/解释器_结构体构造.cpp
struct 字节码块;  // the slot bytecode of a function body or the top level (interpreter/字节码块.h)
struct 帧资源;    // a bytecode frame's record (interpreter/字节码帧.h)

// How a statement ended: returned by every statement and statement list, never thrown.
using 控制信号 = int32_t;
inline constexpr 控制信号 信号_正常 = 0;
inline constexpr 控制信号 信号_返回 = 1;
inline constexpr 控制信号 信号_中断 = 2;
inline constexpr 控制信号 信号_继续 = 3;

// One registration of a builtin family: the name and its handler. A family lists its
// registrations in the order of the core table (see 解释器_内置表.cpp).
struct 内置登记项 {
    const char32_t* 名称;
    内置函数指针 处理;
};

// Script calls nested deeper than this end in a 运行时错误; besides, every thread keeps a stack
// reserve, so runaway recursion or nesting never overflows the native stack.
inline constexpr int32_t 最大调用深度 = 10000;
extern const char* const 调用过深消息;
extern const char* const 栈空间不足消息;

class 解释器 {
public:
    解释器();
    // An interpreter whose call table starts empty: its host registers the builtins it allows.
    struct 不注册核心内置_t {};
    static constexpr 不注册核心内置_t 不注册核心内置{};
    explicit 解释器(不注册核心内置_t);
    ~解释器();
    解释器(const 解释器&) = delete;
    解释器& operator=(const 解释器&) = delete;

    // ---- builtin registry -------------------------------------------------------------------
    // Inserts or replaces the entry of the name (a builtin or a user function).
    void 注册内置函数(std::u32string 名称, 内置函数指针 处理);
    void 注册内置函数(std::u32string 名称, 内置可调用 处理);
    // A capture-free lambda goes to the pointer form (cheaper to call).
    template <class F>
        requires(std::is_convertible_v<F, 内置函数指针> && !std::is_same_v<std::decay_t<F>, 内置函数指针>)
    void 注册内置函数(std::u32string 名称, F&& 处理) {
        注册内置函数(std::move(名称), static_cast<内置函数指针>(处理));
    }
    // Registers the core builtins in the order of the core table.
    void 初始化内置函数();
    // The entry of the call table, or null.
    std::shared_ptr<函数对象> 查找函数(const std::u32string& 名称) const;
    const std::unordered_map<std::u32string, std::shared_ptr<函数对象>>& 函数表() const noexcept { return 函数表_; }

    // ---- running ------------------------------------------------------------------------------
    // Runs a whole program: collects its definitions, runs the top level, then 主 when defined.
    void 执行(std::shared_ptr<程序节点> 程序);
    // Registers the functions, structs and enums of a statement list (and of the blocks in it).
    void 收集定义(const 节点列表& 语句);
    // Calls a script function or builtin by name; null when the table holds no such name.
    值 调用函数(const std::u32string& 名称, 值列表 参数);
    值 调用函数值(const std::shared_ptr<函数对象>& 函数, 值列表& 参数);

    值 求值(const 节点& 结点, 作用域& 域);
    控制信号 执行语句(const 节点& 结点, 作用域& 域);
    控制信号 执行块(const 节点列表& 语句, 作用域& 域);

    // ---- slot bytecode ----------------------------------------------------------------------
    // The compiled block of a user function, compiled on its first request and kept for the
    // interpreter's lifetime.
    字节码块* 取编译块(const 函数对象& 函数);
    // Compiles a top-level statement list into a fresh 顶层字节码块 and runs it in the global scope.
    void 编译执行顶层(const 节点列表& 语句);
    // Runs a block in the given scope; the frame's result (null unless it returned a value).
    值 运行字节码帧(字节码块& 块, 作用域& 域);

    作用域& 全局作用域() noexcept { return 全局域_; }
    const std::unordered_map<std::u32string, 结构体定义>& 结构体表() const noexcept { return 结构体表_; }
    const std::unordered_map<std::u32string, 枚举定义>& 枚举表() const noexcept { return 枚举表_; }

    // ---- tasks ----------------------------------------------------------------------------------
    // Runs a script function as a yin task and returns its handle ("阴任务").
    值 提交阴任务(std::shared_ptr<函数对象> 函数, 值列表 参数);
    // The yin pool (阴层任务池.cpp): 阴启 deep-copies the arguments, 汇合 waits for the handles
    // in order while running unstarted tasks and pumping the yang queue.
    void 确保池启动();
    void 池工作循环();
    值 阴启(std::shared_ptr<函数对象> 函数, 值列表 参数);
    值 汇合(值列表 句柄表);
    void 设阴层并发度(int32_t 度);
    // Stops and joins the workers for good; refused on a worker thread of this pool.
    void 停止线程池();
    // The yang callback queue (阳层回调.cpp) and the timer thread (定时器.cpp).
    int32_t 泵一趟回调();
    int32_t 泵回调队列();
    值 注册定时器(double 毫秒, std::shared_ptr<函数对象> 处理);
    void 确保定时器线程启动();
    void 定时器线程循环();
    void 停止定时器线程();
    // Hands the channel's waiting payloads to the yang queue as one batch (事件通道.cpp).
    值 异步派发频道(const std::u32string& 频道);

    // ---- architecture guards ------------------------------------------------------------------
    void 进入板块(const std::u32string& 名称);
    void 退出板块();
    void 进入层级(const std::u32string& 名称);
    void 退出层级();
    static bool 跨域访问白名单(const std::u32string& 从, const std::u32string& 到);
    void 触发五行注解(const std::u32string& 五行, const std::u32string& 名称);
    void 打印栈轨迹(const std::u32string& 消息);
    std::u32string 当前板块() const;
    std::u32string 当前层级() const;

    // ---- switches read once at construction ---------------------------------------------------
    bool 字节码开关 = true;
    bool 槽化开关 = true;
    bool 架构守卫开关 = true;
    // Pool threads started from now on mark themselves stoppable (停止请求.h), so that a stop
    // request of the host also ends the yin tasks of the run.
    bool 池线程可停止 = false;

    // ---- members of later services (slot bytecode, audit, events, pool, timers) ---------------
    // A callback waiting for a pump of the yang queue: a timer that fell due (kind 0) or a batch
    // of events dispatched asynchronously (kind 1).
    struct 阳层回调 {
        int32_t 回调种类 = 0;
        std::shared_ptr<函数对象> 回调函数;
        uint64_t 定时器编号 = 0;
        std::u32string 事件频道;
        值列表 事件载荷;
    };
    struct 定时器项 {
        int64_t 到期时刻 = 0;  // steady clock, nanoseconds
        uint64_t 定时器编号 = 0;
        std::shared_ptr<函数对象> 处理函数;
    };
    // Orders the heap so that its top is the earliest due time, then the earlier registration.
    struct 定时器项比较 {
        bool operator()(const 定时器项& 甲, const 定时器项& 乙) const noexcept {
            if (甲.到期时刻 != 乙.到期时刻) return 甲.到期时刻 > 乙.到期时刻;
            return 甲.定时器编号 > 乙.定时器编号;
        }
    };

    std::mutex 审计互斥量;
    bool 审计开启 = false;
    bool 回放中 = false;
    std::u32string 审计链路径;
    std::u32string 审计前指纹 = U"0";
    int64_t 审计序号 = 0;
    std::unordered_map<const 函数对象*, std::shared_ptr<字节码块>> 编译块缓存;
    std::mutex 编译块缓存锁;
    std::shared_ptr<字节码块> 顶层字节码块;
    std::unordered_map<std::u32string, std::vector<std::shared_ptr<函数对象>>> 事件订阅表;
    std::unordered_map<std::u32string, 值列表> 待派发事件表;
    std::atomic<int32_t> 事件派发深度{0};
    std::mutex 事件互斥量;
    std::vector<std::thread> 阴层工作线程;
    std::deque<std::function<void()>> 阴任务队列;
    std::mutex 池互斥量, 并发闸互斥量;
    std::condition_variable 任务到达条件, 并发闸条件;
    std::atomic<bool> 池停止{false};  // read by the gate without the pool mutex
    bool 池已启动 = false;
    std::atomic<int32_t> 阴层并发度{16};
    std::atomic<int32_t> 运行中阴任务数{0};
    std::vector<定时器项> 定时器堆;
    std::mutex 定时器互斥量;
    std::condition_variable 定时器条件;
    std::thread 定时器线程;
    bool 定时器已启动 = false;
    bool 定时器停止 = false;
    std::atomic<uint64_t> 下一定时器编号{1};
    std::deque<阳层回调> 阳层回调队列;
    std::mutex 阳层回调互斥量;
    std::atomic<int32_t> 回调泵深度{0};

private:
    friend struct 求值器;
    // Defined in 解释器内部.h: leaves are answered in the caller, binary operations and calls go to
    // 求值二元 and 求值调用, the rest to 求值复合.
    inline 值 求值节点(节点基类* 结点, 作用域& 域);
    // 求值 for the walker's own use, inline like 求值节点 (解释器内部.h).
    inline 值 求值式(const 节点& 结点, 作用域& 域);
    // The truth of a branch's condition (解释器内部.h).
    inline bool 条件为真(const 节点& 条件, 作用域& 域);
    [[gnu::noinline]] 值 求值名称(节点基类* 结点, 作用域& 域);
    [[gnu::noinline]] 值 求值复合(节点基类* 结点, 作用域& 域);
    // The two commonest inner nodes, each in a function of its own: small, they save few registers
    // on entry, where 求值复合's many cases make it save them all.
    [[gnu::noinline]] 值 求值二元(节点基类* 结点, 作用域& 域);
    控制信号 执行节点(节点基类* 结点, 作用域& 域);
    控制信号 执行层内语句(const 节点列表& 语句, 作用域& 域);
    控制信号 执行尝试(节点基类* 结点, 作用域& 域);
    // While the tree walker runs a program's top level whose names each have one scope (名字各在一层):
    // the block scopes it opens under the global scope are marked 无遮蔽 (块域于).
    // Atomic: yin tasks of the top level open block scopes on other threads.
    std::atomic<bool> 顶层名字各在一层_{false};
    // A block scope just opened under 上级: under the global scope it takes the top level's mark
    // (a nested one took its parent's when it was made).
    void 块域于(作用域& 块, const 作用域& 上级) const noexcept {
        if (上级.是全局) 块.无遮蔽 = 顶层名字各在一层_.load(std::memory_order_relaxed);
    }
    // 执行节点's statements that open a scope or loop, out of line.
    [[gnu::noinline]] 控制信号 执行带域块(const 节点列表& 语句, 作用域& 上级);
    [[gnu::noinline]] 控制信号 执行当循环(节点基类* 结点, 作用域& 域);
    [[gnu::noinline]] 控制信号 执行少见语句(节点基类* 结点, 作用域& 域, int32_t 种类);
    void 执行赋值(节点基类* 结点, 作用域& 域);
    bool 追加到文本变量(赋值节点* 赋, 作用域& 域);
    [[gnu::noinline]] 值 求值调用(节点基类* 结点, 作用域& 域);
    // 求值调用's other roads: a call with an argument list, and a first call or a struct's.
    [[gnu::noinline]] 值 求值调用按表(函数调用节点* 调, const 调用缓存记录* 记录, 作用域& 域);
    [[gnu::noinline]] 值 求值调用其他(函数调用节点* 调, const 调用缓存记录* 记录, 作用域& 域);
    // One argument of a call: a keyword argument becomes its {name, "__键名__"} dictionary.
    值 求值实参(节点基类* 参数式, 作用域& 域);
    // Calls a script function by walking its body, the call's arguments evaluated in 域.
    值 树调用用户函数(const 函数对象& 函数, const 函数调用节点& 调, 作用域& 域, const uint32_t* 参数名号);
    // Struct construction the way a call node's plan lays it out (解释器_结构体构造.cpp); a plan
    // holds while the struct table has not changed since it was made, by this interpreter.
    std::shared_ptr<const 结构体构造计划> 拟定构造计划(const 函数调用节点& 调) const;
    bool 计划仍有效(const 结构体构造计划& 计划) const noexcept;
    值 按计划构造(const 函数调用节点& 调, const 结构体构造计划& 计划, 作用域& 域);
    值 求值方法调用(节点基类* 结点, 作用域& 域);
    值 求值异步调用(节点基类* 结点, 作用域& 域);
    值 求值等待(节点基类* 结点, 作用域& 域);
    // With 可移动参数 the callee may move the argument values out of 参数.
    值 运行用户函数(const 函数对象& 函数, 值列表& 参数, bool 可移动参数 = false);
    // Defines the parameters by name in a call scope, by position; extra arguments are dropped.
    static void 按名绑定参数(作用域& 调用域, const 函数对象& 函数, 值* 实参, size_t 个数, bool 可移动参数);
    // 实参: 个数 argument values, moved from when 可移动参数 (a call instruction passes the values
    // straight off its operand stack).
    值 运行编译函数(const 函数对象& 函数, 字节码块& 块, 值* 实参, size_t 个数, bool 可移动参数);
    // With 实参: the block's parameter slots are bound from them before the first instruction.
    值 运行字节码帧(字节码块& 块, 作用域* 域, 值* 实参, size_t 个数, bool 可移动参数);
    // Sets up a frame the runner enters for a call, past the common case (arguments in place, one
    // for each parameter slot): name mode, repeated parameter names, other argument counts, a
    // frame that starts a new segment (新.槽 is not 起).
    void 进入帧慢路(帧资源& 新, const 函数对象& 函数, 字节码块& 块, 值* 起, size_t 个数);
    值 字节码按名取(字节码块& 块, int32_t 指令号, const std::u32string& 名, 作用域& 当前);
    // Stores 新值 (moving from it) into the variable the name resolves to; false, with 新值
    // untouched, when no scope holds the name (the caller then defines it in the innermost scope).
    bool 字节码按名赋(字节码块& 块, int32_t 指令号, const std::u32string& 名, 作用域& 当前, 值& 新值);
    void 检查注解(节点基类* 结点);

    作用域 全局域_{nullptr, true};
    std::unordered_map<std::u32string, std::shared_ptr<函数对象>> 函数表_;
    std::unordered_map<std::u32string, 结构体定义> 结构体表_;
    // Rises whenever definition collection stores a struct (see 计划仍有效).
    uint64_t 结构体表版本_ = 0;
    std::unordered_map<std::u32string, 枚举定义> 枚举表_;
    // Every user function made here. A call node caches its callee, and the callee's body holds the
    // call node, so a recursive function is a reference cycle; the destructor empties these bodies
    // to break the cycles.
    std::vector<std::shared_ptr<函数对象>> 用户函数_;

    // Architecture context: shared by every thread of the interpreter, changed under its lock.
    mutable std::mutex 架构互斥量_;
    std::u32string 当前板块_ = U"无";
    std::u32string 当前层级_ = U"全局";
    std::vector<std::u32string> 板块栈_;
    std::vector<std::u32string> 层级栈_;
};

// The value with every list and dictionary copied, at any depth; a container met twice (shared or
// cyclic) is copied once, so the copy has the same shape, cycles included.
值 深拷贝值(const 值& 原值);

// The interpreter's kind code of a node (0..42), classified on first use.
void 解析节点种类(const 节点& 结点);
// Classifies a node seen for the first time and publishes its code.
int32_t 分类并记下节点种类(节点基类* 结点);
// Every evaluation asks this: the published code is read inline.
[[gnu::always_inline]] inline int32_t 节点种类(节点基类* 结点) {
    const int32_t 种类 = 结点->读取种类();
    return 种类 >= 0 ? 种类 : 分类并记下节点种类(结点);
}

// The script-visible text of a standard exception's message.
std::u32string 异常文本(const std::exception& 异常);
