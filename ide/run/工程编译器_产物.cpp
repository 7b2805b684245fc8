// One file's compile, the project package, the compile log file and the error panel.
#include <cstdio>
#include <ctime>
#include "core/平台.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"
#include "frontend/语法错误异常.h"
#include "ide/run/工程字节码.h"
#include "ide/run/工程编译器.h"
#include "ide/run/运行文本.h"

namespace {

std::string 产物_文件名(const std::string& 路径) {
    const size_t 位 = 路径.find_last_of("\\/");
    return 位 == std::string::npos ? 路径 : 路径.substr(位 + 1);
}

// Sets the section order for the log file and the error panel. A record whose module is none of
// these six appears in no section, though the panel's totals still count it.
constexpr const char* 产物_五行[] = {"金", "木", "水", "火", "土", "根"};

// Everything the outside compiler prints is kept (the record holds it whole).
constexpr size_t 产物_输出上限 = size_t(64) << 20;

}  // namespace

// Breaks the seconds into calendar fields, with true asking for the machine's zone as the header
// says. % 7 and % 12 keep the name indexes in range, and %2d pads the day with a space, e.g. " 5".
std::string 英文日历时间(int64_t 秒) {
    const std::time_t t = std::time_t(秒);
    std::tm 分解{};
    平台_分解时间(t, true, 分解);
    static const char* 星期[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* 月份[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char 缓冲[64];
    std::snprintf(缓冲, sizeof 缓冲, "%s %s %2d %02d:%02d:%02d %d", 星期[分解.tm_wday % 7], 月份[分解.tm_mon % 12],
                  分解.tm_mday, 分解.tm_hour, 分解.tm_min, 分解.tm_sec, 分解.tm_year + 1900);
    return 缓冲;
}

void 工程编译器::追加错误(const std::string& 路径, int32_t 行号, const std::string& 模块, const char* 类别,
                          const std::string& 信息) {
    // The record keeps both the full path and its last segment.
    编译错误列表.push_back({路径, 产物_文件名(路径), 行号, 模块, 类别, 信息});
}

// ---- One file -----------------------------------------------------------------------------------------

bool 工程编译器::编译单个文件(const std::string& 路径, const std::string& 模块) {
    const std::string 文件名 = 产物_文件名(路径);
    const std::string 输出 = 输出目录() + 平台_路径分隔符() + 文件名;
    // The outside compiler goes first and writes name + ".zqe" (e.g. a.zq becomes a.zq.zqe). The
    // IDE's front end runs only when that compiler is missing or fails.
    if (调用外部编译器(路径, 输出 + ".zqe", 模块)) return true;
    std::string 源码;
    if (!平台_读取文件(路径, 源码)) {
        追加错误(路径, 0, 模块, "IO错误", "无法打开源码文件");
        外壳_.追加报错日志("[错误] 无法打开文件: " + 路径 + "\n");
        return false;
    }
    bool 词法中 = true;
    try {
        词法分析器 词法(源码);
        std::vector<令牌> 令牌表 = 词法.分析();
        const uint32_t 令牌数 = uint32_t(令牌表.size());
        外壳_.追加编译日志("[词法] " + 文件名 + ": 生成 " + std::to_string(令牌数) + " 个令牌\n");
        词法中 = false;
        语法分析器 语法(令牌表);
        (void)语法.解析();
        外壳_.追加编译日志("[语法] " + 文件名 + ": 语法分析通过\n");
        const std::string 字节码路径 = 输出 + ".字节码";
        // The per-file bytes are kept by full path only once they are written to disk; the package
        // reads them from memory.
        std::string 字节 = 单文件字节码(令牌数, 模块, 源码);
        if (平台_替换文件(字节码路径, 字节)) {
            本次字节码_[路径] = std::move(字节);
            外壳_.追加编译日志("[输出] " + 文件名 + ": 字节码已输出到 " + 字节码路径 + "\n");
        }
        return true;
    } catch (const 语法错误异常& e) {
        if (词法中) {
            追加错误(路径, 0, 模块, "词法错误", e.what());
            外壳_.追加报错日志("[词法错误] " + 文件名 + ": " + e.what() + "\n");
            return false;
        }
        追加错误(路径, e.行, 模块, "语法错误", e.what());
        外壳_.追加报错日志("[语法错误] " + 文件名 + ": " + e.what() + "\n" + 生成错误上下文(源码, e.行, e.列));
        return false;
    } catch (const std::exception& e) {
        追加错误(路径, 0, 模块, "词法错误", e.what());
        外壳_.追加报错日志("[词法错误] " + 文件名 + ": " + e.what() + "\n");
        return false;
    }
}

bool 工程编译器::调用外部编译器(const std::string& 源, const std::string& 输出, const std::string& 模块) {
    const std::string 编译器 = IDE目录 + "ZQ_Compiler.exe";
    // Only existence is checked before the run; any other failure to start is reported from the
    // run's result below.
    if (平台_路径种类(编译器) == 平台路径种类枚举::不存在) {
        外壳_.追加报错日志("[错误] 未找到外部编译器: " + 编译器 + "\n");
        return false;
    }
    const std::string 命令行 = "\"" + 编译器 + "\" \"" + 源 + "\" -o \"" + 输出 + "\" -verbose";
    const 平台子进程结果 结果 = 平台_运行子进程(命令行, 外部编译时限毫秒, nullptr, 产物_输出上限);
    if (结果.结局 == 平台子进程结局枚举::管道失败) {
        外壳_.追加报错日志("[错误] 创建管道失败\n");
        return false;
    }
    if (结果.结局 == 平台子进程结局枚举::无法启动) {
        外壳_.追加报错日志("[错误] 创建编译器子进程失败,错误码: " + std::to_string(结果.系统错误码) + "\n");
        return false;
    }
    const std::string 文件名 = 产物_文件名(源);
    外壳_.追加编译日志("[编译] " + 文件名 + " (外部编译器):\n");
    外壳_.追加编译日志(结果.输出);
    // Success needs both a normal exit and code 0; the output was already logged above in every
    // started case.
    if (结果.结局 == 平台子进程结局枚举::已退出 && 结果.退出码 == 0) {
        外壳_.追加编译日志("[成功] " + 文件名 + " 编译完成\n");
        return true;
    }
    if (结果.结局 != 平台子进程结局枚举::已退出) {
        // Ended at the limit: its output so far and the reason make the record.
        const std::string 原因 = "外部编译器运行超过 " + std::to_string(外部编译时限毫秒) + " 毫秒,已终止";
        外壳_.追加报错日志("[失败] " + 文件名 + " 编译超时: " + 原因 + "\n");
        追加错误(源, 0, 模块, "编译错误", 结果.输出 + 原因);
        return false;
    }
    // The code is printed as int32, so codes at or above 2^31 show as negative.
    外壳_.追加报错日志("[失败] " + 文件名 + " 编译失败,退出码: " + std::to_string(int32_t(结果.退出码)) + "\n");
    追加错误(源, 0, 模块, "编译错误", 结果.输出);
    return false;
}

// ---- The package ------------------------------------------------------------------------------------

void 工程编译器::生成项目字节码包() {
    const std::string 目录 = 输出目录();
    const std::string 包路径 = 目录 + 平台_路径分隔符() + "项目字节码包.bin";
    std::vector<字节码包条目> 条目;
    for (const 工程源文件记录& r : 工程源文件列表) {
        // A record enters the package only when it is marked compiled and holds bytes from this
        // build.
        if (!r.已编译) continue;
        const auto 字节 = 本次字节码_.find(r.完整路径);
        if (字节 == 本次字节码_.end()) continue;  // compiled elsewhere or reused: no bytes of this build
        条目.push_back({r.文件名称, r.模块名, r.相对路径, 字节->second});
    }
    if (!平台_替换文件(包路径, 项目字节码包(配置_.工程名, 配置_.版本号, 当前秒(), 条目))) {
        外壳_.追加报错日志("[错误] 无法创建项目字节码包: " + 包路径 + "\n");
        return;
    }
    外壳_.追加编译日志("[输出] 项目字节码包已生成: " + 包路径 + "\n");
    外壳_.追加编译日志("[输出] 包含 " + std::to_string(条目.size()) + " 个文件的字节码\n");
    // Once the package is written, the per-file .字节码 files of every compiled record are removed,
    // reused ones included.
    for (const 工程源文件记录& r : 工程源文件列表)
        if (r.已编译) 平台_尝试删除文件(目录 + 平台_路径分隔符() + r.文件名称 + ".字节码");
    // Cleared so a later package cannot take stale bytes.
    本次字节码_.clear();
}

// ---- The compile log file ---------------------------------------------------------------------------

std::string 工程编译器::编译日志文件文本() const {
    std::string t = "========== ZQLumo工程编译日志 ==========\r\n";
    t += "工程名: " + 配置_.工程名 + "\r\n";
    t += "编译时间: " + 英文日历时间(上次编译时间) + "\r\n";
    t += "==========================================\r\n\r\n";
    for (const char* 模块 : 产物_五行) {
        t += std::string("===== ") + 模块 + "模块 =====\r\n";
        int32_t 文件 = 0, 成功 = 0;
        for (const 工程源文件记录& r : 工程源文件列表) {
            if (r.模块名 != 模块) continue;
            ++文件;
            // The bool adds 1 on success; failures are files minus successes.
            成功 += r.已编译;
            t += "  文件: " + r.相对路径 + "\r\n    依赖: ";
            for (const std::string& 名 : r.引入列表) t += 名 + " ";
            t += std::string("\r\n    状态: ") + (r.已编译 ? "编译成功" : "编译失败") + "\r\n";
        }
        t += "  小计: 文件 " + std::to_string(文件) + " 成功 " + std::to_string(成功) + " 失败 " +
             std::to_string(文件 - 成功) + "\r\n\r\n";
    }
    t += "===== 编译错误列表 =====\r\n";
    // Errors come in list order, after the six module sections.
    for (const 编译错误记录& e : 编译错误列表)
        t += "[" + e.出错模块 + "模块] " + e.出错文件名 + " 第" + std::to_string(e.出错行号) + "行 (" + e.错误类别 +
             "): " + e.错误信息 + "\r\n";
    t += "\r\n";
    return t;
}

// The file is replaced whole on each build; a failed write is reported in the error log.
void 工程编译器::写编译日志文件() {
    const std::string 路径 = 输出目录() + 平台_路径分隔符() + "编译日志.txt";
    if (!平台_替换文件(路径, 编译日志文件文本())) {
        外壳_.追加报错日志("[错误] 无法写入编译日志文件\n");
        return;
    }
    外壳_.追加编译日志("[日志] 模块化编译日志已写入: " + 路径 + "\n");
}

// ---- The error panel --------------------------------------------------------------------------------

namespace {

struct 产物_错误计数 {
    int32_t 词法 = 0, 语法 = 0, 其他 = 0;
};

// Anything other than the two named categories, such as "IO错误" or "编译错误", counts as other.
产物_错误计数 产物_计数(const std::vector<编译错误记录>& 列表) {
    产物_错误计数 数;
    for (const 编译错误记录& e : 列表) {
        if (e.错误类别 == "词法错误") ++数.词法;
        else if (e.错误类别 == "语法错误") ++数.语法;
        else ++数.其他;
    }
    return 数;
}

}  // namespace

std::vector<std::string> 工程编译器::错误面板行() const {
    std::vector<std::string> 行;
    行.push_back("========== 工程编译错误面板 ==========\r\n");
    行.push_back("错误总数: " + std::to_string(编译错误列表.size()) + "\r\n");
    行.push_back("======================================\r\n\r\n");
    // Numbers run on across sections, so they follow module order, not the list's order.
    int32_t 序号 = 1;
    for (const char* 模块 : 产物_五行) {
        bool 有 = false;
        for (const 编译错误记录& e : 编译错误列表) {
            if (e.出错模块 != 模块) continue;
            if (!有) 行.push_back(std::string("----- ") + 模块 + "模块 -----\r\n");
            有 = true;
            行.push_back("[" + std::to_string(序号++) + "] " + e.出错文件名 + " 第" + std::to_string(e.出错行号) + "行 (" +
                         e.错误类别 + "): " + e.错误信息 + "\r\n");
        }
        if (有) 行.push_back("\r\n");
    }
    const 产物_错误计数 数 = 产物_计数(编译错误列表);
    行.push_back("----- 错误类型统计 -----\r\n");
    行.push_back("词法错误: " + std::to_string(数.词法) + " 个\r\n");
    行.push_back("语法错误: " + std::to_string(数.语法) + " 个\r\n");
    行.push_back("其他错误: " + std::to_string(数.其他) + " 个\r\n");
    行.push_back("\r\n提示: 双击错误行可跳转到对应代码位置\r\n");
    return 行;
}

std::string 工程编译器::错误面板框文本() const {
    const 产物_错误计数 数 = 产物_计数(编译错误列表);
    return "编译完成,共发现 " + std::to_string(编译错误列表.size()) + " 个错误:\n\n" + "词法错误: " +
           std::to_string(数.词法) + " 个\n" + "语法错误: " + std::to_string(数.语法) + " 个\n" + "其他错误: " +
           std::to_string(数.其他) + " 个\n\n" + "是否跳转到第一个错误位置?";
}

// An empty list only logs a line and shows no box.
void 工程编译器::显示编译错误面板() {
    if (编译错误列表.empty()) {
        外壳_.追加报错日志("[信息] 无编译错误\n");
        return;
    }
    // Both callbacks are optional and are skipped when unset.
    if (清空报错日志) 清空报错日志();
    for (const std::string& 行 : 错误面板行()) 外壳_.追加报错日志(行);
    const 框答复枚举 答 = 外壳_.交互().消息框(错误面板框文本(), "工程编译错误", 框图标枚举::错误, 框按钮枚举::是否);
    // Jumps to the list's first record, which need not be the one numbered [1] in the panel, since
    // the panel groups errors by module.
    if (答 == 框答复枚举::是 && !编译错误列表.empty() && 跳转到错误位置) 跳转到错误位置(编译错误列表.front());
}
