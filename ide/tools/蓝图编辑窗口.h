// Opening the blueprint editor's window from the IDE.
#pragma once
#include "ide/base/模态计数.h"
#include "ide/base/窗口类型.h"

// Creates the process's one editor on first use, then opens its window, or brings an open one to
// the foreground. A null instance stands for the program's own module. Each of the editor's boxes,
// dialogs and its pop-up menu is a span of 计数 while it is up (the IDE's close gate; null: none).
// False when the window cannot be created (always natively: there are no windows).
bool 打开蓝图编辑器(实例句柄 实例, 窗口句柄 所有者, 模态计数* 计数 = nullptr);
