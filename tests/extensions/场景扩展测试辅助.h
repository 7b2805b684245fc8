// A fresh 3D engine per test, objects placed by hand and builtins called with plain arguments.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include "core/文本转换.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"
#include "scene/三D引擎类.h"

class 扩展场景测试 : public ::testing::Test {
protected:
    void SetUp() override { 三D引擎().重置(); }
    void TearDown() override { 三D引擎().重置(); }

    三D场景& 新场景() { return *三D引擎().找场景(三D引擎().创建场景(800)); }

    static 三D物体V3& 放物体(三D场景& s, int32_t 种类, 三D向量 位置, 三D向量 尺寸 = {1, 1, 1}) {
        三D物体V3 物;
        物.种类 = 种类;
        物.位置 = 位置;
        物.尺寸 = 尺寸;
        return *s.找物体(三D引擎().加入物体(s, 物));
    }

    template <class F>
    值 调(F f, 值列表 a) {
        return f(解, a);
    }
    template <class F>
    值 调(F f, std::initializer_list<double> 数) {
        值列表 a;
        for (double v : 数) a.push_back(值::从数字(v));
        return f(解, a);
    }
    // The message of the script error a call raises; empty when it raises none.
    template <class F>
    std::u32string 错误(F f, 值列表 a) {
        try {
            f(解, a);
        } catch (const Lumo异常& e) {
            EXPECT_EQ(e.行号, 0);
            return e.值对象.取文本();
        }
        return {};
    }

    解释器 解;
};

inline 值 数(double v) { return 值::从数字(v); }
