/*
 * Builds a module base from the editor's file and the project, then links a program's imports from
 * disk at its root, throwing the linker's message.
 */
#include "ide/run/模块基准.h"
#include <stdexcept>
#include <vector>
#include "core/平台.h"
#include "frontend/模块文件源.h"
#include "frontend/模块链接器.h"

模块基准 取模块基准(const std::string& 当前文件路径, const std::string& 工程路径) {
    模块基准 基准;
    基准.入口路径 = 当前文件路径;
    // An open project's folder wins over the file's own folder.
    基准.根目录 = 工程路径.empty() ? 平台_所在目录(当前文件路径) : 工程路径;
    基准.可链接 = !基准.入口路径.empty() || !基准.根目录.empty();
    return 基准;
}

void 按模块基准链接(const std::shared_ptr<程序节点>& 程序, const 模块基准& 基准) {
    if (!基准.可链接) return;
    const 磁盘模块源 源(基准.根目录);
    std::string 错误;
    std::vector<std::string> 日志;
    if (!模块链接器::链接(程序, 基准.入口路径, 错误, 日志, nullptr, &源)) throw std::runtime_error(错误);
}
