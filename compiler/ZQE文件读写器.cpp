/*
 * Builds and checks ZQE files: a fixed-size header, the instruction section, the metadata section
 * and an SM3 digest of every byte before it. 写入文件 assembles the whole image in memory, fills the
 * header with its CRC, appends the digest and hands the bytes to the platform's step-wise replace.
 * 读取文件 and 校验哈希 load the whole file and run 检查全文件, which tests size, magic, header CRC, section
 * bounds (only when copying sections) and digest in that order. 剥离段 reads just the header and one
 * section through stdio and tests no digest. Each failure sets 最后错误 and returns false.
 */
#include "compiler/ZQE文件读写器.h"
#include <array>
#include <cstdio>
#include <cstring>
#include "core/SM3哈希器.h"
#include "core/平台.h"

namespace {

// The CRC covers the header fields at offsets 0 to 27; the CRC itself is stored at 28.
constexpr uint32_t 头部CRC范围 = 28;

// Little-endian, as in the AST stream; the caller ensures the bytes exist.
uint16_t 取u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t 取u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void 存u16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
void 存u32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); }

// Built once, on first use. Entry i is byte i put through eight shift steps, XORing the constant
// in whenever the low bit is set.
const std::array<uint32_t, 256>& CRC表() {
    static const std::array<uint32_t, 256> 表 = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return 表;
}

// Whether the stored CRC matches bytes 0..27.
bool 头部CRC吻合(const uint8_t* 头部字节, const ZQE文件头& 头) {
    return ZQE文件读写器::计算CRC32(头部字节, 头部CRC范围) == 头.头部CRC32;
}

// offset + size within the file, computed without overflow.
bool 段在文件内(uint32_t 偏移, uint32_t 大小, uint64_t 文件大小) { return uint64_t(偏移) + 大小 <= 文件大小; }

// Whether the digest stored after the two sections matches what precedes it. The caller has
// checked that the file holds content length + 32 bytes.
bool 摘要吻合(const std::vector<uint8_t>& 文件, uint64_t 内容长度) {
    std::vector<uint8_t> 内容(文件.begin(), 文件.begin() + static_cast<std::ptrdiff_t>(内容长度));
    std::vector<uint8_t> 摘要 = SM3哈希器::获取原始哈希(内容);
    // The digest length is compared first so that memcmp never reads past a short digest.
    return 摘要.size() == ZQE文件读写器::摘要长度 &&
           std::memcmp(摘要.data(), 文件.data() + 内容长度, ZQE文件读写器::摘要长度) == 0;
}

bool 读入全部(const std::string& 路径, std::vector<uint8_t>& 出) {
    std::string 内容;
    if (!平台_读取文件(路径, 内容)) return false;
    出.assign(内容.begin(), 内容.end());
    return true;
}

}  // namespace

