// Stand-in of the outside compiler ZQ_Compiler.exe for the IDE's build tests, called as
// "ZQ_Compiler SRC -o OUT -verbose". It judges the source by its content: "替身:失败" prints
// diagnostics and ends with exit code 2; "替身:大量输出" prints more than 64 KB first; "替身:挂起"
// never ends; anything else writes OUT and ends with 0. Every call appends its arguments to
// 编译器调用.txt beside the stand-in.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include "core/平台.h"

int main(int argc, char** argv) {
    平台_标准输出设为二进制();
    const std::vector<std::string> 参数 = 平台_命令行参数(argc, argv);
    std::string 记录;
    for (size_t i = 1; i < 参数.size(); ++i) 记录 += (i > 1 ? " " : "") + 参数[i];
    平台_追加写入(平台_所在目录(平台_自身路径()) + "编译器调用.txt", 记录 + "\n");
    if (参数.size() < 5 || 参数[2] != "-o") {
        std::printf("用法: ZQ_Compiler 源文件 -o 输出文件 -verbose\n");
        return 1;
    }
    std::string 源码;
    if (!平台_读取文件(参数[1], 源码)) {
        std::printf("无法读取: %s\n", 参数[1].c_str());
        return 1;
    }
    if (源码.find("替身:挂起") != std::string::npos) {
        std::printf("编译中...\n");
        std::fflush(stdout);
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (源码.find("替身:大量输出") != std::string::npos)
        for (int i = 0; i < 2000; ++i) std::printf("详细: 第%04d行 ------------------------------------\n", i);
    if (源码.find("替身:失败") != std::string::npos) {
        std::fprintf(stderr, "错误 E100: 第2行 未知符号\n");
        return 2;
    }
    平台_替换文件(参数[3], "ZQE替身产物");
    std::printf("已编译: %s\n", 参数[1].c_str());
    return 0;
}
