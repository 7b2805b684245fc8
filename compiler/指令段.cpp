/*
 * Encodes and decodes the instruction section laid out in the header. Little-endian writers append
 * fixed-width fields and length-prefixed texts; a bounds-checking reader walks a byte vector by
 * position. Serializing picks each instruction's operand kind from which fields are present, and
 * deserializing switches on that kind byte, stopping at the first short or unknown field.
 */
#include "compiler/指令段.h"
#include <cstring>

namespace {

// Least significant byte first: 0x01020304 becomes 04 03 02 01.
void 写u32(std::vector<uint8_t>& 出, uint32_t v) {
    for (int i = 0; i < 4; ++i) 出.push_back(uint8_t(v >> (8 * i)));
}

// The double's bit pattern is copied into an integer so it can be written low byte first, exactly
// as 读取器::f64 rebuilds it.
void 写f64(std::vector<uint8_t>& 出, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i) 出.push_back(uint8_t(v >> (8 * i)));
}

// Length in code units, then four bytes per char32_t: U"ab" takes 4 + 8 = 12 bytes.
void 写文本(std::vector<uint8_t>& 出, const std::u32string& 文本) {
    写u32(出, uint32_t(文本.size()));
    for (char32_t c : 文本) 写u32(出, uint32_t(c));
}

class 读取器 {
public:
    explicit 读取器(const std::vector<uint8_t>& b) : b_(b) {}
    std::size_t 剩余() const { return b_.size() - p_; }
    bool u8(uint8_t& v) {
        if (剩余() < 1) return false;
        v = b_[p_++];
        return true;
    }
    bool u32(uint32_t& v) {
        if (剩余() < 4) return false;
        v = uint32_t(b_[p_]) | uint32_t(b_[p_ + 1]) << 8 | uint32_t(b_[p_ + 2]) << 16 | uint32_t(b_[p_ + 3]) << 24;
        p_ += 4;
        return true;
    }
    bool f64(double& d) {
        if (剩余() < 8) return false;
        uint64_t v = 0;
        // Shifting in from the highest byte down rebuilds the little-endian value.
        for (int i = 7; i >= 0; --i) v = v << 8 | b_[p_ + i];
        std::memcpy(&d, &v, 8);
        p_ += 8;
        return true;
    }
    bool 文本(std::u32string& 出) {
        uint32_t n;
        // Comparing against the remaining bytes divided by 4 rejects an impossible length before
        // resize allocates; after it every u32 in the loop has its bytes, so those results go
        // unchecked.
        if (!u32(n) || n > 剩余() / 4) return false;
        出.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t c = 0;
            u32(c);
            出[i] = char32_t(c);
        }
        return true;
    }

private:
    const std::vector<uint8_t>& b_;
    std::size_t p_ = 0;
};

}  // namespace

std::vector<uint8_t> 序列化指令段(const std::vector<运行指令>& 指令列表) {
    std::vector<uint8_t> 出;
    写u32(出, uint32_t(指令列表.size()));
    for (const 运行指令& 指令 : 指令列表) {
        出.push_back(指令.操作码);
        const bool 有数 = 指令.数值 != 0.0;  // NaN counts as present, -0.0 as absent
        const bool 有文 = !指令.文本.empty();
        uint8_t 种类 = 0;
        if (有数 && 有文) 种类 = 4;
        else if (有文) 种类 = 2;
        else if (有数) 种类 = 1;
        else if (指令.标志) 种类 = 3;
        出.push_back(种类);
        if (种类 == 1 || 种类 == 4) 写f64(出, 指令.数值);
        if (种类 == 2 || 种类 == 4) 写文本(出, 指令.文本);
        if (种类 == 3) 出.push_back(1);
    }
    return 出;
}

bool 反序列化指令段(const std::vector<uint8_t>& 字节, std::vector<运行指令>& 指令列表, std::string& 错误,
                    std::vector<uint8_t>* 种类表) {
    指令列表.clear();
    if (种类表) 种类表->clear();
    读取器 读(字节);
    uint32_t 个数;
    if (!读.u32(个数)) {
        错误 = "指令段读取失败:缺少指令数";
        return false;
    }
    // Every instruction takes at least its opcode and kind bytes.
    if (个数 > 读.剩余() / 2) {
        错误 = "指令段读取失败:指令数超出段长度";
        return false;
    }
    // The check above bounds this reserve: a 10-byte section has 6 bytes after the count, so at
    // most 3.
    指令列表.reserve(个数);
    for (uint32_t i = 0; i < 个数; ++i) {
        运行指令 指令;
        uint8_t 种类;
        if (!读.u8(指令.操作码) || !读.u8(种类)) {
            错误 = "指令段读取失败:第" + std::to_string(i) + "条指令不完整";
            return false;
        }
        bool 完整 = true;
        switch (种类) {
            case 0: break;
            case 1: 完整 = 读.f64(指令.数值); break;
            case 2: 完整 = 读.文本(指令.文本); break;
            case 3: {
                uint8_t 旗 = 0;
                完整 = 读.u8(旗);
                if (完整 && 旗 != 1) {
                    错误 = "指令段读取失败:第" + std::to_string(i) + "条指令的标志字节不是1";
                    return false;
                }
                // Set even when the byte was missing; 完整 is then false and the instruction is
                // discarded below.
                指令.标志 = true;
                break;
            }
            case 4: 完整 = 读.f64(指令.数值) && 读.文本(指令.文本); break;
            default:
                错误 = "指令段读取失败:第" + std::to_string(i) + "条指令的操作数种类" + std::to_string(种类) + "未知";
                return false;
        }
        // A failed instruction is never appended, but those before it stay in 指令列表; on false the
        // list is not to be used.
        if (!完整) {
            错误 = "指令段读取失败:第" + std::to_string(i) + "条指令的操作数越界";
            return false;
        }
        指令列表.push_back(std::move(指令));
        if (种类表) 种类表->push_back(种类);
    }
    return true;
}
