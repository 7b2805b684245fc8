// Memory builtins. Every change is reported to the audit chain before it is made, with the
// canonical text of the memory as it stood, so that replay can check each step.
#include "library/记忆.h"
#include <limits>
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "library/世界模型.h"
#include "library/审计链.h"
#include "library/智能体公共.h"
#include "library/值判断.h"
#include "library/输出与转换.h"

namespace {

constexpr char32_t 记忆类型名[] = U"记忆";
constexpr char32_t 轮键[] = U"轮";
constexpr double 遗忘强度 = 0.15;

void 加一(int64_t& 数) noexcept {
    if (数 < std::numeric_limits<int64_t>::max()) ++数;
}

// A number of a stored list element; anything that is not a representable number counts as 0.
int64_t 介质整数(const 值& v) noexcept {
    int64_t 出 = 0;
    if (v.类型 != 值类型枚举::数字 || !智能体_转长整数(v.取数字(), 出)) return 0;
    return 出;
}

值 条目列表(const 记忆条目& 项) {
    auto 表 = std::make_shared<值列表>();
    表->reserve(3);
    表->push_back(值::从数字(项.强度));
    表->push_back(值::从数字(static_cast<double>(项.最近轮)));
    表->push_back(值::从数字(static_cast<double>(项.次数)));
    return 值::从列表(std::move(表));
}

// The medium: "轮" holds the last consolidated cycle.
值 构造介质(const 记忆数据& 记忆, int64_t 已巩固轮) {
    auto 表 = std::make_shared<值字典>();
    表->reserve(记忆.条目表.size() + 1);
    (*表)[轮键] = 值::从数字(static_cast<double>(已巩固轮));
    for (const auto& [概念, 项] : 记忆.条目表) (*表)[概念] = 条目列表(项);
    return 值::从字典(std::move(表));
}

}  // namespace

记忆数据& 取记忆(const 值& 句柄) {
    if (句柄.类型 != 值类型枚举::对象 || !句柄.取对象() || 句柄.取对象类型() != 记忆类型名)
        智能体_抛出(U"记忆原语: 第一个参数必须是记忆句柄");
    return *static_cast<记忆数据*>(句柄.取对象().get());
}

值 记忆句柄(std::shared_ptr<记忆数据> 数据) { return 值::从对象(std::move(数据), 记忆类型名); }

void A7_记忆装载介质(记忆数据& 记忆, const 值& 介质) {
    if (介质.类型 != 值类型枚举::字典 || !介质.取字典()) return;
    for (const auto& [键, 内容] : *介质.取字典()) {
        if (键 == 轮键) {
            // The last consolidated cycle; one that cannot be represented (or has no successor)
            // is ignored like a value that is not a number.
            int64_t 已巩固 = 0;
            if (内容.类型 == 值类型枚举::数字 && 智能体_转长整数(内容.取数字(), 已巩固) &&
                已巩固 < std::numeric_limits<int64_t>::max())
                记忆.轮 = 已巩固 + 1;
            continue;
        }
        记忆条目& 项 = 记忆.条目表[键.串()];
        if (内容.类型 == 值类型枚举::列表 && 内容.取列表() && 内容.取列表()->size() >= 3) {
            const 值列表& 表 = *内容.取列表();
            项.强度 = 表[0].类型 == 值类型枚举::数字 ? 表[0].取数字() : 0.0;
            项.最近轮 = 介质整数(表[1]);
            项.次数 = 介质整数(表[2]);
        } else {
            项 = 记忆条目{0.0, 0, 0};
        }
    }
}

std::string A8_记忆规范(const 记忆数据& 记忆) {
    std::string 出 = "M|轮=";
    智能体_追加十进制(出, 记忆.轮);
    for (const auto& [概念, 项] : 记忆.条目表) {
        出 += '|';
        出 += utf32转utf8(概念);
        出 += '=';
        智能体_追加位型(出, 项.强度);
        出 += ',';
        智能体_追加十进制(出, 项.最近轮);
        出 += ',';
        智能体_追加十进制(出, 项.次数);
    }
    return 出;
}

值 内置_记忆(解释器& 解, 值列表& 参数) {
    if (参数.empty() || !是非空文本(参数[0])) 智能体_抛出(U"记忆: 参数必须是(非空文本名)");
    auto 数据 = std::make_shared<记忆数据>();
    数据->名称 = 参数[0].取文本().串();
    A7_记忆装载介质(*数据, A7_取键值(解, 数据->名称));
    if (审计需记录(解)) {
        const std::string 摘要 = 智能体_序列化(构造介质(*数据, 数据->轮 - 1));
        A8_审计(解, U"建记忆", 数据->名称, 摘要, 摘要);
    }
    return 记忆句柄(std::move(数据));
}

