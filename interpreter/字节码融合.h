// Fused instructions: after translation, common runs of instructions (two pushes and an
// operator, an operator and a conditional jump) get one instruction that does the whole run
// without touching the operand stack when its operands are numbers. They live in the block's
// executable copy (字节码块::执行码) only; the translated code (字节码块::指令) stays as it was
// and the disassembler shows that. A fused instruction stands at the index of the first
// instruction of its run, and every other instruction of the run stays in place, so a jump into
// the middle of a run still finds the plain code. When the fast path does not apply, the runner
// executes the run's first plain instruction and goes on from there: results never differ.
#pragma once
#include <cstdint>
#include "core/值类型.h"
#include "interpreter/运算.h"

struct 字节码块;

// The runs fused (X and Y each one of 取槽, 压常量, 按名取, 取全局; S one of 赋槽, 按名赋, 赋全局,
// 定义槽),
// with the operands the fused instruction keeps (X and Y: the pushes' own operands; S: the
// store's; 种 holds their kinds, 运算 the operator):
//   融合运算      X Y 二元运算 (a numeric operator)     push the result              a=X b=Y
//   融合比跳      X Y 二元运算 (a comparison) 假则跳转   jump or go on                a=X b=Y c=target
//   融合顶运算    Y 二元运算 (numeric)                  change the top in place      b=Y
//   融合比较跳转  二元运算 (a comparison) 假则跳转       pop both, jump or go on      c=target
//   融合顶比跳    Y 二元运算 (a comparison) 假则跳转     pop the top, jump or go on   b=Y c=target
//   融合取索引    X Y 取索引                            push the element (X is not copied)  a=X b=Y
//   融合存索引    X Y 存索引                            store the top into X at Y, pop it   a=X b=Y
//   融合运算存    X Y 二元运算 (numeric) S               store the result             a=X b=Y c=S
//   融合顶运算存  Y 二元运算 (numeric) S                 store top-op-Y, pop the top  b=Y c=S
//   融合算存      二元运算 (numeric) S                   pop both, store the result   c=S
//   融合移        X S                                   store X                      a=X c=S
//   融合复制元素  取槽 取槽 取索引 取槽 取槽 存索引        the element copied, nothing pushed  a=X b=Y c=Z<<16|W
//   融合元比存    取槽 取槽 取索引 取槽 取槽 取索引 二元运算 (a comparison) S (a slot)
//                 the two elements compared into S (read from S's own instruction)  a=X b=Y c=Z<<16|W
//   融合元比跳    the same run, then 假则跳转: jump or go on (the target read from the jump)
//   融合槽跳      取槽 假则跳转                          jump or go on on the slot's truth  a=slot c=target
//   融合槽取属性  取槽 取属性                            push slot.name (a dictionary in place)  a=slot b=name
//   融合槽存属性  取槽 存属性                            slot.name = top, pop it      a=slot b=name
//   融合顶取索引槽 取槽 取索引 (or 取全局 取索引: 全)      the top gives way to top[Y]  a=Y
//   融合二加      二元运算 (+; also - and *)             the two on top give their result
//   融合存常索引  压常量 X Y 存索引                      X[Y] = the constant          a=X b=Y c=constant
//   融合二维取    X Y 取索引 Z 取索引                    push X[Y][Z] (X[Y] not copied)  a=X b=Y c=Z, Z's kind in S's bits
//   融合乘加      X Y Z 二元运算(*) 二元运算(+)          push X + Y * Z               a=X b=Y c=Z, Z's kind in S's bits
//   融合乘后加    X Y 二元运算(*) Z 二元运算(+)          push X * Y + Z               a=X b=Y c=Z, Z's kind in S's bits
// Several have forms for one operator and operand shape (X and Y slots, constants or the top
// level's globals; S a slot), named after them (融合比跳小于槽常: slot < constant; 融合顶加常: the
// top + a constant; 融合算存槽小于: the comparison stored into a slot), which skip working out
// the kinds; and a loop's back-edge 跳转 to a compare-and-jump of such a shape
// becomes 回跳 (the head's operands, c = the head), doing the comparison itself: true goes to the
// head's body, false to the head's target.
// An operand read by name finds its cache at the index of its own plain instruction: X at the
// fused instruction's, Y at the next (at the fused instruction's for the 顶 forms), S after the
// operator.
// A slot or constant operand (X, Y, S, and the slots of 融合复制元素's, 融合元比存's and 融合元比跳's a and b, 融合槽跳's, the
// member forms' and 融合顶取索引槽's a, the constant c of 融合存常索引, c of
// 融合二维取, 融合乘加 and 融合乘后加 when a slot or a constant) is kept as a byte offset,
// the number times sizeof(值): the runner adds it to the base address without scaling it; so is a
// jump target or loop head (c of the compare-and-jump forms, 融合槽跳 and 回跳), times
// sizeof(字节指令体). Names, globals, remembered positions and c of 融合复制元素, 融合元比存 and 融合元比跳 stay
// numbers.

// Where a fused instruction's operand comes from (the plain instruction it replaces).
enum 融合操作数种 : uint8_t {
    融合_槽 = 0,  // 取槽: a slot (which may still be undefined)
    融合_常 = 1,  // 压常量
    融合_名 = 2,  // 按名取: a name whose instruction cache hits
    融合_全 = 3,  // 取全局: a global the top level declared, once its slot is known
};
// Where a fused store goes (the plain store it replaces).
enum 融合存储种 : uint8_t {
    融合存_槽 = 0,  // 赋槽: a defined slot
    融合存_名 = 1,  // 按名赋: a name whose instruction cache hits
    融合存_全 = 2,  // 赋全局
    融合存_定 = 3,  // 定义槽: the slot, defined or not
};

// 字节指令体::种 of a fused instruction: the kinds of X, Y and S, two bits each.
constexpr uint8_t 融合种(int32_t 甲, int32_t 乙, int32_t 存 = 0) {
    return static_cast<uint8_t>(甲 | (乙 << 2) | (存 << 4));
}
constexpr uint8_t 融合种甲(uint8_t 种) { return 种 & 3; }
constexpr uint8_t 融合种乙(uint8_t 种) { return (种 >> 2) & 3; }
constexpr uint8_t 融合种存(uint8_t 种) { return (种 >> 4) & 3; }

// Fills 块.执行码 from 块.指令.
void 融合指令(字节码块& 块);

