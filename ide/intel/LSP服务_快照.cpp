// The session snapshot 构建输出/LSP会话快照.zqlsp: an export only, rewritten whole each time and
// replaced atomically, so a failed export leaves the previous file as it was.
#include "core/平台.h"
#include "ide/intel/LSP服务.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/追加长度前缀文本.h"

namespace {

// Cut to 64 bytes or filled up with zero bytes.
void 快照_定长64(std::string& 缓冲, std::string_view 文本) {
    const size_t n = std::min<size_t>(文本.size(), 64);
    缓冲.append(文本.substr(0, n));
    缓冲.append(64 - n, '\0');
}

}  // namespace

bool LSP服务::序列化快照(const LSP会话快照& 快照, std::string& 字节) {
    字节.clear();
    字节.append(快照魔数);
    追加长度前缀文本(字节, 快照.工程路径);
    快照_定长64(字节, 快照.附加指纹);
    快照_定长64(字节, 快照.默克尔根);
    追加长度前缀文本(字节, 快照.导出时间);
    追加长度前缀文本(字节, 快照.会话ID);
    追加长度前缀文本(字节, 快照.版本文本);
    追加小端u32(字节, static_cast<uint32_t>(快照.请求数));
    追加小端u32(字节, static_cast<uint32_t>(快照.诊断数));
    追加小端u32(字节, static_cast<uint32_t>(快照.打开文档.size()));
    for (const std::string& 文档 : 快照.打开文档) 追加长度前缀文本(字节, 文档);
    return true;
}

bool LSP服务::导出快照(const std::string& 工程, const std::string& 指纹) {
    if (工程.empty()) return false;
    LSP会话快照 快照;
    快照.工程路径 = 工程;
    快照.附加指纹 = 指纹;
    {
        std::lock_guard<std::mutex> 锁(文档锁);
        快照.会话ID = 会话ID;
        快照.打开文档 = 打开文档列表;
        size_t 诊断 = 0;
        for (const auto& [路径, 列表] : 文档诊断缓存) 诊断 += 列表.size();
        快照.诊断数 = static_cast<int32_t>(诊断);
    }
    快照.请求数 = 请求计数.load();
    if (符号索引器* 索引器 = 取索引器()) 快照.默克尔根 = 索引器->读取状态().默克尔根;
    快照.导出时间 = 当前UTC时间();
    快照.版本文本 = 版本文本;
    std::string 字节;
    序列化快照(快照, 字节);

    const std::string 目录 = 工程 + 平台_路径分隔符() + "构建输出";
    if (!平台_创建多级目录(目录)) return false;
    const std::string 文件 = 目录 + 平台_路径分隔符() + "LSP会话快照.zqlsp";
    if (!平台_替换文件(文件, 字节)) return false;
    追加日志("通知", "导出快照", 0, "快照已保存:" + 文件, false);
    return true;
}
