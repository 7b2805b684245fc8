// Adding a builtin is one row here (and the include of its header). Rows of one place keep the
// order in which the names follow each other in that registration function.
#include "extensions/扩展内置表.h"
#include "extensions/三维实体.h"
#include "extensions/图像扩展内置.h"
#include "extensions/场景扩展内置.h"
#include "interpreter/解释器.h"
#include "window/图像内置.h"

namespace {
using enum 扩展登记点;
}  // namespace

const std::vector<扩展内置行>& 扩展内置表() {
    static const std::vector<扩展内置行> 表 = {
        // 注册3D函数, after 添加立方体: entity methods, snapshot, physics, joints, collisions, scene files.
        {三D_添加立方体后, U"三维实体_施加力", 三D加锁<内置_三维实体_施加力>},
        {三D_添加立方体后, U"三维实体_移动到", 三D加锁<内置_三维实体_移动到>},
        {三D_添加立方体后, U"三维实体_删除", 三D加锁<内置_三维实体_删除>},
        // The scene builtins take the family's lock themselves (保存场景 lets go of it before writing).
        {三D_添加立方体后, U"输出场景快照", 内置_输出场景快照},
        {三D_添加立方体后, U"设置场景重力", 内置_设置场景重力},
        {三D_添加立方体后, U"步进物理", 内置_步进物理},
        {三D_添加立方体后, U"创建铰链", 内置_创建铰链},
        {三D_添加立方体后, U"删除关节", 内置_删除关节},
        {三D_添加立方体后, U"检测碰撞", 内置_检测碰撞},
        {三D_添加立方体后, U"碰撞列表", 内置_碰撞列表},
        {三D_添加立方体后, U"保存场景", 内置_保存场景},
        {三D_添加立方体后, U"加载场景", 内置_加载场景},
        // 注册骨骼物理函数, after 设置骨骼角度: 移动骨骼.
        {骨骼_设置骨骼角度后, U"移动骨骼", 内置_移动骨骼},
        // 注册3D函数, last: 渲染剧情帧, 镜头跟随.
        {三D_末尾, U"渲染剧情帧", 内置_渲染剧情帧},
        {三D_末尾, U"镜头跟随", 内置_镜头跟随},
        // 注册图形运行时, after 画布_画图片: that name rebound to the image version, then images,
        // clips, image size, text width.
        {图形_画图片后, U"画布_画图片", 内置_画布画图片},
        {图形_画图片后, U"画布_画图片缩放", 画布_画图片缩放},
        {图形_画图片后, U"画布_画图片区域", 画布_画图片区域},
        {图形_画图片后, U"画布_设置裁剪", 画布_设置裁剪},
        {图形_画图片后, U"画布_清除裁剪", 画布_清除裁剪},
        {图形_画图片后, U"加载图片", 内置_加载图片},
        {图形_画图片后, U"图片宽", 内置_图片宽},
        {图形_画图片后, U"图片高", 内置_图片高},
        {图形_画图片后, U"文本宽度", 内置_文本宽度},
        {图形_画图片后, U"设置裁剪", 内置_设置裁剪},
        {图形_画图片后, U"清除裁剪", 内置_清除裁剪},
    };
    return 表;
}

const std::vector<扩展虚拟机内置行>& 扩展虚拟机内置表() {
    static const std::vector<扩展虚拟机内置行> 表 = {
        // Images (画布_画图片 rebound), then clips, text width, the filled circle and the widgets.
        {U"加载图片", 虚拟机_加载图片},
        {U"图片宽", 虚拟机_图片宽},
        {U"图片高", 虚拟机_图片高},
        {U"画布_画图片", 虚拟机_画布画图片},
        {U"画布_画图片缩放", 虚拟机_画布画图片缩放},
        {U"画布_画图片区域", 虚拟机_画布画图片区域},
        {U"设置裁剪", 虚拟机_设置裁剪},
        {U"清除裁剪", 虚拟机_清除裁剪},
        {U"画布_设置裁剪", 虚拟机_画布设置裁剪},
        {U"画布_清除裁剪", 虚拟机_画布清除裁剪},
        {U"文本宽度", 虚拟机_文本宽度},
        {U"画布_画填充圆", 虚拟机_画布画填充圆},
        {U"绘制UI组件", 虚拟机_绘制UI组件},
    };
    return 表;
}

void 登记扩展内置(解释器& 解, 扩展登记点 点) {
    for (const 扩展内置行& 行 : 扩展内置表())
        if (行.点 == 点) 解.注册内置函数(行.名称, 行.处理);
}

void 注册虚拟机扩展内置(虚拟机V2& 机) {
    for (const 扩展虚拟机内置行& 行 : 扩展虚拟机内置表()) 机.注册内置函数(行.名称, 行.处理);
}
