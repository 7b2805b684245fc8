// The metadata parser on hostile stored trees: a load either fails with the tree reader's message
// or gives a tree whose queries and compliance checks all run; every record's texts are UTF-8 and
// the report's counters agree with its records. No input may crash it or overflow the stack.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>
#include "compiler/元数据解析器.h"

namespace {

bool 是UTF8(const std::string& 文本) {
    std::size_t i = 0;
    while (i < 文本.size()) {
        const auto b = static_cast<unsigned char>(文本[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > 文本.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(文本[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

void 核对报告(const 架构合规报告& 报告) {
    int32_t 计数[4] = {};
    bool 通过 = true;
    for (const 架构违规记录& 记 : 报告.违规列表) {
        if (!是UTF8(记.描述) || !是UTF8(记.层级) || !是UTF8(记.板块)) __builtin_trap();
        if (记.严重级别 < 0 || 记.严重级别 > 3) __builtin_trap();
        ++计数[记.严重级别];
        if (记.严重级别 >= 2) 通过 = false;
    }
    if (计数[0] != 报告.提示数 || 计数[1] != 报告.警告数 || 计数[2] != 报告.错误数 || 计数[3] != 报告.严重数 ||
        通过 != 报告.是否通过)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    std::vector<uint8_t> 流 = {'A', 'S', 'T', 'Q'};
    流.insert(流.end(), 数据, 数据 + 长度);
    元数据解析器 解析器;
    try {
        if (!解析器.从缓冲区解析(流)) {
            if (解析器.根节点 || !解析器.节点表.empty()) __builtin_trap();
            return 0;
        }
    } catch (const std::runtime_error& e) {
        if (std::strncmp(e.what(), "反序列化", std::strlen("反序列化")) != 0) __builtin_trap();
        if (解析器.根节点 || !解析器.节点表.empty()) __builtin_trap();
        return 0;
    }
    if (解析器.节点表.empty() || 解析器.节点表.front() != 解析器.根节点) __builtin_trap();
    for (const 节点& n : 解析器.节点表)
        if (!解析器.按ID查询(n->节点ID)) __builtin_trap();
    解析器.查询所有层级节点();
    解析器.查询所有测试块节点();
    解析器.查询所有注解节点();
    解析器.查询金板块节点();
    解析器.按行号范围查询(0, 100);
    解析器.按归属层级查询(U"阴层");
    核对报告(解析器.执行全部合规检测());
    return 0;
}
