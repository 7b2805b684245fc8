// Shared helpers of the compiler tests: bytes from hexadecimal, little-endian stores, and the
// per-test folder.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "core/平台.h"
#include "tests/support/临时目录夹具.h"

namespace 编译测试 {

using 字节 = std::vector<uint8_t>;

inline 字节 十六进制(const std::string& 文本) {
    字节 出;
    int 半 = -1;
    for (char c : 文本) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else continue;
        if (半 < 0) 半 = v;
        else { 出.push_back(uint8_t(半 * 16 + v)); 半 = -1; }
    }
    return 出;
}

inline void 存u32(字节& b, std::size_t 位置, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[位置 + i] = uint8_t(v >> (8 * i));
}

}  // namespace 编译测试
