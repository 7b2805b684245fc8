#include "ide/editor/着色规则.h"
#include <algorithm>
#include <array>
#include "ide/editor/着色配色.h"

namespace {

struct 表词 {
    std::u16string_view 词;
    int32_t 类别;
};

// Table A before table B: a word both hold takes A's class.
constexpr 表词 表A[] = {
    {u"函数", 1}, {u"变量", 1}, {u"常量", 1}, {u"定义", 1}, {u"返回", 1}, {u"引入", 1}, {u"枚举", 1}, {u"结构体", 1},
    {u"类", 1},   {u"新", 1},   {u"公共", 2}, {u"私有", 2}, {u"保护", 2}, {u"安全", 2}, {u"权限", 2}, {u"审计", 2},
    {u"加密", 2}, {u"解密", 2}, {u"输出", 3}, {u"输入", 3}, {u"绘制", 3}, {u"显示", 3}, {u"按钮", 3}, {u"窗口", 3},
    {u"菜单", 3}, {u"标签", 3}, {u"遍历", 4}, {u"循环", 4}, {u"读取", 4}, {u"写入", 4}, {u"发送", 4}, {u"接收", 4},
    {u"当", 4},   {u"从", 4},   {u"到", 4},   {u"如果", 5}, {u"否则", 5}, {u"文件", 5}, {u"路径", 5}, {u"配置", 5},
    {u"真", 5},   {u"假", 5},   {u"空", 5},
};
constexpr 表词 表B[] = {
    {u"变量", 1}, {u"常量", 1}, {u"函数", 1}, {u"枚举", 1}, {u"定义", 1}, {u"引入", 1}, {u"公共", 1}, {u"私有", 1},
    {u"保护", 1}, {u"类", 1},   {u"新", 1},   {u"结构体", 1}, {u"如果", 2}, {u"否则", 2}, {u"循环", 2}, {u"遍历", 2},
    {u"返回", 2}, {u"尝试", 2}, {u"捕获", 2}, {u"抛出", 2},   {u"当", 2},   {u"从", 2},   {u"到", 2},   {u"继承", 3},
    {u"重写", 3}, {u"接口", 3}, {u"实现", 3}, {u"阳层", 4},   {u"阴层", 4}, {u"空值", 5}, {u"真", 5},   {u"假", 5},
    {u"整型", 6}, {u"列表", 6}, {u"字典", 6}, {u"任意", 6},   {u"空", 6},   {u"布尔型", 6}, {u"浮点型", 6},
    {u"字符串", 6}, {u"测试", 7}, {u"移动", 7}, {u"主", 7},   {u"可选", 7},
};
// No entry is longer than three characters: longer words are never looked up.
constexpr size_t 最长表词 = 3;

constexpr uint32_t 表A颜色[6] = {0, 颜色RGB(34, 139, 34), 颜色RGB(218, 165, 32), 颜色RGB(220, 20, 60),
                                 颜色RGB(30, 144, 255), 颜色RGB(160, 82, 45)};
constexpr uint32_t 表B颜色[8] = {0, 颜色RGB(0, 0, 255), 颜色RGB(199, 37, 78), 颜色RGB(111, 66, 193),
                                 颜色RGB(173, 20, 87), 颜色RGB(0, 134, 49), 颜色RGB(178, 118, 178),
                                 颜色RGB(122, 139, 153)};

struct 组词 {
    std::u16string_view 词;
    uint32_t 颜色;
};
// The keyword groups, in table order and word order within each group; all bold.
constexpr 组词 关键组[] = {
    {u"阴层", 颜色RGB(0, 68, 187)},      {u"阳层", 颜色RGB(0, 68, 187)},      {u"金板块", 颜色RGB(0, 68, 187)},
    {u"木板块", 颜色RGB(0, 68, 187)},    {u"水板块", 颜色RGB(0, 68, 187)},    {u"火板块", 颜色RGB(0, 68, 187)},
    {u"土板块", 颜色RGB(0, 68, 187)},    {u"向量", 颜色RGB(0, 140, 140)},     {u"张量", 颜色RGB(0, 140, 140)},
    {u"点积", 颜色RGB(0, 140, 140)},     {u"向量加", 颜色RGB(220, 60, 120)},  {u"向量乘", 颜色RGB(220, 60, 120)},
    {u"模型载入", 颜色RGB(170, 40, 130)}, {u"模型微调", 颜色RGB(170, 40, 130)}, {u"前向推理", 颜色RGB(0, 140, 140)},
    {u"批量预测", 颜色RGB(0, 140, 140)}, {u"张量重塑", 颜色RGB(0, 140, 140)},
};
constexpr size_t 组词数 = std::size(关键组);

int32_t 着色_查表(宽视图 词, const 表词* 表, size_t 数) {
    if (词.empty() || 词.size() > 最长表词) return 0;
    for (size_t i = 0; i < 数; ++i)
        if (表[i].词.size() == 词.size() && 宽处等于(词, 0, 表[i].词)) return 表[i].类别;
    return 0;
}

bool 是标识符字符(宽字符 c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || 是汉字(c);
}

bool 是五行字(宽字符 c) { return c == u'金' || c == u'木' || c == u'水' || c == u'火' || c == u'土'; }

void 着色_加(std::vector<着色区段>& 出, size_t 起, size_t 止, uint32_t 颜色, bool 粗) {
    出.push_back({int32_t(起), int32_t(止), 颜色, 粗});
}

// Header block: the leading lines whose first non-blank character is "#". Returns where the main
// scan starts.
size_t 着色_头部(宽视图 文本, std::vector<着色区段>& 出) {
    size_t 位 = 0, 块尾 = 0;
    bool 有 = false;
    while (位 < 文本.size()) {
        size_t 首 = 位;
        while (首 < 文本.size() && 是空白(文本[首])) ++首;
        if (首 >= 文本.size() || 文本[首] != u'#') break;
        const size_t 尾 = 找行尾(文本, 首);
        有 = true;
        块尾 = 尾 < 文本.size() ? 尾 + 1 : 尾;
        位 = 块尾;
    }
    if (有) 着色_加(出, 0, 块尾, 注释颜色, false);
    return 块尾;
}

// The main scan over 位 .. 止 (the whole text, or one line with its line end). True when a string
// literal is still open at 止: it runs on into what follows.
bool 着色_主扫描(宽视图 文本, size_t 位, size_t 止, std::vector<着色区段>* 出) {
    while (位 < 止) {
        const 宽字符 c = 文本[位];
        if (c == u'#') {
            const size_t 尾 = 找行尾(文本, 位);
            if (出) 着色_加(*出, 位, 尾, 注释颜色, false);
            位 = 尾;
        } else if (c == u'"') {
            size_t 尾 = 位 + 1;
            while (尾 < 止 && 文本[尾] != u'"') ++尾;
            const bool 未闭 = 尾 >= 止;
            尾 = 未闭 ? 止 : 尾 + 1;
            if (出) 着色_加(*出, 位, 尾, 字符串颜色, false);
            if (未闭) return true;
            位 = 尾;
        } else if (c == u'引' && 位 + 1 < 止 && 文本[位 + 1] == u'入') {
            const size_t 尾 = 找行尾(文本, 位);
            if (出) 着色_加(*出, 位, 尾, 引入颜色, true);
            位 = 尾;
        } else if (c == u'@') {
            if (位 + 2 < 止 && 是五行字(文本[位 + 1]) && 文本[位 + 2] == 0x00B7) {
                size_t 尾 = 找行尾(文本, 位);
                for (size_t i = 位; i < 尾; ++i)
                    if (文本[i] == u')') {
                        尾 = i + 1;
                        break;
                    }
                if (出) 着色_加(*出, 位, 尾, 注解颜色, true);
                位 = 尾;
            } else {
                ++位;
            }
        } else if (c >= u'0' && c <= u'9') {
            size_t 尾 = 位;
            while (尾 < 止 && ((文本[尾] >= u'0' && 文本[尾] <= u'9') || 文本[尾] == u'.')) ++尾;
            if (出) 着色_加(*出, 位, 尾, 数字颜色, false);
            位 = 尾;
        } else if (是汉字(c)) {
            size_t 尾 = 位;
            while (尾 < 止 && 是汉字(文本[尾])) ++尾;
            if (出) {
                const 宽视图 词 = 文本.substr(位, 尾 - 位);
                if (const int32_t a = 着色_查表(词, 表A, std::size(表A))) {
                    着色_加(*出, 位, 尾, 表A颜色[a], true);
                } else if (const int32_t b = 着色_查表(词, 表B, std::size(表B))) {
                    着色_加(*出, 位, 尾, 表B颜色[b], b != 6);
                }
            }
            位 = 尾;
        } else {
            ++位;
        }
    }
    return false;
}

// Every occurrence of every group word in 起 .. 止, given out group by group, word by word: no
// group word overlaps itself, so each word's occurrences are those a search from the start that
// resumes after each hit would find. Found in one pass, then ordered by word.
void 着色_关键组(宽视图 文本, size_t 起, size_t 止, std::vector<着色区段>& 出) {
    // Which CJK characters begin a group word: most characters are passed over after one look.
    static const std::vector<bool> 首字 = [] {
        std::vector<bool> 表(0xA000 - 0x4E00, false);
        for (const 组词& w : 关键组) 表[size_t(w.词[0] - 0x4E00)] = true;
        return 表;
    }();
    struct 命中 {
        uint32_t 词号;
        size_t 位;
    };
    thread_local std::vector<命中> 处;
    处.clear();
    std::array<uint32_t, 组词数 + 1> 数{};
    for (size_t 位 = 起; 位 < 止; ++位) {
        const 宽字符 c = 文本[位];
        if (!是汉字(c) || !首字[size_t(c - 0x4E00)]) continue;
        for (size_t k = 0; k < 组词数; ++k)
            if (char16_t(c) == 关键组[k].词[0] && 位 + 关键组[k].词.size() <= 止 && 宽处等于(文本, 位, 关键组[k].词)) {
                处.push_back({uint32_t(k), 位});
                ++数[k + 1];
            }
    }
    if (处.empty()) return;
    // Counting sort by word; each word's hits keep their text order.
    for (size_t k = 1; k <= 组词数; ++k) 数[k] += 数[k - 1];
    const size_t 底 = 出.size();
    出.resize(底 + 处.size());
    for (const 命中& h : 处) {
        const 组词& w = 关键组[h.词号];
        出[底 + 数[h.词号]++] = {int32_t(h.位), int32_t(h.位 + w.词.size()), w.颜色, true};
    }
}

// The name after each 函数 (followed directly by "(") or 变量 (any name) in 起 .. 止.
void 着色_声明名(宽视图 文本, size_t 起, size_t 止, std::u16string_view 关键, bool 要括号, uint32_t 颜色, bool 粗,
                 std::vector<着色区段>& 出) {
    size_t 位 = 起;
    while (位 + 关键.size() <= 止) {
        if (文本[位] != 关键[0] || !宽处等于(文本, 位, 关键)) {
            ++位;
            continue;
        }
        size_t 名起 = 位 + 关键.size();
        while (名起 < 止 && 是空白(文本[名起])) ++名起;
        size_t 尾 = 名起;
        while (尾 < 止 && 是标识符字符(文本[尾])) ++尾;
        if (尾 > 名起 && (!要括号 || (尾 < 止 && 文本[尾] == u'('))) 着色_加(出, 名起, 尾, 颜色, 粗);
        位 = 尾;
    }
}

// The passes after the main scan over 起 .. 止: groups, then declared functions and variables.
void 着色_后续(宽视图 文本, size_t 起, size_t 止, std::vector<着色区段>& 出) {
    着色_关键组(文本, 起, 止, 出);
    着色_声明名(文本, 起, 止, u"函数", true, 声明函数颜色, true, 出);
    着色_声明名(文本, 起, 止, u"变量", false, 声明变量颜色, false, 出);
}

// Each character's final format as an index into the formats met (0: untouched), for 起 .. 止;
// then the runs of equal index that are not 0, in the theme's colours, appended to 出.
void 着色_合并(size_t 起, size_t 止, const std::vector<着色区段>& 区段, int32_t 主题, std::vector<uint8_t>& 格式,
              std::vector<着色区段>& 出) {
    const size_t 长 = 止 - 起;
    格式.assign(长, 0);
    std::vector<std::pair<uint32_t, bool>> 表{{0, false}};
    for (const 着色区段& 段 : 区段) {
        uint8_t 号 = 0;
        for (size_t i = 1; i < 表.size(); ++i)
            if (表[i].first == 段.颜色 && 表[i].second == 段.粗体) {
                号 = uint8_t(i);
                break;
            }
        if (号 == 0) {
            if (表.size() == 255) continue;  // the rules have far fewer formats
            表.push_back({段.颜色, 段.粗体});
            号 = uint8_t(表.size() - 1);
        }
        const size_t 段起 = std::clamp<int64_t>(段.起点, int64_t(起), int64_t(止)) - 起;
        const size_t 段止 = std::clamp<int64_t>(段.终点, int64_t(起), int64_t(止)) - 起;
        for (size_t i = 段起; i < 段止; ++i) 格式[i] = 号;
    }
    // Count the runs first: one exact allocation instead of a growing copy of a large list. Runs
    // appended to a list that already holds some (line after line) grow it the usual way instead:
    // an exact reserve per line would copy the whole list each time.
    if (出.empty()) {
        size_t 段数 = 0;
        for (size_t k = 0; k < 长; ++k) 段数 += 格式[k] != 0 && (k == 0 || 格式[k - 1] != 格式[k]);
        出.reserve(段数);
    }
    // The theme's colours, once per format.
    for (size_t k = 1; k < 表.size(); ++k) 表[k].first = 主题着色颜色(表[k].first, 主题);
    size_t i = 0;
    while (i < 长) {
        const uint8_t 号 = 格式[i];
        size_t j = i + 1;
        while (j < 长 && 格式[j] == 号) ++j;
        if (号 != 0) 出.push_back({int32_t(起 + i), int32_t(起 + j), 表[号].first, 表[号].second});
        i = j;
    }
}

}  // namespace

