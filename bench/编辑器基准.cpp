// The editor's text work on a generated 10,000-line program that meets every colouring rule: the
// colouring function (ranges, lint and the merged runs a pass applies), replace-all and the caret
// outline at the last line. Target: a colouring pass under 10 ms on one core, well inside the
// 100 ms typing window. Build with the linux preset; never a test.
#include <benchmark/benchmark.h>
#include "core/文本转换.h"
#include "ide/editor/AI关键字检查.h"
#include "ide/editor/查找替换.h"
#include "ide/editor/着色规则.h"
#include "ide/editor/编辑规则.h"
#include "tests/ide/support/着色样例程序.h"

namespace {

const 宽字符串& 样例() {
    static const 宽字符串 文本 = utf8转宽字符串(着色样例程序(10000));
    return 文本;
}

void 着色一遍(benchmark::State& 状态) {
    const 宽字符串& 文本 = 样例();
    size_t 段数 = 0;
    for (auto _ : 状态) {
        const 宽字符串 消息 = 检查AI关键字(文本);
        const std::vector<着色区段> 段 = 合并着色区段(文本.size(), 计算着色区段(文本));
        段数 = 段.size();
        benchmark::DoNotOptimize(消息.data());
        benchmark::DoNotOptimize(段.data());
    }
    状态.counters["runs"] = double(段数);
    状态.counters["units"] = double(文本.size());
}
BENCHMARK(着色一遍)->Unit(benchmark::kMillisecond);

void 规则区段(benchmark::State& 状态) {
    for (auto _ : 状态) benchmark::DoNotOptimize(计算着色区段(样例()).data());
}
BENCHMARK(规则区段)->Unit(benchmark::kMillisecond);

void AI检查(benchmark::State& 状态) {
    for (auto _ : 状态) benchmark::DoNotOptimize(检查AI关键字(样例()).data());
}
BENCHMARK(AI检查)->Unit(benchmark::kMillisecond);

void 合并(benchmark::State& 状态) {
    const std::vector<着色区段> 区段 = 计算着色区段(样例());
    for (auto _ : 状态) benchmark::DoNotOptimize(合并着色区段(样例().size(), 区段).data());
}
BENCHMARK(合并)->Unit(benchmark::kMillisecond);

void 全部替换_(benchmark::State& 状态) {
    const 宽字符串 目标 = utf8转宽字符串("结果"), 替换 = utf8转宽字符串("计算结果");
    for (auto _ : 状态) {
        int64_t 次数 = 0;
        benchmark::DoNotOptimize(全部替换(样例(), 目标, 替换, 次数).data());
    }
}
BENCHMARK(全部替换_)->Unit(benchmark::kMillisecond);

void 光标上下文_(benchmark::State& 状态) {
    for (auto _ : 状态) benchmark::DoNotOptimize(计算光标上下文(样例(), int64_t(样例().size()) - 1));
}
BENCHMARK(光标上下文_)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
