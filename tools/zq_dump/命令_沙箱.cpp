// zq_dump sandbox: the rules of an automation run that need no window.
//   perm TIER PERM TARGET [--project P]  -> {allowed, log}
//   plan SCRIPT [--mode M]               -> {错误, type, threshold, log}: the file checks, then the threshold
//   explain TEXT                         -> {friendly}
//   handle TEXT                          -> {handle: decimal text} or {handle: null, error: empty|format}
// log is the line the step writes, without its CR LF, or null when it writes none.
#include <string>
#include <vector>
#include "core/JSON值.h"
#include "ide/automation/沙箱规则.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

constexpr const char* 沙箱用法 =
    "sandbox perm TIER PERM TARGET [--project P] | plan SCRIPT [--mode M] | explain TEXT | handle TEXT";

JSON值 沙箱_日志值(const std::string& 行) { return 行.empty() ? JSON值::创建空值() : JSON值::创建字符串(行); }

bool 沙箱_读整数(const std::string& 文本, int32_t& 出) {
    double 数 = 0;
    if (!转储_读数(文本, 数) || 数 != static_cast<double>(static_cast<int32_t>(数))) return false;
    出 = static_cast<int32_t>(数);
    return true;
}

int 沙箱_权限(const std::vector<std::string>& 参数) {
    if (参数.size() != 4 && !(参数.size() == 6 && 参数[4] == "--project")) return 转储_用法错误(沙箱用法);
    int32_t 级别 = 0;
    if (!沙箱_读整数(参数[1], 级别)) return 转储_用法错误(沙箱用法);
    const 权限判定 判 = 判定沙箱权限(级别, 参数[2], 参数[3], 参数.size() == 6 ? 参数[5] : std::string());
    JSON值 o = JSON值::创建对象();
    o.设字段("allowed", JSON值::创建布尔(判.允许));
    o.设字段("log", 沙箱_日志值(判.日志));
    打印JSON(o);
    return 0;
}

int 沙箱_计划(const std::vector<std::string>& 参数) {
    if (参数.size() != 2 && !(参数.size() == 4 && 参数[2] == "--mode")) return 转储_用法错误(沙箱用法);
    int32_t 模式 = 0;
    if (参数.size() == 4 && !沙箱_读整数(参数[3], 模式)) return 转储_用法错误(沙箱用法);
    const 脚本读取结果 读 = 读取自动化脚本(参数[1]);
    JSON值 o = JSON值::创建对象();
    o.设字段("错误", JSON值::创建字符串(读.错误));
    if (!读.错误.empty()) {
        o.设字段("type", JSON值::创建空值());
        o.设字段("threshold", JSON值::创建空值());
        o.设字段("log", 沙箱_日志值(读.日志));
    } else {
        const 超时判定 判 = 选择超时阈值(读.文本, 参数[1], 模式, 10000);
        o.设字段("type", JSON值::创建字符串(脚本类型名(判.类型)));
        o.设字段("threshold", JSON值::创建整数(判.阈值毫秒));
        o.设字段("log", 沙箱_日志值(判.日志));
    }
    打印JSON(o);
    return 0;
}

int 命令沙箱(const std::vector<std::string>& 参数) {
    if (参数.empty()) return 转储_用法错误(沙箱用法);
    const std::string& 子 = 参数[0];
    if (子 == "perm") return 沙箱_权限(参数);
    if (子 == "plan") return 沙箱_计划(参数);
    if (参数.size() != 2) return 转储_用法错误(沙箱用法);
    JSON值 o = JSON值::创建对象();
    if (子 == "explain") {
        o.设字段("friendly", JSON值::创建字符串(沙箱错误说明(参数[1])));
    } else if (子 == "handle") {
        const 句柄读取结果 读 = 读取窗口句柄文本(参数[1]);
        if (读.状态 == 句柄读取状态::成功) {
            o.设字段("handle", JSON值::创建字符串(std::to_string(读.句柄)));
        } else {
            o.设字段("handle", JSON值::创建空值());
            o.设字段("error", JSON值::创建字符串(读.状态 == 句柄读取状态::为空 ? "empty" : "format"));
        }
    } else {
        return 转储_用法错误(沙箱用法);
    }
    打印JSON(o);
    return 0;
}

const 转储命令登记 登记沙箱("sandbox", 命令沙箱, 沙箱用法);

}  // namespace
