// Builtins by family, with exact results: numbers, conversion and output, text, lists and
// dictionaries, the table itself, files and paths, JSON, and the data store.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <set>
#include "bytecode_vm/虚拟机内置.h"
#include "core/SM3哈希器.h"
#include "core/文本转换.h"
#include "tests/bytecode_vm/虚拟机测试辅助.h"
#include "tests/support/临时目录夹具.h"

namespace {

using namespace 虚拟机测试;

值 N(double d) { return 值::从数字(d); }
值 T(const char32_t* t) { return 值(t); }
值 B(bool b) { return 值::从布尔(b); }
// The list sits behind a shared pointer, so copies of the value share it; the in-place tests rely
// on this.
值 L(值列表 元素) { return 值::从列表(std::make_shared<值列表>(std::move(元素))); }

struct 内置用例 {
    const char32_t* 名;
    值列表 参数;
    值类型枚举 类型;
    const char32_t* 显示;
};

// Each case is called by name through the machine, then checked on its type and on its display
// text as UTF-8. The label carries the name and argument count so a failing row can be found.
void 核对(虚拟机V2& 机, const std::vector<内置用例>& 表) {
    for (const 内置用例& c : 表) {
        const 值 r = 机.调用函数(c.名, c.参数);
        const std::string 标 = utf32转utf8(c.名) + "(" + std::to_string(c.参数.size()) + " 个参数)";
        EXPECT_EQ(r.类型, c.类型) << 标;
        EXPECT_EQ(utf32转utf8(r.转文本()), utf32转utf8(c.显示)) << 标;
    }
}

const double 内置非数 = std::numeric_limits<double>::quiet_NaN();
const double 内置无穷 = std::numeric_limits<double>::infinity();
using enum 值类型枚举;

// Text arguments are not converted here: 绝对值("-3") is 0. Halves round upward, 2.5 to 3 and -2.5 to
// -2.
TEST(内置, 数值) {
    虚拟机V2 机;
    核对(机, {
        {U"绝对值", {N(-2.5)}, 数字, U"2.5"},
        {U"绝对值", {T(U"-3")}, 数字, U"0"},
        {U"四舍五入", {N(2.5)}, 数字, U"3"},
        {U"四舍五入", {N(-2.5)}, 数字, U"-2"},
        {U"四舍五入", {T(U"2.5")}, 数字, U"0"},
        {U"平方根", {N(16)}, 数字, U"4"},
        {U"平方根", {N(-4)}, 数字, U"0"},
        {U"平方根", {}, 数字, U"0"},
        {U"钳制", {N(5), N(10), N(0)}, 数字, U"5"},
        {U"钳制", {N(5)}, 空值, U"空值"},
        {U"钳制", {T(U"x"), N(1), N(3)}, 数字, U"1"},
        {U"钳制", {N(9), N(1), N(3)}, 数字, U"3"},
        {U"最大值", {L({N(1), N(7), N(3)})}, 数字, U"7"},
        {U"最大值", {L({})}, 空值, U"空值"},
        {U"最大值", {L({N(1), T(U"a")})}, 空值, U"空值"},
        {U"最小值", {L({N(4), N(-1), N(3)})}, 数字, U"-1"},
        {U"整数转换", {N(-3.9)}, 数字, U"-3"},
        {U"整数转换", {N(内置非数)}, 数字, U"-2147483648"},
        {U"整数转换", {N(1e12)}, 数字, U"2147483647"},
        {U"整数转换", {T(U"5")}, 数字, U"0"},
        {U"列表求和", {L({N(1), T(U"x"), N(2.5)})}, 数字, U"3.5"},
        {U"列表求和", {N(3)}, 数字, U"0"},
        // The later bindings of the names registered twice.
        {U"正弦", {N(0)}, 数字, U"0"},
        {U"余弦", {N(0)}, 数字, U"1"},
        {U"反正切", {N(1), N(1)}, 数字, U"0.785398"},
        {U"SM3哈希", {}, 文本, U""},
    });
}

TEST(内置, SM3哈希取文本的UTF8字节) {
    虚拟机V2 机;
    const 值 r = 机.调用函数(U"SM3哈希", {T(U"五行")});
    EXPECT_EQ(utf32转utf8(r.转文本()), SM3哈希器::计算哈希(std::string("\xE4\xBA\x94\xE8\xA1\x8C")));
    // A number argument is hashed through its display text, here "12".
    EXPECT_EQ(utf32转utf8(机.调用函数(U"SM3哈希", {N(12)}).转文本()), SM3哈希器::计算哈希(std::string("12")));
}

// 转数字 does not parse text ("12" gives 0). 到数字 reads a leading number ("3.5abc" gives 3.5) and
// gives 0 when there is none.
TEST(内置, 转换) {
    虚拟机V2 机;
    核对(机, {
        {U"转数字", {T(U"12")}, 数字, U"0"},
        {U"转数字", {B(true)}, 数字, U"1"},
        {U"到数字", {T(U"12")}, 数字, U"12"},
        {U"到数字", {T(U"3.5abc")}, 数字, U"3.5"},
        {U"到数字", {T(U"abc")}, 数字, U"0"},
        {U"到数字", {B(false)}, 数字, U"0"},
        {U"文本转数字", {T(U"  7")}, 数字, U"7"},
        {U"转文本", {N(2)}, 文本, U"2"},
        {U"到文本", {L({N(1), T(U"a")})}, 文本, U"[1, a]"},
        {U"文本", {}, 文本, U""},
        {U"数字转文本", {N(0.5)}, 文本, U"0.5"},
        {U"长度", {T(U"五行ab")}, 数字, U"4"},
        {U"长度", {L({N(1), N(2)})}, 数字, U"2"},
        {U"长度", {N(5)}, 数字, U"0"},
    });
}

TEST(内置, 输出与睡眠) {
    虚拟机V2 机;
    testing::internal::CaptureStdout();
    机.调用函数(U"输出", {N(1), T(U"a")});
    机.调用函数(U"输出", {});
    机.调用函数(U"输出换行", {});
    // 输出 joins its arguments with no separator and ends the line, so a call with no arguments
    // prints just "\n".
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1a\n\n\n");
    // Durations that are not positive whole numbers return at once.
    for (double 毫秒 : {0.0, -5.0, 内置非数, -内置无穷}) EXPECT_EQ(机.调用函数(U"睡眠", {N(毫秒)}).类型, 空值);
}

// 文本截取 clamps a negative start to 0, so (-3, 2) gives "ab". A length given as text gives "". A NaN
// start with an infinite length gives the whole text.
TEST(内置, 文本) {
    虚拟机V2 机;
    核对(机, {
        {U"文本长度", {L({N(1)})}, 数字, U"1"},
        {U"文本连接", {T(U"a"), N(1), B(true)}, 文本, U"a1真"},
        {U"文本连接列表", {L({N(1), N(2)}), T(U"-")}, 文本, U"1-2"},
        {U"文本截取左侧", {T(U"abcdef"), N(2)}, 文本, U"ab"},
        {U"文本截取左侧", {T(U"ab"), N(-2)}, 文本, U""},
        {U"文本截取", {T(U"abcdef"), N(2)}, 文本, U"cdef"},
        {U"文本截取", {T(U"abcdef"), N(2), N(99)}, 文本, U"cdef"},
        {U"文本截取", {T(U"abcdef"), N(-3), N(2)}, 文本, U"ab"},
        {U"文本截取", {T(U"abcdef"), N(2), T(U"2")}, 文本, U""},
        {U"文本截取", {T(U"abcdef"), N(内置非数), N(内置无穷)}, 文本, U"abcdef"},
        {U"文本截取中间", {T(U"abcdef"), N(1)}, 文本, U""},
        {U"文本截取中间", {T(U"abcdef"), N(1), N(2)}, 文本, U"bc"},
        {U"文本查找", {T(U"abc"), T(U"")}, 数字, U"0"},
        {U"文本查找", {T(U"abcabc"), T(U"c"), N(3)}, 数字, U"5"},
        {U"文本查找", {T(U"abc"), T(U""), N(3)}, 数字, U"-1"},
        {U"文本查找", {T(U"abc"), T(U"a"), N(-1)}, 数字, U"-1"},
        {U"文本查找", {T(U"abc")}, 数字, U"-1"},
        {U"文本查找从", {T(U"abcabc"), T(U"b"), N(2)}, 数字, U"4"},
        {U"以开始", {T(U"五行"), T(U"")}, 布尔, U"真"},
        {U"以开始", {T(U"ab"), T(U"abc")}, 布尔, U"假"},
        {U"以结束", {T(U"abc"), T(U"bc")}, 布尔, U"真"},
        {U"文本修剪", {T(U"\t a b \r\n")}, 文本, U"a b"},
        {U"文本修剪", {T(U"\u3000a\u3000")}, 文本, U"\u3000a\u3000"},
        {U"字符编码值", {T(U"A")}, 数字, U"65"},
        {U"字符编码值", {N(66.7)}, 数字, U"66"},
        {U"字符编码值", {T(U"")}, 数字, U"0"},
        {U"从编码生成字符", {N(65)}, 文本, U"A"},
        {U"从编码生成字符", {N(1114112)}, 文本, U""},
        {U"从编码生成字符", {N(-1)}, 文本, U""},
        {U"文本替换", {T(U"aaa"), T(U"aa"), T(U"b")}, 文本, U"ba"},
        {U"文本分割", {T(U"a,,b"), T(U",")}, 列表, U"[a, , b]"},
        {U"文本分割", {T(U""), T(U",")}, 列表, U"[]"},
        {U"文本分割净字段", {T(U" a , ,b"), T(U",")}, 列表, U"[a, , b]"},
        {U"按行拆分", {T(U"a\r\n\nb\n")}, 列表, U"[a\r, b]"},
        {U"文本包含", {T(U"五行"), T(U"行")}, 布尔, U"真"},
        {U"文本转大写", {T(U"aé")}, 文本, U"Aé"},
        {U"文本反转", {T(U"abc")}, 文本, U"cba"},
        {U"文本重复", {T(U"ab"), N(3)}, 文本, U"ababab"},
        {U"正则查找", {T(U"a12b"), T(U"[0-9]+")}, 文本, U"12"},
        {U"正则查找", {T(U"a12b"), T(U"(")}, 文本, U""},
        {U"正则替换", {T(U"a1b2"), T(U"[0-9]"), T(U"#")}, 文本, U"a#b#"},
        {U"正则替换", {T(U"a1"), T(U"["), T(U"#")}, 文本, U"a1"},
        {U"正则匹配", {T(U"xaby"), T(U"ab")}, 布尔, U"真"},
    });
}

TEST(内置, 列表与字典就地修改) {
    虚拟机V2 机;
    值 表 = L({N(1), N(2), N(3)});
    值 另 = 表;
    // 另 shares the list with 表, so the append shows through it. 列表移除 with 99 leaves the list as it
    // was.
    机.调用函数(U"列表追加", {表, N(5)});
    EXPECT_EQ(utf32转utf8(另.转文本()), "[1, 2, 3, 5]");
    EXPECT_EQ(utf32转utf8(机.调用函数(U"列表移除", {表, N(99)}).转文本()), "[1, 2, 3, 5]");
    EXPECT_EQ(utf32转utf8(机.调用函数(U"列表删除", {表, N(0)}).转文本()), "[2, 3, 5]");
    EXPECT_EQ(机.调用函数(U"列表查询", {表, N(-1)}).类型, 空值);
    EXPECT_EQ(机.调用函数(U"列表查询", {表, N(1)}).取数字(), 3.0);
    EXPECT_EQ(机.调用函数(U"列表长度", {另}).取数字(), 3.0);
    EXPECT_EQ(机.调用函数(U"列表追加", {}).类型, 空值);

    值 典 = 机.调用函数(U"字典创建", {});
    for (int i = 0; i < 5; ++i) 机.调用函数(U"字典设置", {典, N(i), N(i * i)});
    EXPECT_EQ(机.调用函数(U"字典长度", {典}).取数字(), 5.0);
    // Dictionary keys are matched by their text: the number key 3 is found as "3".
    EXPECT_TRUE(机.调用函数(U"字典包含", {典, T(U"3")}).取布尔());
    EXPECT_EQ(机.调用函数(U"字典查询", {典, N(4)}).取数字(), 16.0);
    const 值 键 = 机.调用函数(U"字典键列表", {典}), 值表 = 机.调用函数(U"字典值列表", {典});
    ASSERT_EQ(键.取列表()->size(), 5u);
    // 字典键列表 and 字典值列表 come in matching order, so each value equals its key squared.
    for (std::size_t i = 0; i < 5; ++i) {
        const double k = std::stod(utf32转utf8((*键.取列表())[i].转文本()));
        EXPECT_EQ((*值表.取列表())[i].取数字(), k * k);
    }
    机.调用函数(U"字典移除", {典, N(0)});
    EXPECT_FALSE(机.调用函数(U"字典包含", {典, N(0)}).取布尔());
    机.调用函数(U"字典清空", {典});
    EXPECT_EQ(机.调用函数(U"字典长度", {典}).取数字(), 0.0);
    EXPECT_EQ(机.调用函数(U"字典键列表", {N(1)}).类型, 空值);
    // No argument at all: nothing beyond the list is read.
    for (const char32_t* 名 : {U"字典设置", U"字典移除", U"字典清空", U"字典查询"}) EXPECT_EQ(机.调用函数(名, {}).类型, 空值);
}

TEST(内置, 表的内容与全局常量) {
    虚拟机V2 机;
    std::set<std::u32string> 名;
    // Names are collected into a set, so a name registered twice counts once.
    for (const auto& [n, f] : 机.内置表()) 名.insert(n);
    // The native build binds none of the window, canvas, graphics, timeline, simulation,
    // chemistry, bitmap, audio and language-model families; the dialogs are Windows-only.
    const std::size_t 预期 =
#ifdef _WIN32
        119;
#else
        117;
#endif
    EXPECT_EQ(名.size(), 预期);
    for (const char32_t* n : {U"网络发送请求", U"列表求和", U"正弦", U"平方根", U"字典清空", U"文本重复", U"路径目录",
                              U"数据键列表", U"SM3哈希", U"数字转文本", U"保存JSON文件", U"删数据", U"程序路径"})
        EXPECT_EQ(名.count(n), 1u) << utf32转utf8(n);
    for (const char32_t* n : {U"创建窗口", U"画布_画点", U"缓动", U"创建时间轴", U"AI_问答", U"读取位图信息"})
        EXPECT_EQ(名.count(n), 0u) << utf32转utf8(n);
    EXPECT_EQ(机.查询本地变量(U"圆周率")->取数字(), 3.141592653589793);
}

void 登记测试族(虚拟机V2& 机) {
    机.注册内置函数(U"缓动", [](虚拟机V2&, 值列表&) { return 值::从数字(7); });
    机.注册内置函数(U"正弦", [](虚拟机V2&, 值列表&) { return 值::从数字(99); });
}

TEST(内置, 族的登记接缝) {
    // A family bound before construction registers at its place: 正弦 registered by the earlier
    // family is replaced by the core binding that follows it.
    登记虚拟机内置族(虚拟机内置族::图形工具前段, 登记测试族);
    {
        虚拟机V2 机;
        EXPECT_EQ(机.调用函数(U"缓动", {}).取数字(), 7.0);
        EXPECT_EQ(机.调用函数(U"正弦", {N(0)}).取数字(), 0.0);
    }
    // The family seam is process-wide; unbinding it stops later machines here and in other tests
    // from getting 缓动.
    登记虚拟机内置族(虚拟机内置族::图形工具前段, nullptr);
    虚拟机V2 机;
    EXPECT_EQ(机.内置表().count(U"缓动"), 0u);
}

class 文件内置 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        // Relative names in the tests land in the temporary root. The old folder is put back in
        // TearDown before the fixture removes the root.
        原目录 = 平台_当前目录();
        ASSERT_TRUE(平台_设置当前目录(根));
    }
    void TearDown() override {
        平台_设置当前目录(原目录);
        临时目录夹具::TearDown();
    }
    值 调(const char32_t* 名, 值列表 参数) { return 机.调用函数(名, std::move(参数)); }
    std::string 原目录;
    虚拟机V2 机;
};

