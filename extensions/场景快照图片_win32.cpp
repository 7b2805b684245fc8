/*
 * Draws 3D scenes into the script canvas, creating a 1280×720 off-screen canvas when none exists,
 * and saves PNG pictures for snapshots and numbered story frames. A story frame clears the canvas,
 * ticks and renders the scene, saves it as prefix_NNNN.png and prints its snapshot line.
 */
#include <cstdio>
#include <mutex>
#include "core/文本转换.h"
#include "core/平台.h"
#include "extensions/场景快照图片.h"
#include "extensions/场景扩展内置.h"
#include "scene/三D场景渲染.h"
#include "scene/三D运动.h"
#include "window/图形状态.h"
#include "window/窗口内置.h"

namespace {

// Shared by every scene and prefix; it only grows. Changed under 三D互斥().
int64_t 剧情帧计数 = 0;

bool 有画布() {
    图形状态记录& 状态 = 图形状态();
    图形锁守卫 守(状态.图形锁);
    return 状态.画布对象 != nullptr;
}

bool 确保画布(解释器& 解) {
    if (有画布()) return true;
    值列表 尺寸{值::从数字(1280), 值::从数字(720)};
    内置_创建离屏画布(解, 尺寸);
    return 有画布();
}

// Black canvas, one tick of the scene's tweens, rigid bodies and bones, then the picture.
void 清屏并画一帧(解释器& 解, int32_t 场景号) {
    值列表 无参数;
    画布_清屏(解, 无参数);
    if (三D场景* s = 三D引擎().找场景(场景号)) 场景缓动步进(*s);
    场景物理步进(场景号);
    场景骨骼步进(场景号);
    渲染三D场景V3(场景号);
}

void 保存画布(const std::u32string& 路径) {
    值列表 参数{值(路径)};
    保存帧_核心(参数);
}

}  // namespace

void 准备快照图片(解释器& 解, int32_t 场景号, const std::u32string& 路径) {
    if (!确保画布(解)) return;
    // The scene is redrawn only when it was not the last one drawn, so a snapshot right after
    // drawing doesn't tick the scene again. An existing file is never overwritten.
    if (图形状态().最后绘制场景.load() != 场景号) 清屏并画一帧(解, 场景号);
    if (!路径.empty() && !平台_文件存在(utf32转utf8(路径))) 保存画布(路径);
}

值 内置_渲染剧情帧(解释器& 解, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    if (a.size() < 2) return 值::从数字(0);
    const int32_t 场景号 = 参数整数(a, 0);
    if (!三D引擎().找场景(场景号)) return 值::从数字(0);
    std::u32string 前缀 = a[1].转文本();
    while (!前缀.empty() && 前缀.back() == U'_') 前缀.pop_back();
    if (!确保画布(解)) return 值::从数字(0);
    // The counter is shared across all calls. For example, frame 7 gives _0007.png, and numbers
    // above 9999 just grow wider.
    const int64_t 帧 = ++剧情帧计数;
    char 后缀[32];
    std::snprintf(后缀, sizeof 后缀, "_%04lld.png", static_cast<long long>(帧));
    const std::u32string 文件 = 前缀 + utf8转utf32(后缀);
    清屏并画一帧(解, 场景号);
    保存画布(文件);
    输出场景快照行(解, 场景号, static_cast<double>(帧), &文件);
    return 值::从数字(static_cast<double>(帧));
}
