// The architecture compliance checks over a stored tree: layer rules (YY), five-element rules
// (WX) and access-modifier rules (QQ), and their merged report.
//
// The five-element rules here are the stored tree's own and stay apart from the semantic
// analyzer's call rule: their own codes (the analyzer's WX numbers mean other things), their own
// builtin element table, their own pairs. The analyzer records a block by its keyword ("金板块");
// the pairs compare element words, so a block keyword is reduced to its element before the tests.
#include <string_view>
#include <unordered_map>
#include "compiler/元数据解析器.h"
#include "core/文本转换.h"

namespace {

// The report of a check run with no tree loaded: one error record of the family's code 000.
架构合规报告 未加载报告(const char* 编号, const char* 描述) {
    // Carries no node ID or line. Severity 2 matches the YY, QQ001, QQ004, QQ007 and QQ010 error
    // records.
    架构违规记录 记录;
    记录.规则编号 = 编号;
    记录.描述 = 描述;
    记录.严重级别 = 2;
    架构合规报告 报告;
    报告.追加违规(记录);
    return 报告;
}

// A record about one node: its ID and line, the given layer word and its owning block.
架构违规记录 节点记录(const char* 编号, const char* 前缀, const std::u32string& 名称, const 节点基类& 节,
                      std::string 层级, int32_t 严重级别) {
    架构违规记录 记录;
    记录.规则编号 = 编号;
    // 名称 passes through 元数据文本, so a stored code unit that is no character shows as \xNN inside the
    // description.
    记录.描述 = std::string(前缀) + 元数据文本(名称);
    记录.节点ID = 节.节点ID;
    记录.行号 = 节.行号;
    // The caller chooses the layer word: a fixed "阳层", "阴层" or "全局" in some rules, the node's own
    // 归属层级 in others. 板块 always comes from the node.
    记录.层级 = std::move(层级);
    记录.板块 = 元数据文本(节.归属板块);
    记录.严重级别 = 严重级别;
    return 记录;
}

// ---- five elements ----

struct 内置五行组 {
    std::u32string_view 五行;
    std::initializer_list<std::u32string_view> 名称;
};

// Lets a call reach a builtin without a definition in the tree. The merge in 检测五行架构合规 applies
// these entries after the tree's own functions, so a builtin name here overrides a user function
// of that name.
const 内置五行组 内置五行表[] = {
    {U"土", {U"创建窗口", U"显示窗口", U"关闭窗口", U"启动消息循环", U"请求重绘", U"ZQ画布", U"画布_清屏",
             U"画布_画矩形", U"画布_画文本", U"画布_画线", U"设置按键函数", U"设置定时器", U"销毁定时器",
             U"设置绘制函数", U"设置鼠标移动函数", U"设置鼠标按下函数", U"设置鼠标释放函数", U"注册图形运行时",
             U"画布_画圆", U"画布_画椭圆", U"画布_画多边形", U"画布_画弧线", U"画布_画箭头", U"画布_画图片",
             U"画布_设置背景色", U"画布_画填充矩形", U"绘制电极", U"绘制试管", U"绘制水分子", U"绘制气体分子"}},
    {U"金", {U"随机整数", U"文本转换", U"取整", U"当前时间", U"获取气体收集量"}},
    {U"水", {U"创建时间轴", U"时间轴_启动", U"时间轴_暂停", U"时间轴_跳转", U"时间轴_获取当前时间",
             U"时间轴_获取进度", U"时间轴_设置速度", U"时间轴_注册关键帧", U"时间轴_是否结束", U"时间轴_绑定事件",
             U"时间轴_获取当前阶段", U"创建气泡", U"气泡_上浮", U"气泡_合并", U"气泡_破裂"}},
    {U"木", {U"创建物体", U"物体_设置位置", U"物体_获取位置", U"物体_移动", U"物体_旋转", U"物体_缩放",
             U"物体_设置颜色", U"物体_设置可见", U"物体_销毁", U"物体_运动到"}},
    {U"火", {U"设置通电状态"}},
};

struct 五行对规则 {
    std::u32string_view 调用方;
    std::u32string_view 被调方;
    const char* 编号;
    const char* 前缀;
    int32_t 严重级别;
};

// Each pair is one step of the cycle 金→木→土→水→火→金, where the caller overcomes the callee. All are
// severity 3.
const 五行对规则 相克规则[] = {
    {U"金", U"木", "WX001", "五行相克违规:金板块不可调用木板块(金克木):", 3},
    {U"木", U"土", "WX002", "五行相克违规:木板块不可调用土板块(木克土):", 3},
    {U"土", U"水", "WX003", "五行相克违规:土板块不可调用水板块(土克水):", 3},
    {U"水", U"火", "WX004", "五行相克违规:水板块不可调用火板块(水克火):", 3},
    {U"火", U"金", "WX005", "五行相克违规:火板块不可调用金板块(火克金):", 3},
};

// The caller is the element the callee generates. For example, 土 generates 金, so 金 calling 土 gives
// WX007. These are advisories of severity 0.
const 五行对规则 相生规则[] = {
    {U"金", U"土", "WX007", "土生金调用需关注资源约束:", 0},
    {U"木", U"水", "WX008", "水生木调用需关注依赖方向:", 0},
    {U"火", U"木", "WX009", "木生火调用需关注能量消耗:", 0},
};

// "金板块" to "金" and so on; any other text as it stands.
std::u32string 五行字(const std::u32string& 板块) {
    // U"水板块" has size 3 and ends in 板块, so it gives U"水". U"水" or U"无" has size 1 and comes back
    // unchanged, as does U"银板块", whose first character is not one of the five.
    if (板块.size() == 3 && 板块.compare(1, 2, U"板块") == 0) {
        const char32_t 字 = 板块[0];
        if (字 == U'金' || 字 == U'木' || 字 == U'水' || 字 == U'火' || 字 == U'土') return std::u32string(1, 字);
    }
    return 板块;
}

const 五行对规则* 查对(const 五行对规则* 起, const 五行对规则* 止, const std::u32string& 调用方,
                     const std::u32string& 被调方) {
    // A linear scan that returns the first match. Each table holds distinct pairs, so at most one
    // rule can match.
    for (const 五行对规则* 规则 = 起; 规则 != 止; ++规则)
        if (规则->调用方 == 调用方 && 规则->被调方 == 被调方) return 规则;
    return nullptr;
}

// A private declaration visible across modules (an error) or across the project (severe).
template <class 声明>
void 检查私有可见(架构合规报告& 报告, const 声明& 节, const char* 模块码, const char* 模块前缀, const char* 工程码,
                  const char* 工程前缀) {
    // Only the exact text 私有 is checked. A node visible both across modules and across projects
    // gets two records.
    if (节.权限修饰 != U"私有") return;
    const std::string 层级 = 元数据文本(节.归属层级);
    if (节.跨模块可见) 报告.追加违规(节点记录(模块码, 模块前缀, 节.名称, 节, 层级, 2));
    if (节.跨工程可见) 报告.追加违规(节点记录(工程码, 工程前缀, 节.名称, 节, 层级, 3));
}

}  // namespace

