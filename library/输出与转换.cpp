// Output and conversion builtins. None of them raises or prints a message: a missing argument or
// one of the wrong kind gives a fixed neutral result.
#include "library/输出与转换.h"
#include "core/文本转换.h"
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The C library's own reader accepts exactly the shapes a script may write (decimal, hexadecimal
// with a binary exponent, inf, nan). The Windows C runtime's strtod knows no hexadecimal form, so
// that side uses the mingw implementation, which does.
double 读前缀(const char* 起, bool& 读到, bool& 越界) {
    char* 止 = nullptr;
    errno = 0;
#ifdef _WIN32
    double 数 = __mingw_strtod(起, &止);
#else
    double 数 = std::strtod(起, &止);
#endif
    读到 = 止 != 起;
    越界 = errno == ERANGE;
    return 数;
}

double 读UTF8(const std::string& utf8) {
    bool 读到 = false, 越界 = false;
    double 数 = 读前缀(utf8.c_str(), 读到, 越界);
    return 读到 && !越界 ? 数 : 0.0;
}

}  // namespace

int32_t 数字转整数(double 数) noexcept {
    if (!(数 >= -2147483648.0 && 数 <= 2147483647.0)) return INT32_MIN;  // NaN fails both tests
    return static_cast<int32_t>(数);
}

double 文本读数字(const std::u32string& 文本, bool 保留越界) {
    // Short ASCII texts, the usual case, are narrowed on the stack without building a string.
    if (保留越界 && !文本.empty() && 文本.size() < 64) {
        char 缓冲[64];
        size_t i = 0;
        for (; i < 文本.size() && 文本[i] < 0x80; ++i) 缓冲[i] = static_cast<char>(文本[i]);
        if (i == 文本.size()) {
            缓冲[i] = '\0';
            bool 读到 = false, 越界 = false;
            double 数 = 读前缀(缓冲, 读到, 越界);
            return 读到 ? 数 : 0.0;
        }
    }
    return 读UTF8(utf32转utf8(文本));
}

std::string 输出行文本(const 值列表& 参数) {
    std::string 行;
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (i > 0) 行.push_back(' ');
        行 += utf32转utf8(参数[i].转文本());
    }
    行.push_back('\n');
    return 行;
}

值 内置_输出(解释器&, 值列表& 参数) {
    const std::string 行 = 输出行文本(参数);
    std::fwrite(行.data(), 1, 行.size(), stdout);
    std::fflush(stdout);
    return 值();
}

值 内置_输出换行(解释器&, 值列表&) {
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 值();
}

值 内置_到文本(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(std::u32string());
    if (参数[0].类型 == 值类型枚举::文本) return 值(参数[0].取文本());  // shares the characters
    return 值(参数[0].转文本());
}

值 内置_数字转文本(解释器& 解, 值列表& 参数) { return 内置_到文本(解, 参数); }

值 内置_到数字(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值::从数字(0);
    const 值& v = 参数[0];
    switch (v.类型) {
        case 值类型枚举::数字: return 值::从数字(v.取数字());
        case 值类型枚举::布尔: return 值::从数字(v.取布尔() ? 1 : 0);
        case 值类型枚举::文本: return 值::从数字(文本读数字(v.取文本(), true));
        default: return 值::从数字(0);
    }
}

值 内置_文本转数字(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值::从数字(0);
    const 值& v = 参数[0];
    switch (v.类型) {
        case 值类型枚举::数字: return 值::从数字(v.取数字());
        case 值类型枚举::布尔: return 值::从数字(v.取布尔() ? 1 : 0);
        default: return 值::从数字(文本读数字(v.转文本(), false));
    }
}

值 内置_整数转换(解释器&, 值列表& 参数) {
    // Reads the number part whatever the kind: a text counts as 0, an object handle as its number.
    if (参数.empty()) return 值::从数字(0);
    return 值::从数字(数字转整数(参数[0].取数字()));
}