TEST_F(文件内置, 文件与目录) {
    EXPECT_TRUE(调(U"文件写入", {T(U"a.txt"), T(U"甲")}).取布尔());
    EXPECT_TRUE(调(U"文件追加", {T(U"a.txt"), T(U"乙")}).取布尔());
    EXPECT_TRUE(调(U"追加文本文件", {T(U"新.txt"), T(U"丙")}).取布尔());
    EXPECT_EQ(utf32转utf8(调(U"文件读取", {T(U"新.txt")}).转文本()), "丙");
    EXPECT_EQ(utf32转utf8(调(U"读取文本文件", {T(U"a.txt")}).转文本()), "甲乙");
    写(在("bom.txt"), {0xEF, 0xBB, 0xBF, 'h', 'i'});
    EXPECT_EQ(utf32转utf8(调(U"文件读取", {T(U"bom.txt")}).转文本()), "hi");
    // "甲乙" is 6 bytes in UTF-8, so the size is counted in bytes; a missing file gives -1.
    EXPECT_EQ(调(U"文件大小", {T(U"a.txt")}).取数字(), 6.0);
    EXPECT_EQ(调(U"文件大小", {T(U"无.txt")}).取数字(), -1.0);
    EXPECT_TRUE(调(U"文件存在检查", {T(U"a.txt")}).取布尔());
    // 文件是否存在 is false for a directory such as ".".
    EXPECT_FALSE(调(U"文件是否存在", {T(U".")}).取布尔());
    EXPECT_TRUE(调(U"文件复制", {T(U"a.txt"), T(U"新.txt")}).取布尔());  // replaces the target
    EXPECT_EQ(utf32转utf8(调(U"文件读取", {T(U"新.txt")}).转文本()), "甲乙");
    EXPECT_FALSE(调(U"文件重命名", {T(U"a.txt"), T(U"新.txt")}).取布尔());  // never replaces
    EXPECT_TRUE(调(U"文件是否存在", {T(U"a.txt")}).取布尔());
    EXPECT_TRUE(调(U"文件重命名", {T(U"a.txt"), T(U"b.txt")}).取布尔());
    EXPECT_TRUE(调(U"文件删除", {T(U"b.txt")}).取布尔());
    EXPECT_FALSE(调(U"文件删除", {T(U"b.txt")}).取布尔());

    EXPECT_TRUE(调(U"目录创建", {T(U"子")}).取布尔());
    EXPECT_TRUE(调(U"目录创建", {T(U"子")}).取布尔());       // already there
    EXPECT_TRUE(调(U"目录创建", {T(U"新.txt")}).取布尔());   // a file is there
    EXPECT_FALSE(调(U"目录创建", {T(U"无/深/处")}).取布尔());
    EXPECT_TRUE(调(U"目录存在检查", {T(U"子")}).取布尔());
    EXPECT_FALSE(调(U"目录是否存在", {T(U"新.txt")}).取布尔());
    EXPECT_EQ(调(U"目录列表", {T(U".")}).取列表()->size(), 3u);  // 新.txt, bom.txt, 子
    // An empty folder gives the name alone, and a trailing "/" is not doubled. Otherwise a
    // backslash is inserted on every platform.
    EXPECT_EQ(utf32转utf8(调(U"路径拼接", {T(U""), T(U"n")}).转文本()), "n");
    EXPECT_EQ(utf32转utf8(调(U"路径拼接", {T(U"d/"), T(U"n")}).转文本()), "d/n");
    EXPECT_EQ(utf32转utf8(调(U"路径拼接", {T(U"d"), T(U"n")}).转文本()), "d\\n");
    EXPECT_EQ(utf32转utf8(调(U"路径文件名", {T(U"a/b\\c.zq")}).转文本()), "c.zq");
    // The folder ends at the last separator of either kind.
    EXPECT_EQ(utf32转utf8(调(U"路径目录", {T(U"a/b\\c.zq")}).转文本()), "a/b");
    EXPECT_FALSE(调(U"获取当前目录", {}).转文本().empty());
    EXPECT_EQ(调(U"取当前目录", {}).转文本(), 调(U"获取当前目录", {}).转文本());
}

