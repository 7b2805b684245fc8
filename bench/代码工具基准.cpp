// The assistant's operations and the code tools on a generated program of 100,000 lines in which
// most lines repeat (10,000 functions of ten lines, each body the same eight lines but one, plus
// comments, outputs, shapes and a few letters). Target: each under 200 ms; the duplicate-line
// advice, tens of thousands of pieces, comes from one hash count, not from comparing pairs of
// lines. The tools take the editor's text as UTF-16, the assistant as UTF-8, as the IDE hands
// them over; the conversion is timed on its own. Build with the linux preset; never a test.
#include <benchmark/benchmark.h>
#include <string>
#include "core/文本转换.h"
#include "ide/intel/代码助手.h"
#include "ide/intel/代码工具.h"

namespace {

constexpr int 函数数 = 10000;  // ten lines each

const std::string& 程序() {
    static const std::string 文 = [] {
        std::string s;
        s.reserve(size_t(函数数) * 300);
        for (int f = 0; f < 函数数; ++f) {
            const std::string 号 = std::to_string(f);
            s += "函数 计算" + 号 + "(甲, 乙) {\n";
            s += "    # 按规则累加,结果写回\n";
            s += "    变量 结果 = 甲 + 乙\n";
            s += "    变量 张 = 张量(形状: \"3,4,5\")\n";
            s += "    如果 (结果 > 100) {\n";
            s += "        输出 \"结果过大\"\n";
            s += "    }\n";
            s += "    遍历 (项 属于 [1, 2, 3]) { 结果 = 结果 + 项 }\n";
            s += f % 100 == 0 ? "    返回 result  \n" : "    返回 结果" + 号 + "\n";
            s += "}\n";
        }
        return s;
    }();
    return 文;
}

const 宽字符串& 宽程序() {
    static const 宽字符串 文 = utf8转宽字符串(程序());
    return 文;
}

void 不记日志(const std::string&) {}

void BM_助手(benchmark::State& state, std::string (*操作)(std::string_view, const 助手日志汇&)) {
    const std::string& 文 = 程序();
    const 助手日志汇 日志 = 不记日志;
    size_t 长 = 0;
    for (auto _ : state) {
        const std::string r = 操作(文, 日志);
        长 = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["报告字节"] = double(长);
}

void BM_工具(benchmark::State& state, 代码工具结果 (*工具)(const 宽字符串&)) {
    const 宽字符串& 文 = 宽程序();
    for (auto _ : state) {
        代码工具结果 r = 工具(文);
        benchmark::DoNotOptimize(&r);
    }
}

void BM_转宽字符串(benchmark::State& state) {
    for (auto _ : state) {
        宽字符串 w = utf8转宽字符串(程序());
        benchmark::DoNotOptimize(w.data());
    }
    state.counters["行"] = double(函数数) * 10;
}

}  // namespace

BENCHMARK(BM_转宽字符串)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_助手, 代码生成, 助手代码生成)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_助手, 代码纠错, 助手代码纠错)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_助手, 代码解释, 助手代码解释)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_助手, 代码重构, 助手代码重构)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_工具, 代码格式化, 工具_代码格式化)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_工具, 零英文校验, 工具_零英文校验)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_工具, 规范评分, 工具_规范评分)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_工具, 架构分层检测, 工具_架构分层检测)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_工具, 张量维度校验, 工具_张量维度校验)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
