// Layers, five-element blocks, annotations and the AI statements.
#include <algorithm>
#include "core/文本转换.h"
#include "frontend/语法分析器.h"

namespace {
using 类型 = 令牌类型枚举;

bool 是五行字(char32_t 字) { return 字 == U'金' || 字 == U'木' || 字 == U'水' || 字 == U'火' || 字 == U'土'; }

std::int32_t 五行代码(const std::u32string& 前缀) {
    // Codes run from 金 = 5 down to 土 = 1; any other text, including several characters together,
    // gives 0.
    if (前缀 == U"金") return 5;
    if (前缀 == U"木") return 4;
    if (前缀 == U"水") return 3;
    if (前缀 == U"火") return 2;
    if (前缀 == U"土") return 1;
    return 0;
}

std::int32_t 五行序号(const std::u32string& 标记) {
    // Returns the marker's position in this table (金 0, 木 1, 水 2, 火 3, 土 4), or -1 for any other
    // marker.
    static const char32_t* const 标记表[] = {U"金板块", U"木板块", U"水板块", U"火板块", U"土板块"};
    for (std::int32_t i = 0; i < 5; ++i)
        if (标记 == 标记表[i]) return i;
    return -1;
}
}  // namespace

节点 语法分析器::解析层级声明(const std::u32string& 关键字) {
    const std::int32_t 起始行 = 当前().行;
    节点列表 语句 = 解析语句块();
    // This is read after the closing "}" has been consumed, so 结束行 is the line of the token that
    // follows the block.
    const std::int32_t 结束行 = 当前().行;
    std::shared_ptr<层级节点基类> 层;
    if (关键字 == U"阳层") 层 = std::make_shared<阳层节点>();
    else if (关键字 == U"阴层") 层 = std::make_shared<阴层节点>();
    else 层 = std::make_shared<测试块节点>();
    层->层级类型 = 关键字;
    层->层级名称 = 关键字;
    层->起始行 = 起始行;
    层->结束行 = 结束行;
    层->行号 = 起始行;
    层->语句列表 = std::move(语句);
    绑定待绑定注解(层, U"板块");
    return 层;
}

节点 语法分析器::解析五行板块(const std::u32string& 标记) {
    const std::int32_t 起始行 = 当前().行;
    节点列表 语句 = 解析语句块();
    const std::int32_t 结束行 = 当前().行;
    auto 板块 = std::make_shared<五行板块节点>(标记, 语句);
    板块->五行序号 = 五行序号(标记);
    板块->起始行 = 起始行;
    板块->结束行 = 结束行;
    板块->行号 = 起始行;
    板块->语句列表 = std::move(语句);
    绑定待绑定注解(板块, U"板块");
    return 板块;
}

节点 语法分析器::解析注解() {
    auto 注解 = std::make_shared<注解元数据节点>();
    const 令牌& 记号 = 当前();
    const std::u32string& 文本 = 记号.内容;
    注解->原始文本 = 文本;
    注解->注解行号 = 记号.行;
    注解->行号 = 记号.行;
    前进();
    // Parses text of the form @prefix·name(args). Leading five-element characters form the prefix,
    // an optional middle dot U+00B7 is skipped, and the name runs to the first "(" or to the end.
    // For example, @金水·缓存(10) gives the prefix 金水, the name 缓存 and code 0.
    std::size_t i = !文本.empty() && 文本[0] == U'@' ? 1 : 0;
    const std::size_t 前缀起 = i;
    while (i < 文本.size() && 是五行字(文本[i])) ++i;
    注解->五行前缀 = 文本.substr(前缀起, i - 前缀起);
    if (i < 文本.size() && 文本[i] == U'\u00B7') ++i;
    const std::size_t 括号 = 文本.find(U'(', i);
    注解->注解名 = 文本.substr(i, 括号 == std::u32string::npos ? std::u32string::npos : 括号 - i);
    注解->五行代码 = 五行代码(注解->五行前缀);
    // The annotation stays queued until a declaration or layer parsed later calls 绑定待绑定注解.
    待绑定注解.push_back(注解);
    return 注解;
}

