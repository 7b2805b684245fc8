// Stage 4 of a build: each queued file compiles in a child process, a pool of workers taking the
// tasks in queue order.
#include <algorithm>
#include <unordered_map>
#include "compiler/增量构建器.h"
#include "compiler/构建器内部.h"

using namespace 构建器内部;

namespace {

// The error text of a child ended because the build was cancelled; such a task is not a failure.
const char* const 编译_取消文本 = "编译已取消";

std::string 编译_超时文本(int64_t 毫秒) {
    if (毫秒 % 1000 == 0) return "编译超时(>" + std::to_string(毫秒 / 1000) + "秒)";
    return "编译超时(>" + std::to_string(毫秒) + "毫秒)";
}

}  // namespace

bool 增量构建器::编译单文件(const std::string& 源文件, const std::string& 输出文件, std::string& 错误) {
    std::string 模板;
    int64_t 时限;
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        模板 = 编译命令模板;
        时限 = 编译时限毫秒;
    }
    // A double quote in a path would end its quoted word early and let the rest of the name pass
    // as further arguments (an output path of its choosing, say).
    if (源文件.find('"') != std::string::npos || 输出文件.find('"') != std::string::npos) {
        错误 = "路径含双引号,无法交给编译进程";
        return false;
    }
    // The output path goes to the child too: without it parallel children would write one file.
    const std::string 命令 = 模板 + " \"" + 源文件 + "\" -out \"" + 输出文件 + "\"";
    const 平台子进程结果 结果 = 平台_运行子进程(命令, 时限, &取消请求, 500);
    switch (结果.结局) {
    case 平台子进程结局枚举::管道失败:
        错误 = "创建管道失败";
        return false;
    case 平台子进程结局枚举::无法启动:
        错误 = "创建编译进程失败,错误码:" + std::to_string(结果.系统错误码);
        return false;
    case 平台子进程结局枚举::超时:
        错误 = 编译_超时文本(时限);
        return false;
    case 平台子进程结局枚举::已取消:
        错误 = 编译_取消文本;
        return false;
    case 平台子进程结局枚举::已退出:
        break;
    }
    if (结果.退出码 != 0) {
        错误 = "退出码:" + std::to_string(结果.退出码) + " 输出:" + 结果.输出;
        return false;
    }
    return true;
}

void 增量构建器::编译工作者(size_t 任务数, std::atomic<int32_t>& 下一个, std::atomic<int32_t>& 成功计数,
                          std::atomic<int32_t>& 失败计数) {
    for (;;) {
        if (取消请求.load()) return;
        const int32_t 序 = 下一个.fetch_add(1);
        if (序 < 0 || static_cast<size_t>(序) >= 任务数) return;
        std::string 源文件, 输出文件;
        {
            std::lock_guard<std::mutex> 守(互斥锁);
            编译任务& 任务 = 编译任务列表[序];
            任务.开始时刻 = 稳定纳秒();
            源文件 = 任务.源文件;
            输出文件 = 任务.输出文件;
        }
        std::string 错误;
        const bool 成功 = 编译单文件(源文件, 输出文件, 错误);
        const bool 被取消 = !成功 && 错误 == 编译_取消文本;
        {
            std::lock_guard<std::mutex> 守(互斥锁);
            编译任务& 任务 = 编译任务列表[序];
            任务.结束时刻 = 稳定纳秒();
            任务.已完成 = !被取消;
            任务.成功 = 成功;
            任务.错误信息 = 错误;
            if (!成功 && !被取消) 当前结果.失败任务.push_back(任务);
        }
        if (成功) {
            ++成功计数;
        } else if (!被取消) {
            ++失败计数;
            追加日志("编译失败: " + 源文件 + " - " + 错误);
        }
        进度.store(static_cast<int32_t>(50 + 35 * (static_cast<int64_t>(序) + 1) / static_cast<int64_t>(任务数)));
    }
}

bool 增量构建器::并行执行编译(const std::string& 工程路径) {
    size_t 任务数, 节点数;
    int32_t 线程数;
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        任务数 = 编译任务列表.size();
        节点数 = DAG节点列表.size();
        线程数 = 并行线程数;
    }
    if (任务数 == 0) {
        追加日志("无待编译任务,跳过");
        std::lock_guard<std::mutex> 守(互斥锁);
        当前结果.总文件数 = static_cast<int32_t>(节点数);
        当前结果.跳过数 = static_cast<int32_t>(节点数);
        当前结果.成功数 = 0;
        当前结果.失败数 = 0;
        return true;
    }
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        当前结果.总文件数 = static_cast<int32_t>(节点数);
        当前结果.跳过数 = static_cast<int32_t>(节点数) - static_cast<int32_t>(任务数);
    }
    平台_创建多级目录(输出目录路径(工程路径));

    std::atomic<int32_t> 下一个{0}, 成功计数{0}, 失败计数{0};
    const size_t 工作者数 = std::max<size_t>(1, std::min<size_t>(static_cast<size_t>(std::max(线程数, 1)), 任务数));
    std::vector<std::thread> 工作者;
    工作者.reserve(工作者数);
    for (size_t i = 0; i < 工作者数; ++i)
        工作者.emplace_back([&] { 编译工作者(任务数, 下一个, 成功计数, 失败计数); });
    for (std::thread& t : 工作者) t.join();

    const int32_t 成功 = 成功计数.load(), 失败 = 失败计数.load();
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        当前结果.成功数 = 成功;
        当前结果.失败数 = 失败;
        std::unordered_map<std::string, size_t> 首节点;
        for (size_t i = 0; i < DAG节点列表.size(); ++i) 首节点.try_emplace(DAG节点列表[i].文件路径, i);
        // A task no worker took (after a cancel) marks its node compiled, without success or error.
        for (const 编译任务& 任务 : 编译任务列表) {
            auto 项 = 首节点.find(任务.源文件);
            if (项 == 首节点.end()) continue;
            依赖节点& 节点 = DAG节点列表[项->second];
            节点.已编译 = true;
            节点.编译成功 = 任务.成功;
            节点.错误信息 = 任务.错误信息;
        }
    }
    if (失败 > 0) {
        追加日志("并行编译完成:成功 " + std::to_string(成功) + " 失败 " + std::to_string(失败));
        return false;
    }
    追加日志("并行编译完成:全部成功 " + std::to_string(成功) + " 个");
    return true;
}
