/*
 * Maps token kinds and word codes to their texts through fixed arrays indexed by each
 * enumeration's integer value, with a bounds check that gives a fallback for any value outside the
 * table.
 */
#include "frontend/令牌.h"
#include <iterator>

const char* 令牌类型转中文名(令牌类型枚举 类型) {
    // The names follow the kind values 0 to 10, so index i names the kind whose value is i.
    static const char* const 名称[] = {"数字", "文本", "标识符", "关键字", "运算符", "界限符",
                                      "换行", "结束", "注解", "板块标记", "AI关键字"};
    auto i = static_cast<std::int32_t>(类型);
    if (i < 0 || i >= static_cast<std::int32_t>(std::size(名称))) return "未知类型";
    return 名称[i];
}

const std::u32string& 词码转文本(词码枚举 码) {
    // Same order as the enumeration.
    static const std::u32string 文本表[] = {
        U"",
        U"函数", U"变量", U"常量", U"如果", U"否则", U"否则如果", U"循环", U"遍历", U"当", U"于",
        U"属于", U"范围", U"到", U"时", U"返回", U"输出", U"中断", U"继续", U"传递", U"全局",
        U"非局部", U"真", U"假", U"空值", U"空", U"引入", U"类", U"结构体", U"枚举", U"公共",
        U"私有", U"阳层", U"阴层", U"测试", U"本", U"且", U"或", U"非", U"在", U"不在", U"是",
        U"不是", U"等于", U"不等于", U"大于", U"小于", U"大于等于", U"小于等于", U"步长", U"从",
        U"执行", U"新",
        U"金板块", U"木板块", U"水板块", U"火板块", U"土板块",
        U"整数型", U"布尔型", U"浮点型", U"文本型", U"任意类型", U"尝试", U"捕获", U"抛出",
        U"最终", U"异步", U"等待",
        U"向量", U"张量", U"模型载入", U"前向推理", U"批量预测", U"向量加", U"向量乘", U"点积",
        U"张量重塑", U"模型微调",
        U"==", U"!=", U"<=", U">=", U"++", U"--", U"&&", U"||", U"->",
        U"!", U"%", U"&", U"*", U"+", U"-", U"/", U"<", U"=", U">", U"|",
        U"(", U")", U",", U".", U":", U"[", U"]", U"{", U"}",
    };
    // The assert stops the build when the enumeration gains a code without a text here; it does
    // not check the order.
    static_assert(std::size(文本表) == static_cast<std::size_t>(词码枚举::数量_));
    // A static empty text, so the reference returned for an out-of-range code stays valid for the
    // whole program.
    static const std::u32string 空文本;
    auto i = static_cast<std::size_t>(码);
    return i < std::size(文本表) ? 文本表[i] : 空文本;
}
