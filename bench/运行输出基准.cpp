// F5's output capture: a program printing 100,000 numbered lines through the interpreter, its output
// going into the run's guarded buffer (what the IDE does) beside the same program writing into a
// plain string stream (the unguarded capture it replaced): the lock must not cost the program's
// printing speed (target: within a few per cent). Then the buffer alone with four threads writing at
// once. Build with the linux preset; never a test.
#include <benchmark/benchmark.h>
#include <sstream>
#include <thread>
#include <vector>
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"
#include "ide/run/IDE图形运行时.h"
#include "ide/run/运行输出缓冲.h"
#include "interpreter/解释器.h"
#include "library/输出与转换.h"

namespace {

std::shared_ptr<程序节点> 打印程序() {
    static const std::string 源码 = "变量 i = 0\n当 (i < 100000) {\n    输出 \"第\" + i + \"行\"\n    i = i + 1\n}\n";
    词法分析器 词法(源码);
    std::vector<令牌> 令牌表 = 词法.分析();
    语法分析器 语法(令牌表);
    return 语法.解析();
}

void 经运行输出缓冲(benchmark::State& 状态) {
    const std::shared_ptr<程序节点> 程序 = 打印程序();
    for (auto _ : 状态) {
        运行输出缓冲 缓冲;
        解释器 解;
        注册IDE图形运行时(解);
        控制台输出捕获 捕获(解, 缓冲);
        解.执行(程序);
        benchmark::DoNotOptimize(缓冲.取出().略去行数);
    }
}
BENCHMARK(经运行输出缓冲)->Unit(benchmark::kMillisecond);

void 经无锁字符串流(benchmark::State& 状态) {
    const std::shared_ptr<程序节点> 程序 = 打印程序();
    for (auto _ : 状态) {
        std::ostringstream 流;
        解释器 解;
        注册IDE图形运行时(解);
        解.注册内置函数(U"输出", [&流](解释器&, 值列表& 参数) {
            流 << 输出行文本(参数);
            return 值();
        });
        解.执行(程序);
        benchmark::DoNotOptimize(流.tellp());
    }
}
BENCHMARK(经无锁字符串流)->Unit(benchmark::kMillisecond);

void 四线程同时写入(benchmark::State& 状态) {
    const std::string 行 = "第123456行的输出内容\n";
    for (auto _ : 状态) {
        运行输出缓冲 缓冲;
        std::vector<std::thread> 线程;
        for (int t = 0; t < 4; ++t)
            线程.emplace_back([&] {
                for (int i = 0; i < 250000; ++i) 缓冲.写入(行);
            });
        for (std::thread& 一 : 线程) 一.join();
        benchmark::DoNotOptimize(缓冲.取出().略去字节数);
    }
    状态.counters["lines"] = 1e6;
}
BENCHMARK(四线程同时写入)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
