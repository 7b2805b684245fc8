#include "vm/内置族注册.h"
#include "interpreter/解释器.h"
#include "scene/三D场景渲染.h"
#include "scene/场景注册.h"
#include "services/网络注册.h"
#include "services/语言模型内置.h"
#include "services/音频.h"
#include "window/图形状态.h"

namespace {

// 3D scenes draw on the script canvas: they ask the window's state for its size.
bool 脚本画布尺寸(int32_t& 宽, int32_t& 高) {
    图形状态记录& 状态 = 图形状态();
    图形锁守卫 守(状态.图形锁);
    if (!状态.画布对象) return false;
    宽 = 状态.画布对象->宽;
    高 = 状态.画布对象->高;
    return true;
}

}  // namespace

void 注册程序内置族(解释器& 解, 图形运行时注册函数 图形运行时) {
    设置三D画布查询(脚本画布尺寸);
    图形运行时(解);
    注册4D时序函数到解释器(解);
    注册化学函数到解释器(解);
    注册物体函数到解释器(解);
    注册蓝图函数到解释器(解);
    注册3D函数(解);
    注册AI函数到解释器(解);
    注册音频函数(解);
    注册网络函数到解释器(解);
}
