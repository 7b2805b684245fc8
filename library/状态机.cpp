// State-machine builtins. A transition's action may edit or feed its own machine, so 喂事件 takes
// what it needs from the transition and releases the machine's lock before it calls the action.
#include "library/状态机.h"
#include "interpreter/解释器.h"
#include "library/智能体公共.h"
#include "library/值判断.h"

namespace {

constexpr char32_t 状态机类型名[] = U"状态机";

}  // namespace

状态机数据& 取状态机(const 值& 句柄) {
    if (句柄.类型 != 值类型枚举::对象 || !句柄.取对象() || 句柄.取对象类型() != 状态机类型名)
        智能体_抛出(U"状态机调用: 第一个参数必须是状态机句柄");
    return *static_cast<状态机数据*>(句柄.取对象().get());
}

值 内置_创建状态机(解释器&, 值列表& 参数) {
    if (参数.size() < 2 || !是文本(参数[0]) || !是文本(参数[1]))
        智能体_抛出(U"创建状态机: 参数必须是(文本名, 文本初始态)");
    auto 机 = std::make_shared<状态机数据>();
    机->名称 = 参数[0].取文本().串();
    机->当前态 = 参数[1].取文本().串();
    return 值::从对象(std::move(机), 状态机类型名);
}

值 内置_加转移(解释器&, 值列表& 参数) {
    if (参数.size() < 4) return 值::从布尔(false);
    状态机数据& 机 = 取状态机(参数[0]);
    std::lock_guard 守(机.锁);
    if (!是文本(参数[1]) || !是文本(参数[2]) || !是文本(参数[3]))
        智能体_抛出(U"加转移: 态/事件/新态必须是文本");
    状态机转移项& 项 = 机.转移表[参数[1].取文本().串()][参数[2].取文本().串()];
    项.新态 = 参数[3].取文本().串();
    // Re-adding without an action drops an earlier one: the table says what the last call said.
    if (参数.size() > 4 && 参数[4].类型 == 值类型枚举::函数)
        项.动作 = 参数[4].取函数();
    else
        项.动作.reset();
    return 值::从布尔(true);
}

值 内置_删转移(解释器&, 值列表& 参数) {
    if (参数.size() < 3) return 值::从布尔(false);
    状态机数据& 机 = 取状态机(参数[0]);
    std::lock_guard 守(机.锁);
    // Not tested for kind: a value that is not a text looks up the empty text.
    auto 态 = 机.转移表.find(参数[1].取文本().串());
    if (态 == 机.转移表.end()) return 值::从布尔(false);
    return 值::从布尔(态->second.erase(参数[2].取文本().串()) > 0);
}

值 内置_喂事件(解释器& 解, 值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    状态机数据& 机 = 取状态机(参数[0]);
    if (!是文本(参数[1])) 智能体_抛出(U"喂事件: 事件必须是文本");
    // The action may change the table (even remove this transition) or feed the machine again:
    // it runs on a copy of the transition, with the lock released.
    std::shared_ptr<函数对象> 动作;
    {
        std::lock_guard 守(机.锁);
        auto 态 = 机.转移表.find(机.当前态);
        if (态 == 机.转移表.end()) return 值::从布尔(false);
        auto 事件 = 态->second.find(参数[1].取文本().串());
        if (事件 == 态->second.end()) return 值::从布尔(false);
        动作 = 事件->second.动作;
        机.当前态 = 事件->second.新态;
    }
    if (动作) {
        值列表 动作参数;
        动作参数.reserve(2);
        动作参数.push_back(参数[1]);
        动作参数.push_back(参数.size() > 2 ? 参数[2] : 值());
        解.调用函数值(动作, 动作参数);
    }
    return 值::从布尔(true);
}

值 内置_当前态(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    const 状态机数据& 机 = 取状态机(参数[0]);
    std::lock_guard 守(机.锁);
    return 值(机.当前态);
}
