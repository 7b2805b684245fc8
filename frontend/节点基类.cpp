#include "frontend/节点基类.h"

namespace {
// The queue of the release under way on this thread; null when none is. A plain pointer, so it
// has no destructor that could run before the last tree of the thread is freed.
thread_local 节点列表* 待释放队列 = nullptr;

void 放入(节点列表& 队列, 节点& 子) noexcept {
    if (!子) return;
    try {
        队列.push_back(std::move(子));
    } catch (...) {
        // Out of memory: the child stays in its holder and is released the ordinary way.
    }
}

// Runs 装入 on the active queue, or makes this call the one that drains: nested destructors only
// append to the queue, and the outermost releases the queue's nodes one after another.
template <class 函数>
void 以队列释放(函数&& 装入) noexcept {
    if (待释放队列) {
        装入(*待释放队列);
        return;
    }
    节点列表 队列;
    待释放队列 = &队列;
    装入(队列);
    while (!队列.empty()) {
        节点 末 = std::move(队列.back());
        队列.pop_back();
        末.reset();
    }
    待释放队列 = nullptr;
}
}  // namespace

void 移交子节点(节点& 子) noexcept {
    if (!子) return;
    以队列释放([&](节点列表& 队列) { 放入(队列, 子); });
}

void 移交子节点(节点列表& 表) noexcept {
    if (表.empty()) return;
    以队列释放([&](节点列表& 队列) {
        for (auto& 子 : 表) 放入(队列, 子);
    });
}

void 移交子节点(节点对列表& 表) noexcept {
    if (表.empty()) return;
    以队列释放([&](节点列表& 队列) {
        for (auto& [键, 值] : 表) {
            放入(队列, 键);
            放入(队列, 值);
        }
    });
}

void 移交子节点(std::vector<节点列表>& 表) noexcept {
    if (表.empty()) return;
    以队列释放([&](节点列表& 队列) {
        for (auto& 列 : 表)
            for (auto& 子 : 列) 放入(队列, 子);
    });
}

void 移交子节点(std::vector<std::pair<std::u32string, 节点>>& 表) noexcept {
    if (表.empty()) return;
    以队列释放([&](节点列表& 队列) {
        for (auto& 对 : 表) 放入(队列, 对.second);
    });
}
