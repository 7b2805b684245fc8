#include "interpreter/运算.h"
#include <cmath>
#include <string_view>
#include <utility>
#include "interpreter/解释器内部.h"
#include "core/扩展钩子.h"

int32_t 二元运算码(const std::u32string& 符) {
    static const std::pair<std::u32string_view, int32_t> 表[] = {
        {U"+", 运算_加}, {U"-", 运算_减}, {U"*", 运算_乘}, {U"/", 运算_除}, {U"%", 运算_余},
        {U"==", 运算_等}, {U"!=", 运算_不等}, {U">", 运算_大于}, {U"<", 运算_小于}, {U">=", 运算_大等},
        {U"<=", 运算_小等}, {U"且", 运算_且}, {U"&&", 运算_且}, {U"或", 运算_或}, {U"||", 运算_或},
    };
    for (const auto& [文, 码] : 表)
        if (符 == 文) return 码;
    return 运算_其他;
}

int32_t 一元运算码(const std::u32string& 符) {
    if (符 == U"-") return 0;
    if (符 == U"!" || 符 == U"非") return 1;
    return 2;
}

值 算二元(int32_t 码, const 值& 左, const 值& 右) {
    if (码 == 运算_加 && (左.类型 == 值类型枚举::文本 || 右.类型 == 值类型枚举::文本)) {
        // Texts are read in place; the result is built once at its final size.
        std::u32string 暂甲, 暂乙;
        const std::u32string& 甲 = 显示文本(左, 暂甲);
        const std::u32string& 乙 = 显示文本(右, 暂乙);
        std::u32string 结果;
        结果.reserve(甲.size() + 乙.size());
        结果 += 甲;
        结果 += 乙;
        return 值(std::move(结果));
    }
    const double 甲 = 数值(左), 乙 = 数值(右);
    switch (码) {
        case 运算_加: return 值::从数字(甲 + 乙);
        case 运算_减: return 值::从数字(甲 - 乙);
        case 运算_乘: return 值::从数字(甲 * 乙);
        case 运算_除: return 值::从数字(乙 == 0.0 ? 0.0 : 甲 / 乙);
        case 运算_余: return 值::从数字(余数(甲, 乙));
        case 运算_等: return 值::从布尔(左.等于(右));
        case 运算_不等: return 值::从布尔(!左.等于(右));
        case 运算_大于: return 值::从布尔(甲 > 乙);
        case 运算_小于: return 值::从布尔(甲 < 乙);
        case 运算_大等: return 值::从布尔(甲 >= 乙);
        case 运算_小等: return 值::从布尔(甲 <= 乙);
        case 运算_且: return 值::从布尔(左.转布尔() && 右.转布尔());
        case 运算_或: return 值::从布尔(左.转布尔() || 右.转布尔());
        default: return 值();
    }
}

值 算二元取用(int32_t 码, 值& 左, 值& 右) {
    if (码 == 运算_加 && 文本就地加(左, 右)) return std::move(左);
    return 算二元(码, 左, 右);
}

值 取索引值(const 值& 对象, const 值& 索引) {
    // A native object that carries a list (a vector proxy of the alternate build) reads as it.
    if ((有列表(对象) || (对象.类型 == 值类型枚举::对象 && 对象.取列表())) && 索引.类型 == 值类型枚举::数字) {
        const int32_t 位 = 截断为整数(索引.取数字());
        if (位 < 0 || static_cast<size_t>(位) >= 对象.取列表()->size()) return 值();
        return (*对象.取列表())[位];
    }
    if (有字典(对象)) {
        std::u32string 暂存;
        const 值* 元 = 对象.取字典()->找(显示文本(索引, 暂存));
        return 元 ? *元 : 值();
    }
    if (对象.类型 == 值类型枚举::文本 && 索引.类型 == 值类型枚举::数字) {
        const int32_t 位 = 截断为整数(索引.取数字());
        if (位 < 0 || static_cast<size_t>(位) >= 对象.取文本().size()) return 值();
        return 值(std::u32string(1, 对象.取文本()[位]));
    }
    return 值();
}

void 存索引值(const 值& 对象, const 值& 索引, 值&& 新值) {
    if (对象.类型 == 值类型枚举::对象) {
        // Writes through a native object never reach the list it may carry.
        if (扩展钩子.对象写下标) 扩展钩子.对象写下标(对象, 索引, 新值);
        return;
    }
    if (有列表(对象)) {
        if (索引.类型 != 值类型枚举::数字) return;
        const int32_t 位 = 截断为整数(索引.取数字());
        if (位 >= 0 && static_cast<size_t>(位) < 对象.取列表()->size()) (*对象.取列表())[位] = std::move(新值);
        return;
    }
    if (有字典(对象)) {
        // A text index is copied into the table only when the entry is new.
        if (索引.类型 == 值类型枚举::文本) 对象.取字典()->insert_or_assign(索引.取文本().串(), std::move(新值));
        else 对象.取字典()->insert_or_assign(索引.转文本(), std::move(新值));
    }
}

void 存索引值取键(const 值& 对象, 值& 索引, 值&& 新值) {
    if (索引.类型 == 值类型枚举::文本 && 有字典(对象) && 索引.取文本().独占()) {
        // try_emplace takes the characters only when it adds the entry.
        对象.取字典()->insert_or_assign(std::move(索引.改文本().可写()), std::move(新值));
        return;
    }
    存索引值(对象, 索引, std::move(新值));
}
