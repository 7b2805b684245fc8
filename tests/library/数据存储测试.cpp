// The key-value data store: what reads back, the exact bytes of the store file, files written by
// hand, refused keys and values, concurrent writers, and the "@ZQ1" serialization on its own.
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>
#include "interpreter/解释器.h"
#include "library/数据存储.h"
#include "tests/interpreter/库测试辅助.h"
#include "tests/library/数据存储测试目录.h"

using namespace 数据存储测试;

namespace {

const std::string 存储文件 = "ZQ数据存储.kv";

using 库测试::数;
using 库测试::表;
using 库测试::字典;

// Each test gets its own empty work directory and interpreter. 目录 is declared first, so it becomes
// current before 解 is built and is removed only after 解 is destroyed.
class 数据存储 : public ::testing::Test {
protected:
    临时工作目录 目录;
    解释器 解;

    // Each call looks the builtin up by name and checks that it exists and is builtin. The helpers
    // below describe the result through 描述值.
    值 调用(const char32_t* 名称, 值列表 参数) {
        auto 函数 = 解.查找函数(名称);
        EXPECT_TRUE(函数 && 函数->是内置) << utf32转utf8(名称);
        return 解.调用函数值(函数, 参数);
    }
    std::string 存(值 键, 值 v) { return 描述值(调用(U"存数据", {std::move(键), std::move(v)})); }
    std::string 取(值 键) { return 描述值(调用(U"取数据", {std::move(键)})); }
    std::string 删(值 键) { return 描述值(调用(U"删数据", {std::move(键)})); }
    std::string 键列表() { return 描述值(调用(U"数据键列表", {})); }
};


}  // namespace

TEST_F(数据存储, 存入的值按约定读回) {
    struct 用例 { const char* 说明; 值 存入; std::string 读回; };
    // At the top level, numbers and booleans read back as text. Inside containers, numbers stay
    // numbers, true becomes 1 and null becomes empty text.
    const std::vector<用例> 表格 = {
        {"数字读回为文本", 数(2.5), "«2.5»"},
        {"布尔读回为文本", 值::从布尔(true), "«" + utf32转utf8(值::从布尔(true).转文本()) + "»"},
        {"列表内数字保持数字, 真成1, 空值成空文本", 表({数(1), 值(U"x"), 值::从布尔(true), 值()}),
         "[1,«x»,1,«»]"},
        {"字典", 字典({{U"b", 数(2)}, {U"a", 表({})}}), "{a:[],b:2}"},
        {"嵌套容器", 表({表({表({数(-0.5)})}), 字典({{U"k", 表({值(U"v")})}})}), "[[[-0.5]],{k:[«v»]}]"},
        {"带换行的文本原样读回", 值(U"a\nb\r\nc\x01" U"d"), "«a\nb\r\nc\x01" "d»"},
        {"以编码前缀开头的文本原样读回", 值(U"@ZQ1N5;"), "«@ZQ1N5;»"},
        {"以编码前缀开头的非法编码原样读回", 值(U"@ZQ1abc"), "«@ZQ1abc»"},
        {"值里的等号保留", 值(U"x=y=z"), "«x=y=z»"},
        {"空文本", 值(U""), "«»"},
    };
    for (const 用例& c : 表格) {
        EXPECT_EQ(存(值(U"键"), c.存入), "真") << c.说明;
        EXPECT_EQ(取(值(U"键")), c.读回) << c.说明;
    }
    // Every row stored under "键", so only one key remains.
    EXPECT_EQ(键列表(), "[«键»]");  // every store replaced the same entry
}

TEST_F(数据存储, 文件字节为无BOM的LF行且按首次存入排序) {
    存(值(U"名字"), 值(U"小明"));
    存(值(U"表"), 表({数(1), 值(U"x")}));
    存(值(U"字典"), 字典({{U"b", 数(2)}, {U"a", 表({})}}));
    存(值(U"多行"), 值(U"a\nb"));
    存(值(U"伪装"), 值(U"@ZQ1N5;"));
    存(值(U"名字"), 数(0.1));  // replaced in place, keeps its line
    // Plain text is written raw. Containers, text with line breaks and text starting with "@ZQ1"
    // get "@ZQ1" plus serialized bytes. "a\nb" becomes T4 because the escape \x01 n counts two
    // bytes. Replacing 名字 keeps its first line, and a top-level 0.1 is written as "0.1".
    EXPECT_EQ(文件字节(存储文件),
              "名字=0.1\n"
              "表=@ZQ1L2:[N1;T1:x]\n"
              "字典=@ZQ1D2:[T1:aL0:[]T1:bN2;]\n"
              "多行=@ZQ1T4:a\x01nb\n"
              "伪装=@ZQ1T7:@ZQ1N5;\n");
}

