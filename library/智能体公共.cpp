// Shared pieces of the agent-state builtins.
#include "library/智能体公共.h"
#include <bit>
#include <charconv>
#include "interpreter/Lumo异常.h"
#include "library/数据存储.h"

void 智能体_抛出(std::u32string 消息) { throw Lumo异常(值(std::move(消息)), 0); }

bool 智能体_转长整数(double 数, int64_t& 出) noexcept {
    // -2^63 is exact; 2^63 is the first double past the range. NaN fails both tests.
    if (!(数 >= -9223372036854775808.0 && 数 < 9223372036854775808.0)) return false;
    出 = static_cast<int64_t>(数);
    return true;
}

void 智能体_追加位型(std::string& 出, double 数) {
    static constexpr char 数字[] = "0123456789abcdef";
    uint64_t 位 = std::bit_cast<uint64_t>(数);
    char 缓冲[16];
    for (int i = 15; i >= 0; --i, 位 >>= 4) 缓冲[i] = 数字[位 & 0xF];
    出.append(缓冲, 16);
}

void 智能体_追加十进制(std::string& 出, int64_t 数) {
    char 缓冲[24];
    出.append(缓冲, std::to_chars(缓冲, 缓冲 + sizeof 缓冲, 数).ptr);
}

std::string 智能体_序列化(const 值& v) {
    std::string 出;
    序列化值递归(v, 出);
    return 出;
}
