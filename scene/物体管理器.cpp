/*
 * Keeps object records in a map keyed by numbers counted up from 1, with every operation under 锁_.
 * Lookups go through 找活, which treats destroyed records as absent, so a destroyed object is
 * neither queried nor changed.
 */
#include "scene/物体管理器.h"

物体管理器& 物体管理器实例() {
    static 物体管理器 实例;
    return 实例;
}

物体属性* 物体管理器::找活(int32_t 编号) {
    auto 项 = 物体表_.find(编号);
    return 项 == 物体表_.end() || 项->second.已销毁 ? nullptr : &项->second;
}

const 物体属性* 物体管理器::找活(int32_t 编号) const {
    auto 项 = 物体表_.find(编号);
    return 项 == 物体表_.end() || 项->second.已销毁 ? nullptr : &项->second;
}

int32_t 物体管理器::创建物体(std::u32string 类型, std::u32string 名称) {
    std::lock_guard 守(锁_);
    物体属性 物;
    物.编号 = 下一编号_++;
    物.类型 = std::move(类型);
    物.名称 = std::move(名称);
    const int32_t 编号 = 物.编号;
    物体表_.emplace(编号, std::move(物));
    return 编号;
}

std::optional<物体属性> 物体管理器::查询物体(int32_t 编号) const {
    std::lock_guard 守(锁_);
    const 物体属性* 物 = 找活(编号);
    if (!物) return std::nullopt;
    return *物;
}

std::pair<double, double> 物体管理器::获取位置(int32_t 编号) const {
    std::lock_guard 守(锁_);
    const 物体属性* 物 = 找活(编号);
    return 物 ? std::pair{物->x, 物->y} : std::pair{0.0, 0.0};
}

bool 物体管理器::销毁(int32_t 编号) {
    // Goes through 修改 for its lock and live check, so destroying the same object twice returns
    // false.
    return 修改(编号, [](物体属性& 物) {
        物.可见 = false;
        物.已销毁 = true;
    });
}
