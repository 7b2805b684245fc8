// The rules of an automation run that need no window and no thread: the permission tiers, the
// run's time threshold, the friendly texts of its errors, the window-handle text the window
// builtins read, and the per-run call counter. The IDE, zq_dump and the fuzz target share them.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// The tier a script runs with; the IDE runs every script as 本地私有脚本.
enum class 脚本权限级别 : int32_t { 系统内置模板 = 0, 本地私有脚本 = 1, 第三方插件脚本 = 2 };

// What the permission check decided, with the error-log line it writes (empty: none; no CR LF).
struct 权限判定 {
    bool 允许 = false;
    std::string 日志;
};

// The check every builtin that touches a project or a file asks. 工程路径 is the open project's
// folder, empty while none is open. For 文件读写 at tier 1 the target must be the project folder or
// lie below it: both are normalised first (so ".." cannot climb out and a sibling folder whose name
// begins with the project's is not inside), and a relative target is refused.
权限判定 判定沙箱权限(int32_t 级别, const std::string& 权限, const std::string& 目标, const std::string& 工程路径);

// One spelling per place (absolute, "." and ".." resolved, no trailing separator); off Windows
// "\" also separates, since scripts write Windows paths.
std::string 沙箱规范化路径(std::string 路径);

// The two kinds of script the threshold tells apart, from the text's bytes alone.
enum class 脚本类型枚举 { 轻量脚本, 工程重建流水线 };
脚本类型枚举 判定脚本类型(const std::string& 脚本文本);
const char* 脚本类型名(脚本类型枚举 类型);
const char* 界面模式名(int32_t 模式);

// The threshold of a run and its compile-log line (no CR LF).
struct 超时判定 {
    脚本类型枚举 类型 = 脚本类型枚举::轻量脚本;
    int32_t 阈值毫秒 = 0;
    std::string 日志;
};
超时判定 选择超时阈值(const std::string& 脚本文本, const std::string& 脚本路径, int32_t 模式, int32_t 基础超时毫秒);

// The first steps of a run on the file named: the suffix, opening, reading. 错误 empty: the bytes
// are in 文本. 日志 is the compile-log line of a refusal (no CR LF; empty: none).
struct 脚本读取结果 {
    std::string 文本;
    std::string 错误;
    std::string 日志;
};
bool 有自动化脚本后缀(const std::string& 路径);
脚本读取结果 读取自动化脚本(const std::string& 路径);

// The text shown to the user for a raw error text.
std::string 沙箱错误说明(const std::string& 原始错误);

// A window handle as a script passes it: the part after the first ":" read as an unsigned 64-bit
// decimal number (blanks before it, a sign, digits up to the first other character).
enum class 句柄读取状态 { 成功, 为空, 格式无效 };
struct 句柄读取结果 {
    句柄读取状态 状态 = 句柄读取状态::为空;
    uint64_t 句柄 = 0;
};
句柄读取结果 读取窗口句柄文本(const std::string& 文本);

// Automation builtin calls of one run. Atomic: the worker counts while the settings box on the UI
// thread reads.
class 接口调用计数器 {
public:
    explicit 接口调用计数器(int32_t 上限 = 1000) : 上限_(上限) {}
    // Counts one call; false past the limit, with the error-log line (no CR LF) in 日志.
    bool 登记(std::string& 日志);
    void 清零() { 计数_.store(0, std::memory_order_relaxed); }
    int32_t 计数() const { return 计数_.load(std::memory_order_relaxed); }
    int32_t 上限() const { return 上限_; }

private:
    std::atomic<int32_t> 计数_{0};
    int32_t 上限_;
};
