// zq_dump subcommands for the runtime's own services: the light JSON reader and writer, the
// digest, the cipher, Base64, and the script value's text and truth.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "core/SM3哈希器.h"
#include "core/SM4加密器.h"
#include "core/值类型.h"
#include "core/文本转换.h"
#include "core/轻量JSON.h"
#include "tools/zq_dump/命令表.h"

namespace {

// fwrite also writes embedded zero bytes, and a newline follows every output.
void 输出(const std::string& 文本) {
    std::fwrite(文本.data(), 1, 文本.size(), stdout);
    std::fputc('\n', stdout);
}

// Exit code 2 marks bad usage; the commands below return 1 for a failed parse and 0 for success.
int 用法错误(const char* 用法) {
    std::fprintf(stderr, "usage: zq_dump %s\n", 用法);
    return 2;
}

constexpr const char* JSON用法 = "json FILE [--indent N]";
int 命令JSON(const std::vector<std::string>& 参数) {
    int 缩进 = 0;
    // --indent is recognised only as the second and third arguments, after FILE. Its value must be
    // a whole decimal number from 0 to 64, so "--indent 4x" and "--indent -1" are usage errors.
    if (参数.size() == 3 && 参数[1] == "--indent") {
        char* 尾 = nullptr;
        long n = std::strtol(参数[2].c_str(), &尾, 10);
        if (参数[2].empty() || *尾 || n < 0 || n > 64) return 用法错误(JSON用法);
        缩进 = static_cast<int>(n);
    } else if (参数.size() != 1) {
        return 用法错误(JSON用法);
    }
    轻量JSON解析器 解析器;
    JSON值 值;
    // On a parse error, the parser's message goes to standard output rather than stderr, and the
    // exit code is 1.
    if (!解析器.解析(转储_读取输入(参数[0]), 值)) {
        输出(解析器.错误信息);
        return 1;
    }
    输出(轻量JSON生成器::生成带缩进(值, 缩进));
    return 0;
}

constexpr const char* SM3用法 = "sm3 FILE";
int 命令SM3(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) return 用法错误(SM3用法);
    输出(SM3哈希器::计算哈希(转储_读取输入(参数[0])));
    return 0;
}

// Copies the text byte for byte into the cipher's list type; the key, the IV and the data all pass
// through it.
SM4加密器::字节列表 转字节列表(const std::string& s) { return SM4加密器::字节列表(s.begin(), s.end()); }

constexpr const char* SM4用法 = "sm4 enc|dec ecb|cbc KEYHEX [IVHEX] FILE";
int 命令SM4(const std::vector<std::string>& 参数) {
    // Four arguments are mode, chaining, key and FILE. A fifth puts the IV before FILE, which is
    // why the data is always taken from 参数.back().
    if (参数.size() != 4 && 参数.size() != 5) return 用法错误(SM4用法);
    const bool 加密 = 参数[0] == "enc";
    if (!加密 && 参数[0] != "dec") return 用法错误(SM4用法);
    SM4模式 模式;
    if (参数[1] == "ecb") 模式 = SM4模式::ECB;
    else if (参数[1] == "cbc") 模式 = SM4模式::CBC;
    else return 用法错误(SM4用法);
    SM4加密器 密码器;
    std::string 字节;
    // 字节 is reused for the IV below. A key that is bad hexadecimal, or that 设置密钥 refuses, gives
    // exit code 2.
    if (!转储_解析十六进制(参数[2], 字节) || !密码器.设置密钥(转字节列表(字节))) {
        std::fprintf(stderr, "the key must be 16 bytes in hexadecimal\n");
        return 2;
    }
    if (参数.size() == 5 && (!转储_解析十六进制(参数[3], 字节) || !密码器.设置初始向量(转字节列表(字节)))) {
        std::fprintf(stderr, "the initialization vector must be 16 bytes in hexadecimal\n");
        return 2;
    }
    SM4加密器::字节列表 数据 = 转字节列表(转储_读取输入(参数.back()));
    // The result is printed as hexadecimal for both directions.
    SM4加密器::字节列表 结果 = 加密 ? 密码器.加密(数据, 模式) : 密码器.解密(数据, 模式);
    输出(转储_十六进制(std::string(结果.begin(), 结果.end())));
    return 0;
}

