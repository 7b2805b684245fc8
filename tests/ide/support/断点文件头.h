// The four lines every breakpoint file starts with, as the editor writes them; the tests of the
// records and of the IDE's breakpoint commands compare whole files against it.
#pragma once
#include <string>

inline const std::string 断点文件头 =
    "# ZQ工程断点配置文件 V1.0\n"
    "# 版权所有 (C) 2026 Lumo工具链 保留所有权利\n"
    "# 格式: 文件路径|文件名|行号|所属模块|启用|条件表达式\n"
    "\n";
