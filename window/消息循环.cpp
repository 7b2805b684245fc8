// The message loop, redraw and shut-down builtins.
#include <exception>
#include "render/渲染管理器.h"
#include "window/图形状态.h"
#include "window/窗口内置.h"
#include "window/窗口平台.h"
#include "window/逻辑线程.h"
#include "window/图形运行时.h"

namespace {

// Hands a window to its own thread for destruction and forgets it.
void 关闭当前窗口(图形状态记录& 状态) {
    void* 窗口 = nullptr;
    {
        图形锁守卫 守(状态.图形锁);
        窗口 = 状态.窗口句柄;
        状态.窗口句柄 = nullptr;
    }
    if (窗口) 平台_关闭窗口(窗口);
}

}  // namespace

值 内置_启动消息循环(解释器& 解, 值列表&) {
    图形状态记录& 状态 = 图形状态();
    // Without a window no owner was recorded; the loop's callbacks are this interpreter's.
    解释器* 无 = nullptr;
    状态.所属解释器.compare_exchange_strong(无, &解);
    状态.消息循环运行 = true;
    启动逻辑线程();
    平台_泵消息();
    停止逻辑线程();
    渲染管理器::获取实例().停止渲染线程();
    平台_处理待销毁窗口();
    std::exception_ptr 异常;
    {
        图形锁守卫 守(状态.图形锁);
        异常.swap(状态.回调异常);
    }
    if (异常) std::rethrow_exception(异常);
    return 值();
}

值 请求重绘_核心(bool 只经虚拟机) {
    图形状态记录& 状态 = 图形状态();
    void* 窗口;
    bool GDI;
    std::u32string 名称;
    {
        图形锁守卫 守(状态.图形锁);
        窗口 = 状态.窗口句柄;
        if (!窗口) return 值();
        GDI = 画布走GDI路径();
        名称 = 状态.绘制回调;
    }
    if (!只经虚拟机 || 状态.所属虚拟机.load()) 调用回调(名称, {});
    if (GDI) {
        平台_刷新窗口(窗口);
    } else {
        图形锁守卫 守(状态.图形锁);
        渲染管理器::获取实例().结束渲染();
    }
    return 值();
}

值 内置_请求重绘(解释器&, 值列表&) { return 请求重绘_核心(false); }

值 内置_程序退出(解释器&, 值列表&) {
    图形状态记录& 状态 = 图形状态();
    状态.消息循环运行 = false;
    平台_唤醒消息泵();
    if (在逻辑线程上()) {
        // A callback cannot wait for its own thread: the loop ends at its next test, and the
        // thread that runs the message loop joins it.
        状态.逻辑停止 = true;
        关闭当前窗口(状态);
        return 值();
    }
    停止逻辑线程();
    渲染管理器::获取实例().停止渲染线程();
    关闭当前窗口(状态);
    return 值();
}

值 内置_关闭窗口(解释器&, 值列表&) {
    图形状态记录& 状态 = 图形状态();
    关闭当前窗口(状态);
    状态.消息循环运行 = false;
    平台_唤醒消息泵();
    return 值();
}
