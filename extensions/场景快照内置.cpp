// 输出场景快照: one JSON line per call, and, given an image path, the picture of the scene at that
// path unless a file is already there.
#include <mutex>
#include "extensions/场景快照.h"
#include "extensions/场景快照图片.h"
#include "extensions/场景扩展内置.h"
#include "scene/三D内置.h"

值 内置_输出场景快照(解释器& 解, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    if (a.size() < 2) return 值::从布尔(false);
    const int32_t 场景号 = 参数整数(a, 0);
    if (!三D引擎().找场景(场景号)) return 值::从布尔(false);
    输出场景快照行(解, 场景号, a[1].取数字(), a.size() > 2 ? &a[2].取文本().串() : nullptr);
    return 值::从布尔(true);
}

void 输出场景快照行(解释器& 解, int32_t 场景号, double 帧, const std::u32string* 图片) {
    if (图片) 准备快照图片(解, 场景号, *图片);
    // Drawing may have ticked the scene's tweens and bones; the line shows the scene as it is now.
    if (const 三D场景* s = 三D引擎().找场景(场景号)) 三D输出行(场景快照行(*s, 帧, 图片));
}
