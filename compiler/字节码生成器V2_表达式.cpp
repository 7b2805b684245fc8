// Expressions: postfix code, operands first, every expression leaving one value on the stack.
#include <string_view>
#include "compiler/字节码生成器V2.h"

namespace {

using 操作 = 运行操作码;

// One row of 二元运算符表: the exact operator text from the tree and the opcode it compiles to.
struct 运算符条目 {
    std::u32string_view 写法;
    运行操作码 码;
};

// Operators compared as whole texts; the arithmetic ones have no word forms.
constexpr 运算符条目 二元运算符表[] = {
    {U"+", 操作::加法},           {U"-", 操作::减法},         {U"*", 操作::乘法},           {U"/", 操作::除法},
    {U"%", 操作::取余},           {U"==", 操作::比较相等},    {U"等于", 操作::比较相等},    {U"!=", 操作::比较不等},
    {U"不等于", 操作::比较不等},  {U">", 操作::比较大于},     {U"大于", 操作::比较大于},    {U"<", 操作::比较小于},
    {U"小于", 操作::比较小于},    {U">=", 操作::比较大于等于}, {U"大于等于", 操作::比较大于等于},
    {U"<=", 操作::比较小于等于},  {U"小于等于", 操作::比较小于等于},
    {U"且", 操作::逻辑与},        {U"&&", 操作::逻辑与},      {U"或", 操作::逻辑或},        {U"||", 操作::逻辑或},
};

}  // namespace

void 字节码生成器V2::生成表达式(const 节点& 表达式) {
    if (!表达式) {
        发射(操作::压入空值);
        return;
    }
    // The line is taken before the depth check, so even a cut-off push of null carries this node's
    // line.
    当前行 = 表达式->行号;
    // Past the limit the whole subtree becomes one push of null, still the single value the caller
    // expects; the depth is raised only after this return, so nothing needs undoing here.
    if (嵌套深度_ >= 最大嵌套深度) {
        发射(操作::压入空值);
        return;
    }
    ++嵌套深度_;
    节点基类* 节 = 表达式.get();
    if (auto* 数 = dynamic_cast<数字节点*>(节)) {
        发射指令(运行指令(操作::压入数字, 数->数值));
    } else if (auto* 文 = dynamic_cast<文本节点*>(节)) {
        发射指令(运行指令(操作::压入文本, 0.0, 文->文本值));
    } else if (auto* 布 = dynamic_cast<布尔节点*>(节)) {
        发射指令(运行指令(操作::压入布尔, 0.0, {}, 布->布尔值));
    } else if (dynamic_cast<空值节点*>(节)) {
        发射(操作::压入空值);
    } else if (auto* 标 = dynamic_cast<标识符节点*>(节)) {
        发射指令(运行指令(操作::加载变量, 0.0, 标->名称));
    } else if (auto* 二 = dynamic_cast<二元运算节点*>(节)) {
        生成二元运算(二);
    } else if (auto* 一 = dynamic_cast<一元运算节点*>(节)) {
        生成一元运算(一);
    } else if (auto* 调 = dynamic_cast<函数调用节点*>(节)) {
        生成函数调用(调);
    } else if (auto* 方 = dynamic_cast<方法调用节点*>(节)) {
        生成方法调用(方);
    } else if (auto* 属 = dynamic_cast<属性访问节点*>(节)) {
        生成属性访问(属);
    } else if (auto* 索 = dynamic_cast<索引访问节点*>(节)) {
        生成索引访问(索);
    } else if (auto* 列 = dynamic_cast<列表节点*>(节)) {
        发射(操作::新建列表);
        // Each element is pushed and 列表追加 folds it into the list beneath, so [1, 2] compiles to
        // 新建列表, 压入数字 1, 列表追加, 压入数字 2, 列表追加 and ends with just the list on the stack.
        for (const 节点& 元素 : 列->元素列表) {
            生成表达式(元素);
            发射(操作::列表追加);
        }
    } else if (auto* 典 = dynamic_cast<字典节点*>(节)) {
        // No instruction stores an entry: each key and value goes to the builtin 字典设置, which
        // sets the entry and gives the dictionary back, so one value stays on the stack.
        发射(操作::新建字典);
        for (const auto& [键, 值式] : 典->键值对列表) {
            生成表达式(键);
            生成表达式(值式);
            // The count 3 covers the dictionary, the key and the value already on the stack; the
            // returned dictionary replaces all three.
            发射指令(运行指令(操作::调用函数, 3.0, U"字典设置"));
        }
    } else {
        发射(操作::压入空值);
    }
    --嵌套深度_;
}

void 字节码生成器V2::生成二元运算(二元运算节点* 节) {
    生成表达式(节->左操作数);
    生成表达式(节->右操作数);
    // A linear search over whole texts, so "等于" and "==" give the same opcode; a text matching no
    // row falls through to the fallback below.
    for (const 运算符条目& 条目 : 二元运算符表) {
        if (条目.写法 == 节->运算符) {
            发射(条目.码);
            return;
        }
    }
    // Both operands were already pushed, so both are dropped before the null; the expression still
    // nets exactly one value.
    发射(操作::弹出丢弃);
    发射(操作::弹出丢弃);
    发射(操作::压入空值);
}

