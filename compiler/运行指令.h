// One instruction of the compiled program and the table of its operations: the one list of opcode
// numbers that the generator emits and the bytecode VM executes, so the two cannot disagree.
//
// Numbering by sixteen: 0 end, 1..15 stack, variables and output, 16..47 arithmetic, comparison
// and logic, 48..63 control flow, 64..79 calls, 80..95 containers, 240..246 the VM's block and
// layer operations, 247..254 AI operations.
#pragma once
#include <cstdint>
#include <string>

enum class 运行操作码 : uint8_t {
    结束 = 0,
    压入数字 = 1,
    压入文本 = 2,
    压入布尔 = 3,
    压入空值 = 4,
    加载变量 = 5,
    存储变量 = 6,
    输出栈顶 = 7,
    弹出丢弃 = 8,
    加法 = 16,
    减法 = 17,
    乘法 = 18,
    除法 = 19,
    取余 = 20,
    比较相等 = 21,
    比较不等 = 22,
    比较大于 = 23,
    比较小于 = 24,
    比较大于等于 = 25,
    比较小于等于 = 26,
    逻辑与 = 27,
    逻辑或 = 28,
    逻辑非 = 32,
    取负 = 33,
    跳转 = 48,
    为真跳转 = 49,  // never emitted by the generator; the VM may execute it
    为假跳转 = 50,
    中断循环 = 51,
    继续循环 = 52,
    调用函数 = 64,
    函数返回 = 65,
    定义函数 = 66,
    新建列表 = 80,
    列表追加 = 81,
    新建字典 = 82,
    读取属性 = 83,
    读取索引 = 84,
    调用方法 = 85,
    进入金板块 = 240,
    进入木板块 = 241,
    进入水板块 = 242,
    进入火板块 = 243,
    进入土板块 = 244,
    切换层级 = 245,     // text: 阳层, 阴层, 退出阳层 or 退出阴层
    板块过境 = 246,     // text: 甲·乙; enters and at once leaves block 甲
    AI向量加法 = 247,
    AI向量乘法 = 248,
    AI向量点积 = 249,
    AI向量标量乘 = 250,
    AI张量创建 = 251,
    AI模型载入 = 252,
    AI前向推理 = 253,
    AI批量预测 = 254,
};

// Which operands an operation uses; the others stay empty.
enum 运行操作数 : uint8_t {
    操作数_无 = 0,
    操作数_数值 = 1,
    操作数_文本 = 2,
    操作数_标志 = 4,
};

struct 运行操作码信息 {
    运行操作码 操作码;
    const char* 名称;    // UTF-8
    uint8_t 操作数;      // 运行操作数 bits
};

// The named operations in opcode order.
const 运行操作码信息* 运行操作码表(std::size_t& 个数);
// The entry of an opcode; null for a number no operation has.
const 运行操作码信息* 查找运行操作码(uint8_t 操作码);

// One instruction. An operand an operation does not use holds its empty value.
struct 运行指令 {
    uint8_t 操作码 = 0;
    double 数值 = 0.0;         // a literal, an argument or parameter count, a jump target
    std::u32string 文本;       // a literal or a name
    bool 标志 = false;         // the truth value of 压入布尔

    运行指令() = default;
    explicit 运行指令(运行操作码 码) : 操作码(uint8_t(码)) {}
    运行指令(运行操作码 码, double 数, std::u32string 文 = {}, bool 旗 = false)
        : 操作码(uint8_t(码)), 数值(数), 文本(std::move(文)), 标志(旗) {}
};
