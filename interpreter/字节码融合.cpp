#include "interpreter/字节码融合.h"
#include "interpreter/字节码块.h"

namespace {

// The operand kind of a plain push instruction, or -1 when it is not one a fused run reads.
int32_t 推入种(const 字节指令体& 指) {
    switch (指.操作码) {
        case 字节操作码::取槽: return 融合_槽;
        case 字节操作码::压常量: return 融合_常;
        case 字节操作码::按名取: return 融合_名;
        case 字节操作码::取全局: return 融合_全;
        default: return -1;
    }
}

// The store kind of a plain store instruction at i, or -1.
int32_t 存储种(const std::vector<字节指令体>& 码, size_t i) {
    if (i >= 码.size()) return -1;
    switch (码[i].操作码) {
        case 字节操作码::赋槽: return 融合存_槽;
        case 字节操作码::按名赋: return 融合存_名;
        case 字节操作码::赋全局: return 融合存_全;
        case 字节操作码::定义槽: return 融合存_定;
        default: return -1;
    }
}

// The constant a 压常量 pushes, or null for any other instruction.
const 值* 常量于(const 字节码块& 块, const 字节指令体& 指) {
    if (指.操作码 != 字节操作码::压常量 || 指.a < 0 || static_cast<size_t>(指.a) >= 块.常量.size()) return nullptr;
    return &块.常量[static_cast<size_t>(指.a)];
}

bool 是(const std::vector<字节指令体>& 码, size_t i, 字节操作码 操作码) {
    return i < 码.size() && 码[i].操作码 == 操作码;
}

字节指令体 融合(字节操作码 码, int32_t a, int32_t b, int32_t c, uint8_t 种, int32_t 运算) {
    字节指令体 指(码, a, b, c);
    指.种 = 种;
    指.运算 = static_cast<uint8_t>(运算);
    return 指;
}

// 取槽 取槽 取索引 取槽 取槽 存索引: one slot's element copied into another's (a[i] = b[j]), the
// last two slots small enough to share one operand.
bool 是元素复制(const std::vector<字节指令体>& 码, size_t i) {
    if (i + 5 >= 码.size()) return false;
    const auto 槽 = [&](size_t k) { return 码[k].操作码 == 字节操作码::取槽; };
    return 槽(i) && 槽(i + 1) && 是(码, i + 2, 字节操作码::取索引) && 槽(i + 3) && 槽(i + 4) &&
           是(码, i + 5, 字节操作码::存索引) && 码[i + 3].a >= 0 && 码[i + 3].a < 0x8000 && 码[i + 4].a >= 0 &&
           码[i + 4].a <= 0xFFFF;
}

// Whether a fused store goes into a slot (赋槽, or 定义槽 whose slot may still be undefined).
bool 存入槽(int32_t 存种) { return 存种 == 融合存_槽 || 存种 == 融合存_定; }

// 取槽 取槽 取索引 取槽 取槽 取索引 二元运算 (a comparison), then a store into a slot (赋槽, 定义槽)
// or 假则跳转: two slots' elements compared (src[a] <= src[b]), the last two slots small enough to
// share one operand. The store's slot or the jump's target stays in the plain instruction after
// the run, where the runner reads it. 指令数 for any other run.
字节操作码 元素比较形(const std::vector<字节指令体>& 码, size_t i) {
    if (i + 7 >= 码.size()) return 字节操作码::指令数;
    const auto 槽 = [&](size_t k) { return 码[k].操作码 == 字节操作码::取槽; };
    if (!槽(i) || !槽(i + 1) || !是(码, i + 2, 字节操作码::取索引) || !槽(i + 3) || !槽(i + 4) ||
        !是(码, i + 5, 字节操作码::取索引) || !是(码, i + 6, 字节操作码::二元运算) || !是比较运算(码[i + 6].a) ||
        码[i + 3].a < 0 || 码[i + 3].a >= 0x8000 || 码[i + 4].a < 0 || 码[i + 4].a > 0xFFFF)
        return 字节操作码::指令数;
    if (是(码, i + 7, 字节操作码::假则跳转)) return 字节操作码::融合元比跳;
    if (存入槽(存储种(码, i + 7))) return 字节操作码::融合元比存;
    return 字节操作码::指令数;
}

// The shapes of two operands that have fused forms of their own (below 形_无: none), found
// without looking at their kinds: slots and constants, and the top level's declared globals.
enum 操作数形 { 形_槽槽, 形_槽常, 形_槽全, 形_全常, 形_全全, 形_全槽, 形_无 };
操作数形 形状(int32_t 种甲, int32_t 种乙) {
    if (种甲 == 融合_槽) return 种乙 == 融合_槽 ? 形_槽槽 : 种乙 == 融合_常 ? 形_槽常 : 种乙 == 融合_全 ? 形_槽全 : 形_无;
    if (种甲 == 融合_全) return 种乙 == 融合_槽 ? 形_全槽 : 种乙 == 融合_常 ? 形_全常 : 种乙 == 融合_全 ? 形_全全 : 形_无;
    return 形_无;
}

// The ordering comparisons that guard loops and branches each get a compare-and-jump of their
// own: the shared one picks the operator through a jump table, a second indirect branch per
// instruction that the processor mispredicts whenever the operator changes. A loop's counter and
// bound (slots, constants, globals) get a handler that knows where both are, in the columns of
// the shapes up to 形_全全; the last column is the handler of the operator alone.
using 码 = 字节操作码;
constexpr 码 比跳表[4][6] = {
    {码::融合比跳小于槽槽, 码::融合比跳小于槽常, 码::融合比跳小于槽全, 码::融合比跳小于全常, 码::融合比跳小于全全, 码::融合比跳小于},
    {码::融合比跳大于槽槽, 码::融合比跳大于槽常, 码::融合比跳大于槽全, 码::融合比跳大于全常, 码::融合比跳大于全全, 码::融合比跳大于},
    {码::融合比跳小等槽槽, 码::融合比跳小等槽常, 码::融合比跳小等槽全, 码::融合比跳小等全常, 码::融合比跳小等全全, 码::融合比跳小等},
    {码::融合比跳大等槽槽, 码::融合比跳大等槽常, 码::融合比跳大等槽全, 码::融合比跳大等全常, 码::融合比跳大等全全, 码::融合比跳大等},
};
// The back-edge forms of the shaped ones, in the same places (see 回跳操作码).
constexpr 码 回跳表[4][5] = {
    {码::回跳小于槽槽, 码::回跳小于槽常, 码::回跳小于槽全, 码::回跳小于全常, 码::回跳小于全全},
    {码::回跳大于槽槽, 码::回跳大于槽常, 码::回跳大于槽全, 码::回跳大于全常, 码::回跳大于全全},
    {码::回跳小等槽槽, 码::回跳小等槽常, 码::回跳小等槽全, 码::回跳小等全常, 码::回跳小等全全},
    {码::回跳大等槽槽, 码::回跳大等槽常, 码::回跳大等槽全, 码::回跳大等全常, 码::回跳大等全全},
};

字节操作码 比跳操作码(int32_t 运算码, int32_t 种甲, int32_t 种乙) {
    int 行;
    switch (运算码) {
        case 运算_小于: 行 = 0; break;
        case 运算_大于: 行 = 1; break;
        case 运算_小等: 行 = 2; break;
        case 运算_大等: 行 = 3; break;
        default: return 码::融合比跳;
    }
    const 操作数形 形 = 形状(种甲, 种乙);
    return 比跳表[行][形 < 形_全槽 ? 形 : 5];
}

// The sum stored into the variable it reads from or into a slot (every counting step) has
// handlers that need not work out where the operands are.
字节操作码 运算存操作码(int32_t 运算码, int32_t 种甲, int32_t 种乙, int32_t 存种) {
    if (运算码 != 运算_加) return 字节操作码::融合运算存;
    const 操作数形 形 = 形状(种甲, 种乙);
    if (存入槽(存种)) {
        if (形 == 形_槽槽) return 字节操作码::融合运算存加槽槽;
        if (形 == 形_槽常) return 字节操作码::融合运算存加槽常;
    }
    if (存种 == 融合存_全 && 形 == 形_全常) return 字节操作码::融合运算存加全常;
    return 字节操作码::融合运算存加;
}

// The operators of index arithmetic and counting (+, -, *) between slots, constants and the top
// level's globals, pushing the result: a handler per operator and shape, without a jump table on
// the operator or a look at the operands' kinds.
字节操作码 运算操作码(int32_t 运算码, int32_t 种甲, int32_t 种乙) {
    static constexpr 码 表[3][6] = {
        {码::融合运算加槽槽, 码::融合运算加槽常, 码::融合运算加槽全, 码::融合运算加全常, 码::融合运算加全全, 码::融合运算加全槽},
        {码::融合运算减槽槽, 码::融合运算减槽常, 码::融合运算减槽全, 码::融合运算减全常, 码::融合运算减全全, 码::融合运算减全槽},
        {码::融合运算乘槽槽, 码::融合运算乘槽常, 码::融合运算乘槽全, 码::融合运算乘全常, 码::融合运算乘全全, 码::融合运算乘全槽},
    };
    int 行;
    switch (运算码) {
        case 运算_加: 行 = 0; break;
        case 运算_减: 行 = 1; break;
        case 运算_乘: 行 = 2; break;
        default: return 码::融合运算;
    }
    const 操作数形 形 = 形状(种甲, 种乙);
    return 形 == 形_无 ? 码::融合运算 : 表[行][形];
}

// A remainder's constant divisor that needs no test at run time (see 余数整除).
bool 是整除常量(const 值* 常) { return 常 && 常->类型 == 值类型枚举::数字 && 是整除数(常->取数字()); }

// The top changed by a constant (i * 2 + 1, s % m): a handler per operator; other operands and
// operators go to the general one.
字节操作码 顶运算操作码(int32_t 运算码, int32_t 种乙, const 值* 常) {
    if (种乙 != 融合_常) return 码::融合顶运算;
    switch (运算码) {
        case 运算_加: return 码::融合顶加常;
        case 运算_减: return 码::融合顶减常;
        case 运算_乘: return 码::融合顶乘常;
        case 运算_余: return 是整除常量(常) ? 码::融合顶余整常 : 码::融合顶余常;
        default: return 码::融合顶运算;
    }
}

// The result of two operands on the stack stored into a slot (s = s + a[k] * b[k][j], a flag set
// from a comparison of two elements): a handler per operator.
字节操作码 算存槽操作码(int32_t 运算码) {
    switch (运算码) {
        case 运算_加: return 码::融合算存槽加;
        case 运算_减: return 码::融合算存槽减;
        case 运算_乘: return 码::融合算存槽乘;
        case 运算_小于: return 码::融合算存槽小于;
        case 运算_大于: return 码::融合算存槽大于;
        case 运算_小等: return 码::融合算存槽小等;
        case 运算_大等: return 码::融合算存槽大等;
        default: return 码::融合算存槽;
    }
}

// An operator applied to the two values on top of the stack, neither of them read from a
// variable just before (a[i] * b[j], x + f(y)): + - * each get a handler of their own.
字节操作码 二元操作码(int32_t 运算码) {
    switch (运算码) {
        case 运算_加: return 码::融合二加;
        case 运算_减: return 码::融合二减;
        case 运算_乘: return 码::融合二乘;
        default: return 码::二元运算;
    }
}

// 压常量 X Y 存索引: a constant stored into an element (flags[k] = 1), X a slot or a global, Y a
// slot, a constant or a global (names read by their caches stay apart).
bool 是常量存索引(const std::vector<字节指令体>& 码, size_t i) {
    if (i + 3 >= 码.size() || 码[i].操作码 != 字节操作码::压常量 || !是(码, i + 3, 字节操作码::存索引)) return false;
    const int32_t 种甲 = 推入种(码[i + 1]), 种乙 = 推入种(码[i + 2]);
    return (种甲 == 融合_槽 || 种甲 == 融合_全) && 种乙 >= 0 && 种乙 != 融合_名;
}

// X Y 取索引 Z 取索引: an element of a row (m[i][j]), X a slot or a global, Y and Z slots,
// constants or globals.
bool 是二维取(const std::vector<字节指令体>& 码, size_t i) {
    if (i + 4 >= 码.size() || !是(码, i + 2, 字节操作码::取索引) || !是(码, i + 4, 字节操作码::取索引)) return false;
    const int32_t 种X = 推入种(码[i]), 种Y = 推入种(码[i + 1]), 种Z = 推入种(码[i + 3]);
    const auto 可读 = [](int32_t 种) { return 种 >= 0 && 种 != 融合_名; };
    return (种X == 融合_槽 || 种X == 融合_全) && 可读(种Y) && 可读(种Z);
}

字节操作码 二维取操作码(int32_t 种X, int32_t 种Y, int32_t 种Z) {
    if (种Y != 融合_槽 || 种Z != 融合_槽) return 码::融合二维取;
    if (种X == 融合_槽) return 码::融合二维取槽槽槽;
    return 种X == 融合_全 ? 码::融合二维取全槽槽 : 码::融合二维取;
}

// The top combined with a constant and stored into a slot or a top-level global (s = (…) % m):
// a handler per operator.
字节操作码 顶运算存操作码(int32_t 运算码, int32_t 种乙, int32_t 存种, const 值* 常) {
    if (种乙 != 融合_常 || 存种 == 融合存_名) return 码::融合顶运算存;
    switch (运算码) {
        case 运算_加: return 码::融合顶常存加;
        case 运算_减: return 码::融合顶常存减;
        case 运算_乘: return 码::融合顶常存乘;
        case 运算_余: return 是整除常量(常) ? 码::融合顶常存余整 : 码::融合顶常存余;
        default: return 码::融合顶运算存;
    }
}

// A sum with a product (s + i * j, i * n + j), its three operands slots, constants or globals:
// 融合乘加 for X Y Z * +, 融合乘后加 for X Y * Z +; else the instruction itself.
字节操作码 乘加形(const std::vector<字节指令体>& 码, size_t i) {
    if (i + 4 >= 码.size()) return 码::指令数;
    const auto 可读 = [](const 字节指令体& 指) { const int32_t 种 = 推入种(指); return 种 >= 0 && 种 != 融合_名; };
    const auto 运算是 = [&](size_t k, int32_t 运算码) { return 是(码, k, 字节操作码::二元运算) && 码[k].a == 运算码; };
    if (!可读(码[i]) || !可读(码[i + 1]) || !运算是(i + 4, 运算_加)) return 码::指令数;
    if (可读(码[i + 2]) && 运算是(i + 3, 运算_乘)) return 码::融合乘加;
    if (运算是(i + 2, 运算_乘) && 可读(码[i + 3])) return 码::融合乘后加;
    return 码::指令数;
}

// An element read or written: a slot or a global indexed by a slot or a global, or a slot by a
// constant (a dictionary's entry of a fixed key).
字节操作码 索引操作码(bool 存, int32_t 种甲, int32_t 种乙) {
    switch (形状(种甲, 种乙)) {
        case 形_槽槽: return 存 ? 码::融合存索引槽槽 : 码::融合取索引槽槽;
        case 形_槽常: return 存 ? 码::融合存索引槽常 : 码::融合取索引槽常;
        case 形_全槽: return 存 ? 码::融合存索引全槽 : 码::融合取索引全槽;
        case 形_全全: return 存 ? 码::融合存索引全全 : 码::融合取索引全全;
        default: return 存 ? 码::融合存索引 : 码::融合取索引;
    }
}

// A loop's back-edge jump to its compare-and-jump (a counter against its bound) does that
// comparison itself, with the same operands: one instruction a round instead of two.
字节操作码 回跳操作码(字节操作码 首码) {
    for (int 行 = 0; 行 < 4; ++行)
        for (int 列 = 0; 列 < 5; ++列)
            if (比跳表[行][列] == 首码) return 回跳表[行][列];
    return 码::跳转;
}

// Whether a fused instruction's c names the variable it stores into (else c is a jump target, a
// loop head or a remembered position).
bool 存入c(字节操作码 码值) {
    switch (码值) {
        case 码::融合运算存:
        case 码::融合运算存加:
        case 码::融合运算存加槽槽:
        case 码::融合运算存加槽常:
        case 码::融合运算存加全常:
        case 码::融合顶运算存:
        case 码::融合顶常存加:
        case 码::融合顶常存减:
        case 码::融合顶常存乘:
        case 码::融合顶常存余:
        case 码::融合顶常存余整:
        case 码::融合算存:
        case 码::融合算存槽:
        case 码::融合算存槽加:
        case 码::融合算存槽减:
        case 码::融合算存槽乘:
        case 码::融合算存槽小于:
        case 码::融合算存槽大于:
        case 码::融合算存槽小等:
        case 码::融合算存槽大等:
        case 码::融合移:
        case 码::融合移常槽:
        case 码::融合移槽槽: return true;
        default: return false;
    }
}

// The slot and constant operands and the jump targets of a fused instruction become byte offsets
// (字节码融合.h).
void 换成字节偏移(字节指令体& 指) {
    constexpr int32_t 宽 = static_cast<int32_t>(sizeof(值));
    constexpr int32_t 指令宽 = static_cast<int32_t>(sizeof(字节指令体));
    const auto 是槽或常 = [](int32_t 种) { return 种 == 融合_槽 || 种 == 融合_常; };
    switch (指.操作码) {
        case 码::融合槽取属性:
        case 码::融合槽存属性: 指.a *= 宽; return;  // c: the remembered position
        case 码::融合槽跳:
            指.a *= 宽;
            指.c *= 指令宽;
            return;
        case 码::融合复制元素:
        case 码::融合元比存:
        case 码::融合元比跳:
            指.a *= 宽;
            指.b *= 宽;
            return;
        case 码::融合顶取索引槽: 指.a *= 宽; return;
        case 码::融合顶取索引全:
        case 码::融合二加:
        case 码::融合二减:
        case 码::融合二乘: return;
        case 码::融合存常索引:
        case 码::融合存常索引槽槽:
        case 码::融合存常索引全槽:
            if (是槽或常(融合种甲(指.种))) 指.a *= 宽;
            if (是槽或常(融合种乙(指.种))) 指.b *= 宽;
            指.c *= 宽;
            return;
        case 码::融合二维取:
        case 码::融合二维取槽槽槽:
        case 码::融合二维取全槽槽:
        case 码::融合乘加:
        case 码::融合乘后加:
            if (是槽或常(融合种甲(指.种))) 指.a *= 宽;
            if (是槽或常(融合种乙(指.种))) 指.b *= 宽;
            if (是槽或常(融合种存(指.种))) 指.c *= 宽;
            return;
        default: break;
    }
    if (static_cast<int>(指.操作码) <= static_cast<int>(码::指令数)) return;
    if (是槽或常(融合种甲(指.种))) 指.a *= 宽;
    if (是槽或常(融合种乙(指.种))) 指.b *= 宽;
    if (存入c(指.操作码)) {
        if (存入槽(融合种存(指.种))) 指.c *= 宽;
    } else if (指.操作码 != 码::融合取索引槽常 && 指.操作码 != 码::融合存索引槽常) {
        指.c *= 指令宽;  // a jump target or a loop head (0 where the instruction has none)
    }
}

}  // namespace

