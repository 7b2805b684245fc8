// The memory the bytecode runner's frames live in, one set per thread.
//
// Values. A frame's slots, temporaries and operand stack are one run of values on the thread's
// value stack, laid out in that order. A call by the runner itself needs no copy of its arguments:
// they are the top of the caller's operand stack, which becomes the callee's first slots. The
// stack is a list of segments that never move (a frame that does not fit in what is left of one
// starts the next), so a pointer into a frame stays valid while the frame lives. Every value
// above the innermost frame's live values holds no reference (made null, or moved from), so a
// frame is set up by plain stores and cleaned by releasing only what it used.
//
// Records. Each frame also has a 帧资源 at its nesting depth on the thread: the rarer parts (block
// scopes, the call scope, loop records, builtin arguments), kept from one frame to the next at
// that depth, so a call allocates nothing once its thread has warmed up; and, while the frame is
// calling another one in the same run of the loop, where it resumes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "core/值类型.h"
#include "interpreter/作用域.h"

struct 字节码块;
struct 字节指令体;

struct 循环记录 {
    int32_t 区块深度;
    int32_t 中断目标;
    int32_t 继续目标;
};

struct 帧资源 {
    值列表 参数;  // the argument list of builtin calls
    std::vector<std::unique_ptr<作用域>> 区块池;
    std::vector<循环记录> 循环;
    // Block scopes open lazily: 开区块数 blocks are open, and only the outer 实区块数 of them have
    // a scope yet. An open block without one holds no names, so a look-up from the nearest real
    // scope finds what a look-up from it would; the scope is made only when something may add a
    // name to it (a define, a store to an unknown name, a tree-walked statement).
    size_t 开区块数 = 0;
    size_t 实区块数 = 0;
    // The call scope of a function that runs with slots is made the same lazy way: until
    // something may add a name to it, it is empty, and look-ups start at the global scope.
    std::unique_ptr<作用域> 调用域;
    bool 调用域已用 = false;
    // The frame's own scope (the one it was given, else the call scope once made, else the
    // global scope standing in for it) and whether the call scope is still to be made.
    作用域* 底域 = nullptr;
    bool 待建调用域 = false;
    // Whether the frame used any of the rarer parts, which then need emptying when it ends.
    bool 杂项已用 = false;

    // The frame: its slots (the start of its values), the end of the room it may use and the end
    // of the segment it is in.
    值* 槽 = nullptr;
    值* 界 = nullptr;
    值* 段尾 = nullptr;
    // A frame the loop entered for a call: where its result goes in the caller's operand stack.
    值* 结果处 = nullptr;
    // While this frame calls: its block, where it resumes, and its innermost scope.
    字节码块* 块 = nullptr;
    const 字节指令体* 续处 = nullptr;
    作用域* 当前 = nullptr;

    // The records of the depths around this one: the frame this one runs inside (null at the
    // first depth) and the record of the next depth, made when first needed and kept.
    帧资源* 上 = nullptr;
    std::unique_ptr<帧资源> 下;

    // Empties the rarer parts (see 杂项已用).
    void 清杂项() noexcept {
        if (调用域已用) {
            调用域->重置();
            调用域已用 = false;
        }
        for (size_t i = 0; i < 实区块数; ++i) 区块池[i]->重置();
        开区块数 = 0;
        实区块数 = 0;
        if (!参数.empty()) 参数.clear();
        循环.clear();
        杂项已用 = false;
    }
};

class 运行线程 {
public:
    运行线程() { 新段(首段长); }
    ~运行线程() {
        // Made one below the other: freed from the deepest up, without recursion.
        std::vector<std::unique_ptr<帧资源>> 链;
        for (std::unique_ptr<帧资源> 层 = std::move(首_); 层; 层 = std::move(链.back()->下)) 链.push_back(std::move(层));
    }

    // The record for a frame that starts inside 外 (null: at the first depth).
    [[gnu::always_inline]] 帧资源* 内层(帧资源* 外) {
        帧资源* 层 = 外 ? 外->下.get() : 首_.get();
        if (!层) [[unlikely]] 层 = 加层(外);
        return 层;
    }

    // Where a frame of 需 values entered from outside the loop starts: past the innermost frame's
    // room, or at the start of the next segment when it does not fit there. 段尾 gets the end of
    // the segment it is in.
    值* 帧位(size_t 需, 值*& 段尾) {
        值* 起 = 最内 ? 最内->界 : 段_[0].底.get();
        段尾 = 最内 ? 最内->段尾 : 段_[0].尾;
        if (static_cast<size_t>(段尾 - 起) >= 需) return 起;
        return 下一段(需, 段尾);
    }
    // The start of the segment after the one that ends at 段尾 (made, or grown, when it is
    // missing or too small for 需 values); 段尾 becomes its end. A frame that starts there is
    // the only user of that segment and of every one after it.
    值* 下一段(size_t 需, 值*& 段尾) {
        size_t 号 = 0;
        while (段_[号].尾 != 段尾) ++号;
        ++号;
        if (号 == 段_.size()) {
            新段(需 > 默认段长 ? 需 : 默认段长);
        } else if (static_cast<size_t>(段_[号].尾 - 段_[号].底.get()) < 需) {
            段_[号].底.reset(new 值[需]);
            段_[号].尾 = 段_[号].底.get() + 需;
        }
        段尾 = 段_[号].尾;
        return 段_[号].底.get();
    }

    // The innermost frame running on this thread, or null.
    帧资源* 最内 = nullptr;

private:
    // The first segment is small: every value of a segment is made when the segment is, and each
    // page of them costs the process a page fault at start-up, while most programs never nest
    // deeper than a few hundred values. Deeper frames go on in segments of 默认段长.
    static constexpr size_t 首段长 = 2048;
    static constexpr size_t 默认段长 = 32768;
    struct 段 {
        std::unique_ptr<值[]> 底;
        值* 尾;
    };
    void 新段(size_t 长) {
        段_.push_back(段{std::unique_ptr<值[]>(new 值[长]), nullptr});
        段_.back().尾 = 段_.back().底.get() + 长;
    }
    帧资源* 加层(帧资源* 外) {
        auto 层 = std::make_unique<帧资源>();
        层->上 = 外;
        (外 ? 外->下 : 首_) = std::move(层);
        return 外 ? 外->下.get() : 首_.get();
    }

    std::unique_ptr<帧资源> 首_;
    std::vector<段> 段_;
};
