// Natively there is no window: the message loop only waits for its running flag to be cleared.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include "window/UI组件.h"
#include "window/图形状态.h"
#include "window/窗口平台.h"

namespace {
std::mutex g泵锁;
std::condition_variable g泵条件;
}  // namespace

ZQ画布对象::~ZQ画布对象() = default;

void 平台_泵消息() {
    图形状态记录& 状态 = 图形状态();
    std::unique_lock 锁(g泵锁);
    while (状态.消息循环运行.load()) g泵条件.wait_for(锁, std::chrono::milliseconds(100));
}

void 平台_唤醒消息泵() {
    std::lock_guard 锁(g泵锁);
    g泵条件.notify_all();
}

void 平台_关闭窗口(void*) {}
void 平台_处理待销毁窗口() {}
void 平台_刷新窗口(void*) {}
void 平台_停止系统定时器(void*, uint64_t) {}
void 平台_处理发来消息() {}
void 平台_提高线程优先级() {}
bool 平台_保存窗口位图(void*, const std::string&) { return false; }

std::unique_ptr<UI画笔> 创建画布UI画笔() { return nullptr; }