TEST_F(文件内置, JSON) {
    EXPECT_EQ(utf32转utf8(调(U"JSON类型", {L({})}).转文本()), "数组");
    EXPECT_EQ(utf32转utf8(调(U"JSON类型", {调(U"字典创建", {})}).转文本()), "对象");
    EXPECT_EQ(utf32转utf8(调(U"JSON类型", {}).转文本()), "空值");
    // Numbers are written with six significant digits.
    EXPECT_EQ(utf32转utf8(调(U"生成JSON", {N(3.14159265)}).转文本()), "3.14159");
    EXPECT_EQ(utf32转utf8(调(U"JSON生成", {L({N(1), T(U"a"), B(true), 值()})}).转文本()), "[1,\"a\",true,null]");
    EXPECT_EQ(utf32转utf8(调(U"解析JSON", {T(U"\uFEFF[1,2]")}).转文本()), "[1, 2]");
    EXPECT_EQ(调(U"解析JSON文本", {T(U"[1] x")}).类型, 空值);
    EXPECT_EQ(调(U"JSON解析", {T(U"{")}).类型, 空值);
    const 值 数据 = 调(U"读取JSON文本", {T(U"{\"items\":[{\"name\":\"a\"},{\"name\":\"b\"}]}")});
    EXPECT_EQ(utf32转utf8(调(U"JSON查询", {数据, T(U"items[1].name")}).转文本()), "b");
    EXPECT_EQ(调(U"JSON查询", {数据, T(U"")}).类型, 字典);
    // A non-numeric index reads as 0, so "items[x]" picks the first item. A leading index on a
    // dictionary gives null.
    EXPECT_EQ(utf32转utf8(调(U"JSON查询", {数据, T(U"items[x].name")}).转文本()), "a");
    EXPECT_EQ(调(U"JSON查询", {数据, T(U"[0]")}).类型, 空值);
    EXPECT_EQ(utf32转utf8(调(U"JSON路径查询", {T(U"{\"items\":[{\"name\":\"a\"},{\"name\":\"b\"}]}"), T(U"items[1].name")}).转文本()), "b");
    EXPECT_TRUE(调(U"写入JSON文件", {T(U"d.json"), 数据}).取布尔());
    EXPECT_EQ(utf32转utf8(调(U"JSON查询", {调(U"读取JSON", {T(U"d.json")}), T(U"items[0].name")}).转文本()), "a");
    写(在("bom.json"), {0xEF, 0xBB, 0xBF, '[', '1', ']'});
    EXPECT_EQ(调(U"读取JSON文件", {T(U"bom.json")}).类型, 空值);  // only JSON given as text loses its mark
}

