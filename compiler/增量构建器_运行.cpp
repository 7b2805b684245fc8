// A project build on the builder's own thread: start, the five stages, cancel and wait.
#include <chrono>
#include "compiler/增量构建器.h"
#include "compiler/构建器内部.h"
#include "core/线程对象.h"

using namespace 构建器内部;

bool 增量构建器::启动构建(const std::string& 工程路径, const std::string& 工程指纹, 构建模式 模式) {
    if (构建中.load()) {
        追加日志("构建已在进行中,无法重复启动");
        return false;
    }
    if (工程路径.empty()) {
        追加日志("工程路径为空,无法构建");
        return false;
    }
    if (构建线程.joinable()) 构建线程.join();
    构建中.store(true);
    取消请求.store(false);
    进度.store(0);
    状态.store(1);
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        当前结果.模式 = 模式;
        当前结果.状态 = 1;
        当前结果.工程路径 = 工程路径;
        当前结果.工程指纹 = 工程指纹;
        当前结果.日志.clear();
        当前结果.失败任务.clear();
        当前结果.开始时间 = 获取当前时间戳();
    }
    追加日志("启动构建: " + 工程路径 + " 模式=" + std::to_string(static_cast<int32_t>(模式)));
    构建线程 = std::thread([this, 工程路径, 工程指纹, 模式] {
        执行构建(工程路径, 工程指纹, 模式);
        释放本线程对象();
    });
    return true;
}

void 增量构建器::执行构建(const std::string& 工程路径, const std::string& 工程指纹, 构建模式 模式) {
    const int64_t 起点 = 稳定纳秒();
    状态.store(1);
    进度.store(5);
    int32_t 结局 = 4;
    // Each stage's log line, then the cancel check before its work.
    auto 开始阶段 = [&](const char* 行) {
        追加日志(行);
        if (!取消请求.load()) return true;
        结局 = 6;
        return false;
    };
    do {
        if (!开始阶段("阶段1:解析工程依赖树...")) break;
        if (!解析依赖树(工程路径)) {
            追加日志("解析依赖树失败,构建终止");
            结局 = 5;
            break;
        }
        进度.store(20);
        if (模式 == 构建模式::增量) {
            状态.store(2);
            if (!开始阶段("阶段2:SM3哈希变更检测...")) break;
            检测哈希变更(工程路径);
        } else if (模式 == 构建模式::全量) {
            std::lock_guard<std::mutex> 守(互斥锁);
            for (依赖节点& 节点 : DAG节点列表) 节点.需要编译 = true;
        }
        进度.store(40);
        if (!开始阶段("阶段3:生成编译队列...")) break;
        if (!生成编译队列()) {
            追加日志("生成编译队列失败(可能存在循环依赖)");
            结局 = 5;
            break;
        }
        进度.store(50);
        状态.store(3);
        if (!开始阶段("阶段4:并行编译执行...")) break;
        if (!并行执行编译(工程路径)) {
            追加日志("并行编译失败");
            结局 = 5;
            break;
        }
        进度.store(85);
        if (!开始阶段("阶段5:聚合统计与产物快照...")) break;
        聚合五行统计();
        if (!生成产物快照(工程路径, 工程指纹)) 追加日志("产物快照生成失败(非致命)");
        if (!保存缓存(工程路径, 工程指纹)) 追加日志("缓存保存失败(非致命)");
        进度.store(100);
        追加日志("构建完成");
    } while (false);
    if (结局 == 6) 追加日志("构建已取消");
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        当前结果.状态 = 结局;
        当前结果.耗时毫秒 = (稳定纳秒() - 起点) / 1000000;
        当前结果.结束时间 = 获取当前时间戳();
    }
    // The state before the flag, so a host that sees the build over reads its final state.
    状态.store(结局);
    构建中.store(false);
}

bool 增量构建器::取消构建() {
    if (!构建中.load()) return false;
    取消请求.store(true);
    追加日志("用户请求取消构建");
    // Shown at once, but only over a running state: a build that ended meanwhile keeps its final one.
    int32_t 现 = 状态.load();
    while (现 >= 1 && 现 <= 3 && !状态.compare_exchange_weak(现, 6)) {}
    return true;
}

bool 增量构建器::等待完成(int64_t 超时毫秒) {
    if (!构建线程.joinable()) return true;
    if (超时毫秒 < 0) {
        构建线程.join();
        return true;
    }
    int64_t 已等 = 0;
    while (构建中.load() && 已等 < 超时毫秒) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        已等 += 50;
    }
    return !构建中.load();
}
