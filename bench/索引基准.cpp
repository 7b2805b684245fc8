// The symbol index and the completer on a generated project: 500 files of 200 lines in the
// module folders 金 木 水 火 土 and 根 (100,000 lines, 20,000 symbols), and one file of 10,000
// lines beside the project for the save (any saved file is indexed), measured last since its
// records then stay in the saved index. Full index cold and with nothing changed, index write and load, save
// re-index, and completion with an empty and a one-character prefix. Targets: cold under 1 s,
// unchanged under 0.3 s, save under 20 ms, completion under 10 ms. Build with the linux preset;
// never a test.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include "core/平台.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/补全器.h"

namespace {

constexpr int 文件数 = 500, 每文件函数 = 10;
const char* const 模块目录[6] = {"金", "木", "水", "火", "土", "根"};

// 200 lines: ten functions of 19 lines (two locals each) and ten module variables: 40 symbols.
std::string 源文件(int 号) {
    std::string s;
    for (int f = 0; f < 每文件函数; ++f) {
        const std::string 名 = std::to_string(号) + "_" + std::to_string(f);
        s += "公共 函数 计算" + 名 + "(甲, 乙) {\n";
        s += "    变量 局部" + 名 + " = 甲 + 乙\n";
        s += "    常量 系数" + 名 + " = 3\n";
        for (int i = 0; i < 15; ++i) s += "    局部" + 名 + " = 局部" + 名 + " * 系数" + 名 + " + " + std::to_string(i) + "\n";
        s += "}\n";
    }
    for (int v = 0; v < 每文件函数; ++v) s += "变量 数据" + std::to_string(号) + "_" + std::to_string(v) + " = " + std::to_string(v) + "\n";
    return s;
}

struct 基准工程 {
    std::string 根;
    std::string 大文件;
    std::string 大文本[2];
    std::string 索引文件;

    基准工程() {
        根 = (std::filesystem::temp_directory_path() / ("zq索引基准_" + std::to_string(平台_进程号()))).string();
        for (int i = 0; i < 文件数; ++i) {
            const std::string 目录 = 根 + "/" + 模块目录[i % 6];
            平台_创建多级目录(目录);
            平台_替换文件(目录 + "/源" + std::to_string(i) + ".zq", 源文件(i));
        }
        // The saved file: 10,000 lines, two versions so that every save re-indexes.
        for (int k = 0; k < 2; ++k) {
            for (int i = 0; i < 50; ++i) 大文本[k] += 源文件(10000 + i);
            大文本[k] += "变量 版本 = " + std::to_string(k) + "\n";
        }
        平台_创建多级目录(根 + "_保存/金");
        大文件 = 根 + "_保存/金/大文件.zq";
        索引文件 = 根 + "/构建输出/工程索引.zqindex";
    }
    ~基准工程() {
        std::error_code 错;
        std::filesystem::remove_all(根, 错);
        std::filesystem::remove_all(根 + "_保存", 错);
    }
};

基准工程& 工程() {
    static 基准工程 p;
    return p;
}

void 索引到底(符号索引器& 索引器) {
    索引器.启动全量索引();
    while (索引器.是否索引中()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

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
