// The bytecode VM's graphics families: the window, input, timer and canvas builtins, the graphics
// utilities and the constants, bound to the script window's own builtins so that both engines
// work on the one graphics state. Where the VM's binding differs (the window's owner and its
// diagnostics line, the redraw's callback, the timer, 缓动_二次出, 注册图形运行时) the difference is
// written here or passed to the window's shared code. The window and canvas names that
// need a GDI canvas exist only in the Windows build, as the interpreter's do.
#include <algorithm>
#include "bytecode_vm/虚拟机内置.h"
#include "bytecode_vm/虚拟机内置_模拟.h"
#include "interpreter/函数对象.h"
#include "interpreter/解释器.h"
#include "library/输出与转换.h"
#include "window/图形工具.h"
#include "window/图形常量.h"
#include "window/图形状态.h"
#include "window/窗口内置.h"

ZQ_VM_NAMESPACE_BEGIN

namespace {

// A window builtin run with the interpreter lent to library builtins; the only state of it they
// use is the owner that 创建窗口 records, which the VM's binding replaces.
template <值 (*函数)(解释器&, 值列表&)>
值 图形借用(虚拟机V2&, 值列表& 参数) {
    return 函数(虚拟机借用解释器(), 参数);
}

// How the window calls a function of the VM that owns it.
值 图形虚拟机调用(void* 机, const std::u32string& 名称, 值列表 参数) {
    return static_cast<虚拟机V2*>(机)->调用函数(名称, std::move(参数));
}

#ifdef _WIN32
// The VM's 创建窗口: the window's callbacks are the VM's from now on, none is an interpreter's.
值 图形创建窗口(虚拟机V2& 机, 值列表& 参数) {
    值 结果 = 创建窗口_核心(nullptr, 参数, true);
    if (结果.类型 != 值类型枚举::空值) {
        图形状态记录& 状态 = 图形状态();
        状态.虚拟机调用 = 图形虚拟机调用;
        状态.所属虚拟机 = &机;
    }
    return 结果;
}

值 图形保存帧(虚拟机V2&, 值列表& 参数) { return 保存帧_核心(参数); }
#endif

值 图形请求重绘(虚拟机V2&, 值列表&) { return 请求重绘_核心(true); }

// The VM's timer: the callback name as the interpreter's setter keeps it, the interval (at least
// 10 ms) kept apart from 定时间隔, which stays; the logic loop ticks it while the VM owns the window.
值 图形设置定时器(虚拟机V2&, 值列表& 参数) {
    if (参数.size() < 2) return 值();
    图形状态记录& 状态 = 图形状态();
    图形锁守卫 守(状态.图形锁);
    if (参数[1].类型 == 值类型枚举::函数 && 参数[1].取函数()) 状态.定时回调 = 参数[1].取函数()->名称;
    状态.虚拟机定时间隔 = std::max(数字转整数(参数[0].取数字()), 10);
    return 值();
}

// Stops only the VM's timer: the callback name and 定时间隔 stay.
值 图形销毁定时器(虚拟机V2&, 值列表&) {
    图形状态记录& 状态 = 图形状态();
    图形锁守卫 守(状态.图形锁);
    状态.虚拟机定时间隔 = 0;
    return 值();
}

值 图形缓动二次出(虚拟机V2&, 值列表& 参数) {
    const double c = std::min(参数.empty() ? 0.0 : 参数[0].取数字(), 1.0);
    return 值::从数字(c * (2 - c));
}

值 图形空(虚拟机V2&, 值列表&) { return 值(); }

}  // namespace

void 虚拟机放弃窗口所属(虚拟机V2& 机) {
    void* 本机 = &机;
    图形状态().所属虚拟机.compare_exchange_strong(本机, nullptr);
}

void 注册虚拟机全局常量(虚拟机V2& 机) {
    for (const auto& [名, 色] : 颜色表()) 机.当前作用域->变量[std::u32string(名)] = 值::从数字(色);
    for (const auto& [名, 码] : 键码表()) 机.当前作用域->变量[std::u32string(名)] = 值::从数字(码);
}

void 注册虚拟机窗口族(虚拟机V2& 机) {
#ifdef _WIN32
    机.注册内置函数(U"创建窗口", 图形创建窗口);
    机.注册内置函数(U"显示窗口", 图形借用<内置_显示窗口>);
#endif
    机.注册内置函数(U"关闭窗口", 图形借用<内置_关闭窗口>);
    机.注册内置函数(U"程序退出", 图形借用<内置_程序退出>);
}