TEST_F(数据存储, 无法区分的键被拒绝且文件不被创建) {
    // The refused keys are the empty key and keys containing '=', LF or CR. None of them could be
    // told apart in a key=value line.
    const std::vector<值> 键表 = {值(U""), 值(U"a=b"), 值(U"="), 值(U"a\nb"), 值(U"a\rb")};
    for (const 值& 键 : 键表) EXPECT_EQ(存(键, 值(U"v")), "假") << 描述值(键);
    // A missing value argument is refused too, and no refused store creates the file.
    EXPECT_EQ(描述值(调用(U"存数据", {值(U"k")})), "假");
    EXPECT_EQ(文件字节(存储文件), "<无>");
    // The key's display text is the key: a number and its text name one entry.
    EXPECT_EQ(存(数(5), 值(U"五")), "真");
    EXPECT_EQ(取(值(U"5")), "«五»");
}

TEST_F(数据存储, 手写文件宽松读取且下次写回规范化) {
    // Reading strips the BOM, accepts CR LF, skips blank lines and lines without '=', and splits
    // at the first '='. Duplicate keys are kept in order. An "@ZQ1" value decodes only when it is
    // one complete valid item; otherwise the whole text is returned.
    写文件字节(存储文件,
               "\xEF\xBB\xBF" "a=1\r\n"
               "\n"
               "没有等号的行\r\n"
               "b=x=y\r\n"
               "a=2\n"
               "=空键\n"
               "c=@ZQ1L2:[N1;\n"    // cut short: reads back whole
               "d=@ZQ1N5;\n"        // a complete item decodes
               "e=@ZQ1N5;x\n"       // trailing bytes: whole text
               "f=@ZQ1T99:ab\n"     // length beyond the value
               "g=@ZQ1D1:[N1;N2;]\n"  // a key that is no text
               "h=@ZQ1L99999999999999999999999:[]");
    EXPECT_EQ(取(值(U"a")), "«1»");
    EXPECT_EQ(取(值(U"b")), "«x=y»");
    EXPECT_EQ(取(值(U"")), "«空键»");
    EXPECT_EQ(取(值(U"c")), "«@ZQ1L2:[N1;»");
    EXPECT_EQ(取(值(U"d")), "5");
    EXPECT_EQ(取(值(U"e")), "«@ZQ1N5;x»");
    EXPECT_EQ(取(值(U"f")), "«@ZQ1T99:ab»");
    EXPECT_EQ(取(值(U"g")), "«@ZQ1D1:[N1;N2;]»");
    EXPECT_EQ(取(值(U"h")), "«@ZQ1L99999999999999999999999:[]»");
    EXPECT_EQ(取(值(U"没有等号的行")), "«»");
    EXPECT_EQ(键列表(), "[«a»,«b»,«a»,«»,«c»,«d»,«e»,«f»,«g»,«h»]");

    // Rewriting replaces only the first "a" line. It drops the BOM, the CRs, the blank line and
    // the line without '=', and ends the last entry with a line feed.
    EXPECT_EQ(存(值(U"a"), 值(U"3")), "真");  // replaces the first "a" only
    EXPECT_EQ(文件字节(存储文件),
              "a=3\nb=x=y\na=2\n=空键\nc=@ZQ1L2:[N1;\nd=@ZQ1N5;\ne=@ZQ1N5;x\nf=@ZQ1T99:ab\n"
              "g=@ZQ1D1:[N1;N2;]\nh=@ZQ1L99999999999999999999999:[]\n");
    // Deleting removes every line that carries the key.
    EXPECT_EQ(删(值(U"a")), "真");  // removes both
    EXPECT_EQ(键列表(), "[«b»,«»,«c»,«d»,«e»,«f»,«g»,«h»]");
}

