// Calls builtins by name through a fresh interpreter's call table (so that the registration is
// tested with the behaviour) and writes results in a form that tells kinds apart: texts in «»,
// numbers bare, lists element by element.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "interpreter/解释器.h"

namespace 库测试 {

inline 值 数(double d) { return 值::从数字(d); }
inline 值 真假(bool b) { return 值::从布尔(b); }
inline 值 表(std::initializer_list<值> 元素) { return 值::从列表(std::make_shared<值列表>(元素)); }
inline 值 新字典() { return 值::从字典(std::make_shared<值字典>()); }
inline 值 字典(std::initializer_list<std::pair<const std::u32string, 值>> 项) {
    return 值::从字典(std::make_shared<值字典>(项));
}
inline 值 文(const std::string& utf8) { return 值(utf8转utf32(utf8)); }

// Calls a function (script or builtin) by name.
inline 值 调用(解释器& 解, const char32_t* 名称, 值列表 参数) { return 解.调用函数(名称, std::move(参数)); }

inline const double 非数 = std::numeric_limits<double>::quiet_NaN();
inline const double 无穷 = std::numeric_limits<double>::infinity();

inline std::string 描述(const 值& v) {
    switch (v.类型) {
        case 值类型枚举::空值: return "空值";
        case 值类型枚举::文本: return "«" + utf32转utf8(v.取文本().串()) + "»";
        case 值类型枚举::列表: {
            std::string s = "[";
            if (v.取列表())
                for (size_t i = 0; i < v.取列表()->size(); ++i) s += (i ? "," : "") + 描述((*v.取列表())[i]);
            return s + "]";
        }
        default: return utf32转utf8(v.转文本());
    }
}

struct 用例 {
    const char* 说明;
    const char32_t* 名称;
    值列表 参数;
    std::string 期望;  // 描述 of the result
};

inline void 核对表格(const std::vector<用例>& 表格) {
    解释器 解;
    for (const 用例& c : 表格) {
        auto 函数 = 解.查找函数(c.名称);
        ASSERT_TRUE(函数 && 函数->是内置) << c.说明;
        值列表 参数 = c.参数;
        EXPECT_EQ(描述(解.调用函数值(函数, 参数)), c.期望) << c.说明;
    }
}

}  // namespace 库测试
