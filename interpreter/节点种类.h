// The interpreter's kind codes of syntax-tree nodes: evaluation and execution switch on them.
#pragma once
#include <cstdint>

enum 节点种类枚举 : int32_t {
    种类_数字 = 0, 种类_文本 = 1, 种类_布尔 = 2, 种类_空值 = 3, 种类_标识符 = 4, 种类_列表 = 5,
    种类_字典 = 6, 种类_二元运算 = 7, 种类_一元运算 = 8, 种类_函数调用 = 9, 种类_方法调用 = 10,
    种类_属性访问 = 11, 种类_索引访问 = 12, 种类_变量声明 = 13, 种类_赋值 = 14, 种类_返回 = 15,
    种类_中断 = 16, 种类_继续 = 17, 种类_如果 = 18, 种类_当循环 = 19, 种类_从到循环 = 20,
    种类_遍历循环 = 21, 种类_输出 = 22, 种类_抛出 = 23, 种类_尝试 = 24, 种类_异步调用 = 25,
    种类_等待 = 26, 种类_全局声明 = 27, 种类_引入 = 28, 种类_枚举定义 = 29, 种类_结构体定义 = 30,
    种类_函数定义 = 31, 种类_块容器 = 32, 种类_阳层 = 33, 种类_阴层 = 34, 种类_测试块 = 35,
    种类_五行板块 = 36, 种类_注解 = 37, 种类_AI向量运算 = 38, 种类_AI张量操作 = 39,
    种类_AI模型加载 = 40, 种类_AI推理调度 = 41, 种类_其他 = 42,
};

// Definitions take effect through definition collection only; statement lists of blocks skip them.
inline bool 是定义种类(int32_t 种类) noexcept { return 种类 >= 种类_引入 && 种类 <= 种类_函数定义; }
