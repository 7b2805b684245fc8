// Helpers of the simulation, timeline and blueprint tests: an interpreter with those families
// registered whose 输出 records its lines, and values written compactly.
#pragma once
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "scene/化学内置.h"
#include "scene/时序内置.h"
#include "scene/物体内置.h"
#include "scene/蓝图内置.h"
#include "tests/interpreter/解释器测试辅助.h"

namespace 模拟测试 {

inline 值 数(double d) { return 值::从数字(d); }
inline 值 文(const char32_t* t) { return 值(t); }
inline const double 非数 = std::numeric_limits<double>::quiet_NaN();
inline const double 无穷 = std::numeric_limits<double>::infinity();

// An interpreter with the four families registered as the program entry does; 输出 records.
struct 模拟运行器 : 测试运行器 {
    模拟运行器() {
        注册4D时序函数到解释器(*解);
        注册化学函数到解释器(*解);
        注册物体函数到解释器(*解);
        注册蓝图函数到解释器(*解);
    }
    值 调用(const char32_t* 名, 值列表 参数 = {}) { return 解->调用函数(名, std::move(参数)); }
};

inline std::string 文本(const 值& v) { return utf32转utf8(v.转文本()); }

}  // namespace 模拟测试