TEST_F(文件内置, 数据存储) {
    EXPECT_TRUE(调(U"存数据", {T(U"乙"), N(1)}).取布尔());
    EXPECT_TRUE(调(U"存数据", {T(U"甲"), L({N(2)})}).取布尔());
    EXPECT_TRUE(调(U"存数据", {T(U"乙"), T(U"新")}).取布尔());
    // Overwriting 乙 keeps its first place, so keys stay in first-store order.
    EXPECT_EQ(utf32转utf8(调(U"数据键列表", {}).转文本()), "[乙, 甲]");
    EXPECT_EQ(utf32转utf8(调(U"取数据", {T(U"乙")}).转文本()), "新");
    EXPECT_FALSE(调(U"删数据", {T(U"无此键")}).取布尔());
    EXPECT_TRUE(调(U"删数据", {T(U"乙")}).取布尔());
    EXPECT_EQ(调(U"取数据", {T(U"乙")}).类型, 空值);
    EXPECT_EQ(utf32转utf8(调(U"数据键列表", {}).转文本()), "[甲]");
    // The store follows the current directory.
    调(U"目录创建", {T(U"别处")});
    ASSERT_TRUE(调(U"设置当前目录", {T(U"别处")}).取布尔());
    // The store file is looked up in the new current folder, where 甲 was never stored.
    EXPECT_EQ(调(U"取数据", {T(U"甲")}).类型, 空值);
}

