// Statements: the dispatch, assignments and output, and control flow as absolute jumps patched
// once their targets are known. Layers and five-element blocks contribute only their statements;
// the architecture travels in the metadata section.
#include "compiler/字节码生成器V2.h"
#include <string>

namespace {

using 操作 = 运行操作码;

// The loop variable of a counting loop whose step is a literal that is not positive counts down:
// the interpreter then runs while the variable is not below the end. A step computed at run time
// keeps the counting-up test.
bool 步长非正常量(const 节点& 步长) {
    if (auto* 数 = dynamic_cast<数字节点*>(步长.get())) return !(数->数值 > 0.0);
    if (auto* 一 = dynamic_cast<一元运算节点*>(步长.get())) {
        if (一->运算符 != U"-") return false;
        auto* 数 = dynamic_cast<数字节点*>(一->操作数.get());
        return 数 && !(数->数值 < 0.0) && 数->数值 == 数->数值;
    }
    return false;
}

std::u32string 遍历编号文本(int 编号) {
    const std::string 十进制 = std::to_string(编号);
    return std::u32string(十进制.begin(), 十进制.end());
}

}  // namespace

std::size_t 字节码生成器V2::发射跳转(运行操作码 码, double 目标) {
    const std::size_t 位置 = 指令列表.size();
    发射指令(运行指令(码, 目标));
    return 位置;
}

void 字节码生成器V2::结束循环(std::size_t 继续目标) {
    循环跳转表 表 = std::move(循环栈_.back());
    循环栈_.pop_back();
    for (std::size_t 位置 : 表.中断跳转) 回填(位置);
    for (std::size_t 位置 : 表.继续跳转) 指令列表[位置].数值 = double(继续目标);
}

void 字节码生成器V2::生成中断或继续(bool 是中断) {
    if (循环栈_.empty()) {
        // Outside a loop there is nothing to leave or restart: the VM's no-op instruction.
        发射(是中断 ? 操作::中断循环 : 操作::继续循环);
        return;
    }
    const std::size_t 位置 = 发射跳转(操作::跳转);
    (是中断 ? 循环栈_.back().中断跳转 : 循环栈_.back().继续跳转).push_back(位置);
}

void 字节码生成器V2::生成语句(const 节点& 语句) {
    if (!语句) return;
    当前行 = 语句->行号;
    if (嵌套深度_ >= 最大嵌套深度) return;
    ++嵌套深度_;
    节点基类* 节 = 语句.get();
    if (auto* 程 = dynamic_cast<程序节点*>(节)) {
        生成语句块(程->语句列表);
    } else if (auto* 声 = dynamic_cast<变量声明节点*>(节)) {
        生成变量声明(声);
    } else if (auto* 赋 = dynamic_cast<赋值节点*>(节)) {
        生成赋值(赋);
    } else if (auto* 出 = dynamic_cast<输出节点*>(节)) {
        生成输出(出);
    } else if (auto* 定 = dynamic_cast<函数定义节点*>(节)) {
        生成函数定义(定);
    } else if (auto* 调 = dynamic_cast<函数调用节点*>(节)) {
        生成函数调用(调);
        发射(操作::弹出丢弃);
    } else if (auto* 返 = dynamic_cast<返回节点*>(节)) {
        生成返回(返);
    } else if (dynamic_cast<中断节点*>(节)) {
        生成中断或继续(true);
    } else if (dynamic_cast<继续节点*>(节)) {
        生成中断或继续(false);
    } else if (auto* 如 = dynamic_cast<如果节点*>(节)) {
        生成如果(如);
    } else if (auto* 当 = dynamic_cast<当循环节点*>(节)) {
        生成当循环(当);
    } else if (auto* 从 = dynamic_cast<从到循环节点*>(节)) {
        生成从到循环(从);
    } else if (auto* 遍 = dynamic_cast<遍历循环节点*>(节)) {
        生成遍历循环(遍);
    } else if (auto* 块 = dynamic_cast<块容器节点*>(节)) {
        生成语句块(块->语句列表);
    } else if (auto* 层 = dynamic_cast<层级节点基类*>(节)) {
        生成语句块(层->语句列表);  // yang, yin and test layers
    } else if (auto* 板 = dynamic_cast<五行板块节点*>(节)) {
        生成语句块(板->成员列表);
    } else if (dynamic_cast<全局声明节点*>(节) || dynamic_cast<引入节点*>(节) ||
               dynamic_cast<结构体定义节点*>(节) || dynamic_cast<枚举定义节点*>(节) ||
               dynamic_cast<注解元数据节点*>(节)) {
        // Nothing at run time. A global declaration only names a variable that a later store
        // creates; storing null here would overwrite a value it already holds.
    } else if (dynamic_cast<AI向量运算节点*>(节) || dynamic_cast<AI张量操作节点*>(节) ||
               dynamic_cast<AI模型加载节点*>(节) || dynamic_cast<AI推理调度节点*>(节)) {
        生成AI语句(节);
    } else {
        // An expression statement; statement kinds without code of their own end up here too
        // and become a push of null.
        生成表达式(语句);
        发射(操作::弹出丢弃);
    }
    --嵌套深度_;
}