值 内置_记忆写(解释器& 解, 值列表& 参数) {
    if (参数.size() < 3) return 值::从布尔(false);
    记忆数据& 记忆 = 取记忆(参数[0]);
    std::lock_guard 守(记忆.锁);
    const 值& 概念 = 参数[1];
    if (!是非空文本(概念) || 概念.取文本() == 轮键)
        智能体_抛出(U"记忆写: 概念必须是非空文本且不得为保留键\"轮\"");
    if (参数[2].类型 != 值类型枚举::数字) 智能体_抛出(U"记忆写: 模式必须是数字(0强化/1削弱/2查询)");
    const int32_t 模式 = 数字转整数(参数[2].取数字());
    if (模式 < 0 || 模式 > 2) 智能体_抛出(U"记忆写: 模式必须是0/1/2");
    if (审计需记录(解)) A8_审计(解, U"记忆写", 记忆.名称, A8_参数载荷(参数, 3), A8_记忆规范(记忆));

    auto 位置 = 记忆.条目表.find(概念.取文本().串());
    if (位置 == 记忆.条目表.end()) {
        if (模式 != 2) 记忆.条目表.emplace(概念.取文本().串(), 记忆条目{0.5, 记忆.轮, 1});
        return 值::从数字(0);
    }
    记忆条目& 项 = 位置->second;
    if (模式 == 0)
        项.强度 = (1 - 项.强度) * 0.1 + 项.强度;
    else if (模式 == 1)
        项.强度 = 项.强度 * 0.25;
    加一(项.次数);
    项.最近轮 = 记忆.轮;
    return 值::从数字(1);
}

值 内置_记忆读(解释器& 解, 值列表& 参数) {
    if (参数.size() < 2) return 值::从数字(-1);
    记忆数据& 记忆 = 取记忆(参数[0]);
    std::lock_guard 守(记忆.锁);
    if (!是非空文本(参数[1])) 智能体_抛出(U"记忆读: 概念必须是非空文本");
    if (审计需记录(解)) A8_审计(解, U"记忆读", 记忆.名称, A8_参数载荷(参数, 2), A8_记忆规范(记忆));
    auto 位置 = 记忆.条目表.find(参数[1].取文本().串());
    if (位置 == 记忆.条目表.end()) return 值::从数字(-1);
    // A read counts as a use: it keeps a weak concept from being forgotten.
    加一(位置->second.次数);
    位置->second.最近轮 = 记忆.轮;
    return 值::从数字(位置->second.强度);
}

值 内置_记忆巩固(解释器& 解, 值列表& 参数) {
    if (参数.size() < 2 || 参数[1].类型 != 值类型枚举::数字) return 值::从布尔(false);
    记忆数据& 记忆 = 取记忆(参数[0]);
    std::lock_guard 守(记忆.锁);
    int64_t 轮次 = 0;
    const bool 可表示 = 智能体_转长整数(参数[1].取数字(), 轮次);
    if (!可表示 || 轮次 != 记忆.轮) {
        // A number with no integer form (NaN, infinities, beyond 64 bits) is shown as given.
        const double 实得 = 可表示 ? static_cast<double>(轮次) : 参数[1].取数字();
        智能体_抛出(U"记忆巩固: 轮次不连续(期望" + 值::从数字(static_cast<double>(记忆.轮)).转文本() + U",实得" +
                    值::从数字(实得).转文本() + U")");
    }
    if (审计需记录(解)) A8_审计(解, U"记忆巩固", 记忆.名称, A8_参数载荷(参数, 2), A8_记忆规范(记忆));

    auto 遗忘 = std::make_shared<值列表>();
    for (auto 位置 = 记忆.条目表.begin(); 位置 != 记忆.条目表.end();) {
        const 记忆条目& 项 = 位置->second;
        // 轮 never falls below INT64_MIN + 1, so 轮次 - 1 cannot overflow.
        if (项.强度 < 遗忘强度 && 项.最近轮 < 轮次 - 1) {
            遗忘->push_back(值(位置->first));
            位置 = 记忆.条目表.erase(位置);
        } else {
            ++位置;
        }
    }
    A7_存键值(解, 记忆.名称, 构造介质(记忆, 轮次));
    if (轮次 < std::numeric_limits<int64_t>::max()) 记忆.轮 = 轮次 + 1;
    return 值::从列表(std::move(遗忘));
}

值 内置_记忆快照(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值();
    const 记忆数据& 记忆 = 取记忆(参数[0]);
    std::lock_guard 守(记忆.锁);
    auto 表 = std::make_shared<值字典>();
    表->reserve(记忆.条目表.size());
    for (const auto& [概念, 项] : 记忆.条目表) (*表)[概念] = 条目列表(项);
    return 值::从字典(std::move(表));
}
