// A stand-in child compiler for the builder's tests: ARGS... SOURCE -out OUTPUT.
// It obeys the lines "#替身 WORD VALUE" of the source, in order, then writes OUTPUT (the text
// "ZQE替身\n" and the source) unless told otherwise, and exits with the code it was given:
//   #替身 输出 N      N bytes "abc...z" repeated, to standard output
//   #替身 错误输出 N  the same to standard error
//   #替身 睡眠 MS     sleeps
//   #替身 等待 PATH   waits until PATH exists (at most 90 s)
//   #替身 退出码 N    exit code (no output file unless it is 0)
//   #替身 不写产物    writes no output file
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include "core/平台.h"

int main(int argc, char** argv) {
    平台_标准输出设为二进制();
    const std::vector<std::string> 参数 = 平台_命令行参数(argc, argv);
    std::string 源, 出;
    for (size_t i = 1; i + 1 < 参数.size(); ++i)
        if (参数[i] == "-out") { 出 = 参数[i + 1]; 源 = 参数[i - 1]; }
    std::string 文本;
    if (源.empty() || !平台_读取文件(源, 文本)) {
        std::fprintf(stderr, "cannot read source\n");
        return 3;
    }
    int 退出码 = 0;
    bool 写产物 = true;
    size_t 起 = 0;
    while (起 < 文本.size()) {
        size_t 止 = 文本.find('\n', 起);
        if (止 == std::string::npos) 止 = 文本.size();
        std::string 行 = 文本.substr(起, 止 - 起);
        起 = 止 + 1;
        if (!行.empty() && 行.back() == '\r') 行.pop_back();
        if (行.rfind("#替身 ", 0) != 0) continue;
        行.erase(0, std::string("#替身 ").size());
        const size_t 空 = 行.find(' ');
        const std::string 词 = 行.substr(0, 空);
        const std::string 值 = 空 == std::string::npos ? "" : 行.substr(空 + 1);
        if (词 == "输出" || 词 == "错误输出") {
            std::string 块;
            for (long i = 0, n = std::atol(值.c_str()); i < n; ++i) 块.push_back(char('a' + i % 26));
            std::fwrite(块.data(), 1, 块.size(), 词 == "输出" ? stdout : stderr);
            std::fflush(词 == "输出" ? stdout : stderr);
        } else if (词 == "睡眠") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(值.c_str())));
        } else if (词 == "等待") {
            for (int i = 0; i < 9000 && !平台_文件存在(值); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else if (词 == "退出码") {
            退出码 = std::atoi(值.c_str());
        } else if (词 == "不写产物") {
            写产物 = false;
        }
    }
    if (退出码 == 0 && 写产物 && !出.empty() && !平台_替换文件(出, "ZQE替身\n" + 文本)) return 4;
    return 退出码;
}
