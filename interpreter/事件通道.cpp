/*
 * Subscriptions and waiting payloads live in the interpreter's tables, guarded by its event mutex.
 * Publishing only queues a payload. A dispatch takes the channel's payloads out of the table,
 * copies the channel's subscribers, and calls each subscriber with each payload while the shared
 * dispatch depth is raised. 异步派发频道 instead moves the payloads, as one batch, onto the yang
 * callback queue.
 */
#include "interpreter/事件通道.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"

namespace {

[[noreturn]] void 抛出深度超限() { throw Lumo异常(值(U"事件派发深度超限(>100)"), 0); }

// Takes the channel's waiting payloads out of the table (empty when none wait).
值列表 取出待派发(解释器& 解, const std::u32string& 频道) {
    值列表 载荷表;
    std::lock_guard<std::mutex> 锁(解.事件互斥量);
    // The payloads are moved out and the entry erased under one lock, so two racing dispatches of
    // a channel never both get the same payload.
    auto 位置 = 解.待派发事件表.find(频道);
    if (位置 != 解.待派发事件表.end()) {
        载荷表 = std::move(位置->second);
        解.待派发事件表.erase(位置);
    }
    return 载荷表;
}

// Keeps the interpreter-wide dispatch depth raised while handlers run, also when one throws.
struct 派发深度守卫 {
    std::atomic<int32_t>& 深度;
    explicit 派发深度守卫(std::atomic<int32_t>& d) : 深度(d) { 深度.fetch_add(1); }
    ~派发深度守卫() { 深度.fetch_sub(1); }
    派发深度守卫(const 派发深度守卫&) = delete;
    派发深度守卫& operator=(const 派发深度守卫&) = delete;
};

}  // namespace

void 订阅事件(解释器& 解, const std::u32string& 频道, std::shared_ptr<函数对象> 处理) {
    std::lock_guard<std::mutex> 锁(解.事件互斥量);
    解.事件订阅表[频道].push_back(std::move(处理));
}

void 发布事件(解释器& 解, const std::u32string& 频道, 值 载荷) {
    std::lock_guard<std::mutex> 锁(解.事件互斥量);
    解.待派发事件表[频道].push_back(std::move(载荷));
}

double 立即派发(解释器& 解, const std::u32string& 频道) {
    // The depth is checked before any payload is taken, so a refused dispatch leaves the payloads
    // waiting.
    if (解.事件派发深度.load() >= 最大事件派发深度) 抛出深度超限();
    值列表 载荷表 = 取出待派发(解, 频道);
    if (载荷表.empty()) return 0;
    return 派发事件快照(解, 频道, 载荷表);
}

double 派发事件快照(解释器& 解, const std::u32string& 频道, const 值列表& 载荷表) {
    if (载荷表.empty()) return 0;
    if (解.事件派发深度.load() > 最大事件派发深度 - 1) 抛出深度超限();
    // A snapshot: handlers may subscribe during the dispatch without changing it.
    std::vector<std::shared_ptr<函数对象>> 订阅者;
    {
        std::lock_guard<std::mutex> 锁(解.事件互斥量);
        auto 位置 = 解.事件订阅表.find(频道);
        if (位置 != 解.事件订阅表.end()) 订阅者 = 位置->second;
    }
    // The depth is raised only after the subscriber snapshot is taken, so a handler that
    // dispatches again sees one more level. The 101st nested level throws.
    派发深度守卫 守卫(解.事件派发深度);
    double 次数 = 0;
    // Payloads form the outer loop: with 2 payloads and 3 subscribers, all 3 subscribers see the
    // first payload before the second, and the result is 6.
    for (const 值& 载荷 : 载荷表) {
        for (const auto& 处理 : 订阅者) {
            值列表 参数{载荷};
            解.调用函数值(处理, 参数);
            ++次数;
        }
    }
    return 次数;
}

值 解释器::异步派发频道(const std::u32string& 频道) {
    值列表 载荷表 = 取出待派发(*this, 频道);
    if (载荷表.empty()) return 值::从数字(0);
    // This counts payloads, not handler calls, and is read before the list is moved away.
    const double 个数 = static_cast<double>(载荷表.size());
    阳层回调 批次;
    批次.回调种类 = 1;
    批次.事件频道 = 频道;
    批次.事件载荷 = std::move(载荷表);
    {
        std::lock_guard<std::mutex> 锁(阳层回调互斥量);
        阳层回调队列.push_back(std::move(批次));
    }
    return 值::从数字(个数);
}
