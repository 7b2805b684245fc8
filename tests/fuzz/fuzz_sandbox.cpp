// The automation sandbox's readers of script-given texts: the window-handle reader agrees with
// the standard unsigned conversion, and the permission check never lets a file target outside
// the project folder through at the user's tier.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "ide/automation/沙箱规则.h"

namespace {

void 核对句柄(const std::string& 文本) {
    const 句柄读取结果 读 = 读取窗口句柄文本(文本);
    if (文本.empty()) {
        if (读.状态 != 句柄读取状态::为空) __builtin_trap();
        return;
    }
    const size_t 冒号 = 文本.find(':');
    const std::string 部分 = 冒号 == std::string::npos ? 文本 : 文本.substr(冒号 + 1);
    const char* 起 = 部分.c_str();
    char* 止 = nullptr;
    errno = 0;
    const unsigned long long 数 = std::strtoull(起, &止, 10);
    const bool 成 = 止 != 起 && errno != ERANGE;
    if (成 != (读.状态 == 句柄读取状态::成功)) __builtin_trap();
    if (成 && 读.句柄 != 数) __builtin_trap();
}

void 核对权限(const std::string& 权限, const std::string& 目标, const std::string& 工程, int32_t 级别) {
    const 权限判定 判 = 判定沙箱权限(级别, 权限, 目标, 工程);
    if (级别 == 0 && !判.允许) __builtin_trap();
    if ((级别 < 0 || 级别 > 2) && (判.允许 || !判.日志.empty())) __builtin_trap();
    if (判.允许 != 判.日志.empty() && 级别 >= 0 && 级别 <= 2) __builtin_trap();
    if (级别 == 1 && 权限 == "文件读写" && !工程.empty() && 判.允许) {
        const std::string 目 = 沙箱规范化路径(目标), 工 = 沙箱规范化路径(工程);
        if (目.compare(0, 工.size(), 工) != 0) __builtin_trap();
    }
}

}  // namespace

// The input: a tier byte, then texts separated by NUL bytes (permission, target, project).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 大小) {
    if (大小 == 0) return 0;
    const std::string 全(reinterpret_cast<const char*>(数据) + 1, 大小 - 1);
    核对句柄(全.substr(0, 全.find('\0')));
    std::string 段[3];
    size_t 起 = 0;
    for (int i = 0; i < 3 && 起 <= 全.size(); ++i) {
        const size_t 止 = 全.find('\0', 起);
        段[i] = 全.substr(起, 止 == std::string::npos ? std::string::npos : 止 - 起);
        起 = 止 == std::string::npos ? 全.size() + 1 : 止 + 1;
    }
    const int32_t 级别 = static_cast<int8_t>(数据[0]) % 4;
    // The check is about paths: the first text is often a real permission name.
    static const char* const 名[] = {"文件读写", "系统调用", "外网访问", "全盘遍历", "底层API", "工程操作"};
    const std::string 权限 = 段[0].size() == 1 ? 名[static_cast<unsigned char>(段[0][0]) % 6] : 段[0];
    核对权限(权限, 段[1], 段[2], 级别);
    return 0;
}
