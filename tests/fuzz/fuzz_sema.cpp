// Semantic analysis of whatever parses: the analyzer must never crash, hang or leak on a parsed
// tree, whatever its shape or depth. Every tree is analysed twice over, the second time with a
// module table that puts every other top-level statement in a module, so the access rule's module
// comparison runs too.
#include <cstddef>
#include <cstdint>
#include <string>
#include "frontend/语义分析器.h"
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string 源码(reinterpret_cast<const char*>(数据), 长度);
    std::shared_ptr<程序节点> 程序;
    try {
        词法分析器 词法(源码);
        语法分析器 分析器(词法.分析());
        程序 = 分析器.解析();
    } catch (const 语法错误异常&) {
        return 0;
    }
    语义分析器(程序).分析();
    模块来源表 来源;
    for (std::size_t i = 0; i < 程序->语句列表.size(); i += 2) 来源[程序->语句列表[i].get()] = U"模块";
    语义分析器 第二遍(程序, &来源);
    第二遍.分析();
    return 0;
}
