#include "ide/intel/原子知识库.h"
#include <algorithm>
#include <cstring>

size_t 内存原子库来源::读取(char* 到, size_t 字节数) {
    const size_t n = std::min(字节数, 数据_.size() - 位置_);
    if (n) std::memcpy(到, 数据_.data() + 位置_, n);
    位置_ += n;
    return n;
}

namespace {

// A u32 little-endian; bytes past the end read as zero. False when any were missing.
bool 原子库_读u32(原子库来源& 来源, uint32_t& 值) {
    unsigned char b[4] = {0, 0, 0, 0};
    const size_t n = 来源.读取(reinterpret_cast<char*>(b), 4);
    值 = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return n == 4;
}

// A text of a length already checked against its limit, so the allocation is bounded.
bool 原子库_读文本(原子库来源& 来源, uint32_t 长度, std::string& 文本) {
    文本.resize(长度);
    return 来源.读取(文本.data(), 长度) == 长度;
}

}  // namespace

原子库读取结果 读取原子知识库(原子库来源& 来源, std::vector<原子单元>& 单元) {
    char 魔数[16] = {};
    来源.读取(魔数, sizeof 魔数);  // missing bytes stay NUL and cannot match
    if (std::string_view(魔数, sizeof 魔数) != 原子库魔数) return 原子库读取结果::魔数不匹配;
    uint32_t 数量 = 0;
    原子库_读u32(来源, 数量);  // a file that ends after the magic holds no units
    if (数量 > 原子库最多单元) return 原子库读取结果::数量异常;
    单元.reserve(单元.size() + std::min<uint32_t>(数量, 64));
    for (uint32_t i = 0; i < 数量; ++i) {
        // Each length is tested as soon as it is read. A unit the data ends inside is dropped
        // and ends the read, so a cut file never loads as a success.
        原子单元 u;
        uint32_t 长度 = 0, 模块 = 0;
        if (!原子库_读u32(来源, 长度) || 长度 == 0 || 长度 > 原子名称最长 || !原子库_读文本(来源, 长度, u.名称))
            return 原子库读取结果::单元异常;
        if (!原子库_读u32(来源, 长度) || 长度 > 原子签名最长 || !原子库_读文本(来源, 长度, u.签名))
            return 原子库读取结果::单元异常;
        if (!原子库_读u32(来源, 长度) || 长度 > 原子文档最长 || !原子库_读文本(来源, 长度, u.文档))
            return 原子库读取结果::单元异常;
        if (!原子库_读u32(来源, 模块) || 模块 > 5) return 原子库读取结果::单元异常;
        u.模块 = static_cast<int32_t>(模块);
        单元.push_back(std::move(u));
    }
    return 原子库读取结果::成功;
}
