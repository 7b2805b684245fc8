#include "extensions/扩展钩子安装.h"
#include <mutex>
#include "bytecode_vm/虚拟机内置.h"
#include "core/扩展钩子.h"
#include "extensions/场景物理.h"
#include "extensions/扩展内置表.h"
#include "extensions/每帧执行.h"
#include "render/界面图像.h"
#include "extensions/三维实体.h"
#include "scene/三D引擎类.h"

namespace {

// 睡眠 steps every scene by the time it slept, under the 3D family's lock (a yin task may sleep
// while the main thread changes the scenes).
void 睡眠后步进全部场景(double 毫秒) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    for (auto& [编号, 场景] : 三D引擎().场景表) 步进场景物理(场景, 毫秒 / 1000.0);
}

}  // namespace

void 安装扩展钩子(const std::vector<std::string>& 参数) {
    // Bare image names are also looked for in the folder of the script (the first argument).
    if (参数.size() > 1) 设置图片资源根目录自参数(参数[1]);
    扩展钩子.对象显示类型名 = true;
    扩展钩子.每帧执行 = 做每帧执行循环;
    扩展钩子.对象读成员 = 实体读成员钩子;
    扩展钩子.对象写成员 = 实体写成员钩子;
    扩展钩子.对象写下标 = 实体写下标钩子;
    扩展钩子.对象调方法 = 实体调方法钩子;
    扩展钩子.新物体结果 = 新物体实体钩子;
    扩展钩子.登记内置 = 登记扩展内置;
    扩展钩子.睡眠之后 = 睡眠后步进全部场景;
    登记虚拟机内置族(虚拟机内置族::扩展, 注册虚拟机扩展内置);
}