架构合规报告 元数据解析器::检测阴阳架构合规() const {
    // Each check tests the root first. A failed or missing load yields only the 000 record, and no
    // walk is made.
    if (!根节点) return 未加载报告("YY000", "元数据未加载");
    架构合规报告 报告;
    // Only a layer's direct statements are tested. A private function nested in an if or loop body
    // inside a 阳层 is not reported here.
    for (const 节点& 层 : 查询所有阳层节点()) {
        // The static_cast relies on 按类过滤 having kept only 阳层节点 objects.
        for (const 节点& 语句 : static_cast<层级节点基类*>(层.get())->语句列表) {
            if (auto* 函 = dynamic_cast<函数定义节点*>(语句.get())) {
                if (函->权限修饰 == U"私有")
                    报告.追加违规(节点记录("YY001", "阳层不可包含私有函数:", 函->名称, *函, "阳层", 2));
            } else if (auto* 变 = dynamic_cast<变量声明节点*>(语句.get())) {
                if (变->权限修饰 == U"私有")
                    报告.追加违规(节点记录("YY002", "阳层不可包含私有变量:", 变->名称, *变, "阳层", 2));
            }
        }
    }
    for (const 节点& 层 : 查询所有阴层节点()) {
        for (const 节点& 语句 : static_cast<层级节点基类*>(层.get())->语句列表) {
            if (auto* 函 = dynamic_cast<函数定义节点*>(语句.get())) {
                if (函->权限修饰 == U"公共")
                    报告.追加违规(节点记录("YY003", "阴层不可包含公共函数:", 函->名称, *函, "阴层", 2));
                // An empty name skips YY005. A 阴层 function 计算 marked 公共 gets both YY003 (severity
                // 2) and YY005 (severity 1).
                if (!函->名称.empty() && 函->名称[0] != U'_')
                    报告.追加违规(节点记录("YY005", "阴层函数名必须以下划线开头:", 函->名称, *函, "阴层", 1));
            } else if (auto* 变 = dynamic_cast<变量声明节点*>(语句.get())) {
                if (变->权限修饰 == U"公共")
                    报告.追加违规(节点记录("YY004", "阴层不可包含公共变量:", 变->名称, *变, "阴层", 2));
            }
        }
    }
    return 报告;
}

