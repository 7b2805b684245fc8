// The VM program's entry. Progress goes to standard output, errors to standard error, each line
// UTF-8, ending in a line feed and flushed at once (a script that crashes or hangs later must not
// swallow what was already reported).
#include "vm/虚拟机入口.h"
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include "compiler/ZQE文件读写器.h"
#include "compiler/增量构建器.h"
#include "core/平台.h"
#include "core/数字格式.h"
#include "core/文本转换.h"
#include "frontend/模块收集.h"
#include "frontend/模块文件源.h"
#include "frontend/模块链接器.h"
#include "frontend/语法树转储.h"
#include "frontend/语法错误异常.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"
#include "interpreter/资源读取器.h"
#include "interpreter/运行时错误.h"
#include "library/程序参数.h"
#include "render/渲染管理器.h"
#include "vm/入口命令行.h"
#include "vm/内置族注册.h"
#include "window/图形运行时.h"

namespace {

const char* const 分隔线 = "========================================";

void 写行(std::FILE* 流, const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), 流);
    std::fputc('\n', 流);
    std::fflush(流);
}
void 输出行(const std::string& 行) { 写行(stdout, 行); }
void 错误行(const std::string& 行) { 写行(stderr, 行); }

void 打印用法() {
    输出行("用法: ZQ虚拟机.exe <源码文件.zq|字节码.zqe> [run|check|analyze]");
    输出行("  run: 编译并运行(默认)");
    输出行("  check: 仅语法检查");
    输出行("  analyze: 详细分析");
    输出行("  .zqe: 自动校验SM3国密哈希后加载字节码");
}

// The result block. Values are written verbatim, without JSON escaping: the block is read by people
// and simple scrapers, and nothing in the system parses it back.
void 打印结果块(const std::vector<std::pair<std::string, std::string>>& 键值) {
    std::string 块 = "@@RESULT_START@@\n{\n";
    for (size_t i = 0; i < 键值.size(); ++i) {
        块 += "  \"" + 键值[i].first + "\": " + 键值[i].second;
        块 += i + 1 < 键值.size() ? ",\n" : "\n";
    }
    块 += "}\n@@RESULT_END@@\n";
    std::fwrite(块.data(), 1, 块.size(), stdout);
    std::fflush(stdout);
}

std::string 加引号(const std::string& s) { return "\"" + s + "\""; }

void 打印成功块(double 秒, const std::string& 模式, size_t 令牌数) {
    // The general six-digit form a default output stream gives, the same on every platform.
    std::string 耗时;
    追加通用格式数字(耗时, 秒);
    打印结果块({{"成功", "true"},
                {"耗时", 耗时},
                {"报告", 加引号("模式=" + 模式 + " 令牌数=" + std::to_string(令牌数))},
                {"错误", 加引号("")}});
}

void 打印失败块(const std::string& 错误) {
    打印结果块({{"成功", "false"}, {"耗时", "0"}, {"报告", 加引号("")}, {"错误", 加引号(错误)}});
}

// The render target goes here, on the thread whose window it draws on and while the process is
// whole: freed at exit instead, after the thread's window is gone, it can take the process down.
void 停止后台线程() {
    停止逻辑线程();
    渲染管理器& 管理器 = 渲染管理器::获取实例();
    管理器.停止渲染线程();
    管理器.释放();
}

struct 计时器 {
    int64_t 频率 = 平台_性能计数器频率();
    int64_t 起点 = 平台_性能计数器();
    double 秒() const { return double(平台_性能计数器() - 起点) / double(频率); }
};

int 编译模式(const std::string& 源码路径, const std::string& 输出路径) {
    输出行("=== ZQ自举编译模式 ===");
    if (源码路径.empty()) {
        错误行("错误: 缺少源码文件路径");
        输出行("用法: 虚拟机.exe -compile 源码.zq -out 输出.zqe");
        return 1;
    }
    输出行("源码文件: " + 源码路径);
    输出行("输出文件: " + 输出路径);
    std::string 源码 = 读取文件(源码路径);
    if (源码.empty()) {
        错误行("错误: 无法读取源码文件或文件为空");
        return 1;
    }
    输出行("源码大小: " + std::to_string(源码.size()) + " 字节");
    auto 构建器 = std::make_unique<增量构建器>();
    输出行("开始编译...");
    if (构建器->单趟内存编译(源码, 输出路径)) {
        const std::string 毫秒 = std::to_string(构建器->单趟编译耗时);
        输出行("编译成功");
        输出行("  耗时: " + 毫秒 + " 毫秒");
        输出行("  输出: " + 输出路径);
        打印结果块({{"成功", "true"}, {"输出", 加引号(输出路径)}, {"耗时", 毫秒}});
        return 0;
    }
    错误行("编译失败");
    输出行("构建日志:");
    for (const std::string& 行 : 构建器->获取构建日志()) 输出行("  " + 行);
    打印结果块({{"成功", "false"}, {"错误", 加引号("编译失败")}});
    return 1;
}

