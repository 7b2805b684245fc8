/*
 * Appends fields one after another to a string that begins with a bare tag; the package stores
 * each file's whole per-file string as one of its length-prefixed texts.
 */
#include "ide/run/工程字节码.h"
#include "ide/intel/追加长度前缀文本.h"

std::string 单文件字节码(uint32_t 令牌数, const std::string& 模块名, const std::string& 源码) {
    std::string 出 = "ZQE_BC_V1";
    // The fixed part is 21 bytes: the 9-byte tag, the u32 token count and two u32 length prefixes.
    出.reserve(21 + 模块名.size() + 源码.size());
    追加小端u32(出, 令牌数);
    追加长度前缀文本(出, 模块名);
    追加长度前缀文本(出, 源码);
    return 出;
}

std::string 项目字节码包(const std::string& 工程名, const std::string& 版本号, int64_t 写入秒,
                         const std::vector<字节码包条目>& 条目) {
    std::string 出 = "ZQE_PROJ_V1";
    追加长度前缀文本(出, 工程名);
    追加长度前缀文本(出, 版本号);
    追加小端i64(出, 写入秒);
    追加小端u32(出, uint32_t(条目.size()));
    for (const 字节码包条目& e : 条目) {
        追加长度前缀文本(出, e.文件名称);
        追加长度前缀文本(出, e.模块名);
        追加长度前缀文本(出, e.相对路径);
        追加长度前缀文本(出, e.字节码);
    }
    return 出;
}
