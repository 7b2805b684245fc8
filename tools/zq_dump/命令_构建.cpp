// zq_dump build: one project build with the builder's default settings, each log line printed as
// the builder emits it, then the final state and progress. The cache and the snapshot stay in the
// output folder, so a second run loads the cache and takes the incremental road.
#include <chrono>
#include <cstdio>
#include <thread>
#include "compiler/增量构建器.h"
#include "core/SM3哈希器.h"
#include "core/平台.h"
#include "tools/zq_dump/命令表.h"

namespace {

constexpr const char* 构建命令_用法 = "build PROJECT_DIR [--child \"COMMAND TEMPLATE\"] [--jobs N]";

void 构建命令_输出行(const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int 构建命令(const std::vector<std::string>& 参数) {
    std::string 工程, 模板;
    int 线程数 = 0;
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--child" && i + 1 < 参数.size()) {
            模板 = 参数[++i];
        } else if (参数[i] == "--jobs" && i + 1 < 参数.size()) {
            线程数 = std::atoi(参数[++i].c_str());
            if (线程数 <= 0) 线程数 = -1;
        } else if (工程.empty() && 参数[i].rfind("--", 0) != 0) {
            工程 = 参数[i];
        } else {
            std::fprintf(stderr, "usage: zq_dump %s\n", 构建命令_用法);
            return 2;
        }
    }
    if (工程.empty()) {
        std::fprintf(stderr, "usage: zq_dump %s\n", 构建命令_用法);
        return 2;
    }
    // One spelling of the folder from run to run, and a fingerprint that follows from it, so the
    // cache of the last run belongs to this one.
    工程 = 平台_绝对路径(工程);
    while (工程.size() > 1 && (工程.back() == '/' || 工程.back() == '\\')) 工程.pop_back();
    const std::string 指纹 = SM3哈希器::计算哈希(工程);

    增量构建器 构建器;
    if (!模板.empty()) 构建器.设置编译命令模板(模板);
    if (线程数 != 0) 构建器.设置并行线程数(线程数);
    if (!构建器.缓存有效(工程, 指纹)) 构建器.加载缓存(工程, 指纹);
    size_t 已印 = 0;
    auto 印新行 = [&] {
        const std::vector<std::string> 行 = 构建器.获取构建日志();
        for (; 已印 < 行.size(); ++已印) 构建命令_输出行(行[已印]);
    };
    印新行();  // the cache load's line
    已印 = 0;  // a build starts a new log
    if (构建器.启动构建(工程, 指纹, 构建模式::增量)) {
        while (构建器.是否构建中()) {
            印新行();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        构建器.等待完成(-1);
    }
    印新行();
    构建结果 结果;
    const bool 完成 = 构建器.获取构建结果(结果);
    构建命令_输出行("状态=" + std::to_string(构建器.获取构建状态()) + " 进度=" +
                    std::to_string(构建器.获取构建进度()) + " 成功=" + std::to_string(结果.成功数) +
                    " 跳过=" + std::to_string(结果.跳过数) + " 失败=" + std::to_string(结果.失败数) +
                    " 耗时毫秒=" + std::to_string(结果.耗时毫秒));
    return 完成 ? 0 : 1;
}

}  // namespace

转储命令登记 登记构建("build", 构建命令, 构建命令_用法);
