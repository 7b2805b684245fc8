/*
 * Serves an automation script as its host over one ZQIDE. Logging, the clock and the state flags
 * go straight to the IDE on the calling thread. Every step that changes the IDE goes through
 * 界面线程执行, which runs it on the UI thread and blocks the script's thread until the step finishes or
 * a stop is raised. 读工程文件 parses into a pending configuration held by the host, and 打开工程 applies
 * that configuration, so the read must come first.
 */
#include "ide/shell/ZQIDE自动化宿主.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include "core/平台.h"
#include "interpreter/停止请求.h"
#include "ide/shell/ZQIDE.h"

namespace {

// Runs an IDE step on the UI thread and waits for its result; a raised stop ends the wait (the
// step, which owns everything it touches besides the IDE, still runs later). Off the UI thread
// the step is posted to the main window; where that cannot be done it runs here.
template <class R>
R 界面线程执行(ZQIDE& 界面, std::function<R()> 步骤) {
    // On the UI thread the step runs at once: waiting here for a job posted to this same thread
    // would never see that job run.
    if (界面.控件().在界面线程()) return 步骤();
    struct 态 {
        std::mutex 锁;
        std::condition_variable 条件;
        bool 完成 = false;
        R 结果{};
    };
    // The posted job and this waiter share the state, so it outlives a waiter unwound by a stop
    // and the late step still has somewhere to write.
    auto 共 = std::make_shared<态>();
    const bool 已投递 = 界面.控件().投递界面作业([共, 步骤] {
        R 结果 = 步骤();
        std::lock_guard<std::mutex> 守(共->锁);
        共->结果 = std::move(结果);
        共->完成 = true;
        共->条件.notify_all();
    });
    // If posting fails, the step runs on the calling thread instead.
    if (!已投递) return 步骤();
    std::unique_lock<std::mutex> 守(共->锁);
    // wait_for returns false on each 20 ms timeout while the step is unfinished; the lock is
    // dropped around the stop check so the job is never held up by it.
    while (!共->条件.wait_for(守, std::chrono::milliseconds(20), [&] { return 共->完成; })) {
        守.unlock();
        检查停止请求();  // unwinds the worker when the runner has asked it to stop
        守.lock();
    }
    // R must be default-constructible, because the shared state holds a result before the step
    // writes one.
    return std::move(共->结果);
}

}  // namespace

void ZQIDE自动化宿主::追加编译日志(const std::string& t) { 界面_.追加编译日志(t); }
void ZQIDE自动化宿主::追加报错日志(const std::string& t) { 界面_.追加报错日志(t); }
void ZQIDE自动化宿主::追加运行输出(const std::string& t) { 界面_.追加运行输出(t); }
uint32_t ZQIDE自动化宿主::毫秒计数() { return 界面_.时钟().毫秒计数(); }

void ZQIDE自动化宿主::睡眠(uint32_t 毫秒) {
    // In short slices, so a raised stop ends the pause at once.
    const auto 止 = std::chrono::steady_clock::now() + std::chrono::milliseconds(毫秒);
    // A zero length returns at the first check. A 25 ms pause sleeps 10, 10 and 5 ms, and a stop
    // cuts it short at the next slice.
    while (!本线程停止请求已发出()) {
        const auto 余 = 止 - std::chrono::steady_clock::now();
        if (余 <= std::chrono::steady_clock::duration::zero()) return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(余, std::chrono::milliseconds(10)));
    }
}

沙箱状态& ZQIDE自动化宿主::沙箱() { return 界面_.自动化状态.沙箱; }
int32_t ZQIDE自动化宿主::界面模式() { return 界面_.外观状态.界面模式; }
bool ZQIDE自动化宿主::工程已打开() { return 界面_.工程状态.工程已打开; }
std::string ZQIDE自动化宿主::工程路径() { return 界面_.工程状态.工程已打开 ? 界面_.工程状态.当前工程配置.工程路径 : std::string(); }
bool ZQIDE自动化宿主::索引器已绑定() { return 界面_.分析服务.索引器已绑定; }
bool ZQIDE自动化宿主::构建器已绑定() { return 界面_.分析服务.增量构建器已绑定; }
bool ZQIDE自动化宿主::检测器已绑定() { return 界面_.分析服务.检测器已绑定; }

std::optional<工程文件摘要> ZQIDE自动化宿主::读工程文件(const std::string& 路径) {
    std::string 文本;
    if (!平台_读取文件(路径, 文本)) return std::nullopt;
    // It starts from the IDE's current configuration, so fields the file does not set keep their
    // values; an unreadable file returns nullopt and leaves 待开配置_ untouched.
    待开配置_ = 界面_.工程状态.当前工程配置;
    解析工程配置(文本, 待开配置_);
    return 工程文件摘要{待开配置_.工程名, 待开配置_.工程路径};
}

