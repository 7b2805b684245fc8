// Argument, program-path and environment builtins.
#include "library/参数与环境.h"
#include "core/平台.h"
#include "core/文本转换.h"
#include "library/程序参数.h"
#include "library/输出与转换.h"

值 内置_参数数量(解释器&, 值列表&) {
    return 值::从数字(static_cast<double>(g_ZQ命令行参数.size()));
}

值 内置_取参数(解释器&, 值列表& 参数) {
    // NaN and numbers beyond 32 bits become INT32_MIN, which is no index.
    const int32_t 下标 =
        !参数.empty() && 参数[0].类型 == 值类型枚举::数字 ? 数字转整数(参数[0].取数字()) : 0;
    if (下标 < 0 || static_cast<size_t>(下标) >= g_ZQ命令行参数.size()) return 值(U"");
    return 值(g_ZQ命令行参数[static_cast<size_t>(下标)]);
}

值 内置_全部参数(解释器&, 值列表&) {
    auto 表 = std::make_shared<值列表>();
    表->reserve(g_ZQ命令行参数.size());
    for (const std::u32string& 参 : g_ZQ命令行参数) 表->push_back(值(参));
    return 值::从列表(std::move(表));
}

值 内置_程序路径(解释器&, 值列表& 参数) { return 扩展_程序路径(参数); }

值 内置_取环境变量(解释器&, 值列表& 参数) { return 扩展_取环境变量(参数); }

值 扩展_程序路径(值列表&) { return 值(utf8转utf32(平台_自身路径())); }

值 扩展_取环境变量(值列表& 参数) {
    if (参数.empty()) return 值(U"");
    const std::string 名称 = utf32转utf8(参数[0].转文本());
    // A NUL would cut the name short at the system call and read another variable.
    if (名称.empty() || 名称.find('\0') != std::string::npos) return 值(U"");
    std::string 内容;
    if (!平台_读取环境变量(名称, 内容)) return 值(U"");
    return 值(utf8转utf32(内容));
}
