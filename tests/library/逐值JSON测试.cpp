// The direct JSON writer and reader (生成JSON, 解析JSON) against the way through the light JSON
// tree and UTF-8 that they replace: the same texts, the same values, the same refusals.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "core/轻量JSON.h"
#include "library/JSON内置.h"
#include "library/逐值JSON.h"

namespace {

// The reference writer turns the value into a light JSON tree, refusing when 扩展_值转JSON reports it
// incomplete. The tree's UTF-8 text is turned back into UTF-32 so it compares directly with
// 值写成JSON文本.
bool 经树写(const 值& v, std::u32string& 出) {
    bool 完整 = true;
    const JSON值 j = 扩展_值转JSON(v, 完整);
    if (!完整) return false;
    出 = utf8转utf32(轻量JSON生成器::生成(j));
    return true;
}

// The reference reader turns UTF-32 into UTF-8 and drops one leading byte order mark (EF BB BF). A
// tree the light parser accepts is then turned into a value.
bool 经树读(std::u32string_view 文本, 值& 出) {
    std::string 字节 = utf32转utf8(std::u32string(文本));
    // Only the first mark goes; in a text such as U+FEFF, blank, U+FEFF, 1, the second mark is
    // left for the parser.
    if (字节.size() > 2 && 字节.compare(0, 3, "\xEF\xBB\xBF") == 0) 字节.erase(0, 3);
    JSON值 j;
    轻量JSON解析器 解析器;
    if (!解析器.解析(字节, j)) return false;
    出 = 扩展_JSON转值(j);
    return true;
}

// Same kind, same bits of every number, same characters, the same elements, and the same keys in
// the same iteration order (what a later 生成JSON writes).
bool 同值(const 值& a, const 值& b) {
    if (a.类型 != b.类型) return false;
    switch (a.类型) {
        case 值类型枚举::数字: {
            const double x = a.取数字(), y = b.取数字();
            // Bits are compared rather than ==, so 0 and -0 differ and a NaN equals a NaN with the
            // same bits.
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case 值类型枚举::文本: return a.取文本().串() == b.取文本().串();
        case 值类型枚举::布尔: return a.取布尔() == b.取布尔();
        case 值类型枚举::列表: {
            const 值列表& x = *a.取列表();
            const 值列表& y = *b.取列表();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (!同值(x[i], y[i])) return false;
            return true;
        }
        case 值类型枚举::字典: {
            const 值字典& x = *a.取字典();
            const 值字典& y = *b.取字典();
            if (x.size() != y.size()) return false;
            // Both dictionaries are walked in step, which the size check above keeps in range, so
            // the order of the keys counts as well as the keys themselves.
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
                if (i->first != j->first || !同值(i->second, j->second)) return false;
            return true;
        }
        // Other kinds match on kind alone.
        default: return true;
    }
}

// The text for a failure message: printable ASCII as it is, everything else as U+XXXX.
std::string 可读(std::u32string_view 文本) {
    std::string s;
    for (char32_t c : 文本) {
        if (c >= 0x20 && c < 0x7F) {
            s.push_back(static_cast<char>(c));
        } else {
            char 缓冲[16];
            // The widest form, <U+FFFFFFFF>, is 12 characters plus the terminator, which fits
            // within the 16 bytes.
            std::snprintf(缓冲, sizeof 缓冲, "<U+%X>", static_cast<unsigned>(c));
            s += 缓冲;
        }
    }
    return s;
}

void 核对读(std::u32string_view 文本) {
    // 新 starts as the text 原样, so a refusal that still wrote into it is caught.
    值 新 = 值(U"原样"), 旧;
    const bool 新成 = JSON文本读成值(文本, 新);
    const bool 旧成 = 经树读(文本, 旧);
    // Both readers must accept or refuse alike. ASSERT_EQ returns from this helper on a mismatch,
    // skipping the value check.
    ASSERT_EQ(新成, 旧成) << 可读(文本);
    if (旧成) {
        EXPECT_TRUE(同值(新, 旧)) << 可读(文本);
    } else {
        EXPECT_EQ(新.取文本().串(), U"原样") << "a refused text leaves the value alone: " << 可读(文本);
    }
}

void 核对写(const 值& v, const char* 说明) {
    // 新 starts as 原样, and on refusal the two sides are compared against 原样, so the new writer must
    // leave its output alone when it refuses.
    std::u32string 新 = U"原样", 旧;
    const bool 新成 = 值写成JSON文本(v, 新);
    const bool 旧成 = 经树写(v, 旧);
    ASSERT_EQ(新成, 旧成) << 说明;
    EXPECT_EQ(可读(新), 可读(旧成 ? 旧 : U"原样")) << 说明;
}

值 文值(std::u32string s) { return 值(std::move(s)); }
值 数值(double d) { return 值::从数字(d); }
值 列表值(值列表 元素) { return 值::从列表(std::make_shared<值列表>(std::move(元素))); }
值 字典值(std::vector<std::pair<std::u32string, 值>> 项) {
    auto d = std::make_shared<值字典>();
    for (auto& [k, v] : 项) (*d)[k] = v;
    return 值::从字典(std::move(d));
}

// Wraps 1 in 层数 one-element lists or one-key {"k": ...} dictionaries, so 层数 is the number of
// containers; 0 gives the bare number.
值 嵌套值(int 层数, bool 用字典) {
    值 v = 数值(1);
    for (int i = 0; i < 层数; ++i) v = 用字典 ? 字典值({{U"k", v}}) : 列表值({v});
    return v;
}

// For example, 嵌套文本(2, "[", "1", "]") gives [[1]], and an empty 合 leaves every bracket open.
std::u32string 嵌套文本(int 层数, std::u32string_view 开, std::u32string_view 心, std::u32string_view 合) {
    std::u32string s;
    for (int i = 0; i < 层数; ++i) s += 开;
    s += 心;
    for (int i = 0; i < 层数; ++i) s += 合;
    return s;
}

}  // namespace

TEST(逐值JSON, 读法与经树相同) {
    const std::u32string 不合 = std::u32string(1, char32_t(0x200041));  // bit 21 set: the tree loses it
    const std::u32string 低位 = std::u32string(1, char32_t(0x400022));  // keeps its low 21 bits: a quote
    const std::u32string 表格[] = {
        // Shapes, white space, and what may follow the value.
        U"[1, 2.5, \"a\", true, null, {\"k\": []}]", U" \t\r\n{ \"a\" : [ ] , \"b\" : { } } \n", U"{} x",
        U"", U"   ", U"\uFEFF{\"a\":1}", U"\uFEFF", U"\uFEFF \uFEFF1", U"1\uFEFF", U" \uFEFF1",
        U"{\"a\":1,\"b\":2,\"a\":3}", U"[1,]", U"[,1]", U"{\"a\":1,}", U"{\"a\" 1}", U"{1:2}", U"[1 2]",
        U"[", U"[1", U"[1,", U"{", U"{\"a\"", U"{\"a\":", U"{\"a\":1", U"{\"a\":1,", U"]", U"}",
        U"\u00A0[]", U"[]\u3000", U"中",
        // Literals.
        U"true", U"false", U"null", U"tru", U"fals", U"nul", U"truex", U"[nulls]", U"t", U"f中",
        U"[true,false,null]",
        // Numbers: integers fast and slow, signs, fractions, exponents, and what fails.
        U"0", U"-0", U"007", U"-", U"-a", U"+1", U".5", U"1.", U"1.e5", U"1e", U"1e+", U"1E-2", U"2.5e3",
        U"123456789012345", U"1234567890123456", U"9007199254740993", U"-99999999999999999999",
        U"1e400", U"-1e400", U"1e-400", U"4.9e-324", U"0.1", U"[1e5,-0.0,3.14159265358979]",
        // Texts: escapes, surrogates, and characters the trip through UTF-8 changes.
        U"\"a\\\"b\\\\c\\/d\\be\\ff\\ng\\rh\\ti\"", U"\"\\u0000\\u001f\\u00e9\\u4E2D\"", U"\"\\x\"",
        U"\"\\u12\"", U"\"\\u12G4\"", U"\"\\", U"\"abc", U"\"\\u\"", U"\"\\u00\u4e2d0\"",
        U"\"\\ud83d\\ude00\"", U"\"\\uD83D\\uDE00x\"", U"\"\\ud800\"", U"\"\\ud800x\"", U"\"\\udc00\"",
        U"\"\\ud800\\u0041\"", U"\"\\ud800\\ud800\\udc00\"", U"\"\\ud800\\\"\"", U"\"\\ud800\\u00\"",
        U"\"\\ud800\\ude\"", U"\"\\uFEFF\\ufeffa\"", U"\"a\uFEFFb\"", U"\"\U0001F600\U0010FFFF\"",
        U"\"\n\t\x01\"", U"\"\xD800\xDFFF\"", U"\"\uFFFF\uFF0C\"",
        U"\"" + 不合 + U"\"", U"\"" + 低位 + U"\"", U"\"a" + std::u32string(1, char32_t(0x1FFFFF)) + U"\"",
        U"\"" + std::u32string(1, char32_t(0x110000)) + U"\"", U"\"" + std::u32string(1, char32_t(0x40FEFF)) + U"\"",
        U"[" + 不合 + U"]", U"{\"k\uFEFF\\uFEFF\":1,\"\\ud83d\":2}",
    };
    for (const std::u32string& 文本 : 表格) 核对读(文本);
}

TEST(逐值JSON, 读的嵌套上限与经树相同) {
    const int 上限 = 轻量JSON解析器::最大嵌套层数;
    // Texts just under, at and just over the parser's nesting limit, with a number, an empty list
    // or an empty dictionary at the centre.
    for (int 层数 : {上限 - 1, 上限, 上限 + 1}) {
        核对读(嵌套文本(层数, U"[", U"1", U"]"));
        核对读(嵌套文本(层数, U"[", U"[]", U"]"));
        核对读(嵌套文本(层数, U"{\"k\":", U"{}", U"}"));
        核对读(嵌套文本(层数, U"[", U"", U""));  // unclosed
    }
    值 v;
    // With 上限 - 1 outer brackets around [], the text is 上限 lists deep and is read. One more outer
    // bracket makes it 上限 + 1 deep, and it is refused.
    ASSERT_TRUE(JSON文本读成值(嵌套文本(上限 - 1, U"[", U"[]", U"]"), v));
    EXPECT_FALSE(JSON文本读成值(嵌套文本(上限, U"[", U"[]", U"]"), v));
}

TEST(逐值JSON, 写法与经树相同) {
    const double 无穷 = std::numeric_limits<double>::infinity();
    值 环 = 列表值({数值(1)});
    // A list that holds itself. 字典环 below holds itself through a list, so the writers meet a cycle
    // both directly and through another container.
    环.取列表()->push_back(环);
    值 字典环 = 字典值({});
    (*字典环.取字典())[U"下"] = 列表值({字典环});
    // 共享 appears four times below one value but forms no cycle.
    值 共享 = 列表值({数值(2)});
    std::u32string 怪字;
    // Characters around the UTF-8 length boundaries (0x7F/0x80, 0x7FF/0x800, 0xFFFF), surrogates,
    // and values at and beyond U+10FFFF up to 0xFFFFFFFF.
    for (char32_t c : {char32_t(0xFEFF), char32_t(0x1F600), char32_t(0x10FFFF), char32_t(0x110000),
                       char32_t(0x1FFFFF), char32_t(0x200041), char32_t(0x400022), char32_t(0x40000A),
                       char32_t(0x40FEFF), char32_t(0xFFFFFFFF), char32_t(0xD800), char32_t(0xDFFF),
                       char32_t(0x7F), char32_t(0x80), char32_t(0x7FF), char32_t(0x800), char32_t(0xFFFF)})
        怪字.push_back(c);
    std::u32string 控制;
    // Every control character from 0x00 to 0x1F, each of which JSON text must escape.
    for (char32_t c = 0; c < 0x20; ++c) 控制.push_back(c);
    const struct {
        const char* 说明;
        值 v;
    } 表格[] = {
        {"空值、真假", 列表值({值(), 值::从布尔(true), 值::从布尔(false)})},
        {"整数与小数", 列表值({数值(0), 数值(-0.0), 数值(3), 数值(-17), 数值(0.1), 数值(1.0 / 3), 数值(123456.7), 数值(1e-7)})},
        {"整数形式的边界", 列表值({数值(9e15), 数值(-9e15), 数值(9e15 + 2), 数值(-9e15 - 2), 数值(1e16), 数值(9007199254740993.0)})},
        {"大数与非数", 列表值({数值(1e20), 数值(1e300), 数值(-1e-300), 数值(无穷), 数值(-无穷), 数值(std::nan(""))})},
        {"控制字符与引号", 文值(控制 + U"\"\\/ end")},
        {"非BMP与怪字", 列表值({文值(怪字), 字典值({{怪字, 文值(U"v")}, {控制, 数值(1)}})})},
        {"空文本与中文", 字典值({{U"", 文值(U"")}, {U"名字", 文值(U"小明，你好")}})},
        {"函数与对象成null", 列表值({值::从函数(nullptr), 值::从对象(std::make_shared<int>(1), U"类型", 5)})},
        {"无内容的列表与字典", 列表值({值::从列表(nullptr), 值::从字典(nullptr), 列表值({}), 字典值({})})},
        {"共享而不成环", 列表值({共享, 列表值({共享}), 字典值({{U"a", 共享}, {U"b", 共享}})})},
        {"多键字典", 字典值({{U"id", 数值(1)}, {U"name", 文值(U"item1")}, {U"tags", 列表值({文值(U"a")})}, {U"ok", 值::从布尔(true)}})},
        {"列表含自身", 环},
        {"字典经列表含自身", 字典环},
        {"最深的列表", 嵌套值(轻量JSON解析器::最大嵌套层数, false)},
        {"过深的列表", 嵌套值(轻量JSON解析器::最大嵌套层数 + 1, false)},
        {"最深的字典", 嵌套值(轻量JSON解析器::最大嵌套层数, true)},
        {"过深的字典", 嵌套值(轻量JSON解析器::最大嵌套层数 + 1, true)},
        {"最深处无内容的列表", [] {
             // A list value with no list behind it, wrapped 最大嵌套层数 times; the next case wraps it
             // once fewer.
             值 v = 值::从列表(nullptr);
             for (int i = 0; i < 轻量JSON解析器::最大嵌套层数; ++i) v = 列表值({v});
             return v;
         }()},
        {"最深处之下无内容的列表", [] {
             值 v = 值::从列表(nullptr);
             for (int i = 0; i < 轻量JSON解析器::最大嵌套层数 - 1; ++i) v = 列表值({v});
             return v;
         }()},
    };
    for (const auto& c : 表格) 核对写(c.v, c.说明);
    // Clearing cuts the self-references so the containers no longer keep each other alive once the
    // test ends.
    环.取列表()->clear();
    字典环.取字典()->clear();
}

// Texts made of pieces that JSON text is made of, most of them well formed, some broken at a random
// place; every value read is written back as well.
TEST(逐值JSON, 随机文本与经树相同) {
    // A fixed seed, so every run checks the same 3000 texts and any failure can be repeated.
    std::mt19937 随机(20261214);
    // Returns a number in [0, n). Every call passes a nonzero n, and the size-based calls ensure
    // this through the + 1.
    auto 取 = [&](size_t n) { return static_cast<size_t>(随机() % n); };
    const std::u32string 字符片[] = {U"a", U"中", U"\\n", U"\\\"", U"\\\\", U"\\u00e9", U"\\ud83d\\ude00",
                                     U"\\ud800", U"\\udc00", U"\\uFEFF", U"\uFEFF", U"\U0001F600", U"\x01",
                                     U"\t", U" ", U"\\/", std::u32string(1, char32_t(0x400041)),
                                     std::u32string(1, char32_t(0x200041)), std::u32string(1, char32_t(0x1FFFFF))};
    const std::u32string 数字片[] = {U"0", U"-0", U"12", U"-3.25", U"1e5", U"2E-3", U"123456789012345678",
                                     U"0.1", U"1e400", U"7"};
    // Held in a std::function so the lambda below can call itself.
    std::function<std::u32string(int)> 造;
    auto 造文本 = [&] {
        std::u32string s = U"\"";
        for (size_t i = 取(6); i > 0; --i) s += 字符片[取(std::size(字符片))];
        return s + U"\"";
    };
    造 = [&](int 深) -> std::u32string {
        // Below depth 5, all six kinds are possible; from depth 5 on, only the four without
        // children are. So no text nests deeper than five containers.
        switch (深 > 4 ? 取(4) : 取(6)) {
            case 0: return 造文本();
            case 1: return 数字片[取(std::size(数字片))];
            case 2: return 取(3) == 0 ? U"true" : 取(2) ? U"false" : U"null";
            case 3: return 取(2) ? U" 5 " : U"\t\"k\"\n";
            case 4: {
                std::u32string s = U"[";
                // i counts down, so every element but the last gets a comma.
                for (size_t i = 取(5); i > 0; --i) s += 造(深 + 1) + (i > 1 ? U"," : U"");
                return s + U"]";
            }
            default: {
                std::u32string s = U"{";
                for (size_t i = 取(5); i > 0; --i) s += 造文本() + U":" + 造(深 + 1) + (i > 1 ? U"," : U"");
                return s + U"}";
            }
        }
    };
    const std::u32string 坏片[] = {U",", U"]", U"}", U"\"", U"\\", U":", U"x", U"\uFEFF", U"-", U"."};
    // Each round may get a broken piece inserted anywhere (one in three), be cut at a random
    // length (one in four), and be prefixed with a byte order mark (one in ten).
    for (int 轮 = 0; 轮 < 3000; ++轮) {
        std::u32string 文本 = 造(0);
        if (取(3) == 0) 文本.insert(取(文本.size() + 1), 坏片[取(std::size(坏片))]);
        if (取(4) == 0) 文本.resize(取(文本.size() + 1));
        if (取(10) == 0) 文本.insert(0, U"\uFEFF");
        核对读(文本);
        值 v;
        // Only values the new reader accepted are written back through both writers.
        if (JSON文本读成值(文本, v)) 核对写(v, "读回的值");
        // HasFailure reports any earlier failure in this test, so the loop stops at the first bad
        // text instead of repeating the report.
        if (testing::Test::HasFailure()) break;
    }
}

// Repeated short texts of one JSON text may share their characters; changing one changes no other.
TEST(逐值JSON, 重复的短文本各自独立) {
    值 v;
    // Three equal texts, one of them spelled with an escape, plus a key and a value that equal
    // them too.
    ASSERT_TRUE(JSON文本读成值(U"[\"ab\",\"ab\",\"\\u0061b\",{\"ab\":\"ab\"}]", v));
    值列表& 表 = *v.取列表();
    // Editing two of them must leave the third text and the dictionary's value unchanged.
    表[0].改文本() += U"c";
    表[2].改文本() += U"d";
    EXPECT_EQ(表[0].取文本().串(), U"abc");
    EXPECT_EQ(表[1].取文本().串(), U"ab");
    EXPECT_EQ(表[2].取文本().串(), U"abd");
    EXPECT_EQ(表[3].取字典()->at(U"ab").取文本().串(), U"ab");
    值 另;
    // A fresh read after the edits still gives ab, so the edits did not reach any text that a
    // later read would share.
    ASSERT_TRUE(JSON文本读成值(U"[\"ab\"]", 另));
    EXPECT_EQ((*另.取列表())[0].取文本().串(), U"ab");
}
