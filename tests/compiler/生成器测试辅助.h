// Shared helpers of the generator tests: parse a source, show instructions compactly, and a small
// stack machine that runs the instructions a compiled program uses, so that loops can be checked
// by what they print rather than by their shape alone.
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>
#include "compiler/字节码生成器V2.h"
#include "core/文本转换.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"

namespace 生成器测试 {

// Runs the lexer over the source and hands its tokens to the parser; the 节点 returned is the parsed
// program.
inline 节点 解析(const std::string& 源码) {
    词法分析器 词法(源码);
    语法分析器 语法(词法.分析());
    return 语法.解析();
}

// %g keeps six significant digits and drops trailing zeros, so 3.0 gives "3", 0.5 gives "0.5" and
// 1234567 gives "1.23457e+06".
inline std::string 数字文本(double d) {
    char 缓冲[32];
    std::snprintf(缓冲, sizeof 缓冲, "%g", d);
    return 缓冲;
}

// "op", then the number when it is not 0, the text when there is one and "真" for a set flag;
// instructions joined by "; ".
inline std::string 紧凑指令(const std::vector<运行指令>& 表) {
    // Example: an instruction with 操作码 1 and 数值 2 shows as "1 2", and one with 操作码 5 and 文本 x
    // shows as "5 x". A 数值 of -0.0 compares equal to 0.0, so it is left out as well.
    std::string 出;
    for (const 运行指令& 指令 : 表) {
        if (!出.empty()) 出 += "; ";
        出 += std::to_string(指令.操作码);
        if (指令.数值 != 0.0) 出 += " " + 数字文本(指令.数值);
        if (!指令.文本.empty()) 出 += " " + utf32转utf8(指令.文本);
        if (指令.标志) 出 += " 真";
    }
    return 出;
}

// The statement code of a source, without the final 结束.
inline std::string 语句代码(const std::string& 源码) {
    字节码生成器V2 生成器;
    生成器.生成语句(解析(源码));
    return 紧凑指令(生成器.指令列表);
}

// Runs an instruction list the way the bytecode VM treats the instructions the generator emits
// (only the builtins compiled code names), returning what the program printed, one line per
// output. Throws on an operand-stack underflow, a jump outside the list or too many steps.
class 小栈机 {
public:
    // Declared ahead so that 列表 and 字典 can name it. Copies of a 值 share any list or dictionary
    // through the shared pointer.
    struct 值;
    using 列表 = std::shared_ptr<std::vector<值>>;
    using 字典 = std::shared_ptr<std::map<std::u32string, 值>>;
    struct 值 {
        std::variant<std::monostate, double, bool, std::u32string, 列表, 字典> 内容;
    };

    // pc is an absolute index into 指令表 and moves past the instruction before that instruction
    // runs, so a jump simply overwrites it. The stack, the variables and the output are members,
    // so they carry over between calls on the same machine.
    std::string 运行(const std::vector<运行指令>& 指令表, long 步数上限 = 100000) {
        std::size_t pc = 0;
        for (long 步 = 0; pc < 指令表.size(); ++步) {
            // The check comes before each fetch, so a loop that never ends throws once the count
            // passes 步数上限.
            if (步 > 步数上限) throw std::runtime_error("步数超限");
            const 运行指令& 指令 = 指令表[pc++];
            switch (指令.操作码) {
                case 0: return 输出_;
                case 1: 栈_.push_back({指令.数值}); break;
                case 2: 栈_.push_back({指令.文本}); break;
                case 3: 栈_.push_back({指令.标志}); break;
                case 4: 栈_.push_back({}); break;
                // The map's operator[] inserts an empty value for a name that was never stored, so
                // reading such a name pushes 空 rather than failing.
                case 5: 栈_.push_back(变量_[指令.文本]); break;
                case 6: 变量_[指令.文本] = 弹出(); break;
                case 7: 输出_ += 显示(弹出()) + "\n"; break;
                case 8: 弹出(); break;
                case 16: {
                    值 右 = 弹出(), 左 = 弹出();
                    // Two numbers add. Any other pair is joined as displayed text, so 1 and "a"
                    // give "1a", and 真 and 1 give "真1".
                    if (是数(左) && 是数(右)) 栈_.push_back({数(左) + 数(右)});
                    else 栈_.push_back({utf8转utf32(显示(左) + 显示(右))});
                    break;
                }
                case 17: case 18: case 19: case 20: case 23: case 24: case 25: case 26: {
                    // The right operand is on top, so it is popped first; anything that is not a
                    // number counts as 0.
                    const double 右 = 数(弹出()), 左 = 数(弹出());
                    switch (指令.操作码) {
                        case 17: 栈_.push_back({左 - 右}); break;
                        case 18: 栈_.push_back({左 * 右}); break;
                        case 19: 栈_.push_back({左 / 右}); break;
                        case 20: 栈_.push_back({std::fmod(左, 右)}); break;
                        case 23: 栈_.push_back({左 > 右}); break;
                        case 24: 栈_.push_back({左 < 右}); break;
                        case 25: 栈_.push_back({左 >= 右}); break;
                        default: 栈_.push_back({左 <= 右}); break;
                    }
                    break;
                }
                case 21: case 22: {
                    // Equality is by displayed text, so the number 1 equals the text "1". Opcode
                    // 21 pushes true when the texts match, and 22 pushes true when they differ.
                    const std::string 右 = 显示(弹出()), 左 = 显示(弹出());
                    栈_.push_back({(左 == 右) == (指令.操作码 == 21)});
                    break;
                }
                case 32: 栈_.push_back({!真假(弹出())}); break;
                case 33: 栈_.push_back({-数(弹出())}); break;
                case 48: pc = 目标(指令, 指令表); break;
                case 50: if (!真假(弹出())) pc = 目标(指令, 指令表); break;
                case 51: case 52: break;
                case 64: 调用(指令); break;
                case 80: 栈_.push_back({std::make_shared<std::vector<值>>()}); break;
                case 81: {
                    值 元素 = 弹出();
                    值 表 = 弹出();
                    std::get<列表>(表.内容)->push_back(元素);
                    栈_.push_back(表);
                    break;
                }
                case 82: 栈_.push_back({std::make_shared<std::map<std::u32string, 值>>()}); break;
                case 84: {
                    const 值 索引 = 弹出(), 对象 = 弹出();
                    const auto* 表 = std::get_if<列表>(&对象.内容);
                    // An index that is not a number becomes -1. Like any out-of-range index, it
                    // pushes 空 instead of throwing; an index of 1.7 reads element 1.
                    const double i = 是数(索引) ? 数(索引) : -1;
                    栈_.push_back(表 && i >= 0 && i < double((*表)->size()) ? (**表)[std::size_t(i)] : 值{});
                    break;
                }
                default: throw std::runtime_error("小栈机不认识的操作码 " + std::to_string(指令.操作码));
            }
        }
        return 输出_;
    }

