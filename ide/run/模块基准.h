// Where the IDE's runs and packages look for a program's own modules: as the VM program finds them
// when it is started in the project's folder (or, outside a project, in the file's folder) on the
// file, so an in-IDE run and a package link what that run links.
#pragma once
#include <memory>
#include <string>

class 程序节点;

struct 模块基准 {
    bool 可链接 = false;    // false: a text without a file outside any project; its imports stay unlinked
    std::string 入口路径;   // the program's file; empty for a text without one (it stands in 根目录)
    std::string 根目录;     // plays the current directory: the project's folder, else the file's
};

// 当前文件路径: the editor's file (empty when unsaved); 工程路径: the open project's folder (empty when
// none is open).
模块基准 取模块基准(const std::string& 当前文件路径, const std::string& 工程路径);

// Expands the program's imports in place from the base's folders; a module that cannot be linked
// raises std::runtime_error with the linker's message. Nothing happens when the base cannot link.
void 按模块基准链接(const std::shared_ptr<程序节点>& 程序, const 模块基准& 基准);
