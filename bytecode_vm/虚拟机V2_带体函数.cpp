// User functions that carry instructions of their own (the IDE build), the run-time cross-block
// rule applied before one runs, and the advice a refused call carries.
#include "bytecode_vm/虚拟机V2.h"
#include "core/文本转换.h"

ZQ_VM_NAMESPACE_BEGIN

namespace {

// "金板块" stands for 金, and so on; any other text stands for itself.
std::u32string 五行元素(const std::u32string& 板块) {
    for (const char32_t* 名 : {U"金板块", U"木板块", U"水板块", U"火板块", U"土板块"})
        if (板块 == 名) return 板块.substr(0, 1);
    return 板块;
}

// The element the given one generates: 金→水, 水→木, 木→火, 火→土, 土→金; empty for any other text.
std::u32string 相生后继(const std::u32string& 元素) {
    static const std::pair<const char32_t*, const char32_t*> 生[] = {
        {U"金", U"水"}, {U"水", U"木"}, {U"木", U"火"}, {U"火", U"土"}, {U"土", U"金"}};
    for (const auto& [甲, 乙] : 生)
        if (元素 == 甲) return 乙;
    return {};
}

bool 跨域调用允许(const std::u32string& 调用方板块, const std::u32string& 被调方板块) {
    const std::u32string c = 五行元素(调用方板块), e = 五行元素(被调方板块);
    if (c.empty() || c == U"无" || e.empty() || e == U"无" || c == e) return true;
    return 相生后继(c) == e;
}

// Puts back what a call changed, on every way out of it, an exception from the body included.
struct 调用现场 {
    虚拟机V2& 机;
    虚拟机作用域* 调用作用域;
    uint64_t 程序计数器;
    std::u32string 当前板块;
    bool 返回标志;
    explicit 调用现场(虚拟机V2& 虚)
        : 机(虚), 调用作用域(虚.调用作用域), 程序计数器(虚.程序计数器), 当前板块(虚.当前板块), 返回标志(虚.返回标志) {}
    ~调用现场() {
        机.调用作用域 = 调用作用域;
        机.程序计数器 = 程序计数器;
        机.当前板块 = std::move(当前板块);
        机.返回标志 = 返回标志;
    }
};

}  // namespace

std::string 生成跨域调用建议(const std::u32string& 调用方板块, const std::u32string& 被调方板块,
                             const std::u32string& 函数名) {
    const std::u32string 甲 = 五行元素(调用方板块), 乙 = 五行元素(被调方板块), 中 = 相生后继(甲);
    const std::string C = utf32转utf8(甲), E = utf32转utf8(乙), N = utf32转utf8(函数名), R = utf32转utf8(中);
    std::string 文 = "调用方[" + C + "板块]不可调用被调方[" + E + "板块]函数[" + N + "](违反五行相生相克规则)。\n";
    文 += "修复建议一(迁移): 将函数[" + N + "]迁移到[" + C + "板块],同板块调用自动放行。\n";
    if (!中.empty())
        文 += "修复建议二(相生中转): 将调用拆分为两步,由[" + C + "板块]调用[" + R + "板块]公共函数,再由[" + R +
              "板块]调用[" + N + "](相生链:" + C + "→" + R + "→" + E + ")。\n";
    if (!乙.empty() && 相生后继(乙) == 甲)
        文 += "修复建议三(方向纠正): [" + E + "生" + C + "]方为相生流向,当前[" + C + "→" + E + "]为逆向,应改由[" + E +
              "板块]发起调用。\n";
    return 文;
}

值 虚拟机V2::调用用户函数(const 用户函数记录& 函数, 值列表 参数) {
    if (!跨域调用允许(当前板块, 函数.所属板块))
        throw 虚拟机异常("WX001 运行时五行跨域调用违规: " + 生成跨域调用建议(当前板块, 函数.所属板块, 函数.名称));
    虚拟机作用域 域;
    域.父 = 当前作用域.get();
    for (std::size_t i = 0; i < 函数.参数表.size() && i < 参数.size(); ++i) 域.变量[函数.参数表[i]] = 参数[i];

    调用现场 现场(*this);
    调用作用域 = &域;
    当前板块 = 函数.所属板块;
    返回标志 = false;
    返回槽 = 值();
    程序计数器 = 0;
    const std::vector<运行指令>& 体 = 函数.指令列表;
    while (程序计数器 < 体.size()) {
        const 运行指令& 指令 = 体[程序计数器];
        if (指令.操作码 == uint8_t(运行操作码::结束)) break;
        ++程序计数器;
        分派(指令);  // an unknown opcode leaves its message in 最后错误 and the body goes on
        if (返回标志) break;
    }
    return 返回槽;
}

ZQ_VM_NAMESPACE_END