int32_t 关键字类别(宽视图 词) { return 着色_查表(词, 表A, std::size(表A)); }
int32_t 扩展关键字类别(宽视图 词) { return 着色_查表(词, 表B, std::size(表B)); }

std::vector<着色区段> 计算着色区段(宽视图 文本) {
    std::vector<着色区段> 出;
    出.reserve(文本.size() / 4 + 16);
    着色_主扫描(文本, 着色_头部(文本, 出), 文本.size(), &出);
    着色_后续(文本, 0, 文本.size(), 出);
    return 出;
}

行入口 计算行着色区段(宽视图 文本, size_t 行起, size_t 行止, 行入口 入口, std::vector<着色区段>* 出) {
    size_t 位 = 行起;
    if (入口 == 行入口::头部) {
        size_t 首 = 行起;
        while (首 < 行止 && 是空白(文本[首])) ++首;
        if (首 < 行止 && 文本[首] == u'#') {
            if (出) {
                着色_加(*出, 行起, 行止, 注释颜色, false);
                着色_后续(文本, 行起, 行止, *出);
            }
            return 行入口::头部;
        }
    } else if (入口 == 行入口::串内) {
        while (位 < 行止 && 文本[位] != u'"') ++位;
        const bool 未闭 = 位 >= 行止;
        位 = 未闭 ? 行止 : 位 + 1;
        if (出) 着色_加(*出, 行起, 位, 字符串颜色, false);
        if (未闭) {
            if (出) 着色_后续(文本, 行起, 行止, *出);
            return 行入口::串内;
        }
    }
    const bool 串未闭 = 着色_主扫描(文本, 位, 行止, 出);
    if (出) 着色_后续(文本, 行起, 行止, *出);
    return 串未闭 ? 行入口::串内 : 行入口::普通;
}

std::vector<着色区段> 合并着色区段(size_t 文本长度, const std::vector<着色区段>& 区段, int32_t 主题) {
    std::vector<uint8_t> 格式;
    std::vector<着色区段> 出;
    着色_合并(0, 文本长度, 区段, 主题, 格式, 出);
    return 出;
}

void 合并行区段(size_t 行起, size_t 行止, const std::vector<着色区段>& 区段, std::vector<着色区段>& 出,
               int32_t 主题) {
    thread_local std::vector<uint8_t> 格式;
    着色_合并(行起, 行止, 区段, 主题, 格式, 出);
}
