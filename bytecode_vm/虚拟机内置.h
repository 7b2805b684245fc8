// The bytecode VM's builtins, by family, and the seam through which the window, canvas, graphics,
// timeline, simulation, chemistry, bitmap, audio and language-model families add theirs.
//
// Every builtin takes its arguments by position, never throws into the program, and answers
// misuse with a neutral result (the empty text, 0, -1, false, null or an empty list).
#pragma once
#include "bytecode_vm/虚拟机V2.h"

class 解释器;

ZQ_VM_NAMESPACE_BEGIN

// The families registered by code outside this folder, at their places in the registration
// sequence. The native build binds none of them.
enum class 虚拟机内置族 : int {
    全局常量,        // colour and key-code constants of the window family, before 圆周率
    窗口,            // 创建窗口 .. 程序退出
    音频,            // 播放音效 .. 停止朗读
    语言模型,        // AI_问答 .. AI_问答_结果
    窗口与画布,      // 启动消息循环 .. 鼠标左键按下
    图形工具前段,    // 随机整数, 文本转换, 取整
    图形工具后段,    // 缓动 .. 当前时间 (设置3D补光 among them)
    图形运行时,      // 注册图形运行时
    画布图形,        // 画布_画圆 .. 画布_画填充矩形
    时间轴,
    模拟物体,
    化学,
    位图,
    扩展,            // names the alternate build adds (after all others)
    个数
};

using 虚拟机族注册函数 = void (*)(虚拟机V2& 机);

// Binds a family; every VM constructed afterwards registers it at its place. A later binding of
// the same family replaces the earlier one.
void 登记虚拟机内置族(虚拟机内置族 族, 虚拟机族注册函数 函数);

// The families of this folder, in their registration order.
void 注册虚拟机核心前段(虚拟机V2& 机);       // network bridge, 列表求和, maths, output, 长度, conversions, 睡眠
void 注册虚拟机三角与平方根(虚拟机V2& 机);   // 正弦, 余弦, 反正切, 平方根 (their final bindings)
void 注册虚拟机字典内置(虚拟机V2& 机);
void 注册虚拟机文本列表内置(虚拟机V2& 机);
void 注册虚拟机文件内置(虚拟机V2& 机);       // files, folders, paths, JSON, data store
void 注册虚拟机程序与时间内置(虚拟机V2& 机); // arguments, program path, time, environment, regex
void 注册虚拟机数值内置(虚拟机V2& 机);       // numbers, SM3, further names
void 注册虚拟机别名内置(虚拟机V2& 机);       // further names for files, JSON, and the dialogs

// An interpreter lent to the library builtins that behave exactly as the interpreter's and take
// one without using it. Made once, on first use, and kept for the life of the process.
解释器& 虚拟机借用解释器();

// Argument helpers shared by the family files.
std::u32string 虚拟机参数文本(const 值列表& 参数, std::size_t 位置);
int32_t 虚拟机整数(const 值& v);  // the whole number of a number value (saturated); 0 for any other kind

ZQ_VM_NAMESPACE_END
