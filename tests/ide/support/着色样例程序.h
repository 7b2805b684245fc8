// A Lumo program of a given number of lines that meets every colouring rule: the header block,
// comments, strings (one holding a comma and group words), import lines, annotations, numbers,
// words of both keyword tables, every keyword group, declared functions and variables. Used by the
// editor's timings (bench/bench_ide natively, the figures test under wine).
#pragma once
#include <string>

// With 行号注释 every line after the two header lines ends in "  # 第N行" (N its number): about 50
// bytes a line, so 20,000 lines make 1 MB. The driver scenarios' runner reads its lines from here.
inline std::string 着色样例程序(int 行数, bool 行号注释 = false) {
    static const char* const 块[] = {
        "引入 标准.基础",
        "// 阳层:公开接口",
        "阳层 {",
        "    公共 函数 计算(x1, y2) -> 浮点型 {",
        "        变量 结果 = x1 * 3.14 + y2",
        "        常量 名称 = \"阳层与阴层, 向量加\"",
        "        @金·校验(参数) # 行内注释 返回",
        "        如果 (结果 > 100) { 返回 结果 } 否则 { 返回 0 }",
        "        尝试 { 张量重塑(结果) } 捕获 (错误) { 输出 错误 }",
        "    }",
        "}",
        "阴层 {",
        "    私有 函数 _内部() { 模型载入 前向推理 批量预测 点积 向量乘 }",
        "    测试 { 输出 \"金板块 土板块\" }",
        "}",
    };
    std::string 文本 = "# 着色样例程序\n# 每一条规则都会用到\n";
    for (int i = 2; i < 行数; ++i) {
        文本 += 块[size_t(i - 2) % std::size(块)];
        if (行号注释) 文本 += "  # 第" + std::to_string(i + 1) + "行";
        文本 += "\n";
    }
    return 文本;
}
