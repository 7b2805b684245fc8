// The simulation object registry: named 2D objects of a kind, kept by number for the whole run.
// Records are never removed (destruction only flags them), so a number is never given twice.
// It draws nothing and has no clock: a requested motion is recorded and nothing advances it.
//
// Both script engines and yin tasks share the one registry; every operation takes its lock and
// runs no script code while holding it.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

struct 物体属性 {
    int32_t 编号 = 0;
    std::u32string 类型;
    std::u32string 名称;
    double x = 0.0;
    double y = 0.0;
    double 旋转 = 0.0;
    double 缩放 = 1.0;
    int32_t 颜色 = 0;
    bool 可见 = true;
    bool 已销毁 = false;
    bool 运动中 = false;
    double 起点x = 0.0;
    double 起点y = 0.0;
    double 目标x = 0.0;
    double 目标y = 0.0;
    double 时长 = 0.0;
    double 已用时 = 0.0;
};

class 物体管理器 {
public:
    int32_t 创建物体(std::u32string 类型, std::u32string 名称);
    // A copy of the live record; nothing for a number not in the table or a destroyed object.
    std::optional<物体属性> 查询物体(int32_t 编号) const;
    // (x, y) of the live record; (0, 0) when there is none.
    std::pair<double, double> 获取位置(int32_t 编号) const;
    // Runs 改 on the live record under the lock; false (改 not run) when there is none. 改 must
    // not call back into the registry.
    template <class F>
    bool 修改(int32_t 编号, F&& 改) {
        std::lock_guard 守(锁_);
        物体属性* 物 = 找活(编号);
        if (!物) return false;
        改(*物);
        return true;
    }
    bool 销毁(int32_t 编号);

private:
    mutable std::mutex 锁_;
    // Ordered by number, so a walk of the registry is the same on every run.
    std::map<int32_t, 物体属性> 物体表_;
    int32_t 下一编号_ = 1;

    物体属性* 找活(int32_t 编号);
    const 物体属性* 找活(int32_t 编号) const;
};

物体管理器& 物体管理器实例();
