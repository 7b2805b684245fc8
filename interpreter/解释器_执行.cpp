// Whole-program run and definition collection.
#include "frontend/节点.h"
#include "interpreter/块域分析.h"
#include "interpreter/节点种类.h"
#include "interpreter/解释器内部.h"

void 解释器::收集定义(const 节点列表& 语句) {
    // Blocks nest only as deep as the parser allows, so recursion over them is bounded.
    for (const 节点& 当前 : 语句) {
        if (!当前) continue;
        节点基类* 结点 = 当前.get();
        switch (节点种类(结点)) {
            case 种类_函数定义: {
                auto* 定 = static_cast<函数定义节点*>(结点);
                auto 函数 = std::make_shared<函数对象>();
                函数->名称 = 定->名称;
                函数->参数表 = 定->参数表;
                函数->函数体 = 定->函数体;
                函数->名字各在一层 = 名字各在一层(定->参数表, 定->函数体);
                用户函数_.push_back(函数);
                函数表_.insert_or_assign(定->名称, std::move(函数));
                break;
            }
            case 种类_结构体定义: {
                auto* 定 = static_cast<结构体定义节点*>(结点);
                结构体定义 结{定->名称, 定->字段名表, 定->字段默认值表, 定->方法名表, 定->方法参数表, 定->方法体表,
                          值(定->名称)};
                结构体表_.insert_or_assign(定->名称, std::move(结));
                ++结构体表版本_;
                break;
            }
            case 种类_枚举定义: {
                auto* 定 = static_cast<枚举定义节点*>(结点);
                枚举表_.insert_or_assign(定->名称, 枚举定义{定->名称, 定->成员名表});
                for (size_t i = 0; i < 定->成员名表.size(); ++i)
                    全局域_.定义(定->成员名表[i], 值::从数字(static_cast<double>(i)));
                break;
            }
            case 种类_块容器: 收集定义(static_cast<块容器节点*>(结点)->语句列表); break;
            case 种类_五行板块: 收集定义(static_cast<五行板块节点*>(结点)->成员列表); break;
            case 种类_阳层:
            case 种类_阴层:
            case 种类_测试块: 收集定义(static_cast<层级节点基类*>(结点)->语句列表); break;
            default: break;
        }
    }
}

void 解释器::执行(std::shared_ptr<程序节点> 程序) {
    if (!程序) return;
    收集定义(程序->语句列表);
    标记无需作用域的块(程序->语句列表);

    if (字节码开关) {
        编译执行顶层(程序->语句列表);
    } else {
        // A return ends the walk; a break or continue outside every loop is ignored here, while
        // the bytecode ends the top-level run at it.
        顶层名字各在一层_.store(名字各在一层({}, 程序->语句列表), std::memory_order_relaxed);
        for (const 节点& 当前 : 程序->语句列表) {
            if (!当前 || 是定义种类(节点种类(当前.get()))) continue;
            if (执行语句(当前, 全局域_) == 信号_返回) break;
        }
        顶层名字各在一层_.store(false, std::memory_order_relaxed);
    }

    if (auto 主 = 查找函数(U"主")) {
        值列表 参数;
        调用函数值(主, 参数);
    }
    // A top-level return leaves its value in this thread's slot; release it now.
    返回值缓存() = 值();

    // Timers still pending never fire; callbacks already queued run once more before the pool stops.
    停止定时器线程();
    if (回调泵深度.load() == 0) 泵回调队列();
    停止线程池();
}
