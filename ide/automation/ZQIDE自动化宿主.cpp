#include "ide/automation/ZQIDE自动化宿主.h"
#include <chrono>
#include <thread>
#include "core/平台.h"
#include "interpreter/停止请求.h"
#include "ide/shell/ZQIDE.h"

void ZQIDE自动化宿主::追加编译日志(const std::string& t) { 界面_.追加编译日志(t); }
void ZQIDE自动化宿主::追加报错日志(const std::string& t) { 界面_.追加报错日志(t); }
void ZQIDE自动化宿主::追加运行输出(const std::string& t) { 界面_.追加运行输出(t); }
uint32_t ZQIDE自动化宿主::毫秒计数() { return 界面_.时钟().毫秒计数(); }

void ZQIDE自动化宿主::睡眠(uint32_t 毫秒) {
    // In short slices, so a raised stop ends the pause at once.
    const auto 止 = std::chrono::steady_clock::now() + std::chrono::milliseconds(毫秒);
    while (!g停止请求挂起.load(std::memory_order_acquire)) {
        const auto 余 = 止 - std::chrono::steady_clock::now();
        if (余 <= std::chrono::steady_clock::duration::zero()) return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(余, std::chrono::milliseconds(10)));
    }
}

沙箱状态& ZQIDE自动化宿主::沙箱() { return 界面_.沙箱; }
int32_t ZQIDE自动化宿主::界面模式() { return 界面_.界面模式; }
bool ZQIDE自动化宿主::工程已打开() { return 界面_.工程已打开; }
std::string ZQIDE自动化宿主::工程路径() { return 界面_.工程已打开 ? 界面_.当前工程配置.工程路径 : std::string(); }
bool ZQIDE自动化宿主::索引器已绑定() { return 界面_.索引器已绑定; }
bool ZQIDE自动化宿主::构建器已绑定() { return 界面_.增量构建器已绑定; }
bool ZQIDE自动化宿主::检测器已绑定() { return 界面_.检测器已绑定; }

std::optional<工程文件摘要> ZQIDE自动化宿主::读工程文件(const std::string& 路径) {
    std::string 文本;
    if (!平台_读取文件(路径, 文本)) return std::nullopt;
    待开配置_ = 界面_.当前工程配置;
    解析工程配置(文本, 待开配置_);
    return 工程文件摘要{待开配置_.工程名, 待开配置_.工程路径};
}

void ZQIDE自动化宿主::打开工程(const std::string&) {
    界面_.当前工程配置 = 待开配置_;
    界面_.工程已打开 = true;
    界面_.执行工程打开流程();
}

void ZQIDE自动化宿主::启动全量索引() { 界面_.符号索引器.启动全量索引(); }

std::vector<源文件条目> ZQIDE自动化宿主::扫描工程源码() {
    界面_.扫描工程源码();
    std::vector<源文件条目> 表;
    for (const auto& 记 : 界面_.工程编译器.工程源文件列表) 表.push_back({记.相对路径, 记.模块名});
    return 表;
}

void ZQIDE自动化宿主::启动增量构建() {
    const 工程配置& 配 = 界面_.当前工程配置;
    界面_.增量构建器.启动构建(配.工程路径, 配.国密哈希值, 构建模式::增量);
}

bool ZQIDE自动化宿主::打包EXE() {
    界面_.打包EXE();
    return 界面_.打包已完成;
}

bool ZQIDE自动化宿主::编辑器已修改() { return 界面_.已修改; }

void ZQIDE自动化宿主::编辑器载入(const std::string& 路径, const std::string& 内容) {
    界面_.置编辑器文本(内容);
    界面_.当前文件路径 = 路径;
    界面_.已修改 = false;
    界面_.刷新语法高亮();
}

void ZQIDE自动化宿主::替换全部(const std::string& 查找, const std::string& 替换) { 界面_.替换文本(查找, 替换, true); }

void ZQIDE自动化宿主::插入到光标(const 宽字符串& 文本) {
    界面_.替换编辑器选区(宽字符串转utf8(文本), true);
    界面_.刷新语法高亮();
}

void ZQIDE自动化宿主::自动缩进() { 界面_.自动缩进(); }

bool ZQIDE自动化宿主::扫描工程缺陷() {
    界面_.扫描工程缺陷();
    return true;
}

报告保存结果 ZQIDE自动化宿主::保存缺陷报告(const std::string& 路径) {
    if (!界面_.检测器已绑定) return 报告保存结果::检测器未绑定;
    return 界面_.检测器.保存报告到文件(路径) ? 报告保存结果::成功 : 报告保存结果::写入失败;
}

std::string ZQIDE自动化宿主::IDE目录() { return 界面_.IDE目录(); }

bool ZQIDE自动化宿主::安全重命名(const std::string& 旧名, const std::string& 新名) {
    重构预览结果 预览;
    return 界面_.重构引擎.安全重命名(旧名, 新名, 预览);
}

std::string ZQIDE自动化宿主::代码助手(助手功能 功能, const std::string& 文本) {
    switch (功能) {
        case 助手功能::代码生成: return 界面_.AI代码生成(文本);
        case 助手功能::代码纠错: return 界面_.AI代码纠错(文本);
        case 助手功能::代码重构: return 界面_.AI代码重构(文本);
        default: return 界面_.AI代码解释(文本);
    }
}
