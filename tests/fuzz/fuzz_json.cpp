// The light JSON reader on any bytes; what it accepts, the writer writes and the reader reads
// back with the same shape, and after one round the text no longer changes (numbers settle at
// their 6-digit form).
#include <cstddef>
#include <cstdint>
#include <string>
#include "core/轻量JSON.h"

namespace {

bool 同形(const JSON值& a, const JSON值& b) {
    if (a.类型 != b.类型) return false;
    switch (a.类型) {
        case JSON类型枚举::布尔: return a.布尔值 == b.布尔值;
        case JSON类型枚举::字符串: return a.字符串值 == b.字符串值;
        case JSON类型枚举::数组:
            if (a.数组.size() != b.数组.size()) return false;
            for (size_t i = 0; i < a.数组.size(); ++i)
                if (!同形(a.数组[i], b.数组[i])) return false;
            return true;
        case JSON类型枚举::对象:
            if (a.成员.size() != b.成员.size()) return false;
            for (size_t i = 0; i < a.成员.size(); ++i)
                if (a.成员[i].first != b.成员[i].first || !同形(a.成员[i].second, b.成员[i].second)) return false;
            return true;
        default: return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string 文本(reinterpret_cast<const char*>(数据), 长度);
    轻量JSON解析器 解析器;
    JSON值 值;
    if (!解析器.解析(文本, 值)) {
        if (解析器.错误信息.rfind("解析失败:", 0) != 0) __builtin_trap();
        return 0;
    }
    for (int 缩进 : {0, 2}) {
        const std::string 一 = 轻量JSON生成器::生成带缩进(值, 缩进);
        JSON值 二值;
        if (!解析器.解析(一, 二值) || !同形(值, 二值)) __builtin_trap();
        const std::string 二 = 轻量JSON生成器::生成带缩进(二值, 缩进);
        JSON值 三值;
        if (!解析器.解析(二, 三值) || 轻量JSON生成器::生成带缩进(三值, 缩进) != 二) __builtin_trap();
    }
    return 0;
}
