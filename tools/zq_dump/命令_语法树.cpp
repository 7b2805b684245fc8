// zq_dump tree FILE: the parsed syntax tree as JSON; a syntax error prints its message and exits 1.
#include <cstdio>
#include "frontend/语法分析器.h"
#include "frontend/语法树转储.h"
#include "frontend/词法分析器.h"
#include "tools/zq_dump/命令表.h"

namespace {
int 转储语法树(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) {
        std::fprintf(stderr, "usage: zq_dump tree FILE\n");
        return 2;
    }
    const std::string 源码 = 转储_读取输入(参数[0]);
    try {
        词法分析器 词法(源码);
        语法分析器 分析器(词法.分析());
        auto 程序 = 分析器.解析();
        const std::string 文本 = 语法树转JSON(程序.get());
        std::fwrite(文本.data(), 1, 文本.size(), stdout);
    } catch (const 语法错误异常& 错) {
        std::printf("%s\n", 错.what());
        return 1;
    }
    return 0;
}

转储命令登记 登记语法树("tree", 转储语法树, "tree FILE     (syntax tree as JSON; a syntax error prints its message and exits 1)");
}  // namespace