void 注册虚拟机窗口与画布族(虚拟机V2& 机) {
    机.注册内置函数(U"启动消息循环", 图形借用<内置_启动消息循环>);
    机.注册内置函数(U"请求重绘", 图形请求重绘);
#ifdef _WIN32
    机.注册内置函数(U"ZQ画布", 图形借用<内置_ZQ画布>);
    机.注册内置函数(U"创建离屏画布", 图形借用<内置_创建离屏画布>);
    机.注册内置函数(U"保存帧", 图形保存帧);
    机.注册内置函数(U"画布_清屏", 图形借用<画布_清屏>);
    机.注册内置函数(U"画布_画矩形", 图形借用<画布_画矩形>);
    机.注册内置函数(U"画布_画文本", 图形借用<画布_画文本>);
    机.注册内置函数(U"画布_画线", 图形借用<画布_画线>);
    机.注册内置函数(U"画布_画点", 图形借用<画布_画点>);
#endif
    机.注册内置函数(U"设置按键函数", 图形借用<内置_设置按键函数>);
    机.注册内置函数(U"设置定时器", 图形设置定时器);
    机.注册内置函数(U"销毁定时器", 图形销毁定时器);
    机.注册内置函数(U"设置绘制函数", 图形借用<内置_设置绘制函数>);
    机.注册内置函数(U"设置鼠标移动函数", 图形借用<内置_设置鼠标移动函数>);
    机.注册内置函数(U"设置鼠标按下函数", 图形借用<内置_设置鼠标按下函数>);
    机.注册内置函数(U"设置鼠标释放函数", 图形借用<内置_设置鼠标释放函数>);
    机.注册内置函数(U"按键按下", 图形借用<内置_按键按下>);
    机.注册内置函数(U"鼠标横", 图形借用<内置_鼠标横>);
    机.注册内置函数(U"鼠标纵", 图形借用<内置_鼠标纵>);
    机.注册内置函数(U"鼠标左键按下", 图形借用<内置_鼠标左键按下>);
}

void 注册虚拟机图形工具前段(虚拟机V2& 机) {
    机.注册内置函数(U"随机整数", 图形借用<内置_随机整数>);
    机.注册内置函数(U"文本转换", 图形借用<内置_文本转换>);
    机.注册内置函数(U"取整", 图形借用<内置_取整>);
}

void 注册虚拟机图形工具后段(虚拟机V2& 机) {
    机.注册内置函数(U"缓动", 图形借用<内置_缓动>);
    机.注册内置函数(U"组合颜色", 图形借用<内置_组合颜色>);
    注册虚拟机设置3D补光(机);
    机.注册内置函数(U"缓动_线性", 图形借用<内置_缓动_线性>);
    机.注册内置函数(U"缓动_二次入", 图形借用<内置_缓动_二次入>);
    机.注册内置函数(U"缓动_二次出", 图形缓动二次出);
    机.注册内置函数(U"缓动_正弦", 图形借用<内置_缓动_正弦>);
    机.注册内置函数(U"缓动_阻尼", 图形借用<内置_缓动_阻尼>);
    机.注册内置函数(U"缓动_弹性", 图形借用<内置_缓动_弹性>);
    机.注册内置函数(U"当前时间", 图形借用<内置_当前时间>);
}

void 注册虚拟机图形运行时(虚拟机V2& 机) { 机.注册内置函数(U"注册图形运行时", 图形空); }

void 注册虚拟机画布图形族(虚拟机V2& 机) {
#ifdef _WIN32
    机.注册内置函数(U"画布_画圆", 图形借用<画布_画圆>);
    机.注册内置函数(U"画布_画椭圆", 图形借用<画布_画椭圆>);
    机.注册内置函数(U"画布_画多边形", 图形借用<画布_画多边形>);
    机.注册内置函数(U"画布_画弧线", 图形借用<画布_画弧线>);
    机.注册内置函数(U"画布_画箭头", 图形借用<画布_画箭头>);
    机.注册内置函数(U"画布_画图片", 图形借用<画布_画图片>);
    机.注册内置函数(U"画布_设置背景色", 图形借用<画布_设置背景色>);
    机.注册内置函数(U"画布_画填充矩形", 图形借用<画布_画填充矩形>);
#else
    (void)机;
#endif
}

ZQ_VM_NAMESPACE_END