// The AST export the IDE asks for: the source lexed and parsed (not linked, not run) and its tree
// written as the JSON the tools print, in one piece, so that an export ended half-way leaves the
// old output as it was. 0 when written; 1 on a read, lexer or syntax error; 2 on a failed write.
int 导出AST模式(const std::string& 源码路径, const std::string& 输出路径) {
    std::string 源码;
    if (!平台_读取文件(源码路径, 源码)) {
        错误行("错误: 无法读取源码文件: " + 源码路径);
        return 1;
    }
    std::string 树;
    try {
        词法分析器 词法(源码);
        std::vector<令牌> 令牌表 = 词法.分析();
        if (!词法.错误列表.empty()) {
            for (const std::string& 错误 : 词法.错误列表) 错误行("错误: " + 错误);
            return 1;
        }
        语法分析器 分析器(令牌表);
        树 = 语法树转JSON(分析器.解析().get());
    } catch (const 语法错误异常& 异常) {
        错误行(std::string("错误: ") + 异常.what());
        return 1;
    }
    if (!平台_替换文件(输出路径, 树)) {
        错误行("错误: 无法写入AST文件: " + 输出路径);
        return 2;
    }
    输出行("AST已导出: " + 输出路径);
    return 0;
}

// Handlers shared by the ZQE road and the source road: an uncaught script exception, then any
// other standard exception. Both print the failure block and stop the background threads.
template <class 路>
int 受保护运行(路&& 运行) {
    try {
        return 运行();
    } catch (const Lumo异常& 异常) {
        std::string 文本 = "未捕获的Lumo异常(行" + std::to_string(异常.行号) + "): " + utf32转utf8(异常.值对象.转文本());
        错误行("错误: " + 文本);
        打印失败块(文本);
    } catch (const std::exception& 异常) {
        const std::string 文本 = 报告文本(异常);
        错误行("错误: " + 文本);
        打印失败块(文本);
    }
    停止后台线程();
    return 1;
}

int ZQE路(const std::string& 路径, const std::string& 模式) {
    输出行("检测到ZQE字节码文件: " + 路径);
    std::vector<uint8_t> 指令段, 元数据段;
    if (!加载ZQE字节码(路径, 指令段, 元数据段)) return 1;
    计时器 时钟;
    return 受保护运行([&] {
        输出行(分隔线);
        输出行("[ZQE] 字节码已通过SM3国密防篡改校验");
        输出行("[ZQE] 指令段大小: " + std::to_string(指令段.size()) + " 字节");
        输出行("[ZQE] 元数据段大小: " + std::to_string(元数据段.size()) + " 字节");
        输出行("[ZQE] 字节码执行调度待P1阶段虚拟机V2字节码解释器对接");
        输出行(分隔线);
        输出行("加载完成(SM3校验通过)");
        打印成功块(时钟.秒(), 模式, 0);
        停止后台线程();
        return 0;
    });
}

