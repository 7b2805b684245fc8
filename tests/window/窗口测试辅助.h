// Resets the process-wide graphics state between tests, and a script runner with the graphics
// builtins registered.
#pragma once
#include "interpreter/解释器测试辅助.h"
#include "window/UI组件.h"
#include "window/图形运行时.h"
#include "window/图形状态.h"
#include "window/逻辑线程.h"

// Drops the calling thread's pending window messages (a quit message a destroyed window left).
void 丢弃本线程消息();

inline void 重置图形状态(解释器* 所属 = nullptr) {
    停止逻辑线程();
    丢弃本线程消息();
    图形状态记录& 状态 = 图形状态();
    图形锁守卫 守(状态.图形锁);
    for (auto* 名 : {&状态.按键回调, &状态.字符回调, &状态.定时回调, &状态.绘制回调, &状态.鼠标移动回调,
                     &状态.鼠标按下回调, &状态.鼠标释放回调})
        名->clear();
    状态.消息循环运行 = false;
    状态.逻辑停止 = false;
    状态.定时间隔 = 16;
    状态.所属解释器 = 所属;
    {
        std::lock_guard 锁(状态.队列锁);
        状态.输入队列.clear();
    }
    状态.按键状态.clear();
    状态.鼠标横坐标 = 状态.鼠标纵坐标 = 0;
    状态.左键按下 = false;
    状态.点击次数 = 状态.点击横坐标 = 状态.点击纵坐标 = 0;
    状态.回调异常 = nullptr;
    UI组件表().clear();
    设置逻辑停止等待(1000, 500);
}

struct 图形运行器 : 测试运行器 {
    图形运行器() {
        重置图形状态();
        注册图形运行时(*解);
    }
    ~图形运行器() { 重置图形状态(); }
};
