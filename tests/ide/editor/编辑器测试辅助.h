// Editor texts for the tests: UTF-8 in, the editor's UTF-16 out.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "core/文本转换.h"
#include "ide/editor/着色规则.h"

inline 宽字符串 宽(const std::string& 文本) { return utf8转宽字符串(文本); }

// A range as "起-止 RGB(r,g,b)[粗]", so a failing table shows which rule gave what.
inline std::string 区段文本(const 着色区段& 段) {
    return std::to_string(段.起点) + "-" + std::to_string(段.终点) + " RGB(" + std::to_string(段.颜色 & 0xFF) + "," +
           std::to_string((段.颜色 >> 8) & 0xFF) + "," + std::to_string((段.颜色 >> 16) & 0xFF) + ")" +
           (段.粗体 ? "粗" : "");
}
inline std::vector<std::string> 区段文本(const std::vector<着色区段>& 段) {
    std::vector<std::string> 出;
    for (const 着色区段& s : 段) 出.push_back(区段文本(s));
    return 出;
}