void 融合指令(字节码块& 块) {
    const std::vector<字节指令体>& 码 = 块.指令;
    块.执行码 = 码;
    for (size_t i = 0; i < 码.size(); ++i) {
        const int32_t 种甲 = 推入种(码[i]);
        const int32_t 种乙 = i + 1 < 码.size() ? 推入种(码[i + 1]) : -1;
        if (码[i].操作码 == 字节操作码::取槽 && 是(码, i + 1, 字节操作码::取属性)) {
            块.执行码[i] = 融合(字节操作码::融合槽取属性, 码[i].a, 码[i + 1].a, 0, 0, 0);
        } else if (码[i].操作码 == 字节操作码::取槽 && 是(码, i + 1, 字节操作码::存属性)) {
            块.执行码[i] = 融合(字节操作码::融合槽存属性, 码[i].a, 码[i + 1].a, 0, 0, 0);
        } else if (是常量存索引(码, i)) {
            const int32_t 种X = 推入种(码[i + 1]), 种Y = 推入种(码[i + 2]);
            const 操作数形 形 = 形状(种X, 种Y);
            const 字节操作码 存码 = 形 == 形_槽槽   ? 字节操作码::融合存常索引槽槽
                                   : 形 == 形_全槽 ? 字节操作码::融合存常索引全槽
                                                   : 字节操作码::融合存常索引;
            块.执行码[i] = 融合(存码, 码[i + 1].a, 码[i + 2].a, 码[i].a, 融合种(种X, 种Y), 0);
        } else if (const 字节操作码 乘加码 = 乘加形(码, i); 乘加码 != 字节操作码::指令数) {
            const size_t 丙 = 乘加码 == 字节操作码::融合乘加 ? i + 2 : i + 3;
            块.执行码[i] = 融合(乘加码, 码[i].a, 码[i + 1].a, 码[丙].a, 融合种(推入种(码[i]), 推入种(码[i + 1]), 推入种(码[丙])), 0);
        } else if (是二维取(码, i)) {
            const int32_t 种X = 推入种(码[i]), 种Y = 推入种(码[i + 1]), 种Z = 推入种(码[i + 3]);
            块.执行码[i] = 融合(二维取操作码(种X, 种Y, 种Z), 码[i].a, 码[i + 1].a, 码[i + 3].a, 融合种(种X, 种Y, 种Z), 0);
        } else if (是元素复制(码, i)) {
            块.执行码[i] = 融合(字节操作码::融合复制元素, 码[i].a, 码[i + 1].a, (码[i + 3].a << 16) | 码[i + 4].a, 0, 0);
        } else if (const 字节操作码 比码 = 元素比较形(码, i); 比码 != 字节操作码::指令数) {
            块.执行码[i] = 融合(比码, 码[i].a, 码[i + 1].a, (码[i + 3].a << 16) | 码[i + 4].a, 0, 码[i + 6].a);
        } else if ((种甲 == 融合_槽 || 种甲 == 融合_全) && 是(码, i + 1, 字节操作码::取索引)) {
            块.执行码[i] = 融合(种甲 == 融合_槽 ? 字节操作码::融合顶取索引槽 : 字节操作码::融合顶取索引全, 码[i].a, 0, 0, 0, 0);
        } else if (种甲 >= 0 && 种乙 >= 0 && 是(码, i + 2, 字节操作码::取索引)) {
            块.执行码[i] = 融合(索引操作码(false, 种甲, 种乙), 码[i].a, 码[i + 1].a, 0, 融合种(种甲, 种乙), 0);
        } else if (种甲 >= 0 && 种乙 >= 0 && 是(码, i + 2, 字节操作码::存索引)) {
            块.执行码[i] = 融合(索引操作码(true, 种甲, 种乙), 码[i].a, 码[i + 1].a, 0, 融合种(种甲, 种乙), 0);
        } else if (种甲 >= 0 && 种乙 >= 0 && 是(码, i + 2, 字节操作码::二元运算) && 是数字运算(码[i + 2].a)) {
            const int32_t 运算码 = 码[i + 2].a;
            const int32_t 存种 = 存储种(码, i + 3);
            if (是(码, i + 3, 字节操作码::假则跳转) && 是比较运算(运算码))
                块.执行码[i] = 融合(比跳操作码(运算码, 种甲, 种乙), 码[i].a, 码[i + 1].a, 码[i + 3].a, 融合种(种甲, 种乙), 运算码);
            else if (存种 >= 0)
                块.执行码[i] = 融合(运算存操作码(运算码, 种甲, 种乙, 存种), 码[i].a, 码[i + 1].a, 码[i + 3].a, 融合种(种甲, 种乙, 存种), 运算码);
            else
                块.执行码[i] = 融合(运算操作码(运算码, 种甲, 种乙), 码[i].a, 码[i + 1].a, 0, 融合种(种甲, 种乙), 运算码);
        } else if (种甲 >= 0 && 是(码, i + 1, 字节操作码::二元运算) && 是数字运算(码[i + 1].a)) {
            const int32_t 存种 = 存储种(码, i + 2);
            if (存种 >= 0)
                块.执行码[i] = 融合(顶运算存操作码(码[i + 1].a, 种甲, 存种, 常量于(块, 码[i])), 0, 码[i].a, 码[i + 2].a,
                                    融合种(0, 种甲, 存种), 码[i + 1].a);
            else if (是比较运算(码[i + 1].a) && 是(码, i + 2, 字节操作码::假则跳转))
                块.执行码[i] = 融合(字节操作码::融合顶比跳, 0, 码[i].a, 码[i + 2].a, 融合种(0, 种甲), 码[i + 1].a);
            else
                块.执行码[i] = 融合(顶运算操作码(码[i + 1].a, 种甲, 常量于(块, 码[i])), 0, 码[i].a, 0, 融合种(0, 种甲), 码[i + 1].a);
        } else if (码[i].操作码 == 字节操作码::二元运算 && 是比较运算(码[i].a) &&
                   是(码, i + 1, 字节操作码::假则跳转)) {
            块.执行码[i] = 融合(字节操作码::融合比较跳转, 0, 0, 码[i + 1].a, 0, 码[i].a);
        } else if (码[i].操作码 == 字节操作码::二元运算 && 是数字运算(码[i].a) && 存储种(码, i + 1) >= 0) {
            const int32_t 存种 = 存储种(码, i + 1);
            块.执行码[i] = 融合(存入槽(存种) ? 算存槽操作码(码[i].a) : 字节操作码::融合算存, 0, 0, 码[i + 1].a,
                                融合种(0, 0, 存种), 码[i].a);
        } else if (种甲 >= 0 && 存储种(码, i + 1) >= 0) {
            const int32_t 存种 = 存储种(码, i + 1);
            字节操作码 移码 = 字节操作码::融合移;
            if (存入槽(存种) && 种甲 == 融合_常) 移码 = 字节操作码::融合移常槽;
            if (存入槽(存种) && 种甲 == 融合_槽) 移码 = 字节操作码::融合移槽槽;
            块.执行码[i] = 融合(移码, 码[i].a, 0, 码[i + 1].a, 融合种(种甲, 0, 存种), 0);
        } else if (码[i].操作码 == 字节操作码::取槽 && 是(码, i + 1, 字节操作码::假则跳转)) {
            块.执行码[i] = 融合(字节操作码::融合槽跳, 码[i].a, 0, 码[i + 1].a, 0, 0);
        } else if (码[i].操作码 == 字节操作码::二元运算 && 二元操作码(码[i].a) != 字节操作码::二元运算) {
            // a keeps the operator: other kinds go on in the plain handler with this instruction.
            块.执行码[i] = 融合(二元操作码(码[i].a), 码[i].a, 0, 0, 0, 码[i].a);
        }
    }
    // A jump that lands on a forward jump goes on to that one's target: if and else branches
    // nested in each other end in chains of them. Only forward chains (a back-edge keeps its own
    // jump, which checks the stop request).
    const auto 终点 = [&](int32_t 目标) {
        for (int 步 = 0; 步 < 8 && 是(码, static_cast<size_t>(目标), 字节操作码::跳转) &&
                         码[static_cast<size_t>(目标)].a > 目标; ++步)
            目标 = 码[static_cast<size_t>(目标)].a;
        return 目标;
    };
    for (size_t i = 0; i < 码.size(); ++i) {
        字节指令体& 指 = 块.执行码[i];
        switch (指.操作码) {
            case 字节操作码::跳转:
                if (指.a > static_cast<int32_t>(i)) 指.a = 终点(指.a);
                break;
            case 字节操作码::假则跳转: 指.a = 终点(指.a); break;
            case 字节操作码::融合比跳:
            case 字节操作码::融合比跳小于:
            case 字节操作码::融合比跳大于:
            case 字节操作码::融合比跳小等:
            case 字节操作码::融合比跳大等:
            case 字节操作码::融合比跳小于槽槽:
            case 字节操作码::融合比跳小于槽常:
            case 字节操作码::融合比跳大于槽槽:
            case 字节操作码::融合比跳大于槽常:
            case 字节操作码::融合比跳小等槽槽:
            case 字节操作码::融合比跳小等槽常:
            case 字节操作码::融合比跳大等槽槽:
            case 字节操作码::融合比跳大等槽常:
            case 字节操作码::融合比跳小于槽全:
            case 字节操作码::融合比跳小于全常:
            case 字节操作码::融合比跳小于全全:
            case 字节操作码::融合比跳大于槽全:
            case 字节操作码::融合比跳大于全常:
            case 字节操作码::融合比跳大于全全:
            case 字节操作码::融合比跳小等槽全:
            case 字节操作码::融合比跳小等全常:
            case 字节操作码::融合比跳小等全全:
            case 字节操作码::融合比跳大等槽全:
            case 字节操作码::融合比跳大等全常:
            case 字节操作码::融合比跳大等全全:
            case 字节操作码::融合比较跳转:
            case 字节操作码::融合顶比跳:
            case 字节操作码::融合槽跳: 指.c = 终点(指.c); break;
            default: break;
        }
    }
    // After the chains: a head's exit is final by now, and the back-edge reads it from there.
    for (size_t i = 0; i < 码.size(); ++i) {
        字节指令体& 指 = 块.执行码[i];
        if (指.操作码 != 字节操作码::跳转 || 指.a > static_cast<int32_t>(i)) continue;
        const 字节指令体& 首 = 块.执行码[static_cast<size_t>(指.a)];
        const 字节操作码 回码 = 回跳操作码(首.操作码);
        if (回码 == 字节操作码::跳转) continue;
        字节指令体 回 = 首;
        回.操作码 = 回码;
        回.c = 指.a;
        指 = 回;
    }
    for (字节指令体& 指 : 块.执行码) 换成字节偏移(指);
}
