/*
 * Writes and reads the line-map file: a header holding the magic ZQMP, a version, the header
 * length, the line count and the path size, then one little-endian u32 per instruction line, then
 * the source path and a zero byte. Writing builds the whole file in memory and hands it to the
 * platform's step-by-step replace; reading loads the bytes and parses them through 读取字节.
 */
#include "compiler/行号映射读写器.h"
#include <cstring>
#include "core/平台.h"

namespace {

constexpr uint8_t 映射魔数[4] = {'Z', 'Q', 'M', 'P'};

uint32_t 映射取u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void 写u32(std::string& 出, uint32_t v) {
    for (int i = 0; i < 4; ++i) 出.push_back(char(uint8_t(v >> (8 * i))));
}

}  // namespace

行号映射读写器::行号映射读写器() = default;
行号映射读写器::~行号映射读写器() = default;

bool 行号映射读写器::写入文件(const std::string& 映射路径, const std::vector<int32_t>& 行号列表,
                               const std::string& 源文件路径) {
    最后错误.clear();
    // These limits keep the line array plus header, and the path plus its terminator,
    // representable in the header's u32 fields.
    if (行号列表.size() > (0xFFFFFFFFull - 头部长度) / 4 || 源文件路径.size() >= 0xFFFFFFFFull) {
        最后错误 = "映射数据过大:" + 映射路径;
        return false;
    }
    std::string 内容;
    内容.reserve(头部长度 + 行号列表.size() * 4 + 源文件路径.size() + 1);
    内容.append(reinterpret_cast<const char*>(映射魔数), 4);
    // Bytes 4-5 hold the major version as a little-endian u16 and bytes 6-7 the minor, which the
    // reader decodes as 文件头[4] | 文件头[5] << 8.
    内容.push_back(1);  // major version 1, minor 0
    内容.push_back(0);
    内容.push_back(0);
    内容.push_back(0);
    写u32(内容, 头部长度);
    写u32(内容, uint32_t(行号列表.size()));
    写u32(内容, uint32_t(源文件路径.size() + 1));
    // Twelve zero bytes pad the header after its three u32 fields; the reader reads only the count
    // and path size from it.
    内容.append(12, '\0');
    // A negative line is stored as its two's-complement bits and comes back unchanged through the
    // cast when read.
    for (int32_t 行 : 行号列表) 写u32(内容, static_cast<uint32_t>(行));
    内容 += 源文件路径;
    内容.push_back('\0');
    switch (平台_分步替换文件(映射路径, 内容)) {
        case 平台替换结果枚举::成功: return true;
        case 平台替换结果枚举::无法创建: 最后错误 = "无法创建映射文件:" + 映射路径; break;
        case 平台替换结果枚举::写入失败: 最后错误 = "写入映射文件失败:" + 映射路径; break;
        case 平台替换结果枚举::无法替换: 最后错误 = "替换映射文件失败:" + 映射路径; break;
    }
    return false;
}

bool 行号映射读写器::读取文件(const std::string& 映射路径, std::vector<int32_t>& 行号列表, std::string& 源文件路径) {
    最后错误.clear();
    行号列表.clear();
    源文件路径.clear();
    std::string 内容;
    if (!平台_读取文件(映射路径, 内容)) {
        最后错误 = "无法打开映射文件:" + 映射路径;
        return false;
    }
    return 读取字节(std::vector<uint8_t>(内容.begin(), 内容.end()), 行号列表, 源文件路径);
}

bool 行号映射读写器::读取字节(const std::vector<uint8_t>& 文件, std::vector<int32_t>& 行号列表, std::string& 源文件路径) {
    最后错误.clear();
    行号列表.clear();
    源文件路径.clear();
    if (文件.size() < 头部长度) {
        最后错误 = "读取文件头失败";
        return false;
    }
    std::memcpy(文件头, 文件.data(), 头部长度);
    if (std::memcmp(文件头, 映射魔数, 4) != 0) {
        最后错误 = "魔数不匹配,非合法.zqmap文件";
        return false;
    }
    const uint16_t 主版本 = uint16_t(文件头[4] | 文件头[5] << 8);
    if (主版本 != 1) {
        最后错误 = "主版本不兼容,期望1实际" + std::to_string(主版本);
        return false;
    }
    const uint32_t N = 映射取u32(文件头 + 12);
    const uint32_t P = 映射取u32(文件头 + 16);
    // Both counts are checked against the bytes that are there before anything is sized.
    uint64_t 位置 = 头部长度;
    // The product is taken in 64 bits so a huge N cannot wrap (0x40000000 * 4 would be 0 in 32
    // bits), and the subtraction cannot underflow since the size was checked against the header.
    if (uint64_t(N) * 4 > 文件.size() - 位置) {
        最后错误 = "读取行号数组失败";
        return false;
    }
    行号列表.resize(N);
    for (uint32_t i = 0; i < N; ++i) 行号列表[i] = static_cast<int32_t>(映射取u32(文件.data() + 位置 + 4ull * i));
    位置 += uint64_t(N) * 4;
    // The filled line list is cleared on a short path, so a false return leaves both outputs
    // empty.
    if (P > 文件.size() - 位置) {
        行号列表.clear();
        最后错误 = "读取源文件路径失败";
        return false;
    }
    // The last of the P bytes is the terminator and is dropped unchecked.
    if (P > 0) 源文件路径.assign(reinterpret_cast<const char*>(文件.data() + 位置), P - 1);
    return true;
}
