// Builtins over the explicit scene physics. Too few arguments and missing scenes give the neutral
// result; missing objects of a joint or a collision query are script errors.
#include <cmath>
#include <memory>
#include <mutex>
#include "extensions/场景扩展内置.h"
#include "extensions/场景物理.h"
#include "extensions/三维实体.h"
#include "interpreter/Lumo异常.h"
#include "scene/三D运动.h"

namespace {

// Throws rather than returns, so each caller can use it in a plain if with no else branch.
[[noreturn]] void 物理报错(const char32_t* 消息) { throw Lumo异常(值(std::u32string(消息)), 0); }

// A scene or object number that is NaN names nothing (the saturated value is never a number in use).
三D场景* 参数场景(const 值列表& a, size_t i) { return 三D引擎().找场景(参数整数(a, i)); }

}  // namespace

值 内置_设置场景重力(解释器&, 值列表& a) {
    // Every builtin here takes the lock before touching arguments, so looking up a scene and
    // changing it happen under one hold.
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    if (a.empty()) return 值::从布尔(false);
    三D场景* s = 参数场景(a, 0);
    if (!s) return 值::从布尔(false);
    三D向量 g;
    // A missing scene only gives false, but a missing or malformed vector in argument 1 is a
    // script error.
    if (!方法取向量(a, 1, g)) 物理报错(U"错误：设置场景重力需要三维向量,例如 设置场景重力(场景, [0,-9.8,0])");
    s->重力 = g;
    return 值::从布尔(true);
}

值 内置_步进物理(解释器&, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    if (a.empty()) return 值::从布尔(false);
    三D场景* s = 参数场景(a, 0);
    if (!s) return 值::从布尔(false);
    // Without a step argument 0.033 seconds is used; a zero, negative or NaN step moves nothing
    // yet still reports true.
    步进场景物理(*s, a.size() > 1 ? a[1].取数字() : 0.033);
    return 值::从布尔(true);
}

值 内置_创建铰链(解释器&, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    if (a.size() < 3) return 值::从数字(0);
    三D场景* s = 参数场景(a, 0);
    if (!s) return 值::从数字(0);
    const 三D物体V3* 锚 = s->找物体(参数整数(a, 1));
    const 三D物体V3* 摆 = s->找物体(参数整数(a, 2));
    if (!锚 || !摆) 物理报错(U"错误：创建铰链的锚/摆物体不存在,请先添加物体");
    // A length that is absent or not a number becomes 0, which 加入铰链 turns into the objects'
    // current distance.
    const double 长度 = a.size() > 3 && a[3].类型 == 值类型枚举::数字 ? a[3].取数字() : 0;
    return 值::从数字(加入铰链(*s, *锚, *摆, 长度));
}

值 内置_删除关节(解释器&, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    if (a.size() < 2) return 值::从布尔(false);
    三D场景* s = 参数场景(a, 0);
    // True only when the scene exists and a joint with that number was erased; an unknown joint
    // number gives false.
    return 值::从布尔(s && s->关节表.erase(参数整数(a, 1)) > 0);
}

值 内置_检测碰撞(解释器&, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    if (a.size() < 3) return 值::从布尔(false);
    三D场景* s = 参数场景(a, 0);
    if (!s) return 值::从布尔(false);
    const 三D物体V3* 甲 = s->找物体(参数整数(a, 1));
    const 三D物体V3* 乙 = s->找物体(参数整数(a, 2));
    if (!甲 || !乙) 物理报错(U"错误：检测碰撞的物体不存在,请先添加物体");
    return 值::从布尔(物体重叠(*甲, *乙));
}

值 内置_碰撞列表(解释器&, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    auto 表 = std::make_shared<值列表>();
    // Too few arguments or a missing scene give an empty list, not an error.
    if (a.size() < 2) return 值::从列表(表);
    三D场景* s = 参数场景(a, 0);
    if (!s) return 值::从列表(表);
    const 三D物体V3* 物 = s->找物体(参数整数(a, 1));
    if (!物) 物理报错(U"错误：碰撞列表的物体不存在,请先添加物体");
    // The numbers come out ascending, as 重叠物体列表 returns them.
    for (int32_t n : 重叠物体列表(*s, *物)) 表->push_back(值::从数字(n));
    return 值::从列表(表);
}

值 内置_镜头跟随(解释器&, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    if (a.size() < 5) return 值::从布尔(false);
    三D场景* s = 参数场景(a, 0);
    // A NaN object number is refused here, before 参数整数 converts it.
    if (!s || std::isnan(a[1].取数字())) return 值::从布尔(false);
    const int32_t 物号 = 参数整数(a, 1);
    // An object number of 0 or below does nothing and still reports true.
    if (物号 <= 0) return 值::从布尔(true);
    const 三D物体V3* 物 = s->找物体(物号);
    if (!物) return 值::从布尔(false);
    镜头对准(*s, 物->位置, {参数数(a, 2), 参数数(a, 3), 参数数(a, 4)});
    return 值::从布尔(true);
}

值 内置_移动骨骼(解释器&, 值列表& a) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    // A NaN scene number is refused before 参数整数 converts it.
    if (a.size() < 5 || std::isnan(a[0].取数字())) return 值::从布尔(false);
    场景骨骼态& 骨态 = 取骨骼态(参数整数(a, 0));
    auto it = 骨态.骨骼表.find(参数整数(a, 1));
    if (it == 骨态.骨骼表.end()) return 值::从布尔(false);
    // Only the offset is written.
    it->second.偏移[0] = 参数数(a, 2);
    it->second.偏移[1] = 参数数(a, 3);
    it->second.偏移[2] = 参数数(a, 4);
    return 值::从布尔(true);
}
