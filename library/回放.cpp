// 回放: reads an audit chain back. A record is trusted only after its sequence number and chain
// fingerprint check out; an operation is re-applied only when the rebuilt object is in exactly the
// state the record fingerprinted.
#include "library/回放.h"
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>
#include "core/平台.h"
#include "core/文本转换.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"
#include "library/世界模型.h"
#include "library/审计链.h"
#include "library/数据存储.h"
#include "library/智能体公共.h"
#include "library/目标树.h"
#include "library/记忆.h"
#include "library/输出与转换.h"

namespace {

// Carries a fixed message out of a record's checks; 内置_回放 catches it per record and adds the "第N条"
// prefix before rethrowing it as a Lumo异常.
struct 记录失败 {
    const char32_t* 消息;
};

[[noreturn]] void 失败(const char32_t* 消息) { throw 记录失败{消息}; }

// The leading decimal integer of a text, as the sequence field is read: leading white space and a
// sign allowed, reading stops at the first non-digit, no digits give 0; saturates instead of
// overflowing.
int64_t 读序号(std::string_view s) {
    // Example: " +12x" gives 12, "-" gives 0, and "99999999999999999999" saturates to INT64_MAX;
    // once 溢出 is set, further digits are skipped rather than multiplied.
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool 负 = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) 负 = s[i++] == '-';
    uint64_t v = 0;
    bool 溢出 = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (v > (UINT64_MAX - 9) / 10) 溢出 = true;
        else v = v * 10 + static_cast<uint64_t>(s[i] - '0');
    }
    if (溢出 || v > static_cast<uint64_t>(INT64_MAX)) return 负 ? INT64_MIN : INT64_MAX;
    return 负 ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

// "N" length ":" bytes at 位置; moves past them.
std::string_view 读长度字段(std::string_view 行, size_t& 位置) {
    // Example: "N3:abc|" at 位置 0 returns "abc" and leaves 位置 at 6, on the '|'; "N:" reads length
    // 0, and digits stop at the first non-digit before the colon.
    if (位置 >= 行.size() || 行[位置] != 'N') 失败(U"格式损坏");
    size_t 冒号 = 行.find(':', 位置 + 1);
    if (冒号 == std::string_view::npos) 失败(U"格式损坏");
    uint64_t 长 = 0;
    for (size_t i = 位置 + 1; i < 冒号 && 行[i] >= '0' && 行[i] <= '9'; ++i) {
        if (长 > 行.size()) break;  // already longer than the line: refused below
        长 = 长 * 10 + static_cast<uint64_t>(行[i] - '0');
    }
    // 冒号 is inside the line, so the subtraction cannot wrap; a length running past the line's end
    // is refused.
    if (长 > 行.size() - (冒号 + 1)) 失败(U"格式损坏");
    位置 = 冒号 + 1 + static_cast<size_t>(长);
    return 行.substr(冒号 + 1, static_cast<size_t>(长));
}

void 要竖线(std::string_view 行, size_t& 位置) {
    if (位置 >= 行.size() || 行[位置] != '|') 失败(U"格式损坏");
    ++位置;
}

// Compares against the sixteen lowercase hex digits A8_hex makes, so a fingerprint in capitals or
// of another length never matches.
bool 指纹相符(std::string_view 字节, std::string_view 指纹) { return A8_hex(A8_fnv1a(字节)) == 指纹; }

// The name comes from the record's object field, not from the summary.
值 建记忆(const std::u32string& 名, const 值& 摘要) {
    if (摘要.类型 != 值类型枚举::字典) 失败(U"建记录摘要非字典");
    auto 数据 = std::make_shared<记忆数据>();
    数据->名称 = 名;
    数据->轮 = 1;
    A7_记忆装载介质(*数据, 摘要);
    return 记忆句柄(std::move(数据));
}

// Only entries whose value is a number become beliefs; others are dropped without error.
值 建世界(const std::u32string& 名, const 值& 摘要) {
    if (摘要.类型 != 值类型枚举::字典 || !摘要.取字典()) 失败(U"建记录摘要非字典");
    auto 数据 = std::make_shared<世界模型数据>();
    数据->名称 = 名;
    for (const auto& [键, v] : *摘要.取字典())
        if (v.类型 == 值类型枚举::数字) 数据->信念表[键.串()] = v.取数字();
    return 世界模型句柄(std::move(数据));
}