void 字节码生成器V2::生成语句块(const 节点列表& 语句表) {
    for (const 节点& 语句 : 语句表) 生成语句(语句);
}

void 字节码生成器V2::生成变量声明(变量声明节点* 节) {
    生成表达式(节->初始值);
    发射指令(运行指令(操作::存储变量, 0.0, 节->名称));
}

void 字节码生成器V2::生成赋值(赋值节点* 节) {
    生成表达式(节->值表达式);
    if (auto* 标 = dynamic_cast<标识符节点*>(节->目标.get())) {
        发射指令(运行指令(操作::存储变量, 0.0, 标->名称));
    } else {
        发射(操作::弹出丢弃);  // a member or index target: the value is computed and dropped
    }
}

void 字节码生成器V2::生成输出(输出节点* 节) {
    生成表达式(节->表达式);
    发射(操作::输出栈顶);
}

void 字节码生成器V2::生成返回(返回节点* 节) {
    生成表达式(节->返回值);
    发射(操作::函数返回);
}

void 字节码生成器V2::生成如果(如果节点* 节) {
    生成表达式(节->条件);
    const std::size_t 假跳 = 发射跳转(操作::为假跳转);
    生成语句块(节->然后分支);
    if (节->否则分支.empty()) {
        回填(假跳);
        return;
    }
    const std::size_t 跳过否则 = 发射跳转(操作::跳转);
    回填(假跳);
    生成语句块(节->否则分支);
    回填(跳过否则);
}

void 字节码生成器V2::生成当循环(当循环节点* 节) {
    const std::size_t 起点 = 指令列表.size();
    生成表达式(节->条件);
    const std::size_t 出口 = 发射跳转(操作::为假跳转);
    开始循环();
    生成语句块(节->循环体);
    发射跳转(操作::跳转, double(起点));
    回填(出口);
    结束循环(起点);
}

void 字节码生成器V2::生成从到循环(从到循环节点* 节) {
    const std::u32string& 变量 = 节->循环变量;
    生成表达式(节->起始值);
    发射指令(运行指令(操作::存储变量, 0.0, 变量));
    const std::size_t 起点 = 指令列表.size();
    发射指令(运行指令(操作::加载变量, 0.0, 变量));
    生成表达式(节->结束值);
    发射(步长非正常量(节->步长) ? 操作::比较大于等于 : 操作::比较小于等于);
    const std::size_t 出口 = 发射跳转(操作::为假跳转);
    开始循环();
    生成语句块(节->循环体);
    const std::size_t 步进 = 指令列表.size();
    发射指令(运行指令(操作::加载变量, 0.0, 变量));
    if (节->步长) 生成表达式(节->步长);
    else 发射指令(运行指令(操作::压入数字, 1.0));
    发射(操作::加法);
    发射指令(运行指令(操作::存储变量, 0.0, 变量));
    发射跳转(操作::跳转, double(起点));
    回填(出口);
    结束循环(步进);
}

// The list is held in a hidden variable and walked by a hidden index (names no identifier can
// take), its length read anew before each element as the interpreter does; anything but a list
// has length 0 and runs no iteration.
void 字节码生成器V2::生成遍历循环(遍历循环节点* 节) {
    const std::u32string 序号文本 = 遍历编号文本(++遍历序号_);
    const std::u32string 集合名 = U"遍历#集合" + 序号文本;
    const std::u32string 序号名 = U"遍历#序号" + 序号文本;
    生成表达式(节->遍历目标);
    发射指令(运行指令(操作::存储变量, 0.0, 集合名));
    发射指令(运行指令(操作::压入数字, 0.0));
    发射指令(运行指令(操作::存储变量, 0.0, 序号名));
    const std::size_t 起点 = 指令列表.size();
    发射指令(运行指令(操作::加载变量, 0.0, 序号名));
    发射指令(运行指令(操作::加载变量, 0.0, 集合名));
    发射指令(运行指令(操作::调用函数, 1.0, U"列表长度"));
    发射(操作::比较小于);
    const std::size_t 出口 = 发射跳转(操作::为假跳转);
    发射指令(运行指令(操作::加载变量, 0.0, 集合名));
    发射指令(运行指令(操作::加载变量, 0.0, 序号名));
    发射(操作::读取索引);
    发射指令(运行指令(操作::存储变量, 0.0, 节->循环变量));
    开始循环();
    生成语句块(节->循环体);
    const std::size_t 步进 = 指令列表.size();
    发射指令(运行指令(操作::加载变量, 0.0, 序号名));
    发射指令(运行指令(操作::压入数字, 1.0));
    发射(操作::加法);
    发射指令(运行指令(操作::存储变量, 0.0, 序号名));
    发射跳转(操作::跳转, double(起点));
    回填(出口);
    结束循环(步进);
}
