#include "ide/run/编译运行.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"
#include "ide/run/F5结局.h"
#include "ide/run/运行文本.h"

std::shared_ptr<程序节点> F5编译(IDE外壳& 外壳, const std::string& 源码, const 模块基准& 基准) {
    外壳.追加编译日志("词法分析中...\r\n");
    词法分析器 词法(源码);
    std::vector<令牌> 令牌表 = 词法.分析();
    外壳.追加编译日志("词法分析完成: " + std::to_string(令牌表.size()) + " 个令牌\r\n");
    // A warning fails the compile as an error does (a skipped character changes the program).
    const std::vector<std::string> 消息 = 词法.全部消息();
    if (!消息.empty()) {
        for (const std::string& 条 : 消息) 外壳.追加报错日志("错误: " + 条 + "\r\n");
        外壳.追加编译日志("=== 编译失败 ===\r\n");
        return nullptr;
    }
    外壳.追加编译日志("语法分析中...\r\n");
    语法分析器 语法(令牌表);
    std::shared_ptr<程序节点> 程序 = 语法.解析();
    按模块基准链接(程序, 基准);
    外壳.追加编译日志("语法分析完成\r\n");
    外壳.追加编译日志("=== 编译成功 ===\r\n");
    return 程序;
}

void 编译并运行流程(IDE外壳& 外壳, uint32_t& 上次运行时刻, 进程内运行& 运行,
                    const std::function<bool(const std::string&)>& 在子进程运行, const 模块基准& 基准) {
    // A run under way answers first, whenever the request comes: its refusal runs nothing, and a
    // request soon after F5 returned (the run going on in the background) is told why it did nothing.
    if (运行.拒绝新运行()) return;
    const uint32_t 现在 = 外壳.时钟().毫秒计数();
    if (现在 - 上次运行时刻 < 1500u) return;
    上次运行时刻 = 现在;
    外壳.清空输出面板();
    外壳.追加编译日志("=== 开始编译 ===\r\n");
    const std::string 源码 = 外壳.取编辑器文本();
    if (源码.empty()) {
        外壳.追加报错日志("错误: 源码为空\r\n");
        return;
    }
    try {
        std::shared_ptr<程序节点> 程序 = F5编译(外壳, 源码, 基准);
        if (!程序) return;
        if (是图形程序(源码)) {
            外壳.追加编译日志("[模式分流] 检测到图形/游戏代码,启用独立子进程运行模式\r\n");
            if (在子进程运行) 在子进程运行(源码);
            return;
        }
        外壳.追加编译日志("[模式分流] 控制台模式,IDE进程内执行\r\n");
        外壳.追加运行输出("=== 执行结果 ===\r\n");
        // The run's errors are reported when it ends, by the same handlers as the compile's.
        运行.启动({std::move(程序), 源码});
    } catch (...) {
        报告F5结局(外壳, 源码, 归类F5异常(std::current_exception()));
    }
}