void ZQIDE自动化宿主::打开工程(const std::string&) {
    ZQIDE* 界 = &界面_;
    // The path argument is ignored; the pending configuration is copied as it stands at this call.
    界面线程执行<bool>(界面_, [界, 配 = 待开配置_] {
        界->工程状态.当前工程配置 = 配;
        界->工程状态.工程已打开 = true;
        界->执行工程打开流程();
        return true;
    });
}

void ZQIDE自动化宿主::启动全量索引() {
    ZQIDE* 界 = &界面_;
    界面线程执行<bool>(界面_, [界] { return 界->分析服务.符号索引器.启动全量索引(); });
}

std::vector<源文件条目> ZQIDE自动化宿主::扫描工程源码() {
    ZQIDE* 界 = &界面_;
    return 界面线程执行<std::vector<源文件条目>>(界面_, [界] {
        界->扫描工程源码();
        std::vector<源文件条目> 表;
        for (const auto& 记 : 界->工程编译器.工程源文件列表) 表.push_back({记.相对路径, 记.模块名});
        return 表;
    });
}

void ZQIDE自动化宿主::启动增量构建() {
    ZQIDE* 界 = &界面_;
    界面线程执行<bool>(界面_, [界] {
        const 工程配置& 配 = 界->工程状态.当前工程配置;
        return 界->分析服务.增量构建器.启动构建(配.工程路径, 配.国密哈希值, 构建模式::增量);
    });
}

bool ZQIDE自动化宿主::打包EXE() {
    ZQIDE* 界 = &界面_;
    return 界面线程执行<bool>(界面_, [界] {
        界->打包EXE();
        // 打包EXE clears this flag when it starts and sets it only after a consistent read-back, so
        // it reports this run alone.
        return 界->打包状态.打包已完成;
    });
}

bool ZQIDE自动化宿主::编辑器已修改() {
    ZQIDE* 界 = &界面_;
    return 界面线程执行<bool>(界面_, [界] { return 界->标签有未保存修改(界->标签页状态.当前标签序号); });
}

void ZQIDE自动化宿主::编辑器载入(const std::string& 路径, const std::string& 内容) {
    ZQIDE* 界 = &界面_;
    界面线程执行<bool>(界面_, [界, 路径, 内容] {
        界->装入当前标签(路径, 内容);
        return true;
    });
}

void ZQIDE自动化宿主::替换全部(const std::string& 查找, const std::string& 替换) {
    ZQIDE* 界 = &界面_;
    界面线程执行<bool>(界面_, [界, 查找, 替换] {
        界->替换文本(查找, 替换, true);
        return true;
    });
}

void ZQIDE自动化宿主::插入到光标(const 宽字符串& 文本) {
    ZQIDE* 界 = &界面_;
    // The text is converted to UTF-8 on the calling thread, before the step is posted.
    界面线程执行<bool>(界面_, [界, 文 = 宽字符串转utf8(文本)] {
        界->替换编辑器选区(文, true);
        界->刷新语法高亮();
        return true;
    });
}

void ZQIDE自动化宿主::自动缩进() {
    ZQIDE* 界 = &界面_;
    界面线程执行<bool>(界面_, [界] {
        界->自动缩进();
        return true;
    });
}

bool ZQIDE自动化宿主::扫描工程缺陷() {
    ZQIDE* 界 = &界面_;
    return 界面线程执行<bool>(界面_, [界] {
        界->扫描工程缺陷();
        return 界->上次缺陷扫描成功;
    });
}

报告保存结果 ZQIDE自动化宿主::保存缺陷报告(const std::string& 路径) {
    ZQIDE* 界 = &界面_;
    return 界面线程执行<报告保存结果>(界面_, [界, 路径] { return 界->导出缺陷报告(路径); });
}

std::string ZQIDE自动化宿主::IDE目录() { return 界面_.IDE目录(); }

bool ZQIDE自动化宿主::安全重命名(const std::string& 旧名, const std::string& 新名) {
    ZQIDE* 界 = &界面_;
    return 界面线程执行<bool>(界面_, [界, 旧名, 新名] {
        重构预览结果 预览;
        return 界->分析服务.重构引擎.安全重命名(旧名, 新名, 预览);
    });
}

std::string ZQIDE自动化宿主::代码助手(助手功能 功能, const std::string& 文本) {
    // These calls run on the calling thread, not through 界面线程执行; any function value not listed
    // gets the explanation.
    switch (功能) {
        case 助手功能::代码生成: return 界面_.AI代码生成(文本);
        case 助手功能::代码纠错: return 界面_.AI代码纠错(文本);
        case 助手功能::代码重构: return 界面_.AI代码重构(文本);
        default: return 界面_.AI代码解释(文本);
    }
}