架构合规报告 元数据解析器::检测五行架构合规() const {
    if (!根节点) return 未加载报告("WX000", "元数据未加载");
    架构合规报告 报告;
    节点列表 函数表;
    递归收集函数定义(根节点, 函数表);
    std::unordered_map<std::u32string, std::u32string> 五行表;
    for (const 节点& n : 函数表) {
        auto* 函 = static_cast<函数定义节点*>(n.get());
        // A later definition of the same name replaces an earlier one. A function outside any
        // block maps to the empty text, because 五行字 returns it unchanged.
        五行表[函->名称] = 五行字(函->所属板块);
    }
    for (const 内置五行组& 组 : 内置五行表)
        for (std::u32string_view 名 : 组.名称) 五行表[std::u32string(名)] = std::u32string(组.五行);

    节点列表 调用表;
    // Only calls that the 走法_调用 rows reach are collected. A call inside a 从到 or 遍历 loop body, or
    // one used as an operator's operand, is not checked.
    递归收集函数调用(根节点, 调用表);
    for (const 节点& n : 调用表) {
        auto* 调 = static_cast<函数调用节点*>(n.get());
        const std::string 层级 = 元数据文本(调->归属层级);
        auto 记 = [&](const char* 编号, const char* 前缀, int32_t 严重级别) {
            报告.追加违规(节点记录(编号, 前缀, 调->函数名, *调, 层级, 严重级别));
        };
        auto 处 = 五行表.find(调->函数名);
        // The name is in neither table. WX010 has severity 0, and nothing more is checked for that
        // call.
        if (处 == 五行表.end()) {
            记("WX010", "调用未定义函数(可能为内置函数):", 0);
            continue;
        }
        const std::u32string 调用方 = 五行字(调->归属板块);
        const std::u32string& 被调方 = 处->second;
        // Equal elements skip every rule, including two empty ones (a global caller calling a
        // function outside any block).
        if (被调方 == 调用方) continue;
        // 相克 is tested before the global case. A global caller's element is empty or 无, and no
        // pair names either, so it never matches.
        if (auto* 规则 = 查对(std::begin(相克规则), std::end(相克规则), 调用方, 被调方)) {
            记(规则->编号, 规则->前缀, 规则->严重级别);
            continue;
        }
        // Reached only when the elements differ, so WX006 needs a callee that is inside a block.
        // The first definition of the name in walk order is consulted, while 五行表 kept the last.
        if (调用方.empty() || 调用方 == U"无") {
            for (const 节点& m : 函数表) {
                auto* 函 = static_cast<函数定义节点*>(m.get());
                if (函->名称 != 调->函数名) continue;
                if (函->权限修饰 == U"私有") 记("WX006", "全局函数未授权调用板块内私有函数:", 1);
                break;
            }
            continue;
        }
        // 相生 is tested only for callers inside a block. When no pair matches, no record is added.
        if (auto* 规则 = 查对(std::begin(相生规则), std::end(相生规则), 调用方, 被调方))
            记(规则->编号, 规则->前缀, 规则->严重级别);
    }
    return 报告;
}

