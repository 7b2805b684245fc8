// A writer of packed-program resource blocks for tests only: both versions, plus ways to damage
// the result, so that the reader's handling of hostile files can be exercised.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "core/SM3哈希器.h"
#include "core/SM4加密器.h"
#include "interpreter/资源读取器.h"

struct 测试资源项 {
    uint32_t 类型 = 1;
    std::string 名称;
    std::string 数据;
};

inline void 测试_追加u32(std::vector<uint8_t>& 出, uint32_t v) {
    for (int i = 0; i < 4; ++i) 出.push_back(uint8_t(v >> (8 * i)));
}

inline void 测试_追加u64(std::vector<uint8_t>& 出, uint64_t v) {
    for (int i = 0; i < 8; ++i) 出.push_back(uint8_t(v >> (8 * i)));
}

// 可执行 followed by the block of 版本 (1 or 2) and its trailer.
inline std::vector<uint8_t> 测试_打包(const std::vector<uint8_t>& 可执行, const std::vector<测试资源项>& 项表, int 版本,
                                    const std::string& 密钥 = 资源读取器::默认资源密钥) {
    std::vector<uint8_t> 出(可执行);
    const uint64_t 块起 = 出.size();
    出.insert(出.end(), 资源读取器::魔数前缀, 资源读取器::魔数前缀 + 16);
    测试_追加u32(出, uint32_t(项表.size()));
    for (const 测试资源项& 项 : 项表) {
        测试_追加u32(出, 项.类型);
        测试_追加u32(出, uint32_t(项.名称.size()));
        出.insert(出.end(), 项.名称.begin(), 项.名称.end());
        std::vector<uint8_t> 明文(项.数据.begin(), 项.数据.end());
        std::vector<uint8_t> 存储;
        if (版本 == 2) {
            SM4加密器 加密器;
            加密器.设置密钥(std::vector<uint8_t>(密钥.begin(), 密钥.end()));
            存储 = 加密器.加密(明文, SM4模式::ECB);
        } else {
            存储 = 资源读取器::解密数据(明文, 资源读取器::扰码常量);
        }
        测试_追加u32(出, uint32_t(存储.size()));
        出.insert(出.end(), 存储.begin(), 存储.end());
        if (版本 == 2) {
            std::vector<uint8_t> 摘要 = SM3哈希器::获取原始哈希(明文);
            出.insert(出.end(), 摘要.begin(), 摘要.end());
        }
    }
    测试_追加u64(出, 块起);
    出.insert(出.end(), 资源读取器::魔数前缀, 资源读取器::魔数前缀 + 16);
    return 出;
}
