// Reader of packed programs' resource blocks (both versions).
#include "interpreter/资源读取器.h"
#include <cstdio>
#include <cstring>
#include "core/SM3哈希器.h"
#include "core/SM4加密器.h"
#include "core/平台.h"

namespace {

uint32_t 读u32(const std::vector<uint8_t>& b, uint64_t p) {
    return uint32_t(b[p]) | uint32_t(b[p + 1]) << 8 | uint32_t(b[p + 2]) << 16 | uint32_t(b[p + 3]) << 24;
}

uint64_t 读u64(const std::vector<uint8_t>& b, uint64_t p) {
    return uint64_t(读u32(b, p)) | uint64_t(读u32(b, p + 4)) << 32;
}

// Whether the first S bytes of the file end with the magic.
bool 以魔数结尾(const std::vector<uint8_t>& 文件, uint64_t S) {
    return S >= 16 && std::memcmp(文件.data() + S - 16, 资源读取器::魔数前缀, 16) == 0;
}

// One entry as it lies in the file, before its data are made plain.
struct 原始项 {
    uint32_t 类型;
    uint64_t 名起, 名长, 数据起, 数据长, 摘要起;
};

// Walks the entries of a block read as the given version. Every bound is tested against the file
// size S before anything is read; the walk stops at the first bound that fails. 完整 tells whether
// all N entries were read, 终点 where the walk stopped. 访问 is called for each complete entry.
template <class 访问函数>
void 遍历条目(const std::vector<uint8_t>& 文件, int 版本, bool& 完整, uint64_t& 终点, 访问函数&& 访问) {
    完整 = false;
    终点 = 0;
    const uint64_t S = 去除时间戳后长度(文件);
    if (S < 资源读取器::尾部长度 || !以魔数结尾(文件, S)) return;
    const uint64_t B = 读u64(文件, S - 24);
    if (B >= S - 24 || B + 20 > S) return;
    const uint32_t N = 读u32(文件, B + 16);
    uint64_t p = B + 20;
    终点 = p;
    if (N == 0) return;
    for (uint32_t i = 0; i < N; ++i) {
        原始项 项{};
        if (p + 4 > S) return;
        项.类型 = 读u32(文件, p);
        if (p + 8 > S) return;
        项.名长 = 读u32(文件, p + 4);
        if (p + 8 + 项.名长 > S) return;
        项.名起 = p + 8;
        p += 8 + 项.名长;
        if (p + 4 > S) return;
        项.数据长 = 读u32(文件, p);
        if (p + 4 + 项.数据长 > S) return;
        项.数据起 = p + 4;
        p += 4 + 项.数据长;
        if (版本 == 2) {
            if (p + 32 > S) return;
            项.摘要起 = p;
            p += 32;
        }
        终点 = p;
        访问(项);
    }
    完整 = true;
}

// Whether the walk of that version reads all entries and ends exactly at the trailer.
bool 布局吻合(const std::vector<uint8_t>& 文件, int 版本) {
    bool 完整 = false;
    uint64_t 终点 = 0;
    遍历条目(文件, 版本, 完整, 终点, [](const 原始项&) {});
    return 完整 && 终点 == 去除时间戳后长度(文件) - 资源读取器::尾部长度;
}

}  // namespace

std::vector<uint8_t> 读取文件全部(const std::string& 路径) {
    std::string 内容;
    if (路径.empty() || !平台_读取文件(路径, 内容)) return {};
    return std::vector<uint8_t>(内容.begin(), 内容.end());
}

uint64_t 去除时间戳后长度(const std::vector<uint8_t>& 文件) {
    const uint64_t S = 文件.size();
    if (S < 24 || std::memcmp(文件.data() + S - 16, 时间戳魔数, 16) != 0) return S;
    const uint64_t L = 读u64(文件, S - 24);
    // The record: magic, seven i32, then four texts of a u32 length and that many bytes, filling
    // it exactly. Anything else is not stepped over.
    if (L < 16 + 28 + 16 || L > S - 24) return S;
    const uint64_t 起 = S - 24 - L, 止 = S - 24;
    if (std::memcmp(文件.data() + 起, 时间戳魔数, 16) != 0) return S;
    uint64_t p = 起 + 16 + 28;
    for (int i = 0; i < 4; ++i) {
        if (止 - p < 4) return S;
        const uint64_t n = 读u32(文件, p);
        p += 4;
        if (止 - p < n) return S;
        p += n;
    }
    return p == 止 ? 起 : S;
}

