/*
 * Finds a syntax-tree node's kind code by trying each node class in turn with dynamic_cast, and
 * stores the code on the node. 节点种类 in 解释器.h reads that stored code and calls 分类并记下节点种类 only while
 * none is stored (a negative read), so the chain of casts runs once per node, not once per
 * evaluation.
 */
#include "interpreter/解释器.h"
#include "interpreter/节点种类.h"
#include "frontend/节点.h"

namespace {

// Tested in the order of the codes; the first class that matches gives the code.
int32_t 分类(节点基类* 结点) {
    if (dynamic_cast<数字节点*>(结点)) return 种类_数字;
    if (dynamic_cast<文本节点*>(结点)) return 种类_文本;
    if (dynamic_cast<布尔节点*>(结点)) return 种类_布尔;
    if (dynamic_cast<空值节点*>(结点)) return 种类_空值;
    if (dynamic_cast<标识符节点*>(结点)) return 种类_标识符;
    if (dynamic_cast<列表节点*>(结点)) return 种类_列表;
    if (dynamic_cast<字典节点*>(结点)) return 种类_字典;
    if (dynamic_cast<二元运算节点*>(结点)) return 种类_二元运算;
    if (dynamic_cast<一元运算节点*>(结点)) return 种类_一元运算;
    if (dynamic_cast<函数调用节点*>(结点)) return 种类_函数调用;
    if (dynamic_cast<方法调用节点*>(结点)) return 种类_方法调用;
    if (dynamic_cast<属性访问节点*>(结点)) return 种类_属性访问;
    if (dynamic_cast<索引访问节点*>(结点)) return 种类_索引访问;
    if (dynamic_cast<变量声明节点*>(结点)) return 种类_变量声明;
    if (dynamic_cast<赋值节点*>(结点)) return 种类_赋值;
    if (dynamic_cast<返回节点*>(结点)) return 种类_返回;
    if (dynamic_cast<中断节点*>(结点)) return 种类_中断;
    if (dynamic_cast<继续节点*>(结点)) return 种类_继续;
    if (dynamic_cast<如果节点*>(结点)) return 种类_如果;
    if (dynamic_cast<当循环节点*>(结点)) return 种类_当循环;
    if (dynamic_cast<从到循环节点*>(结点)) return 种类_从到循环;
    if (dynamic_cast<遍历循环节点*>(结点)) return 种类_遍历循环;
    if (dynamic_cast<输出节点*>(结点)) return 种类_输出;
    if (dynamic_cast<抛出节点*>(结点)) return 种类_抛出;
    if (dynamic_cast<尝试节点*>(结点)) return 种类_尝试;
    if (dynamic_cast<异步调用节点*>(结点)) return 种类_异步调用;
    if (dynamic_cast<等待节点*>(结点)) return 种类_等待;
    if (dynamic_cast<全局声明节点*>(结点)) return 种类_全局声明;
    // These four, codes 28 through 31, are the ones 是定义种类 treats as definitions, so their place in
    // the code order matters.
    if (dynamic_cast<引入节点*>(结点)) return 种类_引入;
    if (dynamic_cast<枚举定义节点*>(结点)) return 种类_枚举定义;
    if (dynamic_cast<结构体定义节点*>(结点)) return 种类_结构体定义;
    if (dynamic_cast<函数定义节点*>(结点)) return 种类_函数定义;
    if (dynamic_cast<块容器节点*>(结点)) return 种类_块容器;
    if (dynamic_cast<阳层节点*>(结点)) return 种类_阳层;
    if (dynamic_cast<阴层节点*>(结点)) return 种类_阴层;
    if (dynamic_cast<测试块节点*>(结点)) return 种类_测试块;
    if (dynamic_cast<五行板块节点*>(结点)) return 种类_五行板块;
    if (dynamic_cast<注解元数据节点*>(结点)) return 种类_注解;
    if (dynamic_cast<AI向量运算节点*>(结点)) return 种类_AI向量运算;
    if (dynamic_cast<AI张量操作节点*>(结点)) return 种类_AI张量操作;
    if (dynamic_cast<AI模型加载节点*>(结点)) return 种类_AI模型加载;
    if (dynamic_cast<AI推理调度节点*>(结点)) return 种类_AI推理调度;
    // A node of no listed class gets 42, the highest code.
    return 种类_其他;
}

}  // namespace

int32_t 分类并记下节点种类(节点基类* 结点) {
    // Every thread that gets here publishes the same code.
    const int32_t 种类 = 分类(结点);
    // After this, 读取种类 returns a non-negative code and 节点种类 answers inline.
    结点->记下种类(种类);
    return 种类;
}

void 解析节点种类(const 节点& 结点) {
    // A null node is skipped; the call is made only to classify and store the code, and its result
    // is dropped.
    if (结点) 节点种类(结点.get());
}
