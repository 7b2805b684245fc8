// The IDE's own project build (F7) and incremental compile (Shift+F7): the scan of the project's
// .zq files with their five-element modules, the import reader, the compile order (Kahn) and the
// conflict check, the one-file compile (the outside compiler ZQ_Compiler, else the IDE's own front
// end writing a per-file bytecode file), the project package, the compile log file and the error
// panel. Everything runs on the calling (UI) thread and reports through the shell's appenders.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
#include "ide/base/IDE外壳.h"
#include "ide/base/工程配置.h"
#include "ide/run/编译错误记录.h"

struct 工程源文件记录 {
    std::string 完整路径;
    std::string 相对路径;
    std::string 文件名称;
    std::string 模块名;
    int64_t 修改时间 = 0;  // seconds since 1970 (UTC)
    bool 已编译 = false;
    std::vector<std::string> 引入列表;
};

class 工程编译器 {
public:
    // The settings and the open flag are the shell's, read at each call; the error list is the
    // shell's too when given (the code tools read it), else the object's own.
    工程编译器(IDE外壳& 外壳, const 工程配置& 配置, const bool& 工程已打开,
               std::vector<编译错误记录>* 错误列表 = nullptr);

    // Where ZQ_Compiler.exe is looked for (a folder with its separator).
    std::string IDE目录;
    // A compiler still running this long after its start is ended: the builder's own limit.
    int64_t 外部编译时限毫秒 = 60000;
    // The clock in whole seconds since 1970 (the system's unless a test sets it).
    std::function<int64_t()> 当前秒;
    // The error panel empties the error log panel before its report; the Yes answer jumps.
    std::function<void()> 清空报错日志;
    std::function<void(const 编译错误记录&)> 跳转到错误位置;

    void 编译整个工程();
    void 增量编译();
    void 扫描工程源码();
    void 扫描源码目录(const std::string& 目录, const std::string& 模块);
    void 解析模块依赖();
    static std::vector<std::string> 提取引入模块(const std::string& 文本);
    void 拓扑排序编译顺序();
    void 检测依赖冲突();
    bool 编译单个文件(const std::string& 路径, const std::string& 模块);
    bool 调用外部编译器(const std::string& 源, const std::string& 输出, const std::string& 模块);
    void 生成项目字节码包();
    void 写编译日志文件();
    void 显示编译错误面板();

    // The build output folder: 工程路径, a separator, 构建输出路径.
    std::string 输出目录() const;
    // The compile log file's text for the current lists (its time line from 上次编译时间).
    std::string 编译日志文件文本() const;
    // The error panel's report lines and its box text.
    std::vector<std::string> 错误面板行() const;
    std::string 错误面板框文本() const;

    std::vector<工程源文件记录> 工程源文件列表;
    std::vector<std::string> 编译顺序;
    std::vector<编译错误记录>& 编译错误列表;
    bool 工程已扫描 = false;
    int64_t 上次编译时间 = 0;

private:
    工程源文件记录* 查找记录(const std::string& 完整路径);
    bool 无工程时提示();
    void 追加错误(const std::string& 路径, int32_t 行号, const std::string& 模块, const char* 类别,
                  const std::string& 信息);

    std::vector<编译错误记录> 自有错误列表_;
    IDE外壳& 外壳_;
    const 工程配置& 配置_;
    const bool& 工程已打开_;
    // The per-file bytecode written for each source (by full path) in this build: two sources of
    // one file name share one .字节码 path on disk, so the package takes each one's own bytes here.
    std::unordered_map<std::string, std::string> 本次字节码_;
};

// "Wed Mar 11 14:25:03 2026": seconds since 1970 in the machine's time zone.
std::string 英文日历时间(int64_t 秒);
