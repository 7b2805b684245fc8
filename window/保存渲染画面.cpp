/*
 * Saves the picture to the path in argument 0. While the render thread runs, it asks for an
 * asynchronous screenshot; otherwise it saves the window's bitmap. Answers false when there is no
 * argument or no window.
 */
#include "core/文本转换.h"
#include "render/渲染管理器.h"
#include "window/图形状态.h"
#include "window/窗口内置.h"
#include "window/窗口平台.h"

值 内置_保存渲染画面(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值::从布尔(false);
    const std::string 路径 = 参数[0].类型 == 值类型枚举::文本 ? utf32转utf8(参数[0].取文本().串()) : std::string();
    渲染管理器& 管理器 = 渲染管理器::获取实例();
    if (管理器.渲染线程运行中()) return 值::从布尔(管理器.请求异步截图(路径));
    void* 窗口;
    {
        图形状态记录& 状态 = 图形状态();
        图形锁守卫 守(状态.图形锁);
        窗口 = 状态.窗口句柄;
    }
    if (!窗口) return 值::从布尔(false);
    return 值::从布尔(平台_保存窗口位图(窗口, 路径));
}
