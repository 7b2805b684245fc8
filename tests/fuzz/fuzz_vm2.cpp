// The bytecode VM on arbitrary instruction sections: the decoder, then a run of at most a few
// thousand instructions through the single-step debugger. Calls reach only builtins that touch
// neither files, the network nor the clock; the rest are turned into pops.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>
#include "bytecode_vm/虚拟机V2.h"

namespace {

const std::set<std::u32string>& 可调用() {
    static const std::set<std::u32string> 名{
        U"列表求和", U"正弦", U"平方根", U"输出", U"长度", U"转文本", U"转数字", U"字典查询", U"字典设置", U"字典键列表",
        U"文本长度", U"文本连接", U"文本截取", U"文本查找", U"文本分割", U"文本替换", U"文本重复", U"列表追加", U"列表查询",
        U"列表移除", U"钳制", U"最大值", U"四舍五入", U"从编码生成字符", U"字符编码值", U"正则查找", U"正则替换",
        U"解析JSON", U"生成JSON", U"JSON查询", U"SM3哈希", U"整数转换", U"到数字", U"文本修剪", U"按行拆分"};
    return 名;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::freopen("/dev/null", "w", stdout);  // what the programs print
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    if (长度 < 1) return 0;
    虚拟机V2 机;
    机.运行模式 = 数据[0] & 2;  // 0 or 2 (2 without metadata: guards allow everything)
    if (!机.反序列化指令段(std::vector<uint8_t>(数据 + 1, 数据 + 长度))) return 0;
    for (运行指令& 指令 : 机.指令列表)
        if (指令.操作码 == uint8_t(运行操作码::调用函数) && !可调用().count(指令.文本))
            指令.操作码 = uint8_t(运行操作码::弹出丢弃);
    try {
        for (int 步 = 0; 步 < 4000 && 机.调试状态 != 3; ++步) {
            if (!机.调试单步(单步进入)) break;
            // A text doubled in a loop outgrows any memory within the step budget.
            if (!机.操作数栈.empty() && 机.操作数栈.back().类型 == 值类型枚举::文本 &&
                机.操作数栈.back().取文本().串().size() > (1u << 20))
                break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
