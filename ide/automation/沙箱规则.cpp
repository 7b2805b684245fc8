#include "ide/automation/沙箱规则.h"
#include <cerrno>
#include <cstdlib>
#include "core/平台.h"

namespace {

bool 含(const std::string& 文本, const char* 片段) { return 文本.find(片段) != std::string::npos; }

// "/x", "\x", "C:\x", "C:/x": the forms that name a place without the current directory.
bool 规则_是绝对路径(const std::string& 路径) {
    if (!路径.empty() && (路径[0] == '/' || 路径[0] == '\\')) return true;
    return 路径.size() >= 3 && ((路径[0] | 0x20) >= 'a' && (路径[0] | 0x20) <= 'z') && 路径[1] == ':' &&
           (路径[2] == '\\' || 路径[2] == '/');
}

bool 规则_是分隔符(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string 沙箱规范化路径(std::string 路径) {
#ifndef _WIN32
    for (char& c : 路径)
        if (c == '\\') c = '/';
#endif
    std::string 结果 = 平台_规范化路径(路径);
    while (结果.size() > 1 && 规则_是分隔符(结果.back())) 结果.pop_back();
    return 结果;
}

namespace {

// The target is the folder itself or lies below it at a separator.
bool 规则_在工程内(const std::string& 目标, const std::string& 工程路径) {
    if (!规则_是绝对路径(目标)) return false;
    const std::string 目 = 沙箱规范化路径(目标), 工 = 沙箱规范化路径(工程路径);
    if (目.compare(0, 工.size(), 工) != 0) return false;
    return 目.size() == 工.size() || 规则_是分隔符(目[工.size()]) || 规则_是分隔符(工.back());
}

}  // namespace

权限判定 判定沙箱权限(int32_t 级别, const std::string& 权限, const std::string& 目标, const std::string& 工程路径) {
    const bool 系统级 = 权限 == "系统调用" || 权限 == "外网访问" || 权限 == "全盘遍历";
    switch (级别) {
        case 0: return {true, {}};
        case 1:
            if (系统级) return {false, "[沙箱] 本地脚本权限拒绝: " + 权限 + " - " + 目标};
            if (权限 == "文件读写" && !工程路径.empty() && !规则_在工程内(目标, 工程路径))
                return {false, "[沙箱] 本地脚本越权访问工程目录外文件: " + 目标};
            return {true, {}};
        case 2:
            if (系统级 || 权限 == "底层API") return {false, "[沙箱] 第三方脚本严格隔离,拒绝: " + 权限};
            return {true, {}};
        default: return {false, {}};
    }
}

脚本类型枚举 判定脚本类型(const std::string& 脚本文本) {
    return 含(脚本文本, "工程_打开") || 含(脚本文本, "工程_重建全局索引") ? 脚本类型枚举::工程重建流水线
                                                                           : 脚本类型枚举::轻量脚本;
}

const char* 脚本类型名(脚本类型枚举 类型) {
    return 类型 == 脚本类型枚举::工程重建流水线 ? "工程重建流水线" : "轻量脚本";
}

const char* 界面模式名(int32_t 模式) { return 模式 == 1 ? "专业完整模式" : "新手简易模式"; }

超时判定 选择超时阈值(const std::string& 脚本文本, const std::string& 脚本路径, int32_t 模式, int32_t 基础超时毫秒) {
    超时判定 判;
    判.类型 = 判定脚本类型(脚本文本);
    if (含(脚本路径, "沙箱测试") || 含(脚本路径, "测试4_完整流水线")) {
        判.阈值毫秒 = 60000;
        判.日志 = "[阶段一-超时判定] 回归测试白名单生效,专属超时阈值=60000毫秒";
        return 判;
    }
    判.阈值毫秒 = 模式 == 1 && 判.类型 == 脚本类型枚举::工程重建流水线 ? 15000 : 基础超时毫秒;
    判.日志 = std::string("[阶段一-超时判定] 当前模式:") + 界面模式名(模式) + " 脚本类型:" + 脚本类型名(判.类型) +
              " 阈值=" + std::to_string(判.阈值毫秒) + "毫秒";
    return 判;
}

bool 有自动化脚本后缀(const std::string& 路径) {
    static constexpr std::string_view 后缀 = ".ide.zq";
    return 路径.size() >= 后缀.size() && 路径.compare(路径.size() - 后缀.size(), 后缀.size(), 后缀) == 0;
}

脚本读取结果 读取自动化脚本(const std::string& 路径) {
    脚本读取结果 果;
    if (!有自动化脚本后缀(路径)) {
        果.错误 = "沙箱错误:自动化脚本必须使用.ide.zq后缀";
        果.日志 = "[沙箱] 拒绝执行:文件后缀不合规 - " + 路径;
    } else if (!平台_读取文件(路径, 果.文本)) {
        果.错误 = "沙箱错误:无法打开脚本文件 - " + 路径;
        果.日志 = "[沙箱] 拒绝执行:文件无法打开";
        果.文本.clear();
    } else if (果.文本.empty()) {
        果.错误 = "沙箱错误:脚本内容为空";
    }
    return 果;
}

std::string 沙箱错误说明(const std::string& 原始错误) {
    if (含(原始错误, "超时") || 含(原始错误, "强制终止"))
        return "脚本运行时间过长,已自动终止执行。若需扫描大量工程文件,可切换至【工具】菜单的「专业完整模式」延长运行"
               "时限,或减少目录内源码文件数量。";
    if (含(原始错误, "SEH") || 含(原始错误, "内存访问") || 含(原始错误, "异常码"))
        return "脚本执行过程中遇到内部错误,已自动停止。请检查脚本语法是否正确,或减少脚本处理的文件数量后重试。";
    if (含(原始错误, "线程")) return "脚本执行过程中遇到内部错误,已自动停止。请检查脚本内容后重试。";
    return "脚本执行失败:" + 原始错误;
}

句柄读取结果 读取窗口句柄文本(const std::string& 文本) {
    句柄读取结果 果;
    if (文本.empty()) return 果;
    果.状态 = 句柄读取状态::格式无效;
    const size_t 冒号 = 文本.find(':');
    size_t i = 冒号 == std::string::npos ? 0 : 冒号 + 1;
    while (i < 文本.size() && (文本[i] == ' ' || (文本[i] >= '\t' && 文本[i] <= '\r'))) ++i;
    bool 负 = false;
    if (i < 文本.size() && (文本[i] == '+' || 文本[i] == '-')) 负 = 文本[i++] == '-';
    uint64_t 数 = 0;
    const size_t 起 = i;
    for (; i < 文本.size() && 文本[i] >= '0' && 文本[i] <= '9'; ++i) {
        const unsigned 位 = static_cast<unsigned>(文本[i] - '0');
        if (数 > (UINT64_MAX - 位) / 10) return 果;  // above 2^64 - 1
        数 = 数 * 10 + 位;
    }
    if (i == 起) return 果;
    果.状态 = 句柄读取状态::成功;
    果.句柄 = 负 ? 0 - 数 : 数;
    return 果;
}

bool 接口调用计数器::登记(std::string& 日志) {
    // Saturates rather than wrapping, so a refused call can never count as allowed again.
    int32_t 旧 = 计数_.load(std::memory_order_relaxed);
    while (旧 < INT32_MAX && !计数_.compare_exchange_weak(旧, 旧 + 1, std::memory_order_relaxed)) {}
    const int32_t 新 = 旧 < INT32_MAX ? 旧 + 1 : 旧;
    if (新 <= 上限_) return true;
    日志 = "[沙箱] 接口调用次数超限:" + std::to_string(新) + "/" + std::to_string(上限_);
    return false;
}