    // Lets a test check, after 运行, that the program left the operand stack at the expected depth.
    std::size_t 栈深() const { return 栈_.size(); }

private:
    std::vector<值> 栈_;
    std::map<std::u32string, 值> 变量_;
    std::string 输出_;

    值 弹出() {
        if (栈_.empty()) throw std::runtime_error("操作数栈下溢");
        值 v = std::move(栈_.back());
        栈_.pop_back();
        return v;
    }
    static bool 是数(const 值& v) { return std::holds_alternative<double>(v.内容); }
    static double 数(const 值& v) { return 是数(v) ? std::get<double>(v.内容) : 0.0; }
    // Only a false bool, a zero number and 空 are false. Every text, even an empty one, and every
    // container count as true.
    static bool 真假(const 值& v) {
        if (auto* b = std::get_if<bool>(&v.内容)) return *b;
        if (auto* d = std::get_if<double>(&v.内容)) return *d != 0.0;
        return !std::holds_alternative<std::monostate>(v.内容);
    }
    static std::string 显示(const 值& v) {
        if (auto* d = std::get_if<double>(&v.内容)) return 数字文本(*d);
        if (auto* b = std::get_if<bool>(&v.内容)) return *b ? "真" : "假";
        if (auto* t = std::get_if<std::u32string>(&v.内容)) return utf32转utf8(*t);
        if (std::holds_alternative<std::monostate>(v.内容)) return "空";
        return "容器";
    }
    static std::size_t 目标(const 运行指令& 指令, const std::vector<运行指令>& 表) {
        // The test is written as a negated range check so that a NaN target is refused too; a
        // target of 2.9 jumps to index 2.
        if (!(指令.数值 >= 0 && 指令.数值 < double(表.size()))) throw std::runtime_error("跳转目标越界");
        return std::size_t(指令.数值);
    }
    void 调用(const 运行指令& 指令) {
        // 数值 is the argument count. Filling from the back undoes the pop order, so 参数[0] is the
        // first argument pushed.
        std::vector<值> 参数(std::size_t(指令.数值));
        for (std::size_t i = 参数.size(); i-- > 0;) 参数[i] = 弹出();
        if (指令.文本 == U"列表长度") {
            auto* 表 = 参数.empty() ? nullptr : std::get_if<列表>(&参数[0].内容);
            栈_.push_back({表 ? double((*表)->size()) : 0.0});
        } else if (指令.文本 == U"字典设置" && 参数.size() == 3) {
            // The key is the displayed text of the argument, so the number 1 and the text "1" set
            // the same entry.
            std::get<字典>(参数[0].内容)->insert_or_assign(utf8转utf32(显示(参数[1])), 参数[2]);
            栈_.push_back(参数[0]);
        } else if (指令.文本 == U"字典长度" && 参数.size() == 1) {
            栈_.push_back({double(std::get<字典>(参数[0].内容)->size())});
        } else if (指令.文本 == U"字典查询" && 参数.size() == 2) {
            const auto& 表 = *std::get<字典>(参数[0].内容);
            auto 处 = 表.find(utf8转utf32(显示(参数[1])));
            栈_.push_back(处 == 表.end() ? 值{} : 处->second);
        } else {
            throw std::runtime_error("小栈机没有函数 " + utf32转utf8(指令.文本));
        }
    }
};

}  // namespace 生成器测试
