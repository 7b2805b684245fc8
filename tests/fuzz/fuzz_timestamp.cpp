// The timestamp reader on any file bytes: a trailer it accepts holds texts that fit the record,
// and the credential it reads, embedded again behind the same bytes, reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "ide/intel/追加长度前缀文本.h"
#include "ide/tools/时间戳凭证.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 大小) {
    const std::string_view 文件(reinterpret_cast<const char*>(数据), 大小);
    const 时间戳凭证 c = 时间戳凭证服务::读取尾部(文件);
    if (c.文件名.size() + c.SM3.size() + c.版本.size() + c.签发机构.size() > 大小) __builtin_trap();
    // The record parser alone, on the whole input.
    const 时间戳凭证 直读 = 时间戳凭证服务::解析记录(文件);
    if (时间戳凭证服务::解析记录(时间戳凭证服务::序列化记录(直读)) != 直读) __builtin_trap();
    if (c.为空()) return 0;
    std::string 新(文件);
    const std::string 记录 = 时间戳凭证服务::序列化记录(c);
    新 += 记录;
    追加小端u64(新, 记录.size());
    新.append(记录.data(), 16);  // the record opens with the magic
    if (时间戳凭证服务::读取尾部(新) != c) __builtin_trap();
    return 0;
}
