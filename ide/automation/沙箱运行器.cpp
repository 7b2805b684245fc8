#include "ide/automation/沙箱运行器.h"
#include "ide/automation/沙箱脚本体.h"
#include "interpreter/停止请求.h"

namespace {

constexpr uint32_t 等待片毫秒 = 100;
constexpr uint32_t 终止宽限毫秒 = 5000;  // after the threshold: the stop is raised
constexpr uint32_t 停止宽限毫秒 = 2000;  // after the stop: a worker still alive is terminated

void 运行器_行(自动化宿主& 宿, void (自动化宿主::*追加)(const std::string&), const std::string& 文本) {
    (宿.*追加)(文本 + "\r\n");
}

// Marks the runner busy for its whole call, so a second request made from a message dispatched
// during the wait is refused instead of sharing the one sandbox state.
class 运行占用 {
public:
    explicit 运行占用(std::atomic<bool>& 标志) : 标志_(标志), 得到_(!标志.exchange(true)) {}
    ~运行占用() {
        if (得到_) 标志_.store(false);
    }
    bool 得到() const { return 得到_; }

private:
    std::atomic<bool>& 标志_;
    bool 得到_;
};

std::atomic<bool> g运行器忙{false};

沙箱执行结果 拒绝重入(自动化宿主& 宿) {
    沙箱执行结果 果;
    果.错误 = "沙箱错误:已有自动化脚本正在运行";
    运行器_行(宿, &自动化宿主::追加编译日志, "[沙箱] 拒绝执行:已有自动化脚本正在运行");
    return 果;
}

沙箱执行结果 执行(自动化宿主& 宿, const std::string& 文本, const std::string& 路径, int32_t 级别,
                  std::unique_ptr<沙箱工作线程> 线程) {
    const int32_t 模式 = 宿.界面模式();
    const 超时判定 判 = 选择超时阈值(文本, 路径, 模式, 宿.沙箱().沙箱超时毫秒);
    运行器_行(宿, &自动化宿主::追加编译日志, 判.日志);

    沙箱线程参数 参{宿, 文本, 路径, 级别, 判.阈值毫秒, 模式, {}};
    if (!线程) 线程 = 创建沙箱工作线程();
    沙箱执行结果 果;
    果.界面模式 = 模式;
    // The state reads "running" from the moment the worker exists, so a settings box opened
    // from the wait never shows an idle sandbox while a script is under way.
    沙箱状态& 态 = 宿.沙箱();
    const int32_t 原级别 = 态.当前脚本权限级别.exchange(级别);
    态.置当前脚本路径(路径);
    态.沙箱运行中.store(true);
    if (!线程 || !线程->启动([&参] { 沙箱线程入口(参); })) {
        态.复位();
        态.当前脚本权限级别.store(原级别);  // a run that never started leaves the state as it was
        果.错误 = "沙箱错误:无法创建执行线程";
        运行器_行(宿, &自动化宿主::追加报错日志, "[沙箱] " + 果.错误);
        return 果;
    }
    const uint32_t 起 = 宿.毫秒计数();
    const uint32_t 停止时限 = static_cast<uint32_t>(判.阈值毫秒) + 终止宽限毫秒;
    bool 已请求停止 = false, 已终止 = false;
    uint32_t 停止时刻 = 0;
    for (;;) {
        const auto 等 = 线程->等待(等待片毫秒);
        if (等 == 沙箱工作线程::等待结果::已结束) break;
        if (等 == 沙箱工作线程::等待结果::其他) continue;
        const uint32_t 此刻 = 宿.毫秒计数();
        if (!已请求停止 && 此刻 - 起 >= 停止时限) {
            设置停止请求(true);
            已请求停止 = true;
            停止时刻 = 此刻;
        } else if (已请求停止 && 此刻 - 停止时刻 >= 停止宽限毫秒) {
            已终止 = 线程->强制终止();
            if (已终止) {
                运行器_行(宿, &自动化宿主::追加报错日志, "[沙箱] 执行线程未响应停止请求,已强制终止,建议重启IDE");
                break;
            }
        }
    }
    if (已请求停止) {
        设置停止请求(false);  // the worker has ended: no other stoppable thread may catch it
        果.错误 = "沙箱错误:脚本执行超时(线程已强制终止,阈值=" + std::to_string(判.阈值毫秒) + "毫秒)";
        果.耗时毫秒 = static_cast<int32_t>(停止时限);
        运行器_行(宿, &自动化宿主::追加编译日志, "[沙箱-内核] " + 果.错误);
        运行器_行(宿, &自动化宿主::追加报错日志, "[沙箱] " + 沙箱错误说明(果.错误));
        宿.沙箱().复位();
        return 果;
    }
    const uint32_t 退出码 = 线程->退出码();
    if (退出码 == 0 && 参.完成.load(std::memory_order_acquire)) {
        果 = std::move(参.结果);
        果.界面模式 = 模式;
        return 果;
    }
    果.错误 = 参.结果.错误;
    果.耗时毫秒 = 参.结果.耗时毫秒;
    if (果.错误.empty()) 果.错误 = "沙箱错误:执行线程异常退出(退出码=" + std::to_string(退出码) + ")";
    const std::string 友好 = 沙箱错误说明(果.错误);
    运行器_行(宿, &自动化宿主::追加编译日志, "[沙箱-内核] " + 果.错误);
    运行器_行(宿, &自动化宿主::追加报错日志, "[沙箱] " + 友好);
    运行器_行(宿, &自动化宿主::追加运行输出, "[沙箱] 执行失败:" + 友好);
    宿.沙箱().复位();
    return 果;
}

}  // namespace

void 沙箱线程入口(沙箱线程参数& 参) {
    登记可停止线程();
    try {
        沙箱执行结果 果 = 执行沙箱脚本体(参.宿主, 参.脚本文本, 参.脚本路径, 参.级别, 参.阈值毫秒);
        果.界面模式 = 0;
        参.结果 = std::move(果);
        参.完成.store(true, std::memory_order_release);
    } catch (const 停止请求信号&) {
        // Unwound by the runner's stop: it reports the run itself.
    }
}

沙箱执行结果 沙箱执行脚本(自动化宿主& 宿, const std::string& 文本, const std::string& 路径, int32_t 级别,
                          std::unique_ptr<沙箱工作线程> 线程) {
    运行占用 占(g运行器忙);
    if (!占.得到()) return 拒绝重入(宿);
    return 执行(宿, 文本, 路径, 级别, std::move(线程));
}

沙箱执行结果 运行自动化脚本(自动化宿主& 宿, const std::string& 路径, int32_t 级别, std::unique_ptr<沙箱工作线程> 线程) {
    运行占用 占(g运行器忙);
    if (!占.得到()) return 拒绝重入(宿);
    const 脚本读取结果 读 = 读取自动化脚本(路径);
    if (!读.错误.empty()) {
        if (!读.日志.empty()) 运行器_行(宿, &自动化宿主::追加编译日志, 读.日志);
        沙箱执行结果 果;
        果.错误 = 读.错误;
        return 果;
    }
    return 执行(宿, 读.文本, 路径, 级别, std::move(线程));
}