void 字节码生成器V2::生成一元运算(一元运算节点* 节) {
    生成表达式(节->操作数);
    if (节->运算符 == U"非" || 节->运算符 == U"!") {
        发射(操作::逻辑非);
    } else if (节->运算符 == U"-") {
        发射(操作::取负);
    } else {
        // The operand is dropped and null pushed, keeping the one-value rule for an unknown
        // operator.
        发射(操作::弹出丢弃);
        发射(操作::压入空值);
    }
}

void 字节码生成器V2::生成属性访问(属性访问节点* 节) {
    生成表达式(节->对象);
    发射指令(运行指令(操作::读取属性, 0.0, 节->属性名));
}

void 字节码生成器V2::生成索引访问(索引访问节点* 节) {
    生成表达式(节->对象);
    生成表达式(节->索引);
    发射(操作::读取索引);
}

void 字节码生成器V2::生成方法调用(方法调用节点* 节) {
    生成表达式(节->对象);
    for (const 节点& 实参 : 节->参数列表) 生成表达式(实参);
    // The count is only the arguments; the receiver sits beneath them, so a.f(x, y) emits a, x, y
    // and then 调用方法 with 2.
    发射指令(运行指令(操作::调用方法, double(节->参数列表.size()), 节->方法名));
}

// Arguments are pushed left to right with no callee value; the function is named by the
// instruction's text and its arity by the number.
void 字节码生成器V2::生成函数调用(函数调用节点* 节) {
    for (const 节点& 实参 : 节->参数列表) 生成表达式(实参);
    发射指令(运行指令(操作::调用函数, double(节->参数列表.size()), 节->函数名));
}

// Only the name and parameter count are emitted; no code for the function's body is produced here.
void 字节码生成器V2::生成函数定义(函数定义节点* 节) {
    发射指令(运行指令(操作::定义函数, double(节->参数表.size()), 节->名称));
}

// ---- AI instructions ----

void 字节码生成器V2::发射AI向量加法() { 发射(操作::AI向量加法); ++AI指令计数; }
void 字节码生成器V2::发射AI向量乘法() { 发射(操作::AI向量乘法); ++AI指令计数; }
void 字节码生成器V2::发射AI向量点积() { 发射(操作::AI向量点积); ++AI指令计数; }
void 字节码生成器V2::发射AI向量标量乘() { 发射(操作::AI向量标量乘); ++AI指令计数; }
void 字节码生成器V2::发射AI前向推理() { 发射(操作::AI前向推理); ++AI指令计数; }
void 字节码生成器V2::发射AI批量预测() { 发射(操作::AI批量预测); ++AI指令计数; }

// The dimension goes into the number operand and the shape into the text; with 维数 0 and an empty
// shape the instruction serializes with no operands at all (kind 0).
void 字节码生成器V2::发射AI张量创建(int32_t 维数, const std::u32string& 形状) {
    发射指令(运行指令(操作::AI张量创建, double(维数), 形状));
    ++AI指令计数;
}

void 字节码生成器V2::发射AI模型载入(const std::u32string& 模型) {
    发射指令(运行指令(操作::AI模型载入, 0.0, 模型));
    ++AI指令计数;
}

// The operands' code, then at most one AI instruction; nothing is popped after it.
void 字节码生成器V2::生成AI语句(节点基类* 节) {
    // Left operand, then right; only the three listed names add an instruction.
    if (auto* 向 = dynamic_cast<AI向量运算节点*>(节)) {
        生成表达式(向->左操作数);
        生成表达式(向->右操作数);
        if (向->运算名 == U"向量加") 发射AI向量加法();
        else if (向->运算名 == U"向量乘") 发射AI向量乘法();
        else if (向->运算名 == U"点积") 发射AI向量点积();
    } else if (auto* 张 = dynamic_cast<AI张量操作节点*>(节)) {
        // For the name 张量 no operand is compiled; any other tensor operation pushes its operand
        // first.
        if (张->运算名 != U"张量") 生成表达式(张->操作数);
        发射AI张量创建(张->维数, 张->形状文本);
    } else if (auto* 模 = dynamic_cast<AI模型加载节点*>(节)) {
        // 模型载入 carries the path as text with no operand code; any other name pushes two operands
        // and loads with the fixed text 微调模式.
        if (模->运算名 == U"模型载入") {
            发射AI模型载入(模->模型路径);
        } else {
            生成表达式(模->第一操作数);
            生成表达式(模->第二操作数);
            发射AI模型载入(U"微调模式");
        }
    } else if (auto* 推 = dynamic_cast<AI推理调度节点*>(节)) {
        // Model first, then input, so the instruction finds the input on top.
        生成表达式(推->模型);
        生成表达式(推->输入);
        if (推->运算名 == U"前向推理") 发射AI前向推理();
        else if (推->运算名 == U"批量预测") 发射AI批量预测();
    }
}
