// Immediate-mode buttons and sliders drawn on the script canvas. 绘制UI组件 turns the mouse state
// the logic thread collected into clicks and drags and draws every widget; drawing goes through
// UI画笔 (GDI on the canvas, the render manager, or a test's recorder).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "core/值类型.h"

class 解释器;

struct UI组件数据 {
    int32_t 种类 = 0;  // 1 button, 0 slider
    std::u32string 标签;
    int32_t 横 = 0, 纵 = 0, 宽 = 0, 高 = 0;
    double 最小值 = 0, 最大值 = 1, 当前值 = 0;
    bool 拖动中 = false;
    int32_t 已见点击 = -1;
    bool 被点击 = false;
};

// The mouse state a draw reads once.
struct UI鼠标快照 {
    int32_t 横 = 0, 纵 = 0;
    bool 左键 = false;
    int32_t 点击次数 = 0, 点击横 = 0, 点击纵 = 0;
};

class UI画笔 {
public:
    virtual ~UI画笔() = default;
    virtual void 填充矩形(int32_t x, int32_t y, int32_t 宽, int32_t 高, uint32_t 颜色) = 0;
    virtual void 矩形(int32_t x, int32_t y, int32_t 宽, int32_t 高, uint32_t 颜色) = 0;
    virtual void 文本(int32_t x, int32_t y, const std::u32string& 文本, uint32_t 颜色, int32_t 字号) = 0;
};

// The widget table (index = widget number); guarded by the graphics lock.
std::vector<UI组件数据>& UI组件表();

// Updates each widget from the mouse state and draws it, in index order.
void 更新并绘制UI组件(std::vector<UI组件数据>& 表, const UI鼠标快照& 鼠标, UI画笔& 笔);

// The pen of the current canvas: GDI on its bitmap or the render manager (Windows); null when there
// is no canvas. Called under the graphics lock.
std::unique_ptr<UI画笔> 创建画布UI画笔();

值 内置_添加滑块(解释器& 解, 值列表& 参数);
值 内置_添加按钮(解释器& 解, 值列表& 参数);
值 内置_读取滑块(解释器& 解, 值列表& 参数);
值 内置_按钮被点(解释器& 解, 值列表& 参数);
值 内置_清空UI组件(解释器& 解, 值列表& 参数);
值 内置_绘制UI组件(解释器& 解, 值列表& 参数);

void 注册UI组件函数(解释器& 解);
