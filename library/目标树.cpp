// Goal-tree builtins. The walks up and down the tree are bounded by the number of goals and keep a
// visited set, so a tree rebuilt by replay from an edited chain (whose parent links may form a
// loop) cannot make them run forever.
#include "library/目标树.h"
#include <deque>
#include <limits>
#include <set>
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "library/审计链.h"
#include "library/智能体公共.h"
#include "library/值判断.h"

namespace {

constexpr char32_t 目标树类型名[] = U"目标树";

目标树节点* 查节点(目标树数据& 树, const std::u32string& 名) {
    auto 位置 = 树.节点表.find(名);
    return 位置 == 树.节点表.end() ? nullptr : &位置->second;
}

// Calls 处理 on each ancestor of the goal, nearest first, while it returns true. At most one step
// per goal: a parent chain longer than that can only be a loop.
template <class F>
void 沿父链(目标树数据& 树, const 目标树节点& 起点, F 处理) {
    size_t 剩余 = 树.节点表.size();
    const std::u32string* 父名 = &起点.父;
    while (!父名->empty() && 剩余-- > 0) {
        目标树节点* 父 = 查节点(树, *父名);
        if (!父 || !处理(*父)) return;
        父名 = &父->父;
    }
}

// The audited creation form: 根, 下序 and every goal as [父, 状态, 优先级, 序号].
值 审计形式(const 目标树数据& 树) {
    auto 节点 = std::make_shared<值字典>();
    for (const auto& [名, 点] : 树.节点表) {
        auto 项 = std::make_shared<值列表>();
        项->reserve(4);
        项->push_back(值(点.父));
        项->push_back(值::从数字(点.状态));
        项->push_back(值::从数字(点.优先级));
        项->push_back(值::从数字(static_cast<double>(点.序号)));
        (*节点)[名] = 值::从列表(std::move(项));
    }
    auto 表 = std::make_shared<值字典>();
    (*表)[U"根"] = 值(树.根);
    (*表)[U"下序"] = 值::从数字(static_cast<double>(树.下序));
    (*表)[U"节点"] = 值::从字典(std::move(节点));
    return 值::从字典(std::move(表));
}

// The goal named by a builtin's second argument, for 完成目标, 失败目标 and 目标态.
目标树节点& 取已有目标(目标树数据& 树, const 值& 目标, const char32_t* 非文本消息, const char32_t* 不存在消息) {
    if (!是文本(目标)) 智能体_抛出(非文本消息);
    目标树节点* 点 = 查节点(树, 目标.取文本().串());
    if (!点) 智能体_抛出(不存在消息);
    return *点;
}

void 审计操作(解释器& 解, const char32_t* 原语, const 目标树数据& 树, const 值列表& 参数, size_t n) {
    if (审计需记录(解)) A8_审计(解, 原语, 树.名称, A8_参数载荷(参数, n), A8_目标树规范(树));
}

}  // namespace

目标树数据& 取目标树(const 值& 句柄) {
    if (句柄.类型 != 值类型枚举::对象 || !句柄.取对象() || 句柄.取对象类型() != 目标树类型名)
        智能体_抛出(U"目标树原语: 第一个参数必须是目标树句柄");
    return *static_cast<目标树数据*>(句柄.取对象().get());
}

值 目标树句柄(std::shared_ptr<目标树数据> 数据) { return 值::从对象(std::move(数据), 目标树类型名); }

std::string A8_目标树规范(const 目标树数据& 树) {
    std::string 出 = "G|根=";
    出 += utf32转utf8(树.根);
    出 += "|下序=";
    智能体_追加十进制(出, 树.下序);
    for (const auto& [名, 点] : 树.节点表) {
        出 += '|';
        出 += utf32转utf8(名);
        出 += ':';
        出 += utf32转utf8(点.父);
        出 += ',';
        智能体_追加十进制(出, 点.状态);
        出 += ',';
        智能体_追加位型(出, 点.优先级);
        出 += ',';
        智能体_追加十进制(出, 点.序号);
    }
    return 出;
}

值 内置_目标树(解释器& 解, 值列表& 参数) {
    if (参数.size() < 2 || !是文本(参数[0]) || !是非空文本(参数[1]))
        智能体_抛出(U"目标树: 参数必须是(文本名, 非空文本根目标)");
    auto 树 = std::make_shared<目标树数据>();
    树->名称 = 参数[0].取文本().串();
    树->根 = 参数[1].取文本().串();
    树->节点表.emplace(树->根, 目标树节点{});
    if (审计需记录(解)) {
        const std::string 摘要 = 智能体_序列化(审计形式(*树));
        A8_审计(解, U"建目标树", 树->名称, 摘要, 摘要);
    }
    return 目标树句柄(std::move(树));
}

