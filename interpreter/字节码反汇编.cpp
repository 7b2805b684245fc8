// Opcode names and a readable listing of a block, for tests and the dump tool.
#include <string>
#include "core/文本转换.h"
#include "interpreter/字节码块.h"

namespace {

struct 指令信息 {
    const char* 名称;
    int 操作数;
};

// Expands only the plain opcode list, so entry k describes the opcode numbered k; fused opcodes,
// numbered from 指令数 on, have no entry here.
constexpr 指令信息 指令信息表[] = {
#define 字节码_信息项(名, 操作数) {#名, 操作数},
    字节码指令表(字节码_信息项)
#undef 字节码_信息项
};

}  // namespace

const char* 字节操作码名(uint8_t 操作码) {
    // Any code at or past 指令数, fused ones included, gets "?" rather than an index past the table's
    // end.
    return 操作码 < static_cast<uint8_t>(字节操作码::指令数) ? 指令信息表[操作码].名称 : "?";
}

std::string 反汇编字节码(const 字节码块& 块) {
    std::string 出;
    for (size_t i = 0; i < 块.指令.size(); ++i) {
        const 字节指令体& 指 = 块.指令[i];
        const auto 码 = static_cast<uint8_t>(指.操作码);
        出 += std::to_string(i) + " " + 字节操作码名(码);
        // Codes without a table entry print no operands, so such a line shows just its index and
        // "?".
        const int 个数 = 码 < static_cast<uint8_t>(字节操作码::指令数) ? 指令信息表[码].操作数 : 0;
        if (个数 >= 1) 出 += " " + std::to_string(指.a);
        if (个数 >= 2) 出 += " " + std::to_string(指.b);
        if (个数 >= 3) 出 += " " + std::to_string(指.c);
        // What the first operand names, where it names something.
        const auto 在内 = [](int32_t 位, size_t 长) { return 位 >= 0 && static_cast<size_t>(位) < 长; };
        // The note is added only while the operand indexes inside its table; for example a 压常量
        // whose a is -1 or past the constants prints bare.
        switch (指.操作码) {
            case 字节操作码::压常量:
                if (在内(指.a, 块.常量.size())) 出 += " ; " + utf32转utf8(块.常量[指.a].转文本());
                break;
            case 字节操作码::按名取: case 字节操作码::按名赋: case 字节操作码::按名定义:
            case 字节操作码::按名调用: case 字节操作码::取属性: case 字节操作码::存属性: case 字节操作码::建键参:
            case 字节操作码::取全局: case 字节操作码::赋全局:
                if (在内(指.a, 块.名字.size())) 出 += " ; " + utf32转utf8(块.名字[指.a]);
                break;
            case 字节操作码::取槽: case 字节操作码::赋槽: case 字节操作码::定义槽:
                if (在内(指.a, 块.槽名.size())) 出 += " ; " + utf32转utf8(块.槽名[指.a]);
                break;
            case 字节操作码::建结构体:
                if (在内(指.a, 块.构造模板.size())) 出 += " ; " + utf32转utf8(块.构造模板[指.a].名称.串());
                break;
            default: break;
        }
        出 += "\n";
    }
    return 出;
}
