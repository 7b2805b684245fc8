// The metadata engine's queries over the indexed tree. Node classes are told by their dynamic type,
// each query in its own fixed order; texts of the tree are UTF-32, the editor's lines UTF-8.
#include "ide/intel/元数据引擎.h"
#include <algorithm>
#include <cstdio>
#include "core/文本转换.h"

namespace {

// This is a dynamic_cast test, so a node of a class derived from the target also matches. In the
// if-chains below, the order of the tests decides which branch such a node takes.
template <class 类>
const 类* 引擎_作为(const 节点基类& n) {
    return dynamic_cast<const 类*>(&n);
}

// Packs the components as 0xRRGGBB: (0xCC, 0x66, 0x00) gives 0xCC6600. A component above 0xFF
// would spill into its neighbour.
constexpr uint32_t 引擎_色(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

// The statements the colouring and the span search name by their keyword.
const char32_t* 引擎_关键字(const 节点基类& n) {
    if (引擎_作为<如果节点>(n)) return U"如果";
    if (引擎_作为<当循环节点>(n)) return U"当";
    if (引擎_作为<从到循环节点>(n)) return U"从";
    if (引擎_作为<遍历循环节点>(n)) return U"遍历";
    if (引擎_作为<返回节点>(n)) return U"返回";
    if (引擎_作为<中断节点>(n)) return U"中断";
    if (引擎_作为<继续节点>(n)) return U"继续";
    if (引擎_作为<输出节点>(n)) return U"输出";
    return nullptr;
}

// The value with six decimals, trailing zeros and a bare point removed: 3 gives "3", 2.5 "2.5".
std::u32string 引擎_数字文本(double 值) {
    // The first call only measures the length. The second writes into a buffer one byte longer for
    // the NUL, which the resize then drops. For example, 3 is written as "3.000000", and trimming
    // leaves "3".
    const int 长 = std::snprintf(nullptr, 0, "%.6f", 值);
    if (长 <= 0) return {};
    std::string 文(size_t(长) + 1, '\0');
    std::snprintf(文.data(), 文.size(), "%.6f", 值);
    文.resize(size_t(长));
    if (文.find('.') != std::string::npos) {
        while (!文.empty() && 文.back() == '0') 文.pop_back();
        if (!文.empty() && 文.back() == '.') 文.pop_back();
    }
    // Each byte becomes one code point, which is enough for the ASCII digits, sign and point that
    // %.6f writes.
    return std::u32string(文.begin(), 文.end());
}

// What a node is looked for by in its line; empty: the node gives no span.
std::u32string 引擎_搜索文本(const 节点基类& n) {
    if (auto* p = 引擎_作为<变量声明节点>(n)) return p->名称;
    if (auto* p = 引擎_作为<函数定义节点>(n)) return p->名称;
    if (auto* p = 引擎_作为<标识符节点>(n)) return p->名称;
    if (auto* p = 引擎_作为<数字节点>(n)) return 引擎_数字文本(p->数值);
    if (auto* p = 引擎_作为<文本节点>(n)) return p->文本值;
    if (auto* p = 引擎_作为<引入节点>(n)) return p->模块名;
    if (auto* p = 引擎_作为<枚举定义节点>(n)) return p->名称;
    if (auto* p = 引擎_作为<结构体定义节点>(n)) return p->名称;
    if (auto* p = 引擎_作为<全局声明节点>(n)) return p->名称;
    if (auto* p = 引擎_作为<层级节点基类>(n)) return p->层级名称;
    if (auto* p = 引擎_作为<五行板块节点>(n)) return p->板块名称;
    if (auto* p = 引擎_作为<注解元数据节点>(n)) return p->原始文本;
    if (const char32_t* 词 = 引擎_关键字(n)) return 词;
    return {};
}

bool 引擎_含行(int32_t 起, int32_t 止, int32_t 行号) { return 起 <= 行号 && 行号 <= 止; }

// A node's name begins with the prefix (bytes of UTF-8; an empty prefix takes every name).
bool 引擎_前缀相符(const std::string& 名, const std::string& 前缀) {
    return 前缀.empty() || 名.compare(0, 前缀.size(), 前缀) == 0;
}

}  // namespace

元数据引擎::~元数据引擎() { 重置(); }

void 元数据引擎::重置() {
    树_.reset();
    // The parser is replaced by a fresh one, so its root and node table no longer hold the old
    // tree.
    解析器_ = 元数据解析器();
    行表_.clear();
    节点列表_.clear();
    违规缓存_.clear();
    // Clearing the flag makes the next load run the compliance checks again.
    违规缓存已填_ = false;
    已加载_ = false;
    源码文本_.clear();
}

// The first matching test wins. Italic is never set. Keyword statements, imports, globals, enums,
// structs and assignments share bold 0x0000B4, and any other node gets colour 0, not bold.
节点着色结果 元数据引擎::节点着色(const 节点基类& n) {
    if (引擎_作为<五行板块节点>(n)) return {引擎_色(0x00, 0x44, 0xBB), true, false};
    if (引擎_作为<函数定义节点>(n)) return {引擎_色(0xCC, 0x66, 0x00), true, false};
    if (引擎_作为<变量声明节点>(n)) return {引擎_色(0x22, 0x77, 0x22), false, false};
    if (引擎_作为<文本节点>(n)) return {引擎_色(0xAA, 0x22, 0x22), false, false};
    if (引擎_作为<注解元数据节点>(n)) return {引擎_色(0x96, 0x32, 0x96), true, false};
    if (引擎_作为<数字节点>(n)) return {引擎_色(0xB4, 0x64, 0x32), false, false};
    if (引擎_关键字(n) || 引擎_作为<引入节点>(n) || 引擎_作为<全局声明节点>(n) || 引擎_作为<枚举定义节点>(n) ||
        引擎_作为<结构体定义节点>(n) || 引擎_作为<赋值节点>(n))
        return {引擎_色(0x00, 0x00, 0xB4), true, false};
    return {0, false, false};
}

std::vector<高亮区段> 元数据引擎::行高亮区段(int32_t 行号, const std::string& utf8行文本) const {
    std::vector<高亮区段> 区段;
    if (!已加载_ || 行号 < 1) return 区段;
    const auto 项 = 行表_.find(行号);
    if (项 == 行表_.end()) return 区段;
    // The line is converted to UTF-32 so the position found counts code points, as the span
    // indices do.
    const std::u32string 行 = utf8转utf32(utf8行文本);
    for (const 节点& n : 项->second) {
        const std::u32string 文 = 引擎_搜索文本(*n);
        if (文.empty()) continue;
        // Only the first occurrence in the line is used. On the line "甲 = 甲 + 1", two identifier
        // nodes named 甲 both get the span 0..1.
        const size_t 位 = 行.find(文);
        if (位 == std::u32string::npos) continue;
        const 节点着色结果 色 = 节点着色(*n);
        高亮区段 段{int32_t(位), int32_t(位 + 文.size()), 色.颜色, 色.粗体, 色.斜体};
        // A string literal's text has no quotes, so the span grows by one where a quote touches it
        // on either side. A text found at 5 between quotes gives 4..7 instead of 5..6.
        if (引擎_作为<文本节点>(*n)) {
            if (位 > 0 && 行[位 - 1] == U'"') --段.起点;
            if (位 + 文.size() < 行.size() && 行[位 + 文.size()] == U'"') ++段.终点;
        }
        区段.push_back(段);
    }
    return 区段;
}

节点 元数据引擎::查找作用域(int32_t 行号) const {
    if (!已加载_ || 行号 < 1) return nullptr;
    节点 最佳;
    for (const 节点& n : 节点列表_) {
        // Nodes that start after the line are skipped. A function is a candidate whenever it
        // starts at or before the line, with no end check, while layers and blocks must contain
        // the line.
        if (n->行号 > 行号) continue;
        bool 候选 = false;
        if (引擎_作为<函数定义节点>(*n)) 候选 = true;
        else if (auto* 层 = 引擎_作为<层级节点基类>(*n)) 候选 = 引擎_含行(层->起始行, 层->结束行, 行号);
        else if (auto* 板 = 引擎_作为<五行板块节点>(*n)) 候选 = 引擎_含行(板->起始行, 板->结束行, 行号);
        // The greatest depth wins. Because the test is strict, a tie keeps the node that came
        // earlier in 节点列表_.
        if (候选 && (!最佳 || n->深度 > 最佳->深度)) 最佳 = n;
    }
    return 最佳;
}

节点 元数据引擎::查找五行板块(int32_t 行号) const {
    if (!已加载_ || 行号 < 1) return nullptr;
    节点 最佳;
    for (const 节点& n : 节点列表_) {
        auto* 板 = 引擎_作为<五行板块节点>(*n);
        if (板 && 引擎_含行(板->起始行, 板->结束行, 行号) && (!最佳 || n->深度 > 最佳->深度)) 最佳 = n;
    }
    return 最佳;
}

void 元数据引擎::收集作用域符号(const 节点& 作用域, std::vector<元数据候选>& 出, const std::string& 前缀) const {
    if (!已加载_ || !作用域) return;
    for (const 节点& n : 节点列表_) {
        // A symbol is any node at or after the scope's first line that is deeper than the scope.
        // No end line is checked, so names past the scope's end are offered as well.
        if (n->行号 < 作用域->行号 || n->深度 <= 作用域->深度) continue;
        if (auto* 变 = 引擎_作为<变量声明节点>(*n)) {
            std::string 名 = utf32转utf8(变->名称);
            if (!引擎_前缀相符(名, 前缀)) continue;
            出.push_back({名 + " (变量)", 名, "局部", "", 1});
        } else if (auto* 函 = 引擎_作为<函数定义节点>(*n)) {
            std::string 名 = utf32转utf8(函->名称);
            if (!引擎_前缀相符(名, 前缀)) continue;
            std::string 标签 = 名 + "(";
            for (size_t i = 0; i < 函->参数表.size(); ++i) {
                if (i) 标签 += ", ";
                标签 += utf32转utf8(函->参数表[i]);
            }
            标签 += ") (函数)";
            // A function is offered as "名(参数, ...) (函数)", inserts "名()" and has kind 2. A variable
            // has kind 1 and group 局部.
            出.push_back({std::move(标签), 名 + "()", "模块私有", "", 2});
        }
    }
}

std::vector<元数据候选> 元数据引擎::作用域补全(int32_t 行号, int32_t, const std::string& 前缀) const {
    std::vector<元数据候选> 出;
    if (!已加载_ || 行号 < 1) return 出;
    const 节点 域 = 查找作用域(行号);
    if (域) 收集作用域符号(域, 出, 前缀);
    const 节点 板 = 查找五行板块(行号);
    // The block is collected only when it is not the same node as the scope, so its names are not
    // added twice through one node.
    if (板 && 板 != 域) 收集作用域符号(板, 出, 前缀);
    // The whole tree is searched only when neither the scope nor the block gave a candidate.
    if (出.empty() && 树_) 收集作用域符号(树_, 出, 前缀);
    // The stable sort puts variables (1) before functions (2) and keeps the scan order within each
    // kind.
    std::stable_sort(出.begin(), 出.end(), [](const 元数据候选& a, const 元数据候选& b) { return a.类别 < b.类别; });
    return 出;
}

std::vector<架构违规记录> 元数据引擎::架构违规列表() {
    if (!已加载_) return {};
    if (!违规缓存已填_) {
        架构合规报告 报告 = 解析器_.执行全部合规检测();
        违规缓存_ = std::move(报告.违规列表);
        for (架构违规记录& 记 : 违规缓存_)
            if (记.严重级别 < 0 || 记.严重级别 > 3) 记.严重级别 = 1;
        违规缓存已填_ = true;
    }
    return 违规缓存_;
}
