// The opcodes of the slot bytecode, in one place: the enum, the runner's dispatch and the
// disassembler's names all expand this list, so they cannot drift apart. The order is the
// numbering (0 to 34); the runner's switch stays dense because of it.
//
// X(name, operands shown by the disassembler: 0 none, 1 a, 2 a b, 3 a b c). 按名调用 also keeps its
// own index in c, where its cache is (the runner need not work it out).
#pragma once

#define 字节码指令表(X)  \
    X(压常量, 1)         \
    X(按名取, 1)         \
    X(按名赋, 1)         \
    X(按名定义, 1)       \
    X(存临时, 1)         \
    X(取临时, 1)         \
    X(取临时数, 1)       \
    X(二元运算, 1)       \
    X(一元运算, 1)       \
    X(取索引, 0)         \
    X(存索引, 0)         \
    X(建列表, 1)         \
    X(跳转, 1)           \
    X(假则跳转, 1)       \
    X(弹出, 0)           \
    X(按名调用, 2)       \
    X(回退求值, 1)       \
    X(回退执行, 1)       \
    X(进区块, 0)         \
    X(出区块, 0)         \
    X(进循环, 3)         \
    X(出循环, 0)         \
    X(帧返回, 0)         \
    X(帧结束, 0)         \
    X(取槽, 1)           \
    X(赋槽, 1)           \
    X(定义槽, 1)         \
    X(取属性, 2)         \
    X(存属性, 1)         \
    X(建结构体, 2)       \
    X(建字典, 1)         \
    X(建键参, 1)         \
    X(遍历取, 3)         \
    X(取全局, 1)         \
    X(赋全局, 1)

// The fused instructions (字节码融合.h): numbered after the plain ones, found only in a block's
// executable copy, never in its translated code.
#define 字节码融合指令表(X)  \
    X(融合运算, 3)           \
    X(融合比跳, 3)           \
    X(融合比跳小于, 3)       \
    X(融合比跳大于, 3)       \
    X(融合比跳小等, 3)       \
    X(融合比跳大等, 3)       \
    X(融合顶运算, 3)         \
    X(融合顶比跳, 3)         \
    X(融合比较跳转, 1)       \
    X(融合取索引, 2)         \
    X(融合存索引, 2)         \
    X(融合运算存, 3)         \
    X(融合运算存加, 3)       \
    X(融合顶运算存, 3)       \
    X(融合算存, 3)           \
    X(融合移, 3)             \
    X(融合槽跳, 3)           \
    X(融合比跳小于槽槽, 3)   \
    X(融合比跳小于槽常, 3)   \
    X(融合比跳大于槽槽, 3)   \
    X(融合比跳大于槽常, 3)   \
    X(融合比跳小等槽槽, 3)   \
    X(融合比跳小等槽常, 3)   \
    X(融合比跳大等槽槽, 3)   \
    X(融合比跳大等槽常, 3)   \
    X(融合运算存加槽槽, 3)   \
    X(融合运算存加槽常, 3)   \
    X(融合取索引槽槽, 2)     \
    X(融合存索引槽槽, 2)     \
    X(融合比跳小于槽全, 3)   \
    X(融合比跳小于全常, 3)   \
    X(融合比跳小于全全, 3)   \
    X(融合比跳大于槽全, 3)   \
    X(融合比跳大于全常, 3)   \
    X(融合比跳大于全全, 3)   \
    X(融合比跳小等槽全, 3)   \
    X(融合比跳小等全常, 3)   \
    X(融合比跳小等全全, 3)   \
    X(融合比跳大等槽全, 3)   \
    X(融合比跳大等全常, 3)   \
    X(融合比跳大等全全, 3)   \
    X(融合运算存加全常, 3)   \
    X(融合取索引全槽, 2)     \
    X(融合取索引全全, 2)     \
    X(融合存索引全槽, 2)     \
    X(融合存索引全全, 2)     \
    X(融合运算加槽槽, 3)     \
    X(融合运算加槽常, 3)     \
    X(融合运算加槽全, 3)     \
    X(融合运算加全常, 3)     \
    X(融合运算加全全, 3)     \
    X(融合运算加全槽, 3)     \
    X(融合运算减槽槽, 3)     \
    X(融合运算减槽常, 3)     \
    X(融合运算减槽全, 3)     \
    X(融合运算减全常, 3)     \
    X(融合运算减全全, 3)     \
    X(融合运算减全槽, 3)     \
    X(融合运算乘槽槽, 3)     \
    X(融合运算乘槽常, 3)     \
    X(融合运算乘槽全, 3)     \
    X(融合运算乘全常, 3)     \
    X(融合运算乘全全, 3)     \
    X(融合运算乘全槽, 3)     \
    X(融合移常槽, 3)         \
    X(融合移槽槽, 3)         \
    X(融合算存槽, 3)
