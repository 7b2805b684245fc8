// Stand-in of a program that never ends, for the time limits of the IDE's child processes (the
// tests copy it under the real program's name): it writes its process id to 替身进程号.txt beside
// itself, so that a test can tell whether it is still running, then sleeps until it is ended.
#include <chrono>
#include <string>
#include <thread>
#include "core/平台.h"

int main() {
    平台_替换文件(平台_所在目录(平台_自身路径()) + "替身进程号.txt", std::to_string(平台_进程号()));
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
