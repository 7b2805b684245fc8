// Calling the 3D builtins by name-free shortcuts, a fresh engine per test, and an outlet that
// records what the drawing submits instead of rasterising it.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>
#include "interpreter/解释器.h"
#include "scene/三D内置.h"
#include "scene/三D场景渲染.h"
#include "scene/三D引擎类.h"

// Wraps each double as a numeric 值, keeping the order given.
inline 值列表 参(std::initializer_list<double> 数) {
    值列表 a;
    for (double v : 数) a.push_back(值::从数字(v));
    return a;
}

// Calls builtin f with numeric arguments.
template <class F>
值 调(F f, std::initializer_list<double> 数) {
    // One interpreter per instantiation of 调, created on its first call and kept for the rest of
    // the run.
    static 解释器* 解 = new 解释器();
    值列表 a = 参(数);
    return f(*解, a);
}
template <class F>
值 调列(F f, 值列表 a) {
    // 调列 keeps its own interpreter, separate from the one 调 uses.
    static 解释器* 解 = new 解释器();
    return f(*解, a);
}

// A render outlet that records the submitted geometry instead of drawing it. The three flags let a
// test simulate failed initialisation, unavailable rasterisation, or a throw from 开始场景光栅.
struct 记录出口 : 三D渲染出口 {
    struct Phong { 光栅顶点 v[3]; 材质 料; double 透明; };
    bool 初始化 = true, 光栅可用 = true, 光栅抛出 = false;
    int 开始数 = 0, 结束数 = 0;
    double 偏航 = 0, 俯仰 = 0;
    std::vector<光源数据> 光源;
    std::vector<std::array<double, 6>> 阴影;
    std::vector<Phong> 三角;
    int 渐变数 = 0, 半透明数 = 0, 圆数 = 0, 线数 = 0;

    bool 已初始化() override { return 初始化; }
    void 设置相机旋转(double y, double p) override { 偏航 = y; 俯仰 = p; }
    bool 开始场景光栅() override {
        ++开始数;
        // The throw comes after the count, so 开始数 also counts the failed attempt.
        if (光栅抛出) throw std::bad_alloc();
        return 光栅可用;
    }
    void 设置辅助光源(const std::vector<光源数据>& l) override { 光源 = l; }
    // Stores the three screen vertices flattened as x0,y0,x1,y1,x2,y2 and drops the last argument.
    void 提交阴影三角形(const double xs[3], const double ys[3], double) override {
        阴影.push_back({xs[0], ys[0], xs[1], ys[1], xs[2], ys[2]});
    }
    void 提交Phong三角形(const 光栅顶点 v[3], const 材质& 料, double, double, double, double, double, double, double 透明,
                        double, double) override {
        // Keeps only the vertices, the material and the transparency; the other lighting arguments
        // are ignored.
        三角.push_back({{v[0], v[1], v[2]}, 料, 透明});
    }
    void 结束场景光栅() override { ++结束数; }
    // Flat 2D primitives are only counted.
    void 画渐变三角形(double, double, uint32_t, double, double, uint32_t, double, double, uint32_t) override { ++渐变数; }
    void 画半透明三角形(double, double, double, double, double, double, uint32_t, float) override { ++半透明数; }
    void 画抗锯齿圆(double, double, double, uint32_t, float) override { ++圆数; }
    void 画平滑线条(double, double, double, double, uint32_t, float) override { ++线数; }
};

// Resets the engine before and after each test, fixes the canvas at 800×600 and zeroes the frame's
// camera angles, so no test inherits another's state.
class 场景测试 : public testing::Test {
protected:
    记录出口 出;
    void SetUp() override {
        三D引擎().重置();
        设置三D渲染出口(&出);
        设置三D画布查询([](int32_t& w, int32_t& h) {
            w = 800;
            h = 600;
            return true;
        });
        渲染帧偏航弧度() = 0;
        渲染帧俯仰弧度() = 0;
    }
    void TearDown() override {
        // The outlet is cleared so the engine keeps no pointer to 出, which is destroyed with the
        // fixture.
        设置三D渲染出口(nullptr);
        设置三D画布查询(nullptr);
        三D引擎().重置();
    }
    // Both accessors dereference without checking, so callers must know the scene or object
    // exists.
    static 三D场景& 场(int n = 1) { return *三D引擎().找场景(n); }
    static 三D物体V3& 物(int s, int o) { return *三D引擎().找物体(s, o); }
};