// The summary holds "节点" (name → list of parent, state, priority, sequence), "根" (text) and "下序"
// (number); list elements beyond the fourth are ignored.
值 建目标树(const std::u32string& 名, const 值& 摘要) {
    if (摘要.类型 != 值类型枚举::字典 || !摘要.取字典()) 失败(U"建记录摘要非字典");
    const 值字典& 表 = *摘要.取字典();
    auto 取 = [&](const char32_t* 键) -> const 值* {
        auto it = 表.find(键);
        return it == 表.end() ? nullptr : &it->second;
    };
    const 值* 节点 = 取(U"节点");
    if (!节点 || 节点->类型 != 值类型枚举::字典 || !节点->取字典()) 失败(U"建记录摘要非字典");
    const 值* 根 = 取(U"根");
    const 值* 下序 = 取(U"下序");
    int64_t 下序数 = 0;
    if (!根 || 根->类型 != 值类型枚举::文本 || !下序 || 下序->类型 != 值类型枚举::数字 ||
        !智能体_转长整数(下序->取数字(), 下序数))
        失败(U"建目标树摘要字段缺失");
    auto 数据 = std::make_shared<目标树数据>();
    数据->名称 = 名;
    数据->根 = 根->取文本().串();
    数据->下序 = 下序数;
    for (const auto& [目标名, 条目] : *节点->取字典()) {
        if (条目.类型 != 值类型枚举::列表 || !条目.取列表() || 条目.取列表()->size() < 4) 失败(U"建目标树节点条目损坏");
        const 值列表& e = *条目.取列表();
        目标树节点 结点;
        结点.父 = e[0].取文本().串();
        结点.状态 = 数字转整数(e[1].取数字());
        结点.优先级 = e[2].取数字();
        if (!智能体_转长整数(e[3].取数字(), 结点.序号)) 失败(U"建目标树节点条目损坏");
        数据->节点表[目标名.串()] = std::move(结点);
    }
    // Child lists are rebuilt in ascending 序号 order, ties broken by name; the root is skipped, and
    // a node whose parent is not in the table stays unattached.
    std::vector<std::pair<int64_t, std::u32string>> 次序;
    for (const auto& [目标名, 结点] : 数据->节点表)
        if (目标名 != 数据->根) 次序.emplace_back(结点.序号, 目标名);
    std::sort(次序.begin(), 次序.end());
    for (const auto& [序, 目标名] : 次序) {
        auto 父 = 数据->节点表.find(数据->节点表[目标名].父);
        if (父 != 数据->节点表.end()) 父->second.子目标.push_back(目标名);
    }
    return 目标树句柄(std::move(数据));
}

using 操作函数 = 值 (*)(解释器&, 值列表&);

// The state text of an object as the named operation would have found it; also the handle check.
std::string 状态文本(const std::u32string& 原语, const 值& 句柄) {
    // Any operation name other than the five memory and world ones falls to the goal-tree branch;
    // names outside 查操作's table are rejected only later, as 未知原语.
    if (原语 == U"记忆写" || 原语 == U"记忆读" || 原语 == U"记忆巩固") return A8_记忆规范(取记忆(句柄));
    if (原语 == U"世界更新" || 原语 == U"世界写入") return A8_世界规范(取世界模型(句柄));
    return A8_目标树规范(取目标树(句柄));
}

// Linear search over the nine replayable operations; nullptr for any other name.
操作函数 查操作(const std::u32string& 原语) {
    static const std::pair<const char32_t*, 操作函数> 表[] = {
        {U"记忆写", 内置_记忆写},     {U"记忆读", 内置_记忆读},   {U"记忆巩固", 内置_记忆巩固},
        {U"世界更新", 内置_世界更新}, {U"世界写入", 内置_世界写入}, {U"加子目标", 内置_加子目标},
        {U"删目标", 内置_删目标},     {U"完成目标", 内置_完成目标}, {U"失败目标", 内置_失败目标},
    };
    for (const auto& [名, 函数] : 表)
        if (原语 == 名) return 函数;
    return nullptr;
}

// Clears 回放中 on every way out of the record loop.
struct 回放标记 {
    解释器& 解;
    // While the flag is set, 审计需记录 answers false, so the operations re-applied below add no lines
    // to an open chain.
    explicit 回放标记(解释器& j) : 解(j) { 审计_设回放中(解, true); }
    ~回放标记() { 审计_设回放中(解, false); }
};

}  // namespace

