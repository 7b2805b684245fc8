// Architecture nodes: the yang, yin and test layers, the five-element blocks and annotations.
#pragma once
#include "frontend/节点基类.h"

// Base of the three layer classes; never made on its own.
class 层级节点基类 : public 节点基类 {
public:
    std::u32string 层级类型;  // "阳层", "阴层" or "测试"
    std::int32_t 起始行 = 0;
    std::int32_t 结束行 = 0;
    std::int32_t 层级保留值 = 0;
    std::u32string 层级名称 = U"全局";
    节点列表 语句列表;

    ~层级节点基类() override;

protected:
    层级节点基类() = default;
};

class 阳层节点 : public 层级节点基类 {};
class 阴层节点 : public 层级节点基类 {};
class 测试块节点 : public 层级节点基类 {};

// The block's statements sit in both 语句列表 and 成员列表 (the same nodes); 成员列表 is the one
// that later stages walk.
class 五行板块节点 : public 节点基类 {
public:
    std::int32_t 五行序号 = 0;  // 金 0, 木 1, 水 2, 火 3, 土 4, any other name -1
    std::u32string 板块名称;
    std::int32_t 起始行 = 0;
    std::int32_t 结束行 = 0;
    std::int32_t 板块保留值 = 0;
    bool 板块标志 = true;
    节点列表 语句列表;
    std::u32string 板块附注 = U"无";
    节点列表 成员列表;

    五行板块节点() = default;
    五行板块节点(std::u32string 名, const 节点列表& 成员) : 板块名称(std::move(名)), 成员列表(成员) {}
    ~五行板块节点() override;
};

class 注解元数据节点 : public 节点基类 {
public:
    std::u32string 五行前缀;
    std::u32string 注解名;
    std::vector<std::pair<std::u32string, 节点>> 参数表;
    std::u32string 原始文本;
    std::u32string 绑定类别 = U"无";  // "函数", "变量" or "板块" once bound
    节点 绑定目标;                    // the declaration that follows the annotation
    std::int32_t 五行代码 = 0;        // 金 5, 木 4, 水 3, 火 2, 土 1, else 0
    std::int32_t 注解行号 = 0;
    std::u32string 访问模式 = U"只读";
    bool 注解标志1 = true;
    bool 注解标志2 = true;

    ~注解元数据节点() override;
};