节点 语法分析器::解析AI语句() {
    const 令牌& 记号 = 当前();
    if (记号.类型 != 类型::AI关键字) 报错(记号, "AI语句解析失败,期望 AI关键字,实际得到 " + 描述令牌(记号));
    const std::u32string 词 = 记号.内容;
    const 令牌 关键字令牌 = 记号;
    前进();
    if (词 == U"向量加" || 词 == U"向量乘" || 词 == U"点积" || 词 == U"张量重塑") return 解析AI向量运算(词);
    if (词 == U"张量") return 解析AI张量操作(词);
    if (词 == U"模型载入" || 词 == U"模型微调") return 解析AI模型加载(词);
    if (词 == U"前向推理" || 词 == U"批量预测") return 解析AI推理调度(词);
    // A bare 向量 becomes the identifier 向量 rather than an operation node.
    if (词 == U"向量") {
        auto 名 = std::make_shared<标识符节点>(U"向量");
        名->行号 = 关键字令牌.行;
        return 名;
    }
    报错(关键字令牌, "未知AI关键字 \"" + utf32转utf8(词) +
                          "\",支持的AI关键字: 向量/张量/张量重塑/模型载入/模型微调/前向推理/批量预测/向量加/向量乘/点积");
}

namespace {
// K ( a , b ) for the vector operations and the inference dispatch.
template <class 节点类>
std::shared_ptr<节点类> 读取双操作数(语法分析器& 分析器, const std::u32string& 关键字, 节点& 甲, 节点& 乙) {
    auto 结点 = std::make_shared<节点类>();
    // The keyword has already been consumed, so the node's line is that of the "(" token.
    结点->行号 = 分析器.当前().行;
    结点->运算名 = 关键字;
    // Every AI node built in this file is marked with the block 水, whatever block encloses it.
    结点->归属板块 = U"水";
    分析器.期望(类型::界限符, U"(");
    甲 = 分析器.解析赋值();
    分析器.期望(类型::界限符, U",");
    乙 = 分析器.解析赋值();
    分析器.期望(类型::界限符, U")");
    return 结点;
}
}  // namespace

节点 语法分析器::解析AI向量运算(const std::u32string& 关键字) {
    节点 甲, 乙;
    auto 结点 = 读取双操作数<AI向量运算节点>(*this, 关键字, 甲, 乙);
    结点->左操作数 = std::move(甲);
    结点->右操作数 = std::move(乙);
    return 结点;
}

节点 语法分析器::解析AI推理调度(const std::u32string& 关键字) {
    节点 甲, 乙;
    auto 结点 = 读取双操作数<AI推理调度节点>(*this, 关键字, 甲, 乙);
    结点->模型 = std::move(甲);
    结点->输入 = std::move(乙);
    return 结点;
}

节点 语法分析器::解析AI模型加载(const std::u32string& 关键字) {
    const std::int32_t 行 = 当前().行;
    期望(类型::界限符, U"(");
    std::u32string 路径;
    节点 甲, 乙;
    if (关键字 == U"模型载入") {
        // 模型载入 takes one text literal as its path, and 模型微调 takes two expressions instead; the
        // other form's fields stay empty or null.
        路径 = 期望(类型::文本, U"").内容;
    } else {
        甲 = 解析赋值();
        期望(类型::界限符, U",");
        乙 = 解析赋值();
    }
    期望(类型::界限符, U")");
    auto 结点 = std::make_shared<AI模型加载节点>(关键字, std::move(路径), std::move(甲), std::move(乙));
    结点->行号 = 行;
    结点->归属板块 = U"水";
    return 结点;
}

节点 语法分析器::解析AI张量操作(const std::u32string& 关键字) {
    auto 结点 = std::make_shared<AI张量操作节点>();
    结点->行号 = 当前().行;
    结点->运算名 = 关键字;
    结点->归属板块 = U"水";
    期望(类型::界限符, U"(");
    const 令牌& 键 = 期望(类型::标识符, U"");
    if (键.内容 != U"形状")
        报错(键, "张量创建期望 \"形状\" 键,实际得到 \"" + utf32转utf8(键.内容) + "\"");
    期望(类型::界限符, U":");
    结点->形状文本 = 期望(类型::文本, U"").内容;
    // The dimension count is the number of commas in the shape text plus one, so "2,3,4" gives 3.
    结点->维数 = 1 + static_cast<std::int32_t>(std::count(结点->形状文本.begin(), 结点->形状文本.end(), U','));
    期望(类型::界限符, U")");
    return 结点;
}
