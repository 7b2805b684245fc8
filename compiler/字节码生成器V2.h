// The bytecode generator: turns one syntax tree into a flat list of stack-machine instructions and,
// beside it, the source line of each instruction (same length; not stored in the ZQE file), then
// writes both sections of a ZQE file. Every instruction is appended through 发射指令, so the two
// lists never differ in length.
//
// Expressions compile to postfix code that leaves exactly one value on the operand stack; whatever
// the generator cannot translate becomes a push of null. It reports nothing while translating.
//
// Loops compile to absolute jumps patched once their target is known. 中断 and 继续 inside a loop
// jump to the loop's end and to its next-iteration step; a for-each loop walks its list through
// two hidden variables with the builtin 列表长度 and the index instruction; a dictionary literal
// fills its dictionary through the builtin 字典设置. Outside every loop 中断 and 继续 stay the
// VM's no-op instructions 中断循环 and 继续循环.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "compiler/运行指令.h"
#include "frontend/节点.h"

class 字节码生成器V2 {
public:
    // Statements and expressions nested deeper than this are not descended into (a push of null
    // stands for the rest); such a tree is deeper than the syntax-tree serializer stores anyway,
    // so its compile fails at the metadata section.
    static constexpr int 最大嵌套深度 = 2000;

    字节码生成器V2() = default;

    // ---- driver ----
    // The ASTQ form of the tree; a serializer refusal propagates as its exception.
    std::vector<uint8_t> 生成元数据段(const 节点& 根);
    // Resets the generator, then fills both sections; false with 最后错误 set.
    bool 生成双层字节码(const 节点& 根, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段);
    // Both sections, then the ZQE file; nothing is written unless both were generated.
    bool 生成并写入文件(const std::string& 输出路径, const 节点& 根);

    // Appends the current line to the line list, then the instruction to the instruction list.
    void 发射指令(运行指令 指令);
    // The instruction list as an instruction section; changes nothing.
    std::vector<uint8_t> 序列化指令段() const;

    // ---- statements ----
    void 生成语句(const 节点& 语句);
    void 生成语句块(const 节点列表& 语句表);
    void 生成变量声明(变量声明节点* 节);
    void 生成赋值(赋值节点* 节);
    void 生成输出(输出节点* 节);
    void 生成返回(返回节点* 节);
    void 生成如果(如果节点* 节);
    void 生成当循环(当循环节点* 节);
    void 生成从到循环(从到循环节点* 节);
    void 生成遍历循环(遍历循环节点* 节);

    // ---- expressions ----
    void 生成表达式(const 节点& 表达式);
    void 生成二元运算(二元运算节点* 节);
    void 生成一元运算(一元运算节点* 节);
    void 生成属性访问(属性访问节点* 节);
    void 生成索引访问(索引访问节点* 节);
    void 生成方法调用(方法调用节点* 节);
    void 生成函数调用(函数调用节点* 节);
    void 生成函数定义(函数定义节点* 节);

    // ---- AI instructions (each counts one in AI指令计数) ----
    void 发射AI向量加法();
    void 发射AI向量乘法();
    void 发射AI向量点积();
    void 发射AI向量标量乘();
    void 发射AI张量创建(int32_t 维数, const std::u32string& 形状);
    void 发射AI模型载入(const std::u32string& 模型);
    void 发射AI前向推理();
    void 发射AI批量预测();

    std::vector<运行指令> 指令列表;
    std::string 最后错误;
    int32_t 当前行 = 0;
    std::vector<int32_t> 行号列表;
    int32_t AI指令计数 = 0;

private:
    // The jumps of 中断 and 继续 inside one loop, patched when the loop's code is complete.
    struct 循环跳转表 {
        std::vector<std::size_t> 中断跳转;
        std::vector<std::size_t> 继续跳转;
    };
    std::vector<循环跳转表> 循环栈_;
    int 嵌套深度_ = 0;
    int 遍历序号_ = 0;  // numbers the hidden variables of each for-each loop of a run

    void 重置();
    void 发射(运行操作码 码) { 发射指令(运行指令(码)); }
    std::size_t 发射跳转(运行操作码 码, double 目标 = 0.0);
    void 回填(std::size_t 跳转位置) { 指令列表[跳转位置].数值 = double(指令列表.size()); }
    void 生成AI语句(节点基类* 节);
    // Loop bookkeeping: 结束循环 patches the loop's 中断 jumps to the current end and its 继续
    // jumps to 继续目标.
    void 开始循环() { 循环栈_.emplace_back(); }
    void 结束循环(std::size_t 继续目标);
    void 生成中断或继续(bool 是中断);
};
