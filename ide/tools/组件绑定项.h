// A component of the analysis services and its binding state (2 = online, 3 = failed), as the
// project open sequence records it.
#pragma once
#include <cstdint>
#include <string>

struct 组件绑定项 {
    std::string 组件名;
    int32_t 状态 = 0;
    std::string 错误码;
    std::string 原因;
};
