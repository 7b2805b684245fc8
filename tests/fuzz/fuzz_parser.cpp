// Lexer and parser over arbitrary bytes: a syntax error is a fine outcome, a crash, a hang or a
// leak is not. Every tree that parses is also printed, which walks all of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include "frontend/语法分析器.h"
#include "frontend/语法树转储.h"
#include "frontend/词法分析器.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string 源码(reinterpret_cast<const char*>(数据), 长度);
    try {
        词法分析器 词法(源码);
        语法分析器 分析器(词法.分析());
        auto 程序 = 分析器.解析();
        语法树转JSON(程序.get());
    } catch (const 语法错误异常&) {
    }
    return 0;
}
