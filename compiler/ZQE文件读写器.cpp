// Stand-in until the ZQE format is built: every file is refused with a clear reason, so the VM
// program's ZQE road ends as it does for a damaged file.
#include "compiler/ZQE文件读写器.h"

bool ZQE文件读写器::校验哈希(const std::string&) {
    最后错误 = "ZQE读取尚未提供";
    return false;
}

bool ZQE文件读写器::读取文件(const std::string&, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段) {
    指令段.clear();
    元数据段.clear();
    最后错误 = "ZQE读取尚未提供";
    return false;
}
