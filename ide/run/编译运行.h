// F5: the editor's text compiled in the IDE's process with the language front end, each stage
// reported in the compile log, then run: a graphical program in a VM child (the shell's part), any
// other inside the IDE on a worker thread of its own (进程内运行), its output shown in the run
// output when it ends.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "ide/base/IDE外壳.h"
#include "ide/run/模块基准.h"
#include "ide/run/进程内运行.h"

// A request made while an in-IDE run is under way is refused with a status text and changes
// nothing else; otherwise one less than 1500 ms after the last accepted one (unsigned tick
// difference) does nothing. 在子进程运行 starts the child for a graphical source; its result is not looked at.
void 编译并运行流程(IDE外壳& 外壳, uint32_t& 上次运行时刻, 进程内运行& 运行,
                    const std::function<bool(const std::string&)>& 在子进程运行, const 模块基准& 基准 = {});

// The compile of F5: lexer (any message of it fails the compile, each one reported; null then),
// then parser (a syntax error is raised), then the program's imports linked from the folders of
// 基准 (a module that fails to link raises); every stage in the compile log.
std::shared_ptr<程序节点> F5编译(IDE外壳& 外壳, const std::string& 源码, const 模块基准& 基准 = {});
