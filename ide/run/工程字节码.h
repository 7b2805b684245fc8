// The IDE's two build products: the per-file bytecode file ("ZQE_BC_V1": the token count, the
// module and the source bytes) and the project package ("ZQE_PROJ_V1": name, version, time and one
// entry per compiled file). Integers little-endian; each text is a u32 byte count and its bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::string 单文件字节码(uint32_t 令牌数, const std::string& 模块名, const std::string& 源码);

struct 字节码包条目 {
    std::string 文件名称;
    std::string 模块名;
    std::string 相对路径;
    std::string 字节码;  // the whole per-file bytecode file
};

std::string 项目字节码包(const std::string& 工程名, const std::string& 版本号, int64_t 写入秒,
                         const std::vector<字节码包条目>& 条目);
