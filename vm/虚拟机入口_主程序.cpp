// The VM program's main, shared by both builds: arguments as UTF-8 from the wide command line on
// Windows, standard output written byte for byte (LF only), and the whole run on a thread with a
// large stack so that deep script recursion ends in a script error, not a crash. The main thread
// waits on messages meanwhile and passes a quit on to the script, whose window loop then ends.
#include "core/平台.h"
#include "core/消毒器.h"
#include "vm/虚拟机入口.h"

namespace {
struct 运行上下文 {
    std::vector<std::string> 参数;
    int 退出码 = 1;
};
#ifdef ZQ_地址检查
// AddressSanitizer gives up cleaning a stack larger than 64 MB when an exception unwinds it and
// then reports false errors; its builds stay below that (the interpreter's stack guard still ends
// runaway recursion cleanly, only sooner).
constexpr size_t 脚本栈字节数 = size_t(60) << 20;
#else
constexpr size_t 脚本栈字节数 = size_t(256) << 20;
#endif
}  // namespace

int 虚拟机主程序(int argc, char** argv) {
    平台_标准输出设为二进制();
    运行上下文 上下文{平台_命令行参数(argc, argv)};
    平台_在大栈线程运行并转交退出([](void* p) {
        auto* 上 = static_cast<运行上下文*>(p);
        上->退出码 = 虚拟机入口(上->参数);
    }, &上下文, 脚本栈字节数);
    return 上下文.退出码;
}
