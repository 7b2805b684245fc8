// F5: the editor's text compiled in the IDE's process with the language front end, each stage
// reported in the compile log, then run: a graphical program in a VM child (the shell's part), any
// other inside the IDE on the calling thread with its output shown in the run output when it ends.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "ide/base/IDE外壳.h"
#include "ide/build/模块基准.h"

// A request less than 1500 ms after the last accepted one (unsigned tick difference) does nothing.
// 在子进程运行 starts the child for a graphical source; its result is not looked at. The parsed
// program's imports are linked from the folders of 基准 (a module that fails to link fails the compile).
void 编译并运行流程(IDE外壳& 外壳, uint32_t& 上次运行时刻,
                    const std::function<bool(const std::string&)>& 在子进程运行, const 模块基准& 基准 = {});
