/*
 * Maps a node to the kind used by the analyzer's walks with one hash lookup on its exact dynamic
 * type, and returns the statement list of container kinds.
 */
#include "frontend/语义分析器_种类.h"
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

语义种类枚举 语义种类(const 节点基类* n) {
    using 种 = 语义种类枚举;
    // Built once, thread-safely (a function-local static); only read afterwards.
    static const std::unordered_map<std::type_index, 种> 表 = {
        {typeid(程序节点), 种::程序},
        {typeid(阳层节点), 种::阳层},
        {typeid(阴层节点), 种::阴层},
        {typeid(测试块节点), 种::测试块},
        {typeid(五行板块节点), 种::五行板块},
        {typeid(块容器节点), 种::块容器},
        {typeid(函数定义节点), 种::函数定义},
        {typeid(变量声明节点), 种::变量声明},
        {typeid(函数调用节点), 种::函数调用},
        {typeid(如果节点), 种::如果},
        {typeid(当循环节点), 种::当循环},
        {typeid(输出节点), 种::输出},
        {typeid(二元运算节点), 种::二元运算},
        {typeid(AI模型加载节点), 种::AI模型加载},
        {typeid(AI张量操作节点), 种::AI张量操作},
        {typeid(AI推理调度节点), 种::AI推理调度},
    };
    if (!n) return 种::其他;
    // Matches the exact dynamic type, so a subclass of a listed node class gives 其他.
    auto it = 表.find(std::type_index(typeid(*n)));
    return it == 表.end() ? 种::其他 : it->second;
}

const 节点列表* 容器语句(const 节点基类* n, 语义种类枚举 种类) {
    // The cast is unchecked: 种类 must be the kind 语义种类 returns for n.
    switch (种类) {
    case 语义种类枚举::程序: return &static_cast<const 程序节点*>(n)->语句列表;
    case 语义种类枚举::阳层:
    case 语义种类枚举::阴层:
    case 语义种类枚举::测试块: return &static_cast<const 层级节点基类*>(n)->语句列表;
    case 语义种类枚举::块容器: return &static_cast<const 块容器节点*>(n)->语句列表;
    case 语义种类枚举::五行板块: return &static_cast<const 五行板块节点*>(n)->成员列表;
    default: return nullptr;
    }
}
