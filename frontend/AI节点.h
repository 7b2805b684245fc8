// Nodes of the AI statements. The parser gives each the owning block "水".
#pragma once
#include "frontend/节点基类.h"

// 向量加, 向量乘, 点积 and 张量重塑.
class AI向量运算节点 : public 节点基类 {
public:
    std::u32string 运算名;
    节点 左操作数;
    节点 右操作数;

    ~AI向量运算节点() override;
};

// 张量(形状: "2,3"): no operand; 维数 is 1 plus the number of ASCII commas in 形状文本.
class AI张量操作节点 : public 节点基类 {
public:
    std::u32string 运算名;
    节点 操作数;
    std::u32string 形状文本;
    std::int32_t 维数 = 0;

    ~AI张量操作节点() override;
};

// 模型载入 fills 模型路径 only; 模型微调 the two operands only.
class AI模型加载节点 : public 节点基类 {
public:
    std::u32string 运算名;
    std::u32string 模型路径;
    节点 第一操作数;
    节点 第二操作数;
    bool 加载标志 = false;

    AI模型加载节点() = default;
    AI模型加载节点(std::u32string 名, std::u32string 路径, 节点 一, 节点 二)
        : 运算名(std::move(名)), 模型路径(std::move(路径)), 第一操作数(std::move(一)), 第二操作数(std::move(二)) {}
    ~AI模型加载节点() override;
};

// 前向推理 and 批量预测.
class AI推理调度节点 : public 节点基类 {
public:
    std::u32string 运算名;
    节点 模型;
    节点 输入;

    ~AI推理调度节点() override;
};