int 检查魔数版本(const std::vector<uint8_t>& 文件) {
    if (!以魔数结尾(文件, 去除时间戳后长度(文件))) return 0;
    if (!布局吻合(文件, 1) && 布局吻合(文件, 2)) return 2;
    return 1;
}

std::string 资源读取器::资源密钥() {
    std::string 环境;
    if (平台_读取环境变量("ZQ_资源密钥", 环境) && 环境.size() == 16) return 环境;
    return 默认资源密钥;
}

std::string 资源读取器::获取自身路径() { return 平台_自身路径(); }

bool 资源读取器::是ZQ打包EXE(const std::string& 路径) { return 检查魔数版本(读取文件全部(路径)) != 0; }

std::vector<uint8_t> 资源读取器::解密数据(const std::vector<uint8_t>& 数据, uint8_t 密钥字节) {
    std::vector<uint8_t> 结果(数据);
    for (uint8_t& b : 结果) b ^= 密钥字节;
    return 结果;
}

std::vector<读取资源项> 资源读取器::从字节读取(const std::vector<uint8_t>& 文件) { return 从字节读取(文件, 资源密钥()); }

std::vector<读取资源项> 资源读取器::从字节读取(const std::vector<uint8_t>& 文件, const std::string& 密钥文本) {
    std::vector<读取资源项> 结果;
    const int 版本 = 检查魔数版本(文件);
    if (版本 == 0) return 结果;
    const std::vector<uint8_t> 密钥(密钥文本.begin(), 密钥文本.end());
    bool 完整 = false;
    uint64_t 终点 = 0;
    遍历条目(文件, 版本, 完整, 终点, [&](const 原始项& 项) {
        读取资源项 出;
        出.类型 = 项.类型;
        出.名称.assign(reinterpret_cast<const char*>(文件.data() + 项.名起), 项.名长);
        std::vector<uint8_t> 存储(文件.begin() + 项.数据起, 文件.begin() + 项.数据起 + 项.数据长);
        if (版本 == 1) {
            for (uint8_t& b : 存储) b ^= 扰码常量;  // 解密数据, in place
            出.数据 = std::move(存储);
            结果.push_back(std::move(出));
            return;
        }
        SM4加密器 解密器;
        解密器.设置密钥(密钥);
        std::vector<uint8_t> 明文 = 解密器.解密(存储, SM4模式::ECB);
        SM3哈希器 哈希器;
        std::vector<uint8_t> 摘要 = 哈希器.获取原始哈希(明文);
        if (摘要.size() == 32 && std::memcmp(摘要.data(), 文件.data() + 项.摘要起, 32) == 0) {
            出.数据 = std::move(明文);
            结果.push_back(std::move(出));
            return;
        }
        std::string 行 = "[安全] 资源\"" + 出.名称 + "\"SM3校验失败(数据可能被篡改),已丢弃\n";
        std::fwrite(行.data(), 1, 行.size(), stderr);
        std::fflush(stderr);
    });
    return 结果;
}

std::vector<读取资源项> 资源读取器::从EXE读取(const std::string& 路径) { return 从字节读取(读取文件全部(路径)); }

std::string 资源读取器::获取嵌入源码(const std::string& 路径) {
    for (const 读取资源项& 项 : 从EXE读取(路径))
        if (项.类型 == 1) return std::string(项.数据.begin(), 项.数据.end());
    return {};
}

嵌入源码集 资源读取器::获取嵌入源码集(const std::string& 路径) {
    嵌入源码集 集;
    bool 有主 = false;
    for (const 读取资源项& 项 : 从EXE读取(路径)) {
        if (项.类型 != 资源类型_源码) continue;
        std::string 数据(项.数据.begin(), 项.数据.end());
        if (!有主) 集.主源码 = 数据, 有主 = true;
        集.条目.emplace(项.名称, std::move(数据));
    }
    return 集;
}