值 内置_回放(解释器& 解, 值列表& 参数) {
    if (参数.empty() || 参数[0].类型 != 值类型枚举::文本 || 参数[0].取文本().串().empty())
        throw Lumo异常(值(U"回放: 参数必须是(非空文本链文件名)"), 0);
    std::string 内容;
    if (!平台_读取文件(utf32转utf8(参数[0].取文本().串()), 内容)) throw Lumo异常(值(U"回放: 无法打开链文件"), 0);

    std::vector<std::string_view> 行表;
    // Runs while 起 equals the size, so a last line without '\n' is read; a trailing '\r' is
    // stripped and empty lines are skipped, so they do not count as records.
    for (size_t 起 = 0; 起 <= 内容.size();) {
        size_t 止 = 内容.find('\n', 起);
        if (止 == std::string::npos) 止 = 内容.size();
        std::string_view 行(内容.data() + 起, 止 - 起);
        if (!行.empty() && 行.back() == '\r') 行.remove_suffix(1);
        if (!行.empty()) 行表.push_back(行);
        起 = 止 + 1;
    }

    回放标记 标记(解);
    std::map<std::u32string, 值> 对象表;
    auto 结果 = std::make_shared<值字典>();
    // The same starting fingerprint 开审计 gives a new chain, so record 1 chains from "0".
    std::string 前指纹 = "0";
    // N counts non-empty lines, so record k must carry sequence k: lines "1|…" then "3|…" fail at
    // record 2 with 记录序号断裂.
    int64_t N = 0;
    for (std::string_view 行 : 行表) {
        ++N;
        const std::u32string 前缀 = U"回放: 第" + 值::从数字(static_cast<double>(N)).转文本() + U"条";
        try {
            // Layout: 序号|链指纹|原语|N<len>:对象|N<len>:载荷|前态指纹; object and payload are length-prefixed
            // because they may contain '|'.
            size_t 竖 = 行.find('|');
            if (竖 == std::string_view::npos) 失败(U"格式损坏");
            std::string_view 序号文本 = 行.substr(0, 竖);
            if (读序号(序号文本) != N) 失败(U"记录序号断裂");
            size_t 位置 = 竖 + 1;
            size_t 下 = 行.find('|', 位置);
            if (下 == std::string_view::npos) 失败(U"格式损坏");
            std::string_view 链指纹 = 行.substr(位置, 下 - 位置);
            位置 = 下 + 1;
            下 = 行.find('|', 位置);
            if (下 == std::string_view::npos) 失败(U"格式损坏");
            std::string_view 原语8 = 行.substr(位置, 下 - 位置);
            位置 = 下 + 1;
            std::string_view 对象8 = 读长度字段(行, 位置);
            要竖线(行, 位置);
            std::string_view 载荷 = 读长度字段(行, 位置);
            要竖线(行, 位置);
            std::string_view 前态指纹 = 行.substr(位置);

            // Rebuilt in the order A8_审计 hashes it, with the sequence text exactly as written in
            // the line.
            std::string 体;
            体.reserve(行.size() + 前指纹.size());
            体.append(前指纹).append("|").append(序号文本).append("|").append(原语8).append("|");
            体.append(对象8).append("|").append(载荷).append("|").append(前态指纹);
            if (!指纹相符(体, 链指纹)) 失败(U"链指纹不符(链被篡改或损坏)");
            // Moved forward only after the check, so the next record chains from this verified
            // one.
            前指纹.assign(链指纹);

            const std::string 载荷串(载荷);
            序列化游标 游标(载荷串);
            值 摘要 = 反序列化值递归(游标);
            // Trailing bytes after the first value are not checked here.
            if (!游标.解析有效) 失败(U"摘要反序列化失败");

            const std::u32string 原语 = utf8转utf32(std::string(原语8));
            const std::u32string 对象名 = utf8转utf32(std::string(对象8));
            if (原语 == U"建记忆" || 原语 == U"建世界" || 原语 == U"建目标树") {
                // A creation record's state fingerprint is the fingerprint of its own payload.
                if (!指纹相符(载荷, 前态指纹)) 失败(U"建记录指纹不符");
                值 句柄 = 原语 == U"建记忆" ? 建记忆(对象名, 摘要)
                         : 原语 == U"建世界" ? 建世界(对象名, 摘要)
                                             : 建目标树(对象名, 摘要);
                // A second creation under the same name replaces the earlier object in both
                // tables.
                对象表[对象名] = 句柄;
                (*结果)[对象名] = std::move(句柄);
                continue;
            }
            auto 对象 = 对象表.find(对象名);
            // Operations may name only objects created earlier in the same file.
            if (对象 == 对象表.end()) 失败(U"引用未建立对象");
            // A handle of the wrong kind throws the family's handle message, unprefixed.
            if (!指纹相符(状态文本(原语, 对象->second), 前态指纹)) 失败(U"前态指纹不符");
            // The handle goes first, then the recorded list, mirroring A8_参数载荷, which recorded
            // argument positions 1 onward.
            if (摘要.类型 != 值类型枚举::列表) 失败(U"操作摘要非列表");
            值列表 实参;
            实参.reserve(1 + (摘要.取列表() ? 摘要.取列表()->size() : 0));
            实参.push_back(对象->second);
            if (摘要.取列表()) 实参.insert(实参.end(), 摘要.取列表()->begin(), 摘要.取列表()->end());
            // The operation's own script exception is rewrapped with the record prefix; its return
            // value is discarded.
            try {
                操作函数 函数 = 查操作(原语);
                if (!函数) throw Lumo异常(值(U"未知原语"), 0);
                函数(解, 实参);
            } catch (const Lumo异常& 内层) {
                throw Lumo异常(值(前缀 + U"重放失败: " + 内层.值对象.转文本()), 0);
            }
        } catch (const 记录失败& 错) {
            // Format, chain and summary failures all surface as one script exception, e.g. "回放:
            // 第3条链指纹不符…".
            throw Lumo异常(值(前缀 + 错.消息), 0);
        }
    }
    (*结果)[U"记录数"] = 值::从数字(static_cast<double>(N));
    // An empty file gives a dictionary holding only 记录数 0.
    return 值::从字典(std::move(结果));
}
