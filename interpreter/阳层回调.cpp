// The yang callback queue: timers that fell due and asynchronously dispatched event batches wait
// here until a thread pumps the queue (a join, or the end of the run). Callbacks never run on the
// thread where they became ready.
#include <atomic>
#include "interpreter/事件通道.h"
#include "interpreter/解释器.h"

namespace {

struct 泵深度守卫 {
    std::atomic<int32_t>& 深度;
    explicit 泵深度守卫(std::atomic<int32_t>& d) : 深度(d) { 深度.fetch_add(1); }
    ~泵深度守卫() { 深度.fetch_sub(1); }
    泵深度守卫(const 泵深度守卫&) = delete;
    泵深度守卫& operator=(const 泵深度守卫&) = delete;
};

}  // namespace

int32_t 解释器::泵一趟回调() {
    // One swap per pass: callbacks appended meanwhile wait for the next pass.
    std::deque<阳层回调> 本趟;
    {
        std::lock_guard<std::mutex> 锁(阳层回调互斥量);
        本趟.swap(阳层回调队列);
    }
    if (本趟.empty()) return 0;
    泵深度守卫 守卫(回调泵深度);
    int32_t 个数 = 0;
    // An exception ends the pass; the callbacks left in it are dropped with 本趟.
    while (!本趟.empty()) {
        阳层回调 回调 = std::move(本趟.front());
        本趟.pop_front();
        if (回调.回调种类 != 0) {
            派发事件快照(*this, 回调.事件频道, 回调.事件载荷);
        } else {
            值列表 参数{值::从数字(static_cast<double>(回调.定时器编号))};
            调用函数值(回调.回调函数, 参数);
        }
        ++个数;
    }
    return 个数;
}

int32_t 解释器::泵回调队列() {
    int32_t 个数 = 0;
    for (int 趟 = 0; 趟 < 1000; ++趟) {
        个数 = 泵一趟回调();
        if (个数 == 0) break;
    }
    return 个数;
}
