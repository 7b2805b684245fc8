// The atom knowledge base reader on hostile files: every unit it keeps is within the limits, the
// units it keeps are the file's own bytes in order, and a file it accepts whole is exactly the
// header and those units (nothing read past the end is kept).
#include <cstddef>
#include <cstdint>
#include <string>
#include "ide/intel/原子知识库.h"

namespace {

void 追加u32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string_view 字节(reinterpret_cast<const char*>(数据), 长度);
    内存原子库来源 来源(字节);
    std::vector<原子单元> 单元;
    const 原子库读取结果 结果 = 读取原子知识库(来源, 单元);
    if (单元.size() > 原子库最多单元) __builtin_trap();
    std::string 编码;
    for (const 原子单元& u : 单元) {
        if (u.名称.empty() || u.名称.size() > 原子名称最长 || u.签名.size() > 原子签名最长 ||
            u.文档.size() > 原子文档最长 || u.模块 < 0 || u.模块 > 5)
            __builtin_trap();
        for (const std::string* t : {&u.名称, &u.签名, &u.文档}) {
            追加u32(编码, static_cast<uint32_t>(t->size()));
            编码 += *t;
        }
        追加u32(编码, static_cast<uint32_t>(u.模块));
    }
    if (!单元.empty() && (长度 < 20 + 编码.size() || 字节.substr(20, 编码.size()) != 编码)) __builtin_trap();
    if (结果 == 原子库读取结果::成功 && 长度 >= 20) {
        uint32_t 数量 = 0;
        for (int i = 3; i >= 0; --i) 数量 = (数量 << 8) | static_cast<uint8_t>(字节[16 + i]);
        if (数量 != 单元.size()) __builtin_trap();
    }
    return 0;
}
