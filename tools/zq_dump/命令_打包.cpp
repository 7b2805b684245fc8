// zq_dump pack: writes a packed program for tests (the source as the block's only entry), in
// either version, optionally damaged, so that program tests can run packed mode end to end.
#include <cstdio>
#include "core/平台.h"
#include "tests/support/测试打包.h"
#include "tools/zq_dump/命令表.h"

namespace {

int 打包命令(const std::vector<std::string>& 参数) {
    if (参数.size() < 3) {
        std::fprintf(stderr, "用法: zq_dump pack 虚拟机 源码.zq 输出.exe [v1|v2] [篡改|仅类型2|偏移损坏]\n");
        return 2;
    }
    int 版本 = 1;
    bool 篡改 = false, 仅类型2 = false, 偏移损坏 = false;
    for (size_t i = 3; i < 参数.size(); ++i) {
        if (参数[i] == "v1") 版本 = 1;
        else if (参数[i] == "v2") 版本 = 2;
        else if (参数[i] == "篡改") 篡改 = true;
        else if (参数[i] == "仅类型2") 仅类型2 = true;
        else if (参数[i] == "偏移损坏") 偏移损坏 = true;
        else { std::fprintf(stderr, "未知选项: %s\n", 参数[i].c_str()); return 2; }
    }
    std::string 程序, 源码;
    if (!平台_读取文件(参数[0], 程序) || !平台_读取文件(参数[1], 源码)) {
        std::fprintf(stderr, "无法读取输入文件\n");
        return 1;
    }
    std::vector<uint8_t> 可执行(程序.begin(), 程序.end());
    auto 文件 = 测试_打包(可执行, {{仅类型2 ? 2u : 1u, "主程序.zq", 源码}}, 版本);
    // The first stored data byte follows the block header and the entry's type, name and length.
    if (篡改) 文件[可执行.size() + 20 + 8 + 12 + 4] ^= 0x01;
    // A block offset that points into the trailer itself.
    if (偏移损坏)
        for (int i = 0; i < 8; ++i) 文件[文件.size() - 24 + i] = uint8_t(uint64_t(文件.size() - 24) >> (8 * i));
    std::FILE* f = 平台_打开文件(参数[2], "wb");
    if (!f) {
        std::fprintf(stderr, "无法写入输出文件\n");
        return 1;
    }
    bool 成功 = std::fwrite(文件.data(), 1, 文件.size(), f) == 文件.size();
    成功 = std::fclose(f) == 0 && 成功;
    return 成功 ? 0 : 1;
}

转储命令登记 登记打包("pack", 打包命令, "pack 虚拟机 源码.zq 输出.exe [v1|v2] [篡改|仅类型2|偏移损坏]");

}  // namespace
