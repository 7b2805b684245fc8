/*
 * Turns a file into a timestamp credential made of its SM3 digest, name, UTC time and zone offset.
 * Credentials then move between three forms: a binary record, a trailer appended to the file, and
 * a text certificate. 嵌入文件 appends the record from 序列化记录, then the record's u64 length, then the
 * 16-byte magic. 读取尾部 walks that trailer back from the file's end and hands the record to 解析记录.
 * Only 生成 uses the object's clock and zone.
 */
#include "ide/tools/时间戳凭证.h"
#include <cstdio>
#include <cstring>
#include "core/SM3哈希器.h"
#include "core/平台.h"
#include "core/资源段格式.h"
#include "ide/intel/追加长度前缀文本.h"

namespace {

const std::string_view 时间戳_魔数{reinterpret_cast<const char*>(时间戳魔数), 16};
constexpr size_t 时间戳_尾长 = 24;    // u64 record length + magic
constexpr size_t 时间戳_定长 = 44;    // magic + seven integers

// Reads four bytes as little-endian; the caller keeps 位置 + 4 within bounds. Bytes 01 02 03 04 give
// 0x04030201.
uint32_t 时间戳_u32(std::string_view 字节, size_t 位置) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(字节[位置 + i]);
    return v;
}

// Reads eight little-endian bytes; the first four are the low word.
uint64_t 时间戳_u64(std::string_view 字节, size_t 位置) {
    return uint64_t(时间戳_u32(字节, 位置)) | (uint64_t(时间戳_u32(字节, 位置 + 4)) << 32);
}

}  // namespace

// Takes the text after the last "\" or "/", so "a/b\c.exe" gives "c.exe". A path with neither is
// returned whole, and one ending in a separator gives empty.
std::string 时间戳凭证服务::文件名部分(std::string_view 路径) {
    const size_t 分隔 = 路径.find_last_of("\\/");
    return std::string(分隔 == std::string_view::npos ? 路径 : 路径.substr(分隔 + 1));
}

时间戳凭证 时间戳凭证服务::生成(const std::string& 路径) const {
    时间戳凭证 凭证;
    std::string 内容;
    // An unreadable or empty file yields a default credential, whose empty SM3 makes 为空 true.
    if (!平台_读取文件(路径, 内容) || 内容.empty()) return 凭证;
    凭证.SM3 = SM3哈希器::计算哈希(内容);
    凭证.文件名 = 文件名部分(路径);
    const 日期时间 现在 = (时钟_ ? *时钟_ : 系统时钟()).UTC时间();
    凭证.年 = 现在.年;
    凭证.月 = 现在.月;
    凭证.日 = 现在.日;
    凭证.时 = 现在.时;
    凭证.分 = 现在.分;
    凭证.秒 = 现在.秒;
    凭证.时区偏移 = (时区_ ? *时区_ : 系统时区()).标准时区偏移分钟();
    凭证.版本 = std::string(版本文本);
    凭证.签发机构 = std::string(签发机构文本);
    return 凭证;
}

std::string 时间戳凭证服务::序列化记录(const 时间戳凭证& 凭证) {
    // Layout: the magic, the seven integers as little-endian i32 (44 bytes so far), then the four
    // texts, which 解析记录 reads back as a u32 count and that many bytes.
    std::string 记录(时间戳_魔数);
    for (int32_t v : {凭证.年, 凭证.月, 凭证.日, 凭证.时, 凭证.分, 凭证.秒, 凭证.时区偏移}) 追加小端i32(记录, v);
    追加长度前缀文本(记录, 凭证.文件名);
    追加长度前缀文本(记录, 凭证.SM3);
    追加长度前缀文本(记录, 凭证.版本);
    追加长度前缀文本(记录, 凭证.签发机构);
    return 记录;
}

bool 时间戳凭证服务::嵌入文件(const std::string& 路径, const 时间戳凭证& 凭证) {
    std::string 内容;
    if (!平台_读取文件(路径, 内容) || 内容.empty()) return false;
    const std::string 记录 = 序列化记录(凭证);
    内容.reserve(内容.size() + 记录.size() + 时间戳_尾长);
    内容 += 记录;
    // The length covers the record only, not the eight length bytes or the magic after it.
    追加小端u64(内容, 记录.size());
    内容 += 时间戳_魔数;
    return 平台_替换文件(路径, 内容);
}

