// The symbol index and the completer on a generated project: 500 files of 200 lines in the
// module folders 金 木 水 火 土 and 根 (100,000 lines, 20,000 symbols), and one file of 10,000
// lines beside the project for the save (any saved file is indexed), measured last since its
// records then stay in the saved index. Full index cold and with nothing changed, index write and load, save
// re-index, and completion with an empty and a one-character prefix. Targets: cold under 1 s,
// unchanged under 0.3 s, save under 20 ms, completion under 10 ms. Build with the linux preset;
// never a test.
#include <benchmark/benchmark.h>
#include <string>
#include "core/平台.h"
#include "ide/intel/符号索引器.h"
#include "bench/基准工程.h"
#include "ide/intel/补全器.h"

namespace {

using namespace 基准;

enum class 绑定方式 { 冷全量, 载入后全量, 只载入 };

// A fresh indexer bound to the project each round: without a saved index and then a full index,
// or loading the saved index (and then a full index that finds every file unchanged). The stop
// that writes the index again is not timed.
void 绑定循环(benchmark::State& state, 绑定方式 方式) {
    基准工程& p = 工程();
    if (方式 != 绑定方式::冷全量) {
        符号索引器 索引器;  // writes the saved index when it goes
        索引器.绑定工程(p.根);
        索引到底(索引器);
    }
    for (auto _ : state) {
        if (方式 == 绑定方式::冷全量) {
            state.PauseTiming();
            平台_删除文件(p.索引文件);
            state.ResumeTiming();
        }
        符号索引器 索引器;
        索引器.绑定工程(p.根);
        if (方式 != 绑定方式::只载入) 索引到底(索引器);
        benchmark::DoNotOptimize(索引器.符号总数());
        state.PauseTiming();
        索引器.停止并落盘();
        state.ResumeTiming();
    }
}

void BM_索引写出(benchmark::State& state) {
    基准工程& p = 工程();
    for (auto _ : state) {
        state.PauseTiming();
        符号索引器 索引器;
        索引器.绑定工程(p.根);
        索引到底(索引器);
        state.ResumeTiming();
        索引器.停止并落盘();
    }
}

void BM_保存重新索引(benchmark::State& state) {
    基准工程& p = 工程();
    符号索引器 索引器;
    索引器.绑定工程(p.根);
    索引到底(索引器);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        平台_替换文件(p.大文件, p.大文本[k ^= 1]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(索引器.增量索引文件(p.大文件));
    }
}

void BM_补全(benchmark::State& state, const std::string& 前缀) {
    基准工程& p = 工程();
    符号索引器 索引器;
    索引器.绑定工程(p.根);
    索引到底(索引器);
    补全器 补全;
    补全.绑定索引器(&索引器);
    const std::string 文件 = p.根 + "/金/源0.zq";
    for (auto _ : state) benchmark::DoNotOptimize(补全.触发补全(文件, "    变量 x = " + 前缀, 0, 前缀));
    state.counters["符号"] = static_cast<double>(索引器.符号总数());
}

}  // namespace

BENCHMARK_CAPTURE(绑定循环, 全量索引_冷, 绑定方式::冷全量)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(绑定循环, 全量索引_无变更, 绑定方式::载入后全量)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_索引写出)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(绑定循环, 索引载入, 绑定方式::只载入)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_补全, 空前缀, std::string())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_补全, 单字前缀, std::string("计"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_保存重新索引)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
