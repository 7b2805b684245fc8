// The three kinds of motion of a 3D scene, advanced once per tick in this order: frame-counted
// tweens, the fixed-step rigid-body simulation, the bone hierarchy.
#pragma once
#include <cstdint>
#include <map>
#include <vector>
#include "scene/三D引擎类.h"

struct 刚体 {
    bool 启用 = true;
    double 质量 = 1;
    三D向量 速度;
    double 弹性 = 0.6;
    double 摩擦 = 0.5;
    int32_t 非球体 = 1;
    bool 滚动 = false;
    三D向量 转轴;
    double 角速度 = 0;
    变换矩阵 旋转矩阵 = 矩阵单位();
};

struct 场景物理态 {
    三D向量 重力{0, -1800, 0};
    std::map<int32_t, 刚体> 刚体表;  // by object number: the step and collision order
};

struct 骨骼节点 {
    int32_t 编号 = 0;
    int32_t 父骨骼 = 0;
    double 偏移[3] = {0, 0, 0};
    double 角度[3] = {0, 0, 0};
};

struct 骨骼绑定 {
    int32_t 物体编号 = 0;
    int32_t 骨骼编号 = 0;
    double 偏移[3] = {0, 0, 0};
};

struct 场景骨骼态 {
    std::map<int32_t, 骨骼节点> 骨骼表;
    std::vector<int32_t> 骨骼顺序;
    std::vector<骨骼绑定> 绑定表;
    int32_t 下一个骨骼编号 = 1;
};

// Created with the defaults on first use, for any number.
场景物理态& 取物理态(int32_t 场景);
场景骨骼态& 取骨骼态(int32_t 场景);
void 清除全部运动状态();

// The eased value of progress t (0..1) for curves 0..5.
double 缓动值(int32_t 种类, double t);

void 场景缓动步进(三D场景& s);
void 场景物理步进(int32_t 场景);
void 场景骨骼步进(int32_t 场景);
