// Stand-in of a failing packer program for the one-click tests: it prints a complaint and ends
// with exit code 3 without writing the output; with a source holding "替身:挂起" it never ends.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include "core/平台.h"

int main(int argc, char** argv) {
    平台_标准输出设为二进制();
    const std::vector<std::string> 参数 = 平台_命令行参数(argc, argv);
    std::string 源码;
    if (参数.size() > 2) 平台_读取文件(参数[2], 源码);
    if (源码.find("替身:挂起") != std::string::npos)
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("打包器替身: 模拟失败\n");
    return 3;
}