时间戳凭证 时间戳凭证服务::解析记录(std::string_view 记录) {
    时间戳凭证 凭证;
    if (记录.size() < 时间戳_定长 || 记录.substr(0, 16) != 时间戳_魔数) return 凭证;
    int32_t* 整数[7] = {&凭证.年, &凭证.月, &凭证.日, &凭证.时, &凭证.分, &凭证.秒, &凭证.时区偏移};
    for (size_t i = 0; i < 7; ++i) *整数[i] = static_cast<int32_t>(时间戳_u32(记录, 16 + 4 * i));
    // A count that does not fit leaves this text and the rest empty; bytes that do not fit leave
    // only this text empty, and reading goes on after the count.
    size_t 位置 = 时间戳_定长;
    for (std::string* 文本 : {&凭证.文件名, &凭证.SM3, &凭证.版本, &凭证.签发机构}) {
        // 位置 never passes 记录.size(). It starts at 44, inside the size already checked, and
        // advances only by amounts just checked to remain, so these subtractions cannot wrap.
        if (记录.size() - 位置 < 4) break;
        const uint32_t n = 时间戳_u32(记录, 位置);
        位置 += 4;
        if (记录.size() - 位置 < n) continue;
        文本->assign(记录.substr(位置, n));
        位置 += n;
    }
    return 凭证;
}

时间戳凭证 时间戳凭证服务::读取尾部(std::string_view 文件) {
    // Example: a 1000-byte file ending in the magic reads L from bytes 976–983, and L = 120 takes
    // the record from bytes 856–975. An L of zero, or one longer than the bytes before the length
    // field, gives empty.
    if (文件.size() < 时间戳_尾长 || 文件.substr(文件.size() - 16) != 时间戳_魔数) return {};
    const uint64_t L = 时间戳_u64(文件, 文件.size() - 时间戳_尾长);
    if (L == 0 || L > 文件.size() - 时间戳_尾长) return {};
    const size_t 止 = 文件.size() - 时间戳_尾长;
    return 解析记录(文件.substr(止 - static_cast<size_t>(L), static_cast<size_t>(L)));
}

时间戳凭证 时间戳凭证服务::从文件读取(const std::string& 路径) {
    std::string 内容;
    if (!平台_读取文件(路径, 内容)) return {};
    return 读取尾部(内容);
}

std::string 时间戳凭证服务::证书文本(const 时间戳凭证& c) {
    char 时间[128];
    std::snprintf(时间, sizeof 时间, "%d-%02d-%02d %02d:%02d:%02d", static_cast<int>(c.年), static_cast<int>(c.月),
                  static_cast<int>(c.日), static_cast<int>(c.时), static_cast<int>(c.分), static_cast<int>(c.秒));
    const std::string 线(18, '=');
    std::string t;
    auto 行 = [&](const std::string& s) { t += s; t += '\n'; };
    行("ZQ可信时间戳凭证");
    行(线);
    行("文件名: " + c.文件名);
    行("SM3哈希: " + c.SM3);
    行(std::string("UTC时间: ") + 时间);
    // An offset of 480 minutes, eight hours ahead of UTC, gets the 东八区 mark.
    行("时区偏移: " + std::to_string(c.时区偏移) + "分钟" + (c.时区偏移 == 480 ? "(东八区)" : ""));
    行("凭证版本: " + c.版本);
    行("签发机构: " + c.签发机构);
    行(线);
    行("本凭证基于GB/T 32905-2016 SM3密码杂凑算法生成");
    行("用于软件著作权登记与交付举证,任何篡改将导致哈希不匹配");
    return t;
}

bool 时间戳凭证服务::导出文本(const std::string& 路径, const 时间戳凭证& 凭证) {
    return !路径.empty() && 平台_替换文件(路径, 证书文本(凭证));
}
