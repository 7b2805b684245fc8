// ZQ打包器: copies a VM executable and appends a source file to it as a resource block, giving
// one program that runs that source when started without arguments. The modules the source imports
// (found beside it, then in the current directory) follow it as further source entries.
//   ZQ打包器 <虚拟机.exe> <源码.zq> <输出.exe>
// Exit code 0 when the packed program was written, 1 otherwise.
#include <cstdio>
#include "core/平台.h"
#include "frontend/模块收集.h"
#include "packer/资源打包器.h"

namespace {

void 输出行(std::FILE* 流, const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), 流);
    std::fputc('\n', 流);
    std::fflush(流);
}

int 打包器(const std::vector<std::string>& 参数) {
    平台_设置控制台编码();
    输出行(stdout, "=== ZQ原生打包器 V1.0 ===");
    输出行(stdout, "将ZQ源码打包成自包含EXE");
    输出行(stdout, "");
    if (参数.size() < 4) {
        输出行(stdout, "用法: ZQ打包器.exe <虚拟机.exe> <源码.zq> <输出.exe>");
        输出行(stdout, "示例: ZQ打包器.exe ZQ虚拟机.exe 程序.zq 程序.exe");
        return 1;
    }
    const std::string& 虚拟机路径 = 参数[1];
    const std::string& 源码路径 = 参数[2];
    const std::string& 输出路径 = 参数[3];
    输出行(stdout, "虚拟机: " + 虚拟机路径);
    输出行(stdout, "源码文件: " + 源码路径);
    输出行(stdout, "输出EXE: " + 输出路径);
    输出行(stdout, "");
    std::string 源码;
    if (!平台_读取文件(源码路径, 源码) || 源码.empty()) {
        输出行(stderr, "错误: 无法读取源码文件");
        return 1;
    }
    输出行(stdout, "源码大小: " + std::to_string(源码.size()) + " 字节");
    // The modules the source imports go with it, found as the VM program run here finds them.
    const 模块收集结果 模块 = 收集携带模块(源码, 源码路径, "");
    if (!模块.成功) {
        输出行(stderr, "错误: 无法携带模块: " + 模块.错误);
        return 1;
    }
    资源打包器 打包;
    打包.添加虚拟机(虚拟机路径);
    打包.添加源码(源码, 主程序条目名);
    for (const 携带模块& m : 模块.模块) {
        输出行(stdout, "携带模块: " + m.模块名 + " -> " + m.条目名);
        打包.添加源码(m.内容, m.条目名);
    }
    输出行(stdout, "开始打包...");
    if (!打包.打包到EXE(输出路径)) {
        输出行(stderr, "打包失败");
        return 1;
    }
    输出行(stdout, "");
    输出行(stdout, "=== 打包完成 ===");
    输出行(stdout, "输出文件: " + 输出路径);
    输出行(stdout, "可直接双击运行,无需安装,无需Python");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    平台_标准输出设为二进制();
    return 打包器(平台_命令行参数(argc, argv));
}