constexpr const char* Base64用法 = "base64 enc|dec FILE";
int 命令Base64(const std::vector<std::string>& 参数) {
    if (参数.size() != 2) return 用法错误(Base64用法);
    std::string 内容 = 转储_读取输入(参数[1]);
    if (参数[0] == "enc") {
        输出(SM4加密器::Base64编码(转字节列表(内容)));
    } else if (参数[0] == "dec") {
        // The decoded bytes are printed in hexadecimal, so binary output stays printable.
        SM4加密器::字节列表 结果 = SM4加密器::Base64解码(内容);
        输出(转储_十六进制(std::string(结果.begin(), 结果.end())));
    } else {
        return 用法错误(Base64用法);
    }
    return 0;
}

// A script value from its JSON description: null, numbers, strings, bools, arrays and objects map
// to their kinds; {"$函数":true} is a function and {"$对象":"类型名"} a native object.
值 转为值(const JSON值& j) {
    switch (j.类型) {
        case JSON类型枚举::布尔: return 值::从布尔(j.布尔值);
        case JSON类型枚举::数字: return 值::从数字(j.数字值);
        case JSON类型枚举::字符串: return 值(utf8转utf32(j.字符串值));
        case JSON类型枚举::数组: {
            auto 表 = std::make_shared<值列表>();
            表->reserve(j.数组.size());
            for (const JSON值& 元素 : j.数组) 表->push_back(转为值(元素));
            return 值::从列表(std::move(表));
        }
        case JSON类型枚举::对象: {
            // These markers count only when they are the sole member, so {"$函数":true,"x":1}
            // becomes an ordinary dictionary. The value under $函数 is never read.
            if (j.成员.size() == 1 && j.成员[0].first == "$函数") return 值::从函数(nullptr);
            if (j.成员.size() == 1 && j.成员[0].first == "$对象")
                return 值::从对象(std::make_shared<int>(0), utf8转utf32(j.成员[0].second.字符串值));
            auto 表 = std::make_shared<值字典>();
            // operator[] assignment means a later member overwrites an earlier one with the same
            // key.
            for (const auto& [键, 元素] : j.成员) (*表)[utf8转utf32(键)] = 转为值(元素);
            return 值::从字典(std::move(表));
        }
        // JSON null and any other kind give a default-constructed 值.
        default: return 值();
    }
}

constexpr const char* 值用法 = "value  (reads the JSON description of a value from standard input)";
int 命令值(const std::vector<std::string>& 参数) {
    if (!参数.empty()) return 用法错误(值用法);
    轻量JSON解析器 解析器;
    JSON值 描述;
    // Passing "-" reads the description from standard input, as the usage text says.
    if (!解析器.解析(转储_读取输入("-"), 描述)) {
        输出(解析器.错误信息);
        return 1;
    }
    值 v = 转为值(描述);
    // Two lines are written: the value's text form, then 真 or 假 for its truth.
    输出(utf32转utf8(v.转文本()));
    输出(v.转布尔() ? "真" : "假");
    return 0;
}

// These registrations are built at static initialisation, each pairing a subcommand name with its
// handler and usage string.
转储命令登记 登记JSON("json", 命令JSON, JSON用法);
转储命令登记 登记SM3("sm3", 命令SM3, SM3用法);
转储命令登记 登记SM4("sm4", 命令SM4, SM4用法);
转储命令登记 登记Base64("base64", 命令Base64, Base64用法);
转储命令登记 登记值("value", 命令值, 值用法);

}  // namespace
