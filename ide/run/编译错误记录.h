// One diagnostic of a build, as the project build and the single-file compile record it in the
// IDE's compile-error list, in the order the failures happen.
#pragma once
#include <cstdint>
#include <string>

struct 编译错误记录 {
    std::string 出错文件路径;  // the source path as the build passed it
    std::string 出错文件名;    // the part after its last "\" or "/"
    int32_t 出错行号 = 0;      // line of a syntax error (1-based); 0 for every other kind
    std::string 出错模块;      // 金, 木, 水, 火, 土 or 根
    std::string 错误类别;      // "IO错误", "语法错误", "词法错误" or "编译错误"
    std::string 错误信息;
};