// With no file, reads give empty text, the key list is empty and deletes return false, and none of
// these creates the file.
TEST_F(数据存储, 删除与缺失文件) {
    EXPECT_EQ(取(值(U"k")), "«»");
    EXPECT_EQ(键列表(), "[]");
    EXPECT_EQ(删(值(U"k")), "假");
    EXPECT_EQ(描述值(调用(U"删数据", {})), "假");
    EXPECT_EQ(描述值(调用(U"取数据", {})), "«»");
    EXPECT_EQ(文件字节(存储文件), "<无>");

    存(值(U"k"), 数(1));
    存(值(U"j"), 数(2));
    EXPECT_EQ(删(值(U"无此键")), "假");
    EXPECT_EQ(删(值(U"k")), "真");
    EXPECT_EQ(文件字节(存储文件), "j=2\n");
    EXPECT_EQ(删(值(U"j")), "真");
    // Deleting the last entry leaves an empty file in place rather than removing it.
    EXPECT_EQ(文件字节(存储文件), "");
}

TEST_F(数据存储, 不能如实存下的值被拒绝且文件不变) {
    存(值(U"旧"), 值(U"保留"));
    const std::string 之前 = 文件字节(存储文件);

    值 环 = 表({数(1)});
    // Pushing the list into itself makes a cycle. The deep value nests ten levels past 序列化最大嵌套层数.
    环.取列表()->push_back(环);
    值 字典环 = 字典({});
    (*字典环.取字典())[U"自己"] = 表({字典环});
    值 深 = 表({});
    for (int i = 0; i < 序列化最大嵌套层数 + 10; ++i) 深 = 表({深});
    for (const 值* v : {&环, &字典环, &深}) EXPECT_EQ(存(值(U"坏"), *v), "假");
    EXPECT_EQ(文件字节(存储文件), 之前);
    // Break the cycles so that the values are freed.
    环.取列表()->clear();
    字典环.取字典()->clear();

    // A container shared twice without a cycle is stored twice.
    值 共享 = 表({数(7)});
    // A list that appears twice without containing itself is no cycle, so it is serialized twice.
    EXPECT_EQ(存(值(U"共享"), 表({共享, 共享})), "真");
    EXPECT_EQ(取(值(U"共享")), "[[7],[7]]");
}

TEST_F(数据存储, 无法写入时返回假且原文件不变) {
    // The store path is a directory: nothing can replace it.
    std::filesystem::create_directory(std::filesystem::u8path(存储文件));
    EXPECT_EQ(存(值(U"k"), 值(U"v")), "假");
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::u8path(存储文件)));
    EXPECT_EQ(取(值(U"k")), "«»");
}

TEST_F(数据存储, 并发写入不丢条目) {
    constexpr int 每线程 = 25;
    // Each thread writes 25 keys of its own straight through 内置_存数据. Seventy-five keys afterwards
    // means no write lost another's entry.
    auto 写入 = [&](int 线程号) {
        for (int i = 0; i < 每线程; ++i) {
            值列表 参数{值(utf8转utf32("t" + std::to_string(线程号) + "_" + std::to_string(i))), 数(i)};
            内置_存数据(解, 参数);
        }
    };
    std::thread a(写入, 0), b(写入, 1), c(写入, 2);
    a.join();
    b.join();
    c.join();
    值 键 = 调用(U"数据键列表", {});
    ASSERT_EQ(键.类型, 值类型枚举::列表);
    EXPECT_EQ(键.取列表()->size(), 3u * 每线程);
}