// Lexes, parses and links the source; runs it in mode run. Enters with the text already read.
// 模块源 finds the imported modules (null: beside the file, then in the current directory).
int 源码路(const std::string& 源码, const std::string& 基路径, const std::string& 模式,
           const 模块文件源* 模块源 = nullptr) {
    if (源码.empty()) {
        错误行("错误: 无法读取文件或文件为空");
        return 1;
    }
    输出行("源码大小: " + std::to_string(源码.size()) + " 字节");
    计时器 时钟;
    return 受保护运行([&] {
        size_t 令牌数 = 0;
        {
            输出行("执行词法分析...");
            词法分析器 词法(源码);
            std::vector<令牌> 令牌表 = 词法.分析();
            令牌数 = 令牌表.size();
            输出行("词法分析完成: " + std::to_string(令牌数) + " 个令牌");
            for (const std::string& 警告 : 词法.警告列表) 错误行("警告: " + 警告);
            if (!词法.错误列表.empty()) {
                std::string 合并;
                for (const std::string& 错误 : 词法.错误列表) {
                    错误行("错误: " + 错误);
                    if (!合并.empty()) 合并 += "; ";
                    合并 += 错误;
                }
                throw std::runtime_error(合并);
            }
            输出行("执行语法分析...");
            std::shared_ptr<程序节点> 程序;
            {
                语法分析器 分析器(令牌表);
                程序 = 分析器.解析();
            }
            输出行("语法分析完成");
            std::string 链接错误;
            std::vector<std::string> 链接日志;
            if (!模块链接器::链接(程序, 基路径, 链接错误, 链接日志, nullptr, 模块源))
                throw std::runtime_error(链接错误);
            for (const std::string& 行 : 链接日志) 输出行("[链接] " + 行);
            if (模式 == "run") {
                输出行("开始执行...");
                输出行(分隔线);
                {
                    解释器 解;
                    注册程序内置族(解);
                    解.执行(程序);
                    输出行(分隔线);
                    输出行("执行完成");
                }
            } else {
                输出行("检查模式:语法校验通过(未执行)");
            }
        }
        打印成功块(时钟.秒(), 模式, 令牌数);
        停止后台线程();
        return 0;
    });
}

int 打包模式() {
    const std::string 自身 = 资源读取器::获取自身路径();
    if (!资源读取器::是ZQ打包EXE(自身)) {
        打印用法();
        return 1;
    }
    输出行("检测到自包含模式,读取嵌入源码...");
    // The program, and the modules it imports, found by their path below it before anything on
    // the disk.
    嵌入源码集 嵌入 = 资源读取器::获取嵌入源码集(自身);
    const std::string 源码 = std::move(嵌入.主源码);
    if (源码.empty()) {
        错误行("错误: 自包含EXE中无嵌入源码");
        return 1;
    }
    输出行("嵌入源码大小: " + std::to_string(源码.size()) + " 字节");
    g_ZQ命令行参数.clear();
    const 包内模块源 模块源(std::move(嵌入.条目));
    return 源码路(源码, std::string(包内模块源::包内前缀) + 主程序条目名, "run", &模块源);
}

}  // namespace

void 设置控制台编码() { 平台_设置控制台编码(); }

bool 是ZQE字节码文件(const std::string& 路径) {
    return 路径.size() >= 4 && 路径.compare(路径.size() - 4, 4, ".zqe") == 0;
}

std::string 读取文件(const std::string& 路径) {
    std::string 内容;
    if (!平台_读取文件(路径, 内容)) 内容.clear();
    return 内容;
}

bool 加载ZQE字节码(const std::string& 路径, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段) {
    ZQE文件读写器 读写器;
    输出行("[ZQE] 正在校验SM3国密哈希: " + 路径);
    if (!读写器.校验哈希(路径)) {
        错误行("[ZQE错误] SM3哈希校验失败,文件可能被篡改: " + 读写器.最后错误);
        错误行("[ZQE] 拒绝加载篡改字节码,程序终止");
        return false;
    }
    输出行("[ZQE] SM3哈希校验通过,继续读取段数据");
    if (!读写器.读取文件(路径, 指令段, 元数据段)) {
        错误行("[ZQE错误] 段数据读取失败: " + 读写器.最后错误);
        return false;
    }
    输出行("[ZQE] 加载完成,指令段=" + std::to_string(指令段.size()) + "字节 元数据段=" +
           std::to_string(元数据段.size()) + "字节");
    return true;
}

int 虚拟机入口(const std::vector<std::string>& 参数) {
    平台_提高计时器精度();
    平台_提高进程优先级();
    设置控制台编码();
    // The rasteriser's diagnostics log lives in the directory the program was started in.
    诊断日志路径 = "光栅诊断.log";
    输出行("=== ZQ原生虚拟机 V1.0 ===");
    输出行("Quenmar 出品");
    输出行("原生机器码虚拟机,无需外部脚本运行时");
    输出行("");

    命令行选项 选项 = 解析命令行(参数);
    if (选项.编译) return 编译模式(选项.源码路径, 选项.输出路径);
    if (选项.导出AST) return 导出AST模式(选项.源码路径, 选项.输出路径);
    g_ZQ命令行参数 = std::move(选项.脚本参数);

    if (参数.size() <= 1) return 打包模式();
    const std::string& 路径 = 参数[1];
    if (是ZQE字节码文件(路径)) return ZQE路(路径, 选项.模式);
    输出行("加载源码: " + 路径);
    return 源码路(读取文件(路径), 路径, 选项.模式);
}
