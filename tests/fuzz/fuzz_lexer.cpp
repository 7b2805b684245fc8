// The lexer reads untrusted source text: it must never crash, and its token list must always be
// well formed (ends with exactly one 结束, positions count from 1).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "frontend/词法分析器.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* 数据, std::size_t 长度) {
    词法分析器 分析器(std::string(reinterpret_cast<const char*>(数据), 长度));
    auto 令牌表 = 分析器.分析();
    if (令牌表.empty() || 令牌表.back().类型 != 令牌类型枚举::结束) std::abort();
    for (std::size_t i = 0; i < 令牌表.size(); ++i) {
        const auto& 牌 = 令牌表[i];
        if (牌.行 < 1 || 牌.列 < 1) std::abort();
        if (i + 1 < 令牌表.size() && 牌.类型 == 令牌类型枚举::结束) std::abort();
    }
    return 0;
}
