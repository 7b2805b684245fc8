// The system's block cipher: SM4 (128-bit key and block, 32 rounds, the standard's S-box, FK, CK,
// transforms and round function) except that the round-key expansion also feeds K(i) into the
// argument of T'. Stored ciphertexts depend on that variant, so it must stay as it is.
// ECB or CBC with PKCS#7 padding (removed leniently), Base64 for text, whole-file forms.
// Failures are empty results or false, never exceptions.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class SM4模式 : int32_t {
    ECB = 0,
    CBC = 1,
};

class SM4加密器 {
public:
    using 字节列表 = std::vector<uint8_t>;

    static const uint8_t S盒[256];
    static const uint32_t 系统参数FK[4];
    static const uint32_t 固定参数CK[32];
    static const char 编码表[65];
    static const uint8_t 解码表[128];

    SM4加密器() = default;

    bool 设置密钥(const 字节列表& 密钥);
    bool 设置初始向量(const 字节列表& 向量);

    // Any mode other than CBC works as ECB.
    字节列表 加密(const 字节列表& 明文, SM4模式 模式) const;
    字节列表 解密(const 字节列表& 密文, SM4模式 模式) const;
    std::string 加密字符串(const std::string& 明文, SM4模式 模式) const;
    std::string 解密字符串(const std::string& 密文Base64, SM4模式 模式) const;
    // Paths are UTF-8. The output is written only when there is something to write, and replaced
    // whole, so a failed run never leaves it half written.
    bool 加密文件(const std::string& 输入路径, const std::string& 输出路径, SM4模式 模式) const;
    bool 解密文件(const std::string& 输入路径, const std::string& 输出路径, SM4模式 模式) const;

    static 字节列表 PKCS7填充(const 字节列表& 数据);
    static 字节列表 PKCS7去填充(const 字节列表& 数据);

    void 轮密钥扩展(uint32_t 轮密钥[32]) const noexcept;
    static void 单分组加密(const uint8_t 输入[16], uint8_t 输出[16], const uint32_t 轮密钥[32]) noexcept;
    static void 单分组解密(const uint8_t 输入[16], uint8_t 输出[16], const uint32_t 轮密钥[32]) noexcept;

    static std::string Base64编码(const 字节列表& 数据);
    static 字节列表 Base64解码(const std::string& 文本);

    static uint32_t 循环左移(uint32_t 字, int n) noexcept;
    static uint32_t tau变换(uint32_t 字) noexcept;
    static uint32_t 线性变换L(uint32_t 字) noexcept;
    static uint32_t 线性变换LPrime(uint32_t 字) noexcept;
    static uint32_t T变换(uint32_t 字) noexcept;
    static uint32_t TPrime变换(uint32_t 字) noexcept;
    static void 字节异或(uint8_t* 目标, const uint8_t* a, const uint8_t* b, size_t 长度) noexcept;

    const std::array<uint8_t, 16>& 密钥() const noexcept { return 密钥_; }
    const std::array<uint8_t, 16>& 初始向量() const noexcept { return 初始向量_; }
    bool 已设置密钥() const noexcept { return 已设置密钥_; }

private:
    std::array<uint8_t, 16> 密钥_{};
    std::array<uint8_t, 16> 初始向量_{};
    bool 已设置密钥_ = false;

    bool 处理文件(const std::string& 输入路径, const std::string& 输出路径, SM4模式 模式, bool 加密方向) const;
};
