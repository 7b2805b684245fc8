#include "frontend/关键字表.h"
#include <algorithm>
#include <iterator>

namespace {
// The keyword table in its fixed order; 全局 stands twice.
constexpr std::u32string_view 关键字原表[] = {
    U"函数", U"变量", U"常量", U"如果", U"否则", U"否则如果", U"循环", U"遍历", U"当", U"于",
    U"属于", U"范围", U"到", U"时", U"返回", U"输出", U"中断", U"继续", U"传递", U"全局",
    U"非局部", U"真", U"假", U"空值", U"空", U"引入", U"类", U"结构体", U"枚举", U"公共",
    U"私有", U"阳层", U"阴层", U"测试", U"本", U"且", U"或", U"非", U"在", U"不在",
    U"是", U"不是", U"等于", U"不等于", U"大于", U"小于", U"大于等于", U"小于等于", U"步长", U"从",
    U"执行", U"新", U"金板块", U"木板块", U"水板块", U"火板块", U"土板块", U"全局", U"整数型", U"布尔型",
    U"浮点型", U"文本型", U"任意类型", U"尝试", U"捕获", U"抛出", U"最终", U"异步", U"等待",
};
static_assert(std::size(关键字原表) == 69);

constexpr std::u32string_view AI关键字原表[] = {
    U"向量", U"张量", U"模型载入", U"前向推理", U"批量预测",
    U"向量加", U"向量乘", U"点积", U"张量重塑", U"模型微调",
};

template <std::size_t N>
std::unordered_set<std::u32string> 建集合(const std::u32string_view (&表)[N]) {
    std::unordered_set<std::u32string> 集合;
    for (auto 词 : 表) 集合.emplace(词);
    return 集合;
}

bool 是板块标记词(std::u32string_view 词) {
    return 词 == U"金板块" || 词 == U"木板块" || 词 == U"水板块" || 词 == U"火板块" || 词 == U"土板块";
}

// Every keyword, block marker and AI keyword, with its kind and code; the code enumeration holds
// each of them under its own text. Built from the raw tables: the sets are not needed to start.
中文关键字字典树 构建字典树() {
    中文关键字字典树 树;
    for (auto 词 : 关键字原表) 树.插入(词, 是板块标记词(词) ? 令牌类型枚举::板块标记 : 令牌类型枚举::关键字);
    for (auto 词 : AI关键字原表) 树.插入(词, 令牌类型枚举::AI关键字);
    for (int i = 1; i < static_cast<int>(词码枚举::双等号); ++i) {
        auto 码 = static_cast<词码枚举>(i);
        // The tree is this function's own: its nodes may be written.
        if (auto* 节点 = const_cast<字典树节点*>(树.查找(词码转文本(码)))) 节点->词码 = 码;
    }
    return 树;
}
}  // namespace

const 字典树节点* 字典树节点::查子节点(char32_t 字符) const {
    auto 处 = std::lower_bound(子节点.begin(), 子节点.end(), 字符,
                              [](const auto& 项, char32_t c) { return 项.first < c; });
    return 处 != 子节点.end() && 处->first == 字符 ? 处->second.get() : nullptr;
}

void 中文关键字字典树::插入(std::u32string_view 词, 令牌类型枚举 类型, 词码枚举 码) {
    字典树节点* 节点 = &根;
    for (char32_t c : 词) {
        auto 处 = std::lower_bound(节点->子节点.begin(), 节点->子节点.end(), c,
                                  [](const auto& 项, char32_t x) { return 项.first < x; });
        if (处 == 节点->子节点.end() || 处->first != c) {
            处 = 节点->子节点.emplace(处, c, std::make_unique<字典树节点>());
        }
        节点 = 处->second.get();
    }
    节点->是结尾 = true;
    节点->类型 = 类型;
    节点->词码 = 码;
    最长词长_ = std::max(最长词长_, 词.size());
}

const 字典树节点* 中文关键字字典树::查找(std::u32string_view 词) const {
    if (词.size() > 最长词长_) return nullptr;
    const 字典树节点* 节点 = &根;
    for (char32_t c : 词) {
        节点 = 节点->查子节点(c);
        if (!节点) return nullptr;
    }
    return 节点->是结尾 ? 节点 : nullptr;
}

// Function-local statics: construction is safe under concurrent first use, so lexers may start
// on several threads at once.
const 中文关键字字典树* ZQ字典树() {
    static const 中文关键字字典树* const 实例 = new 中文关键字字典树(构建字典树());
    return 实例;
}

const std::unordered_set<std::u32string>& ZQ关键字表() {
    static const std::unordered_set<std::u32string> 集合 = 建集合(关键字原表);
    return 集合;
}

const std::unordered_set<std::u32string>& ZQAI关键字表() {
    static const std::unordered_set<std::u32string> 集合 = 建集合(AI关键字原表);
    return 集合;
}

词码枚举 查关键字词码(std::u32string_view 词) {
    const auto* 节点 = ZQ字典树()->查找(词);
    return 节点 ? 节点->词码 : 词码枚举::无;
}
