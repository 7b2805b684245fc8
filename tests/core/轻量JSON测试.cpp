/*
 * Tests for a JSON reader and writer. The reader's 解析 fills a value and, on failure, sets 错误信息.
 * The writer has compact, indented and append-to-string forms. Most cases are tables pairing input
 * text with the exact message, number or bytes expected; the two helpers below wrap one parse each
 * so a loop can check every row. Further cases cover duplicate keys, lookups of missing keys
 * (including from several threads), and the nesting limit, which the reader and the writer share.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <atomic>
#include <limits>
#include <thread>
#include "core/轻量JSON.h"

namespace {

// Expects success and streams the text and the parser's message on failure; whatever value was
// filled is returned anyway, so the calling test goes on to its own checks.
JSON值 读(const std::string& 文本) {
    轻量JSON解析器 解析器;
    JSON值 v;
    EXPECT_TRUE(解析器.解析(文本, v)) << 文本 << ": " << 解析器.错误信息;
    return v;
}

// Returns the whole message, so each row below compares the "解析失败:" prefix as well as the reason.
std::string 读错误(const std::string& 文本) {
    轻量JSON解析器 解析器;
    JSON值 v;
    EXPECT_FALSE(解析器.解析(文本, v)) << 文本;
    return 解析器.错误信息;
}

}  // namespace

TEST(轻量JSON, 读取失败的消息) {
    struct 例 { std::string 文本, 消息; };
    // Where the input ends decides the message: ending right after '[', a value or ',' gives 数组未闭合
    // (likewise 对象未闭合), but "[1, " and "{\"a\":" end after whitespace or ':' and give 意外的输入结束. Bad
    // numbers quote the whole offending token, as in '1e400'.
    const 例 表[] = {
        {"", "解析失败:意外的输入结束"},
        {"   ", "解析失败:意外的输入结束"},
        {"[1,]", "解析失败:意外的字符 ']'"},
        {"[1 2]", "解析失败:期望 ',' 或 ']'"},
        {"[1", "解析失败:数组未闭合"},
        {"[", "解析失败:数组未闭合"},
        {"[1,", "解析失败:数组未闭合"},
        {"[1, ", "解析失败:意外的输入结束"},
        {"1 2", "解析失败:JSON值后有多余字符"},
        {"truex", "解析失败:JSON值后有多余字符"},
        {"{\"a\" 1}", "解析失败:期望键值分隔符 ':'"},
        {"{\"a\"", "解析失败:期望键值分隔符 ':'"},
        {"{\"a\":1,}", "解析失败:期望字符串起始引号"},
        {"{a:1}", "解析失败:期望字符串起始引号"},
        {"{\"a\":1 \"b\":2}", "解析失败:期望 ',' 或 '}'"},
        {"{", "解析失败:对象未闭合"},
        {"{\"a\":1", "解析失败:对象未闭合"},
        {"{\"a\":1,", "解析失败:对象未闭合"},
        {"{\"a\":", "解析失败:意外的输入结束"},
        {"\xEF\xBB\xBF{}", "解析失败:意外的字符 '\xEF'"},
        {".5", "解析失败:意外的字符 '.'"},
        {"+1", "解析失败:意外的字符 '+'"},
        {"1e400", "解析失败:非法的数字格式 '1e400'"},
        {"-", "解析失败:非法的数字格式 '-'"},
        {"-e5", "解析失败:非法的数字格式 '-e5'"},
        {"tru", "解析失败:未知的字面量"},
        {"nul", "解析失败:未知的字面量"},
        {"fals", "解析失败:未知的字面量"},
        {"nope", "解析失败:未知的字面量"},
        {"\"abc", "解析失败:字符串未闭合"},
        {"\"abc\\", "解析失败:转义序列不完整"},
        {"\"\\x\"", "解析失败:未知的转义字符 '\\x'"},
        {"\"\\u12\"", "解析失败:Unicode转义序列不完整"},
        {"\"\\u12G4\"", "解析失败:非法的Unicode转义字符"},
        {"\"\\uD83D\\uZZZZ\"", "解析失败:非法的Unicode转义字符"},
    };
    // Each row gets a fresh parser, so no message carries over from the row before.
    for (const auto& e : 表) EXPECT_EQ(读错误(e.文本), e.消息) << e.文本;
}

TEST(轻量JSON, 成功后错误信息清空且失败时保留已读部分) {
    轻量JSON解析器 解析器;
    JSON值 v;
    // The failed parse still leaves v as an array holding the two elements read before 'x'.
    EXPECT_FALSE(解析器.解析("[1,2,x]", v));
    ASSERT_EQ(v.类型, JSON类型枚举::数组);
    EXPECT_EQ(v.数组.size(), 2u);
    // Parsing again into the same value replaces it and clears the earlier message.
    EXPECT_TRUE(解析器.解析(" [ ] ", v));
    EXPECT_TRUE(解析器.错误信息.empty());
    EXPECT_EQ(v.类型, JSON类型枚举::数组);
    EXPECT_TRUE(v.数组.empty());
}

TEST(轻量JSON, 数字的读取) {
    struct 例 { std::string 文本; double 数; };
    // The reader accepts more than strict JSON: a leading or trailing '.', leading zeros, and "1e"
    // with no exponent digits (read as 1). EXPECT_EQ compares doubles with ==, so the "-0" row
    // does not check the sign.
    const 例 表[] = {
        {"-.5", -0.5}, {"1.", 1}, {"007", 7}, {"1e5", 100000}, {"1e", 1}, {"1E+2", 100},
        {"-0", -0.0}, {"2.5e-3", 0.0025}, {"123456789012345678", 123456789012345678.0},
    };
    for (const auto& e : 表) {
        JSON值 v = 读(e.文本);
        EXPECT_EQ(v.类型, JSON类型枚举::数字) << e.文本;
        EXPECT_EQ(v.数字值, e.数) << e.文本;
    }
}

TEST(轻量JSON, 字符串转义的读取) {
    struct 例 { std::string 文本, 字节; };
    const 例 表[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\u0041\u4E00")", "A\xE4\xB8\x80"},
        {R"("\u0000")", std::string(1, '\0')},
        // A pair is one character, four bytes.
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
        {R"("\ud83d\ude00x")", "\xF0\x9F\x98\x80x"},
        // Surrogates without their partner are kept one by one.
        {R"("\uD83D")", "\xED\xA0\xBD"},
        {R"("\uDE00\uD83D")", "\xED\xB8\x80\xED\xA0\xBD"},
        {R"("\uD83Dx")", "\xED\xA0\xBDx"},
        {R"("\uD83D\u0041")", "\xED\xA0\xBD" "A"},
        {R"("\uD83D\n")", "\xED\xA0\xBD\n"},
        {"\"\x01\xFF\"", "\x01\xFF"},  // raw bytes copied unchecked
    };
    for (const auto& e : 表) {
        JSON值 v = 读(e.文本);
        EXPECT_EQ(v.类型, JSON类型枚举::字符串);
        EXPECT_EQ(v.字符串值, e.字节) << e.文本;
    }
}

TEST(轻量JSON, 字面量与空白) {
    EXPECT_EQ(读("true").布尔值, true);
    EXPECT_EQ(读("false").类型, JSON类型枚举::布尔);
    EXPECT_EQ(读("\t\r\n null \n").类型, JSON类型枚举::空值);
    EXPECT_EQ(读错误("\f1"), "解析失败:意外的字符 '\f'");  // only four whitespace bytes
}

// Both duplicate members are stored in text order; const and non-const 查字段 both answer the first.
TEST(轻量JSON, 重复键保留且查找取第一个) {
    JSON值 v = 读(R"({"a":1,"a":2})");
    ASSERT_EQ(v.成员.size(), 2u);
    EXPECT_EQ(v.查字段("a").数字值, 1);
    const JSON值& 常量 = v;
    EXPECT_EQ(常量.查字段("a").数字值, 1);
    // 设字段 overwrites the first matching member in place and appends a new key at the end, so
    // member order is kept.
    v.设字段("a", JSON值::创建数字(3));
    EXPECT_EQ(轻量JSON生成器::生成(v), R"({"a":3,"a":2})");
    v.设字段("b", JSON值::创建字符串("x"));
    EXPECT_EQ(轻量JSON生成器::生成(v), R"({"a":3,"a":2,"b":"x"})");
}

// Adding an element to an array works; setting a field then turns it into an object, dropping the
// element, and appending turns it back into an array, dropping the member.
TEST(轻量JSON, 设字段与追加元素改变类型) {
    JSON值 v = JSON值::创建数组();
    v.追加元素(JSON值::创建整数(1));
    v.设字段("k", JSON值::创建布尔(false));
    EXPECT_EQ(轻量JSON生成器::生成(v), R"({"k":false})");
    v.追加元素(JSON值());
    EXPECT_EQ(轻量JSON生成器::生成(v), "[null]");
}

TEST(轻量JSON, 查字段的空结果) {
    JSON值 数 = JSON值::创建数字(1);
    // 查字段 on a non-object returns a reference to a null value instead of failing, so a caller can
    // read it without checking first.
    JSON值& 空 = 数.查字段("x");
    EXPECT_EQ(空.类型, JSON类型枚举::空值);
    空 = JSON值::创建字符串("写入");
    // The next changeable lookup undoes a write through an earlier answer.
    EXPECT_EQ(数.查字段("y").类型, JSON类型枚举::空值);
    const JSON值 常量 = JSON值::创建对象();
    // A const lookup of a missing key on an empty object also answers null.
    EXPECT_EQ(常量.查字段("x").类型, JSON类型枚举::空值);
}

// The null answers are shared by every caller; several threads looking up missing keys at once
// must not race on them (run under ThreadSanitizer too).
TEST(轻量JSON, 查字段可在多个线程同时使用) {
    JSON值 对象 = 读(R"({"a":1})");
    std::vector<std::thread> 线程;
    std::atomic<int> 错误{0};
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&] {
            // Each thread copies the object, so the shared null answers are the only state the
            // threads have in common.
            JSON值 本地 = 对象;
            for (int i = 0; i < 20000; ++i) {
                JSON值& 空 = 本地.查字段("无");
                if (空.类型 != JSON类型枚举::空值) ++错误;
                // Writing through the answer each round means a later lookup only passes if it
                // resets the shared null.
                空 = JSON值::创建数字(i);
                if (本地.查字段("a").数字值 != 1) ++错误;
            }
        });
    for (auto& t : 线程) t.join();
    // Failures are counted in an atomic and checked after the joins, because the worker threads
    // make no gtest assertions.
    EXPECT_EQ(错误.load(), 0);
}

TEST(轻量JSON, 紧凑文本往返不变且缩进格式) {
    const std::string 紧凑 = R"({"a":[1,2.5,"x"],"b":null})";
    JSON值 v = 读(紧凑);
    EXPECT_EQ(轻量JSON生成器::生成(v), 紧凑);
    // Indented output puts each element on its own line, indented by the given width per level,
    // with ": " after keys; an indent of zero or below gives the compact form.
    EXPECT_EQ(轻量JSON生成器::生成带缩进(v, 2),
              "{\n  \"a\": [\n    1,\n    2.5,\n    \"x\"\n  ],\n  \"b\": null\n}");
    EXPECT_EQ(轻量JSON生成器::生成带缩进(v, 0), 紧凑);
    EXPECT_EQ(轻量JSON生成器::生成带缩进(v, -3), 紧凑);
    // Empty containers stay "[]" and "{}" even when indented.
    EXPECT_EQ(轻量JSON生成器::生成带缩进(读("[[],{}]"), 1), "[\n [],\n {}\n]");

    std::string 输出 = "前";
    // Output is appended after "前". The last argument starts at depth 2, so with width 2 the
    // element gets 6 spaces and the closing bracket 4; the opening bracket gets none.
    轻量JSON生成器::生成到字符串(读("[1]"), 输出, 2, 2);
    EXPECT_EQ(输出, "前[\n      1\n    ]");
}

TEST(轻量JSON, 数字的写出) {
    struct 例 { double 数; std::string 文本; };
    // Whole numbers up to 9e15 in magnitude are written in full. Anything else, including 1e16 and
    // the whole number just above 9e15, gets six significant digits with a two-digit exponent:
    // 123456.789 gives 123457 and 1e-7 gives 1e-07.
    const 例 表[] = {
        {3, "3"}, {100000, "100000"}, {0.1, "0.1"}, {1e16, "1e+16"}, {123456.789, "123457"},
        {9e15, "9000000000000000"}, {-9e15, "-9000000000000000"}, {9.000000000000002e15, "9e+15"},
        {-0.0, "0"}, {2147483648.0, "2147483648"}, {-1.5, "-1.5"}, {1e-7, "1e-07"},
        // Not expressible in JSON: written as null so that the text stays readable.
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& e : 表) EXPECT_EQ(轻量JSON生成器::生成(JSON值::创建数字(e.数)), e.文本) << e.数;
    EXPECT_EQ(轻量JSON生成器::生成(JSON值::创建整数(3)), "3");
}

TEST(轻量JSON, 字符串转义的写出) {
    std::string 全部控制;
    for (int c = 0; c < 0x20; ++c) 全部控制.push_back(static_cast<char>(c));
    std::string 输出;
    轻量JSON生成器::生成字符串转义(全部控制, 输出);
    EXPECT_EQ(输出,
              "\\u0000\\u0001\\u0002\\u0003\\u0004\\u0005\\u0006\\u0007\\b\\t\\n\\u000b\\f\\r\\u000e\\u000f"
              "\\u0010\\u0011\\u0012\\u0013\\u0014\\u0015\\u0016\\u0017\\u0018\\u0019\\u001a\\u001b\\u001c"
              "\\u001d\\u001e\\u001f");
    // '/', 0x7F and bytes from 0x80 up are copied unescaped; only '"' and '\' are escaped.
    EXPECT_EQ(轻量JSON生成器::生成(JSON值::创建字符串("a/b\"c\\d\x7F\xE4\xB8\x80")),
              "\"a/b\\\"c\\\\d\x7F\xE4\xB8\x80\"");
}

// Hostile nesting must not exhaust the stack: the reader refuses it with its own message.
TEST(轻量JSON, 嵌套深度有上限) {
    const int 上限 = 轻量JSON解析器::最大嵌套层数;
    // Exactly 最大嵌套层数 levels, mixing nothing else, reads and writes back unchanged.
    std::string 恰好 = std::string(上限, '[') + std::string(上限, ']');
    JSON值 v = 读(恰好);
    EXPECT_EQ(轻量JSON生成器::生成(v), 恰好);

    EXPECT_EQ(读错误(std::string(上限 + 1, '[') + std::string(上限 + 1, ']')), "解析失败:嵌套层数超过上限512");
    std::string 对象深;
    for (int i = 0; i <= 上限; ++i) 对象深 += "{\"k\":";
    EXPECT_EQ(读错误(对象深), "解析失败:嵌套层数超过上限512");
    // A million '[' fails on depth rather than on the unclosed array, so the limit is enforced
    // before the end of input is reached.
    EXPECT_EQ(读错误(std::string(1000000, '[')), "解析失败:嵌套层数超过上限512");
}

TEST(轻量JSON, 写出深度有上限) {
    // Built in code, a value can nest deeper than the reader accepts; the writer stays bounded
    // and what it writes still reads back.
    JSON值 根;
    JSON值* 当前 = &根;
    for (int i = 0; i < 600; ++i) {
        当前->追加元素(JSON值());
        // Taking the address of back() is fine here because each level's vector gets only this one
        // element, so it never reallocates.
        当前 = &当前->数组.back();
    }
    std::string 文本 = 轻量JSON生成器::生成(根);
    const int 上限 = 轻量JSON解析器::最大嵌套层数;
    std::string 期望(上限, '[');
    期望 += "null";
    期望.append(上限, ']');
    EXPECT_EQ(文本, 期望);
    读(文本);
}
