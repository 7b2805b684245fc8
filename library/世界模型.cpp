// World-model builtins. A belief moves toward each observation by the learning rate; the model
// reaches the data store only through 世界落盘.
#include "library/世界模型.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "library/审计链.h"
#include "library/数据存储.h"
#include "library/智能体公共.h"
#include "library/值判断.h"

namespace {

// This tag marks handle objects, and 取世界模型 compares it before casting.
constexpr char32_t 世界模型类型名[] = U"世界模型";

// The stored and audited form: hypothesis → belief.
值 信念字典(const 世界模型数据& 模型) {
    // Each belief is copied as a number under its hypothesis, in the map's code-unit order.
    auto 表 = std::make_shared<值字典>();
    表->reserve(模型.信念表.size());
    for (const auto& [假设, 信念] : 模型.信念表) (*表)[假设] = 值::从数字(信念);
    return 值::从字典(std::move(表));
}

}  // namespace

世界模型数据& 取世界模型(const 值& 句柄) {
    // Type, non-null object and tag are all checked, so the static_cast below only ever sees a
    // 世界模型数据.
    if (句柄.类型 != 值类型枚举::对象 || !句柄.取对象() || 句柄.取对象类型() != 世界模型类型名)
        智能体_抛出(U"世界模型原语: 第一个参数必须是世界模型句柄");
    return *static_cast<世界模型数据*>(句柄.取对象().get());
}

值 世界模型句柄(std::shared_ptr<世界模型数据> 数据) { return 值::从对象(std::move(数据), 世界模型类型名); }

std::string A8_世界规范(const 世界模型数据& 模型) {
    // "W" followed by "|hypothesis=" and the 智能体_追加位型 form of each belief, in map order.
    std::string 出 = "W";
    for (const auto& [假设, 信念] : 模型.信念表) {
        出 += '|';
        出 += utf32转utf8(假设);
        出 += '=';
        智能体_追加位型(出, 信念);
    }
    return 出;
}

值 内置_世界模型(解释器& 解, 值列表& 参数) {
    if (参数.empty() || !是非空文本(参数[0])) 智能体_抛出(U"世界模型: 参数必须是(非空文本名)");
    auto 数据 = std::make_shared<世界模型数据>();
    数据->名称 = 参数[0].取文本().串();
    // Beliefs stored earlier under this name are restored; non-number entries and a non-dictionary
    // value are ignored.
    const 值 已存 = A7_取键值(解, 数据->名称);
    if (已存.类型 == 值类型枚举::字典 && 已存.取字典())
        for (const auto& [假设, 内容] : *已存.取字典())
            if (是数字(内容)) 数据->信念表[假设.串()] = 内容.取数字();
    if (审计需记录(解)) {
        const std::string 摘要 = 智能体_序列化(信念字典(*数据));
        A8_审计(解, U"建世界", 数据->名称, 摘要, 摘要);
    }
    return 世界模型句柄(std::move(数据));
}

值 内置_世界更新(解释器& 解, 值列表& 参数) {
    if (参数.size() < 4) return 值::从布尔(false);
    世界模型数据& 模型 = 取世界模型(参数[0]);
    // The lock is taken before the argument checks; a thrown message releases it through the
    // guard.
    std::lock_guard 守(模型.锁);
    if (!是非空文本(参数[1]) || !是数字(参数[2]) || !是数字(参数[3]))
        智能体_抛出(U"世界更新: 参数必须是(模型, 文本假设, 数字观测值, 数字学习率[, 数字估计值])");
    double 估计 = 0;
    if (参数.size() > 4) {
        if (!是数字(参数[4])) 智能体_抛出(U"世界更新: 估计值必须是数字");
        估计 = 参数[4].取数字();
    }
    // The audit records the model as it was before this update.
    if (审计需记录(解)) A8_审计(解, U"世界更新", 模型.名称, A8_参数载荷(参数, 5), A8_世界规范(模型));
    // A new hypothesis starts at 0. Example: belief 0, observation 10, estimate 0, rate 0.5 gives
    // 5; the same observation again gives (10-5)*0.5+5 = 7.5.
    double& 信念 = 模型.信念表[参数[1].取文本().串()];
    const double 观测 = 参数[2].取数字(), 学习率 = 参数[3].取数字();
    // Evaluated in exactly this order so that every platform gives the same bits.
    信念 = ((观测 - 信念) - 估计) * 学习率 + 信念;
    return 值::从数字(信念);
}

值 内置_世界查询(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值::从数字(0);
    const 世界模型数据& 模型 = 取世界模型(参数[0]);
    std::lock_guard 守(模型.锁);
    if (!是文本(参数[1])) 智能体_抛出(U"世界查询: 假设必须是文本");
    auto 位置 = 模型.信念表.find(参数[1].取文本().串());
    // An unknown hypothesis reads 0; unlike update, empty text is accepted.
    return 值::从数字(位置 == 模型.信念表.end() ? 0.0 : 位置->second);
}

值 内置_世界写入(解释器& 解, 值列表& 参数) {
    if (参数.size() < 3) return 值::从布尔(false);
    世界模型数据& 模型 = 取世界模型(参数[0]);
    std::lock_guard 守(模型.锁);
    if (!是非空文本(参数[1]) || !是数字(参数[2])) 智能体_抛出(U"世界写入: 参数必须是(模型, 文本假设, 数字值)");
    if (审计需记录(解)) A8_审计(解, U"世界写入", 模型.名称, A8_参数载荷(参数, 3), A8_世界规范(模型));
    // This sets the belief outright, with no learning rate applied.
    模型.信念表[参数[1].取文本().串()] = 参数[2].取数字();
    return 值::从数字(参数[2].取数字());
}

值 内置_世界落盘(解释器& 解, 值列表& 参数) {
    if (参数.empty()) return 值::从布尔(false);
    const 世界模型数据& 模型 = 取世界模型(参数[0]);
    std::lock_guard 守(模型.锁);
    // The whole belief table is stored as one dictionary under the model's name, replacing any
    // earlier entry.
    return 值::从布尔(A7_存键值(解, 模型.名称, 信念字典(模型)));
}

值 A7_取键值(解释器& 解, const std::u32string& 键) {
    值列表 参数{值(键)};
    return 内置_取数据(解, 参数);
}

bool A7_存键值(解释器& 解, const std::u32string& 键, const 值& 内容) {
    值列表 参数{值(键), 内容};
    return 内置_存数据(解, 参数).转布尔();
}
