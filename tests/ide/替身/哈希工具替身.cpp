// Stand-in of the outside hash tool ZQ哈希工具.exe for the IDE's tests. With the verb 校验 it
// judges the file by its content: a file holding "bad" fails (exit 1), one holding "hang" never
// ends (after one line of report, or none for "hang quiet": under the emulator a loaded machine may
// not even start the stand-in before the caller's limit, so tests there use the quiet one), a
// missing file fails, anything else passes (exit 0); it prints a report either way. Every
// call appends "verb path" to 哈希工具调用.txt beside the stand-in, so tests see the other verbs.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include "core/平台.h"

int main(int argc, char** argv) {
    平台_标准输出设为二进制();
    const std::vector<std::string> 参数 = 平台_命令行参数(argc, argv);
    if (参数.size() < 3) {
        std::printf("用法: ZQ哈希工具 动词 文件\n");
        return 2;
    }
    const std::string& 动词 = 参数[1];
    const std::string& 文件 = 参数[2];
    平台_追加写入(平台_所在目录(平台_自身路径()) + "哈希工具调用.txt", 动词 + " " + 文件 + "\n");
    if (动词 != "校验") return 0;
    std::string 内容;
    if (!平台_读取文件(文件, 内容)) {
        std::printf("无法读取: %s\n", 文件.c_str());
        return 1;
    }
    if (内容.find("hang") != std::string::npos) {
        if (内容.find("quiet") == std::string::npos) {
            std::printf("校验中...\n");
            std::fflush(stdout);
        }
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (内容.find("bad") != std::string::npos) {
        std::printf("SM3不匹配: %s\n", 文件.c_str());
        return 1;
    }
    std::printf("SM3一致: %s\n", 文件.c_str());
    return 0;
}
