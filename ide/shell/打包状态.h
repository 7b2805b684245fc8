// Packaging (ZQIDE_运行.cpp for F6, ZQIDE_交付.cpp for the one-click and its delivery steps):
// what the last package left, and the services the delivery steps use.
#pragma once
#include <string>
#include "core/SM3哈希器.h"
#include "ide/tools/时间戳凭证.h"

class ZQIDE;

struct 打包状态 {
    // Whether the last 打包EXE (F6) wrote its file.
    bool 打包已完成 = false;
    // The runtime image F6 packs: the running executable unless set (tests give a small file).
    std::string F6映像路径;
    // The last one-click's output and the credential file written beside it.
    std::string 上次打包输出路径;
    std::string 上次时间戳凭证路径;

private:
    friend class ZQIDE;
    // The hasher (the analysis services bind it into the plugin sandbox) and the timestamp service.
    ::SM3哈希器 SM3哈希器;
    时间戳凭证服务 时间戳服务;
    // The last one-click output's SM3 digest.
    std::string 上次交付SM3;
};
