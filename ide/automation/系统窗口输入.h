// The window and input calls of the platform: Win32 on Windows; elsewhere no windows exist.
#pragma once
#include "ide/automation/自动化宿主.h"

窗口输入接口& 系统窗口输入();