值 内置_加子目标(解释器& 解, 值列表& 参数) {
    if (参数.size() < 4) return 值::从布尔(false);
    目标树数据& 树 = 取目标树(参数[0]);
    std::lock_guard 守(树.锁);
    if (!是文本(参数[1]) || !是非空文本(参数[2]) || 参数[3].类型 != 值类型枚举::数字)
        智能体_抛出(U"加子目标: 参数必须是(树, 文本父, 非空文本子, 数字优先级)");
    const std::u32string& 父名 = 参数[1].取文本().串();
    const std::u32string& 子名 = 参数[2].取文本().串();
    if (!查节点(树, 父名)) 智能体_抛出(U"加子目标: 父目标不存在");
    审计操作(解, U"加子目标", 树, 参数, 4);

    if (目标树节点* 已有 = 查节点(树, 子名)) {
        已有->优先级 = 参数[3].取数字();
        return 值::从数字(0);
    }
    目标树节点 新点;
    新点.父 = 父名;
    新点.优先级 = 参数[3].取数字();
    新点.序号 = 树.下序;
    if (树.下序 < std::numeric_limits<int64_t>::max()) ++树.下序;
    树.节点表.emplace(子名, std::move(新点));
    目标树节点* 父 = 查节点(树, 父名);
    父->子目标.push_back(子名);
    // New work below a goal reopens it and everything above it.
    父->状态 = 0;
    沿父链(树, *父, [](目标树节点& 上) { 上.状态 = 0; return true; });
    return 值::从数字(1);
}

值 内置_删目标(解释器& 解, 值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    目标树数据& 树 = 取目标树(参数[0]);
    std::lock_guard 守(树.锁);
    if (!是文本(参数[1])) 智能体_抛出(U"删目标: 目标必须是文本");
    const std::u32string 名 = 参数[1].取文本().串();
    目标树节点* 点 = 查节点(树, 名);
    if (!点) return 值::从布尔(false);
    if (名 == 树.根) 智能体_抛出(U"删目标: 不可删除根目标");
    审计操作(解, U"删目标", 树, 参数, 2);

    // Breadth-first over the subtree; the visited set stops at a goal met twice.
    std::vector<std::u32string> 待删{名};
    std::set<std::u32string> 已见{名};
    for (size_t i = 0; i < 待删.size(); ++i) {
        const 目标树节点* 当前 = 查节点(树, 待删[i]);
        if (!当前) continue;
        for (const std::u32string& 子 : 当前->子目标)
            if (子 != 树.根 && 已见.insert(子).second) 待删.push_back(子);
    }
    if (目标树节点* 父 = 查节点(树, 点->父)) {
        auto& 兄弟 = 父->子目标;
        for (auto 位置 = 兄弟.begin(); 位置 != 兄弟.end(); ++位置)
            if (*位置 == 名) {
                兄弟.erase(位置);
                break;
            }
    }
    for (const std::u32string& 删 : 待删) 树.节点表.erase(删);
    return 值::从布尔(true);
}

值 内置_选目标(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    const 目标树数据& 树 = 取目标树(参数[0]);
    std::lock_guard 守(树.锁);
    const std::u32string* 选中名 = nullptr;
    const 目标树节点* 选中 = nullptr;
    for (const auto& [名, 点] : 树.节点表) {
        if (点.状态 != 0 || !点.子目标.empty()) continue;
        // Comparisons with NaN are false, so a priority that is not a number never wins.
        if (!选中 || 点.优先级 < 选中->优先级 || (点.优先级 == 选中->优先级 && 点.序号 < 选中->序号)) {
            选中名 = &名;
            选中 = &点;
        }
    }
    return 选中名 ? 值(*选中名) : 值(U"");
}

值 内置_完成目标(解释器& 解, 值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    目标树数据& 树 = 取目标树(参数[0]);
    std::lock_guard 守(树.锁);
    目标树节点& 点 = 取已有目标(树, 参数[1], U"完成目标: 目标必须是文本", U"完成目标: 目标不存在");
    审计操作(解, U"完成目标", 树, 参数, 2);
    点.状态 = 1;
    沿父链(树, 点, [&树](目标树节点& 上) {
        for (const std::u32string& 子名 : 上.子目标) {
            const 目标树节点* 子 = 查节点(树, 子名);
            if (!子 || 子->状态 != 1) return false;
        }
        上.状态 = 1;
        return true;
    });
    return 值::从数字(1);
}

值 内置_失败目标(解释器& 解, 值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    目标树数据& 树 = 取目标树(参数[0]);
    std::lock_guard 守(树.锁);
    目标树节点& 点 = 取已有目标(树, 参数[1], U"失败目标: 目标必须是文本", U"失败目标: 目标不存在");
    审计操作(解, U"失败目标", 树, 参数, 2);
    点.状态 = 2;
    沿父链(树, 点, [](目标树节点& 上) { 上.状态 = 2; return true; });
    return 值::从数字(2);
}

值 内置_目标态(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值();
    目标树数据& 树 = 取目标树(参数[0]);
    std::lock_guard 守(树.锁);
    const 目标树节点& 点 = 取已有目标(树, 参数[1], U"目标态: 目标必须是文本", U"目标态: 目标不存在");
    return 值::从数字(点.状态);
}
