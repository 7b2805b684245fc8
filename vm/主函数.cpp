// The standard build of the VM program.
#include "vm/虚拟机入口.h"

int main(int argc, char** argv) { return 虚拟机主程序(argc, argv); }
