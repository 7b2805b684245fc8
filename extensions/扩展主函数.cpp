// The alternate build of the VM program: fills the hook points, then runs exactly as the standard
// build does.
#include "core/平台.h"
#include "extensions/扩展钩子安装.h"
#include "vm/虚拟机入口.h"

int main(int argc, char** argv) {
    安装扩展钩子(平台_命令行参数(argc, argv));
    return 虚拟机主程序(argc, argv);
}
