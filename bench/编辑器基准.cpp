// The editor's text work on a generated 10,000-line program that meets every colouring rule: the
// colouring function (ranges, lint and the merged runs a pass applies), replace-all and the caret
// outline at the last line. Target: a colouring pass under 10 ms on one core, well inside the
// 100 ms typing window. Then the colouring by lines on a 100,000-line program (5 MB): every line's
// state and colours, as a text arriving whole costs at most (target: under 50 ms), and the ledger
// following one typed key and a quote that turns the rest of the text into a string. Build with
// the linux preset; never a test.
#include <benchmark/benchmark.h>
#include "core/文本转换.h"
#include "ide/editor/AI关键字检查.h"
#include "ide/editor/查找替换.h"
#include "ide/editor/着色规则.h"
#include "ide/editor/着色账本.h"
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

const 宽字符串& 十万行() {
    static const 宽字符串 文本 = utf8转宽字符串(着色样例程序(100000, true));
    return 文本;
}

// Every line of 100,000: its entry state (the ledger taking the text) and its merged runs.
void 十万行着色(benchmark::State& 状态) {
    size_t 段数 = 0;
    for (auto _ : 状态) {
        着色账本 账;
        账.同步(十万行());
        std::vector<着色区段> 段;
        段.reserve(十万行().size() / 3);
        for (int32_t 行 = 0; 行 < 账.行数(); ++行) 账.行着色段(行, 段);
        段数 = 段.size();
        benchmark::DoNotOptimize(段.data());
    }
    状态.counters["runs"] = double(段数);
    状态.counters["units"] = double(十万行().size());
}
BENCHMARK(十万行着色)->Unit(benchmark::kMillisecond);

// The ledger taking the text after one key typed in line 50,000 (or taken back): the text compared
// from both ends and that line scanned.
void 十万行按键(benchmark::State& 状态) {
    着色账本 账;
    账.同步(十万行());
    宽字符串 改 = 十万行();
    改.insert(size_t(账.行首(50000)) + 4, 1, 宽字符(u'x'));
    bool 改了 = false;
    for (auto _ : 状态) {
        benchmark::DoNotOptimize(账.同步(改了 ? 十万行() : 改));
        改了 = !改了;
    }
}
BENCHMARK(十万行按键)->Unit(benchmark::kMillisecond);

// A quote typed at line 3 (or taken back): every line after it changes state once.
void 十万行开串(benchmark::State& 状态) {
    着色账本 账;
    账.同步(十万行());
    宽字符串 改 = 十万行();
    改.insert(size_t(账.行首(3)), 1, 宽字符(u'"'));
    bool 改了 = false;
    for (auto _ : 状态) {
        benchmark::DoNotOptimize(账.同步(改了 ? 十万行() : 改));
        改了 = !改了;
    }
}
BENCHMARK(十万行开串)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
