// The packed-program reader on hostile files: the input is taken once as a whole file and once as
// the body of a resource block with a well-formed trailer around it, so that the walk over the
// entries is reached, and again with the input as a trusted-timestamp record after the trailer. No input may crash it, allocate beyond the file, or give entries that hold
// more bytes than the file.
#include <cstddef>
#include <cstdint>
#include <vector>
// The fuzz programs link the core and front-end libraries only; the reader needs nothing else, so
// it is compiled in here.
#include "interpreter/资源读取器.cpp"

namespace {

void 检查(const std::vector<uint8_t>& 文件) {
    size_t 合计 = 0;
    for (const 读取资源项& 项 : 资源读取器::从字节读取(文件)) 合计 += 项.名称.size() + 项.数据.size();
    if (合计 > 文件.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    std::vector<uint8_t> 原样(数据, 数据 + 长度);
    检查(原样);

    const std::vector<uint8_t> 程序 = {'M', 'Z', 0, 0};
    std::vector<uint8_t> 文件(程序);
    文件.insert(文件.end(), 数据, 数据 + 长度);
    for (int i = 0; i < 8; ++i) 文件.push_back(uint8_t(uint64_t(程序.size()) >> (8 * i)));
    文件.insert(文件.end(), 资源读取器::魔数前缀, 资源读取器::魔数前缀 + 16);
    检查(文件);

    // The input as the body of a trusted-timestamp record appended after that trailer.
    const size_t 记录长 = 16 + 长度;
    文件.insert(文件.end(), 时间戳魔数, 时间戳魔数 + 16);
    文件.insert(文件.end(), 数据, 数据 + 长度);
    for (int i = 0; i < 8; ++i) 文件.push_back(uint8_t(uint64_t(记录长) >> (8 * i)));
    文件.insert(文件.end(), 时间戳魔数, 时间戳魔数 + 16);
    检查(文件);
    return 0;
}
