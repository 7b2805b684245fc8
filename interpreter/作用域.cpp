#include "interpreter/作用域.h"
#include "interpreter/运行时错误.h"

std::atomic<uint64_t> 作用域::下一ID{1};
thread_local bool 作用域::阴层执行中 = false;

const char* const A3写保护消息 = "A3阴层写保护: 阴层任务禁止写共享变量, 仅经阳层汇合";

void 作用域::定义(const std::u32string& 名称, 值 新值) {
    auto [位置, 新增] = 变量.try_emplace(名称, std::move(新值));
    if (新增) ++版本;
    else 位置->second = std::move(新值);
}

值* 作用域::查找本层(const std::u32string& 名称) noexcept {
    auto 位置 = 变量.find(名称);
    return 位置 == 变量.end() ? nullptr : &位置->second;
}

值* 作用域::查找(const std::u32string& 名称, 作用域** 所在) noexcept {
    for (作用域* 域 = this; 域; 域 = 域->父) {
        if (值* 槽 = 域->查找本层(名称)) {
            if (所在) *所在 = 域;
            return 槽;
        }
    }
    return nullptr;
}

void 作用域::检查阴层写保护() const {
    if (是全局 && 阴层执行中 && 运行中阴任务数.load(std::memory_order_relaxed) > 0)
        throw 运行时错误(A3写保护消息, 0);
}

bool 作用域::赋值(const std::u32string& 名称, 值 新值, 作用域** 所在, 值** 位置) {
    作用域* 域 = nullptr;
    值* 槽 = 查找(名称, &域);
    if (!槽) return false;
    域->检查阴层写保护();
    *槽 = std::move(新值);
    if (所在) *所在 = 域;
    if (位置) *位置 = 槽;
    return true;
}
