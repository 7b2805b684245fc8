// The texts a new project is made of: the template box, the default main file and the module
// placeholder files. UTF-8, every line ended by one LF.
#pragma once
#include <string>
#include "ide/base/时钟源.h"
#include "ide/base/工程配置.h"

// The template box's text (Yes: 3D, No: chemistry, Cancel: physics).
std::string 工程模板选择文本();

// The main file's 33 lines for the settings' 主文件, 工程名, 版本号 and 运行环境.
std::string 默认主文件文本(const 工程配置& 配置);

// A module folder's 模块说明.txt: the module's description line (模块 0-4: 金 木 水 火 土) and the
// creation date as YYYY-MM-DD.
std::string 模块占位文本(int 模块, const 日期时间& 日期);
