// Automation scripts (ZQIDE_自动化.cpp, ZQIDE自动化宿主.cpp): the sandbox's run state and the
// event hooks its settings box lists.
#pragma once
#include <map>
#include <string>
#include "ide/automation/自动化宿主.h"

class ZQIDE;

struct 自动化状态 {
    // Running flag, time-out, call limit and count, script path and tier.
    沙箱状态 沙箱;

private:
    friend class ZQIDE;
    std::map<std::string, std::string> 事件钩子表;
};