架构合规报告 元数据解析器::检测权限修饰合规() const {
    if (!根节点) return 未加载报告("QQ000", "元数据未加载");
    架构合规报告 报告;
    节点列表 变量表, 函数表;
    递归收集变量声明(根节点, 变量表);
    递归收集函数定义(根节点, 函数表);

    for (const 节点& n : 变量表) {
        auto* 变 = static_cast<变量声明节点*>(n.get());
        检查私有可见(报告, *变, "QQ001", "私有变量不可跨模块可见:", "QQ002", "私有变量不可跨工程可见(工程私有泄露):");
        // QQ003 needs both exact texts. A global variable marked 公共 or 私有 passes.
        if (变->归属层级 == U"全局" && 变->权限修饰 == U"默认")
            报告.追加违规(节点记录("QQ003", "全局变量权限修饰缺失(默认权限):", 变->名称, *变, "全局", 0));
    }
    for (const 节点& n : 函数表) {
        auto* 函 = static_cast<函数定义节点*>(n.get());
        检查私有可见(报告, *函, "QQ004", "私有函数不可跨模块可见:", "QQ005", "私有函数不可跨工程可见(工程私有泄露):");
        if (函->归属层级 == U"阴层" && 函->权限修饰 == U"默认")
            报告.追加违规(节点记录("QQ006", "阴层函数权限修饰缺失(建议非局部):", 函->名称, *函, "阴层", 0));
    }
    // Every remaining rule concerns declared variables, so with none declared they could add
    // nothing.
    if (变量表.empty()) return 报告;

    // Walks 节点表, the index walk's list. It reaches assignments in places the collector walks skip,
    // such as 从到 loop bodies.
    for (const 节点& n : 节点表) {
        auto* 赋 = dynamic_cast<赋值节点*>(n.get());
        // Only a plain identifier target counts. Index and attribute targets are skipped.
        auto* 标 = 赋 ? dynamic_cast<标识符节点*>(赋->目标.get()) : nullptr;
        if (!标) continue;
        for (const 节点& m : 变量表) {
            auto* 变 = static_cast<变量声明节点*>(m.get());
            // The match is by name alone, whatever the scope. Each such assignment gives exactly
            // one record because of the break.
            if (变->名称 != 标->名称 || !变->是否常量) continue;
            // The record takes the assignment node's ID, line and layer, with the constant's name.
            报告.追加违规(节点记录("QQ007", "常量不可重复赋值:", 变->名称, *赋, 元数据文本(赋->归属层级), 2));
            break;
        }
    }

    int32_t 默认跨模块 = 0;
    for (const 节点& n : 变量表) {
        auto* 变 = static_cast<变量声明节点*>(n.get());
        if (变->权限修饰 == U"默认" && 变->跨模块可见) ++默认跨模块;
    }
    // One summary record for all of them, e.g. three such variables give "共3处".
    if (默认跨模块 > 0) {
        架构违规记录 记录;
        记录.规则编号 = "QQ009";
        记录.描述 = "默认权限变量跨模块可见,存在访问风险,共" + std::to_string(默认跨模块) + "处";
        记录.严重级别 = 1;
        报告.追加违规(记录);
    }

    // Names in the order of their first global declaration, so the report reads the same each run.
    std::unordered_map<std::u32string, int32_t> 声明次数;
    std::vector<std::u32string> 名称顺序;
    for (const 节点& n : 变量表) {
        auto* 变 = static_cast<变量声明节点*>(n.get());
        if (变->归属层级 != U"全局") continue;
        // The post-increment yields 0 only on a name's first global declaration, so each name
        // enters 名称顺序 once.
        if (声明次数[变->名称]++ == 0) 名称顺序.push_back(变->名称);
    }
    // Walking the vector instead of the unordered_map fixes the order. A global declared twice
    // gives one QQ010 reading "重复声明2次".
    for (const std::u32string& 名 : 名称顺序) {
        const int32_t 次数 = 声明次数[名];
        if (次数 < 2) continue;
        架构违规记录 记录;
        记录.规则编号 = "QQ010";
        记录.描述 = "全局变量命名冲突:" + 元数据文本(名) + " 重复声明" + std::to_string(次数) + "次";
        记录.严重级别 = 2;
        报告.追加违规(记录);
    }
    return 报告;
}

架构合规报告 元数据解析器::执行全部合规检测() const {
    if (!根节点) return 未加载报告("YY000", "元数据未加载,无法执行合规检测");
    架构合规报告 报告;
    // The order is YY, WX, QQ. The root is known to be present here, so none of the three adds its
    // own 000 record.
    for (const 架构合规报告& 部分 : {检测阴阳架构合规(), 检测五行架构合规(), 检测权限修饰合规()})
        for (const 架构违规记录& 记录 : 部分.违规列表) 报告.追加违规(记录);
    return 报告;
}