TEST_F(文件内置, 数据存储不抹掉读不懂的文件) {
    // A byte-order mark is skipped: the keys stay readable and the next store keeps them.
    const std::string 有标记 = "\xEF\xBB\xBF{\"旧\":1}";
    写(在("ZQ数据存储.json"), std::vector<uint8_t>(有标记.begin(), 有标记.end()));
    EXPECT_EQ(调(U"取数据", {T(U"旧")}).取数字(), 1.0);
    EXPECT_TRUE(调(U"存数据", {T(U"新"), N(2)}).取布尔());
    EXPECT_EQ(utf32转utf8(调(U"数据键列表", {}).转文本()), "[旧, 新]");
    // Content that does not parse is not replaced, by a store or by a removal.
    const std::string 坏 = "{\"旧\":1,";
    写(在("ZQ数据存储.json"), std::vector<uint8_t>(坏.begin(), 坏.end()));
    EXPECT_FALSE(调(U"存数据", {T(U"新"), N(2)}).取布尔());
    EXPECT_FALSE(调(U"删数据", {T(U"旧")}).取布尔());
    const std::vector<uint8_t> 留 = 读(在("ZQ数据存储.json"));
    EXPECT_EQ(std::string(留.begin(), 留.end()), 坏);
    // An empty file is an empty store.
    std::fclose(平台_打开文件(在("ZQ数据存储.json"), "wb"));
    EXPECT_TRUE(调(U"存数据", {T(U"新"), N(2)}).取布尔());
}

}  // namespace
