#include "extensions/图像扩展内置.h"
#include "bytecode_vm/虚拟机内置.h"
#include "window/UI组件.h"
#include "window/图像内置.h"
#include "window/窗口内置.h"

namespace {
// The interpreter builtin of the same name; none of these reads the interpreter it is given.
template <值 (*F)(解释器&, 值列表&)>
值 借解释器(值列表& 参数) {
    return F(虚拟机借用解释器(), 参数);
}
}  // namespace

值 虚拟机_加载图片(虚拟机V2&, 值列表& 参数) { return 借解释器<内置_加载图片>(参数); }
值 虚拟机_图片宽(虚拟机V2&, 值列表& 参数) { return 借解释器<内置_图片宽>(参数); }
值 虚拟机_图片高(虚拟机V2&, 值列表& 参数) { return 借解释器<内置_图片高>(参数); }
值 虚拟机_画布画图片(虚拟机V2&, 值列表& 参数) { return 画图片核心(参数, false); }
值 虚拟机_画布画图片缩放(虚拟机V2&, 值列表& 参数) { return 借解释器<画布_画图片缩放>(参数); }
值 虚拟机_画布画图片区域(虚拟机V2&, 值列表& 参数) { return 借解释器<画布_画图片区域>(参数); }
值 虚拟机_设置裁剪(虚拟机V2&, 值列表& 参数) { return 借解释器<内置_设置裁剪>(参数); }
值 虚拟机_清除裁剪(虚拟机V2&, 值列表& 参数) { return 借解释器<内置_清除裁剪>(参数); }
值 虚拟机_画布设置裁剪(虚拟机V2&, 值列表& 参数) { return 画布设置裁剪核心(参数, false); }
值 虚拟机_画布清除裁剪(虚拟机V2&, 值列表& 参数) { return 借解释器<画布_清除裁剪>(参数); }
值 虚拟机_文本宽度(虚拟机V2&, 值列表& 参数) { return 借解释器<内置_文本宽度>(参数); }
值 虚拟机_画布画填充圆(虚拟机V2&, 值列表& 参数) {
#ifdef _WIN32
    return 借解释器<画布_画填充圆>(参数);
#else
    (void)参数;  // no canvas without a window system
    return 值();
#endif
}
值 虚拟机_绘制UI组件(虚拟机V2&, 值列表&) {
    值列表 无参数;
    return 借解释器<内置_绘制UI组件>(无参数);
}
