#include "core/线程对象.h"

#ifdef _WIN32
namespace {
// Plain data only: nothing here needs a destructor at thread end.
constexpr int 登记上限 = 32;
thread_local void (*t释放表[登记上限])() noexcept = {};
thread_local int t登记数 = 0;
}  // namespace

void 登记本线程对象(void (*释放)() noexcept) noexcept {
    // Past the limit an object simply stays until the process ends.
    if (t登记数 < 登记上限) t释放表[t登记数++] = 释放;
}

void 释放本线程对象() noexcept {
    // Latest first: an object made while another was in use may refer to it.
    while (t登记数 > 0) t释放表[--t登记数]();
}
#else
void 登记本线程对象(void (*)() noexcept) noexcept {}
void 释放本线程对象() noexcept {}
#endif
