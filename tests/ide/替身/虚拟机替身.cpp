// Stand-in of the VM program for the IDE's run tests, started as "ZQ虚拟机 FILE". It appends its
// argument and the file's bytes to 虚拟机调用.txt beside itself; a file holding "替身:忽略退出"
// keeps it running whatever it is sent (the IDE must end it), any other file ends it at once.
#include <chrono>
#include <string>
#include <thread>
#include "core/平台.h"

int main(int argc, char** argv) {
    const std::vector<std::string> 参数 = 平台_命令行参数(argc, argv);
    const std::string 文件 = 参数.size() > 1 ? 参数[1] : std::string();
    std::string 内容;
    平台_读取文件(文件, 内容);
    平台_追加写入(平台_所在目录(平台_自身路径()) + "虚拟机调用.txt", 文件 + "\n" + 内容 + "\n");
    if (内容.find("替身:忽略退出") != std::string::npos)
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    return 0;
}