// One table lookup per byte, with the register inverted at the start and at the end.
uint32_t ZQE文件读写器::计算CRC32(const uint8_t* 数据, uint64_t 长度) {
    const auto& 表 = CRC表();
    uint32_t c = 0xFFFFFFFFu;
    for (uint64_t i = 0; i < 长度; ++i) c = 表[(c ^ 数据[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t ZQE文件读写器::计算CRC32向量(const std::vector<uint8_t>& 数据) { return 计算CRC32(数据.data(), 数据.size()); }

// The CRC is computed over the bytes just stored, so any value in 头.头部CRC32 is ignored; bytes from
// offset 32 on are left zero, and 保留区 is not written.
std::vector<uint8_t> ZQE文件读写器::序列化文件头(const ZQE文件头& 头) {
    std::vector<uint8_t> 出(头部长度, 0);
    uint8_t* p = 出.data();
    存u32(p + 0, 头.魔数);
    存u16(p + 4, 头.版本);
    存u16(p + 6, 头.保留字段);
    存u32(p + 8, 头.头部大小);
    存u32(p + 12, 头.指令段大小);
    存u32(p + 16, 头.元数据段大小);
    存u32(p + 20, 头.指令段偏移);
    存u32(p + 24, 头.元数据段偏移);
    存u32(p + 28, 计算CRC32(p, 头部CRC范围));
    return 出;
}

// Fails only on a short buffer; no field is validated here, which is left to the callers.
bool ZQE文件读写器::反序列化文件头(const std::vector<uint8_t>& 字节, ZQE文件头& 头) {
    if (字节.size() < 头部长度) {
        最后错误 = "文件头读取失败:数据不足64字节,非合法ZQE文件";
        return false;
    }
    头 = ZQE文件头{};
    const uint8_t* p = 字节.data();
    头.魔数 = 取u32(p + 0);
    头.版本 = 取u16(p + 4);
    头.保留字段 = 取u16(p + 6);
    头.头部大小 = 取u32(p + 8);
    头.指令段大小 = 取u32(p + 12);
    头.元数据段大小 = 取u32(p + 16);
    头.指令段偏移 = 取u32(p + 20);
    头.元数据段偏移 = 取u32(p + 24);
    头.头部CRC32 = 取u32(p + 28);
    std::memcpy(头.保留区, p + 32, sizeof 头.保留区);
    return true;
}

bool ZQE文件读写器::写入文件(const std::string& utf8路径, const std::vector<uint8_t>& 指令段,
                             const std::vector<uint8_t>& 元数据段) {
    // Each section's size is a u32 field and the digest's position must fit in the offsets too.
    if (指令段.size() > 0xFFFFFFFFull - 头部长度 || 元数据段.size() > 0xFFFFFFFFull - 头部长度 - 指令段.size()) {
        最后错误 = "文件写入失败:段过大,超出ZQE格式范围";
        return false;
    }
    ZQE文件头 头;
    头.魔数 = 魔数值;
    头.版本 = 当前版本;
    头.头部大小 = 头部长度;
    头.指令段大小 = uint32_t(指令段.size());
    头.元数据段大小 = uint32_t(元数据段.size());
    头.指令段偏移 = 头部长度;
    // The sections lie back to back straight after the header; readers still go by the stored
    // offsets.
    头.元数据段偏移 = 头部长度 + 头.指令段大小;
    std::vector<uint8_t> 缓冲;
    缓冲.reserve(头部长度 + 指令段.size() + 元数据段.size() + 摘要长度);
    std::vector<uint8_t> 头部 = 序列化文件头(头);
    缓冲.insert(缓冲.end(), 头部.begin(), 头部.end());
    缓冲.insert(缓冲.end(), 指令段.begin(), 指令段.end());
    缓冲.insert(缓冲.end(), 元数据段.begin(), 元数据段.end());
    // The digest covers the header and both sections, so any changed byte before it fails 摘要吻合 on
    // reading.
    std::vector<uint8_t> 摘要 = SM3哈希器::获取原始哈希(缓冲);
    if (摘要.size() != 摘要长度) {
        最后错误 = "SM3哈希计算异常:哈希长度不为32字节";
        return false;
    }
    缓冲.insert(缓冲.end(), 摘要.begin(), 摘要.end());
    switch (平台_分步替换文件(utf8路径, std::string_view(reinterpret_cast<const char*>(缓冲.data()), 缓冲.size()))) {
        case 平台替换结果枚举::成功: return true;
        case 平台替换结果枚举::无法创建: 最后错误 = "文件写入失败:无法打开文件 " + utf8路径; break;
        case 平台替换结果枚举::写入失败: 最后错误 = "文件写入失败:写入未完成 " + utf8路径; break;
        case 平台替换结果枚举::无法替换: 最后错误 = "文件写入失败:无法替换原文件 " + utf8路径; break;
    }
    return false;
}

bool ZQE文件读写器::校验哈希(const std::string& utf8路径) {
    std::vector<uint8_t> 文件;
    if (!读入全部(utf8路径, 文件)) {
        最后错误 = "哈希校验失败:无法打开文件 " + utf8路径;
        return false;
    }
    return 检查全文件(文件, nullptr, nullptr);
}

bool ZQE文件读写器::读取文件(const std::string& utf8路径, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段) {
    指令段.clear();
    元数据段.clear();
    std::vector<uint8_t> 文件;
    if (!读入全部(utf8路径, 文件)) {
        最后错误 = "文件读取失败:无法打开文件 " + utf8路径;
        return false;
    }
    return 校验并拆分(文件, 指令段, 元数据段);
}

bool ZQE文件读写器::校验并拆分(const std::vector<uint8_t>& 文件, std::vector<uint8_t>& 指令段,
                               std::vector<uint8_t>& 元数据段) {
    return 检查全文件(文件, &指令段, &元数据段);
}

// The full read's checks in their order; without output sections (the digest check) the section
// bounds are not tested and every message begins "哈希校验失败:".
bool ZQE文件读写器::检查全文件(const std::vector<uint8_t>& 文件, std::vector<uint8_t>* 指令段,
                               std::vector<uint8_t>* 元数据段) {
    // Sections are copied only when both outputs are given.
    const bool 读段 = 指令段 && 元数据段;
    auto 失败 = [&](const char* 读取前缀, const char* 原因) {
        最后错误 = std::string(读段 ? 读取前缀 : "哈希校验失败:") + 原因;
        return false;
    };
    if (读段) {
        指令段->clear();
        元数据段->clear();
    }
    // This also guarantees 反序列化文件头 below has enough bytes, which is why its result is not tested.
    if (文件.size() < 头部长度 + 摘要长度) return 失败("文件读取失败:", "文件过小,非合法ZQE文件");
    ZQE文件头 头;
    反序列化文件头(文件, 头);
    if (头.魔数 != 魔数值) return 失败("文件校验失败:", "魔数不匹配,非合法ZQE文件");
    if (!头部CRC吻合(文件.data(), 头)) return 失败("文件校验失败:", "头部CRC32校验不通过,文件可能损坏");
    if (读段) {
        if (!段在文件内(头.指令段偏移, 头.指令段大小, 文件.size()) ||
            !段在文件内(头.元数据段偏移, 头.元数据段大小, 文件.size()))
            return 失败("文件校验失败:", "段偏移或长度超出文件范围,文件损坏");
        auto 起 = [&](uint32_t 偏移) { return 文件.begin() + static_cast<std::ptrdiff_t>(偏移); };
        指令段->assign(起(头.指令段偏移), 起(头.指令段偏移) + 头.指令段大小);
        元数据段->assign(起(头.元数据段偏移), 起(头.元数据段偏移) + 头.元数据段大小);
    }
    // Example: a 64-byte header with sections of 100 and 20 bytes gives 184; the 32-byte digest
    // must occupy bytes 184 to 215, so the file needs at least 216 bytes. The size test below is
    // what 摘要吻合 relies on.
    const uint64_t 内容长度 = uint64_t(头部长度) + 头.指令段大小 + 头.元数据段大小;
    if (文件.size() < 内容长度 + 摘要长度) return 失败("文件校验失败:", "缺少尾部SM3哈希区,文件不完整");
    if (!摘要吻合(文件, 内容长度)) return 失败("文件校验失败:", "SM3哈希不匹配,文件可能被篡改");
    return true;
}

bool ZQE文件读写器::剥离元数据段(const std::string& utf8路径, std::vector<uint8_t>& 元数据段) {
    return 剥离段(utf8路径, true, 元数据段);
}

bool ZQE文件读写器::剥离指令段(const std::string& utf8路径, std::vector<uint8_t>& 指令段) {
    return 剥离段(utf8路径, false, 指令段);
}

bool ZQE文件读写器::剥离段(const std::string& utf8路径, bool 要元数据段, std::vector<uint8_t>& 出) {
    出.clear();
    const std::string 前缀 = 要元数据段 ? "剥离元数据段失败:" : "剥离指令段失败:";
    std::FILE* f = 平台_打开文件(utf8路径, "rb");
    int64_t 文件大小 = -1;
    // The size comes from seeking to the end; a failed seek or position leaves -1 and is reported
    // as an open failure.
    if (f && 平台_文件定位(f, 0, SEEK_END)) 文件大小 = 平台_文件位置(f);
    if (!f || 文件大小 < 0) {
        if (f) std::fclose(f);
        最后错误 = 前缀 + "无法打开文件 " + utf8路径;
        return false;
    }
    auto 失败 = [&](const char* 原因) {
        std::fclose(f);
        最后错误 = 前缀 + 原因;
        return false;
    };
    if (文件大小 < int64_t(头部长度)) return 失败("文件过小,非合法ZQE文件");
    std::vector<uint8_t> 头部(头部长度);
    // The read position is at the end after measuring, so it is moved back to the start before the
    // header is read.
    if (!平台_文件定位(f, 0, SEEK_SET) || std::fread(头部.data(), 1, 头部长度, f) != 头部长度)
        return 失败("无法读取文件头");
    ZQE文件头 头;
    反序列化文件头(头部, 头);
    if (头.魔数 != 魔数值) return 失败("魔数不匹配,非合法ZQE文件");
    if (!头部CRC吻合(头部.data(), 头)) return 失败("头部CRC32校验不通过,文件可能损坏");
    // Only the chosen section's offset and size are checked; the other section and the digest are
    // not read.
    const uint32_t 偏移 = 要元数据段 ? 头.元数据段偏移 : 头.指令段偏移;
    const uint32_t 大小 = 要元数据段 ? 头.元数据段大小 : 头.指令段大小;
    if (!段在文件内(偏移, 大小, uint64_t(文件大小)))
        return 失败(要元数据段 ? "元数据段超出文件范围,文件损坏" : "指令段超出文件范围,文件损坏");
    // The size is known to lie within the file, so the buffer never exceeds what is there.
    出.resize(大小);
    if (!平台_文件定位(f, 偏移, SEEK_SET) || std::fread(出.data(), 1, 大小, f) != 大小) {
        出.clear();
        return 失败(要元数据段 ? "无法读取元数据段" : "无法读取指令段");
    }
    std::fclose(f);
    return true;
}
