// Lexes and parses a generated source of 100 000 lines (or the count given as the first argument)
// and prints lines per second for the lexer, the parser and both.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"

namespace {
// A mix of the statement families, ten lines per unit.
std::string 生成源码(long 行数) {
    // Ten line templates, one per generated line in turn (line i uses template i % 10); each {n}
    // becomes the unit number i / 10, so the ten lines of a unit share names such as 计算3 and 和3.
    static const char* const 单元[] = {
        "函数 计算{n}(a -> 数字, b) -> 数字 {",
        "    变量 和{n} = a * 2 + b / 3 - (a % 7)",
        "    如果 (和{n} > 10 且 非 假) { 返回 和{n} } 否则如果 (和{n} == 0) { 返回 -1 } 否则 { 返回 0 }",
        "}",
        "常量 上限{n} = 1000",
        "公共 列表<数字> 名单{n} = [1, 2, 3, 上限{n}]",
        "从 1 到 上限{n} 步长 2 循环 i { 名单{n}[0] = 名单{n}[0] + 计算{n}(i, 1) }",
        "遍历 (项 属于 名单{n}) { 输出 \"项: \" + 项.转文本() }",
        "变量 表{n} = {\"键\": [1, 2], \"值\": 新 点(1, 2)}",
        "阳层 { 金板块 { 向量加(表{n}, 名单{n}) } }",
    };
    std::string 源;
    源.reserve(static_cast<std::size_t>(行数) * 48);
    for (long i = 0; i < 行数; ++i) {
        std::string 行 = 单元[i % 10];
        const std::string 号 = std::to_string(i / 10);
        for (std::size_t p; (p = 行.find("{n}")) != std::string::npos;) 行.replace(p, 3, 号);
        源 += 行;
        源 += '\n';
    }
    return 源;
}

double 秒(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

int main(int argc, char** argv) {
    // A count below 10, or text strtol cannot read (it gives 0), becomes 10. Any count is then cut
    // down to a multiple of ten so every unit is whole: 12345 becomes 12340.
    long 行数 = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    if (行数 < 10) 行数 = 10;
    行数 -= 行数 % 10;
    const std::string 源 = 生成源码(行数);
    double 最佳词法 = 1e30, 最佳语法 = 1e30;
    std::size_t 语句数 = 0;
    // Each phase keeps its own best time, so the combined figure may join the lexing of one round
    // with the parsing of another.
    for (int 轮 = 0; 轮 < 5; ++轮) {
        auto t0 = std::chrono::steady_clock::now();
        词法分析器 词法(源);
        auto 令牌 = 词法.分析();
        auto t1 = std::chrono::steady_clock::now();
        语法分析器 分析器(std::move(令牌));
        auto 程序 = 分析器.解析();
        auto t2 = std::chrono::steady_clock::now();
        语句数 = 程序->语句列表.size();
        最佳词法 = std::min(最佳词法, 秒(t1 - t0));
        最佳语法 = std::min(最佳语法, 秒(t2 - t1));
    }
    std::printf("lines: %ld (%zu bytes, %zu top-level statements), best of 5 runs\n", 行数, 源.size(), 语句数);
    std::printf("lex:         %10.0f lines/s  (%.3f s)\n", 行数 / 最佳词法, 最佳词法);
    std::printf("parse:       %10.0f lines/s  (%.3f s)\n", 行数 / 最佳语法, 最佳语法);
    std::printf("lex + parse: %10.0f lines/s\n", 行数 / (最佳词法 + 最佳语法));
    return 0;
}
