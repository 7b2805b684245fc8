// The record the lexer hands to the parser: kind, text, position, and a word code so that the
// parser dispatches on an integer instead of comparing texts again.
#pragma once
#include <cstdint>
#include <string>

enum class 令牌类型枚举 : std::int32_t {
    数字 = 0,
    文本 = 1,
    标识符 = 2,
    关键字 = 3,
    运算符 = 4,
    界限符 = 5,
    换行 = 6,
    结束 = 7,
    注解 = 8,
    板块标记 = 9,
    AI关键字 = 10,
};

// The display name of a kind ("关键字"); "未知类型" for a value outside the eleven kinds.
const char* 令牌类型转中文名(令牌类型枚举 类型);

// Which fixed word a token is. Set for 关键字, 板块标记, AI关键字, 运算符 and 界限符 tokens;
// 无 for every other token. Keywords and AI keywords carry their own word as the name;
// operators and delimiters are named after their signs.
enum class 词码枚举 : std::uint8_t {
    无 = 0,
    // Keywords, in the order of the keyword table (全局 once).
    函数, 变量, 常量, 如果, 否则, 否则如果, 循环, 遍历, 当, 于, 属于, 范围, 到, 时, 返回, 输出,
    中断, 继续, 传递, 全局, 非局部, 真, 假, 空值, 空, 引入, 类, 结构体, 枚举, 公共, 私有, 阳层,
    阴层, 测试, 本, 且, 或, 非, 在, 不在, 是, 不是, 等于, 不等于, 大于, 小于, 大于等于, 小于等于,
    步长, 从, 执行, 新,
    // Block markers (kind 板块标记).
    金板块, 木板块, 水板块, 火板块, 土板块,
    整数型, 布尔型, 浮点型, 文本型, 任意类型, 尝试, 捕获, 抛出, 最终, 异步, 等待,
    // AI keywords (kind AI关键字).
    向量, 张量, 模型载入, 前向推理, 批量预测, 向量加, 向量乘, 点积, 张量重塑, 模型微调,
    // Two-character operators.
    双等号,      // ==
    不等号,      // !=
    小于等于号,  // <=
    大于等于号,  // >=
    双加号,      // ++
    双减号,      // --
    双与号,      // &&
    双竖线,      // ||
    箭头,        // ->
    // One-character operators.
    叹号,    // !
    百分号,  // %
    与号,    // &
    星号,    // *
    加号,    // +
    减号,    // -
    斜杠,    // /
    小于号,  // <
    等号,    // =
    大于号,  // >
    竖线,    // |
    // Delimiters.
    左圆括号,  // (
    右圆括号,  // )
    逗号,      // ,
    点号,      // .
    冒号,      // :
    左方括号,  // [
    右方括号,  // ]
    左花括号,  // {
    右花括号,  // }
    数量_  // not a code: the number of codes
};

// The fixed text of a code ("如果", "==", "("); empty for 无.
const std::u32string& 词码转文本(词码枚举 码);

struct 令牌 {
    令牌类型枚举 类型 = 令牌类型枚举::结束;
    std::u32string 内容;
    std::int32_t 行 = 1;
    // Columns count code points from 1. Most tokens carry the position just after their last
    // character; an annotation carries its at sign's position, a line feed its own.
    std::int32_t 列 = 1;
    词码枚举 词码 = 词码枚举::无;

    bool 是(令牌类型枚举 t, 词码枚举 码) const { return 类型 == t && 词码 == 码; }
    bool 是关键字(词码枚举 码) const { return 类型 == 令牌类型枚举::关键字 && 词码 == 码; }
    bool 是运算符(词码枚举 码) const { return 类型 == 令牌类型枚举::运算符 && 词码 == 码; }
    bool 是界限符(词码枚举 码) const { return 类型 == 令牌类型枚举::界限符 && 词码 == 码; }
};
