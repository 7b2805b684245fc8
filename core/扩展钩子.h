// Hook points of the alternate VM build (the program built from extensions/). The libraries carry
// them empty and test them where they sit; the alternate program's entry fills them once, before
// any script runs, and nothing changes them afterwards (so they are read without a lock). Left
// empty, every library behaves exactly as in the standard build.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "core/值类型.h"

class 解释器;
class 节点基类;

// Places in the interpreter's registration functions where the alternate build adds builtins.
enum class 扩展登记点 : int32_t {
    三D_添加立方体后,    // 注册3D函数: after 添加立方体, before 添加倒角立方体
    骨骼_设置骨骼角度后, // 注册骨骼物理函数: after 设置骨骼角度
    三D_末尾,            // 注册3D函数: last, after its call of 注册骨骼物理函数
    图形_画图片后,       // 注册图形运行时: after 画布_画图片, before 画布_设置背景色
    个数
};

struct 扩展钩子集 {
    // 值::转文本 of a tag-7 value: "<" type-name ">", or the list form when it carries a list.
    // Empty (false): a tag-7 value displays as the empty text.
    bool 对象显示类型名 = false;

    // Parser: 每帧执行 directly followed by "{" — the parsed block (line of the word) becomes the
    // statement returned here. Empty: 每帧执行 is an ordinary name.
    std::shared_ptr<节点基类> (*每帧执行)(int32_t 行, std::vector<std::shared_ptr<节点基类>> 块) = nullptr;

    // Interpreter, every engine mode, for tag-7 values without a dictionary. The hook answers null
    // (read, method) or does nothing (writes) for a tag-7 value that is not its own kind.
    值 (*对象读成员)(const 值& 对象, const std::u32string& 名) = nullptr;
    void (*对象写成员)(const 值& 对象, const std::u32string& 名, const 值& 新值) = nullptr;
    void (*对象写下标)(const 值& 对象, const 值& 下标, const 值& 新值) = nullptr;
    // A method call on a tag-7 value that is not a canvas; 行 is the line of the call.
    值 (*对象调方法)(解释器& 解, const 值& 对象, const std::u32string& 方法名, 值列表& 参数, int32_t 行) = nullptr;

    // Builtins the alternate build adds at the given place of a registration function.
    void (*登记内置)(解释器& 解, 扩展登记点 点) = nullptr;

    // 睡眠, after it has slept a positive count of milliseconds (on the sleeping thread).
    void (*睡眠之后)(double 毫秒) = nullptr;

    // The result of an add-object builtin that made object 物体 in scene 场景. Empty: the number.
    值 (*新物体结果)(int32_t 场景, int32_t 物体) = nullptr;
};

// Constant-initialised: reading it costs no guard and it is ready before any static constructor.
inline 扩展钩子集 扩展钩子;