TEST(值序列化, 字节形式) {
    const double 无穷 = std::numeric_limits<double>::infinity();
    struct 用例 { const char* 说明; 值 v; std::string 字节; };
    // Numbers are written with up to 17 significant digits, and booleans as 0 or 1. \x01 escapes
    // itself and \r becomes \x01 r, so "\x01\r" counts 4 bytes. Dictionary keys sort by UTF-8
    // bytes: "a" < "ab" < "b" < "é" (lead byte 0xC3).
    const std::vector<用例> 表格 = {
        {"整数", 数(42), "N42;"},
        {"17位有效数字", 数(0.1), "N0.10000000000000001;"},
        {"指数形式", 数(1e21), "N1e+21;"},
        {"负零", 数(-0.0), "N-0;"},
        {"无穷", 数(-无穷), "N-inf;"},
        {"布尔", 值::从布尔(false), "N0;"},
        {"空值成空文本", 值(), "T0:"},
        {"转义计入长度", 值(U"\x01\r"), "T4:\x01\x01\x01r"},
        {"UTF-8字节长度", 值(U"中"), "T3:中"},
        {"字典键按字节升序, 前缀在前", 字典({{U"ab", 数(1)}, {U"a", 数(2)}, {U"\u00e9", 数(3)}, {U"b", 数(4)}}),
         "D4:[T1:aN2;T2:abN1;T1:bN4;T2:\u00e9N3;]"},
        {"无载荷列表", 值::从列表(nullptr), "L0:[]"},
    };
    for (const 用例& c : 表格) {
        std::string 出;
        EXPECT_TRUE(序列化值递归(c.v, 出)) << c.说明;
        EXPECT_EQ(出, c.字节) << c.说明;
    }
    std::string 出;
    值 环 = 表({});
    环.取列表()->push_back(环);
    // On the cycle, serialization reports failure but writes the repeat as empty text, so the
    // output is still one parseable item.
    EXPECT_FALSE(序列化值递归(环, 出));
    EXPECT_EQ(出, "L1:[T0:]");  // still one well-formed item
    环.取列表()->clear();
}

TEST(值序列化, 读取与失败) {
    struct 用例 { const char* 说明; std::string 字节; bool 有效; std::string 读出; };
    // Numbers skip leading blanks and ignore trailing bytes before ';'. A text length beyond the
    // input or too large to hold fails. Later dictionary keys overwrite earlier ones, and list
    // counts must match the elements exactly.
    const std::vector<用例> 表格 = {
        {"数字前导空白与尾随杂字", "N  2.5abc;", true, "2.5"},
        {"无数字为0", "N;", true, "0"},
        {"写出的无穷与非数读回", "N-inf;", true, "-inf"},
        {"非数", "Nnan;", true, "nan"},
        {"缺分号", "N5", false, "空值"},
        {"文本反转义, 末尾单独的转义符保留", "T5:a\x01nb\x01", true, "«a\nb\x01»"},
        {"未知转义只留其后字节", "T2:\x01x", true, "«x»"},
        {"长度越界", "T9:ab", false, "空值"},
        {"长度溢出", "T99999999999999999999999:ab", false, "空值"},
        {"字典后键覆盖前键", "D2:[T1:aN1;T1:aN2;]", true, "{a:2}"},
        {"字典键非文本", "D1:[N1;N2;]", false, "空值"},
        {"缺右括号", "L1:[N1;", false, "空值"},
        {"计数少于元素", "L1:[N1;N2;]", false, "空值"},
        {"计数多于元素", "L3:[N1;]", false, "空值"},
        {"未知标记", "X", false, "空值"},
        {"空输入", "", false, "空值"},
    };
    for (const 用例& c : 表格) {
        序列化游标 游标(c.字节);
        值 v = 反序列化值递归(游标);
        EXPECT_EQ(游标.解析有效, c.有效) << c.说明;
        EXPECT_EQ(描述值(v), c.读出) << c.说明;
    }
    // Deep nesting is refused without exhausting the stack.
    std::string 深;
    // One hundred thousand unclosed list openings must mark the parse invalid instead of recursing
    // that deep.
    for (int i = 0; i < 100000; ++i) 深 += "L1:[";
    序列化游标 游标(深);
    反序列化值递归(游标);
    EXPECT_FALSE(游标.解析有效);
    // Nesting up to the limit reads.
    std::string 满;
    // Exactly 序列化最大嵌套层数 levels parse, and the cursor ends at the last byte.
    for (int i = 0; i < 序列化最大嵌套层数; ++i) 满 += "L1:[";
    满 += "N1;" + std::string(序列化最大嵌套层数, ']');
    序列化游标 游标2(满);
    反序列化值递归(游标2);
    EXPECT_TRUE(游标2.解析有效);
    EXPECT_EQ(游标2.读取位置, 满.size());
}
