// JSON builtins: parsing, generating, the JSON type, path queries, JSON files, and values that
// contain themselves or nest too deeply.
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>
#include "interpreter/解释器.h"
#include "core/轻量JSON.h"
#include "library/JSON内置.h"
#include "tests/interpreter/库测试辅助.h"
#include "tests/library/数据存储测试目录.h"

using namespace 数据存储测试;

namespace {

using 库测试::数;
using 库测试::表;
using 库测试::字典;

// One call in a table: the builtin found under 名称, the arguments handed to it, and the 描述值 text
// its result must give.
struct JSON用例 {
    const char* 说明;
    const char32_t* 名称;
    值列表 参数;
    std::string 期望;  // 描述值 of the result
};

// All cases in a table share one interpreter and run in order, so later rows can see files written
// by earlier ones. An unknown or non-builtin name stops the whole table at that row.
void 核对(const std::vector<JSON用例>& 表格) {
    解释器 解;
    for (const JSON用例& c : 表格) {
        auto 函数 = 解.查找函数(c.名称);
        ASSERT_TRUE(函数 && 函数->是内置) << c.说明;
        // The call takes a mutable list, so the case's const arguments are copied into a local
        // first.
        值列表 参数 = c.参数;
        EXPECT_EQ(描述值(解.调用函数值(函数, 参数)), c.期望) << c.说明;
    }
}

// A list nested 层数 deep around the number 1.
值 嵌套列表(int 层数) {
    // Each pass wraps the previous value in a one-element list: 嵌套列表(2) is [[1]].
    值 v = 数(1);
    for (int i = 0; i < 层数; ++i) v = 表({v});
    return v;
}

}  // namespace

TEST(JSON内置, 解析) {
    核对({
        {"各种类型", U"解析JSON", {值(U"[1, 2.5, \"a\", true, null, {\"k\": []}]")}, "[1,2.5,«a»,真,空值,{k:[]}]"},
        {"字节序标记被去掉", U"JSON解析", {值(U"\uFEFF{\"a\":1}")}, "{a:1}"},
        {"重复键后者胜", U"读取JSON文本", {值(U"{\"a\":1,\"a\":2}")}, "{a:2}"},
        {"转义与非ASCII", U"解析JSON文本", {值(U"\"\\u4e2d\\n文\"")}, "«中\n文»"},
        {"尾随内容", U"解析JSON", {值(U"{} x")}, "空值"},
        {"空文本", U"解析JSON", {值(U"")}, "空值"},
        {"只有字节序标记", U"解析JSON", {值(U"\uFEFF")}, "空值"},
        {"无参数", U"解析JSON", {}, "空值"},
        {"非文本按显示文本解析", U"解析JSON", {数(5)}, "5"},
    });
}

TEST(JSON内置, 生成与类型) {
    // A function value with no target; only its type matters here, and the generator writes it as
    // null.
    值 带函数 = 字典({{U"f", 值::从函数(nullptr)}});
    核对({
        {"整数形式", U"生成JSON", {数(3.0)}, "«3»"},
        {"小数", U"JSON生成", {数(0.1)}, "«0.1»"},
        {"大数六位有效数字", U"JSON转文本", {数(1e20)}, "«1e+20»"},
        {"函数成null", U"生成JSON文本", {带函数}, "«{\"f\":null}»"},
        {"列表与转义", U"生成JSON", {表({值(U"a\"\n"), 值::从布尔(false), 值()})}, "«[\"a\\\"\\n\",false,null]»"},
        {"无参数", U"生成JSON", {}, "«»"},
        {"类型:空值", U"JSON类型", {值()}, "«空值»"},
        {"类型:数字", U"JSON类型", {数(1)}, "«数字»"},
        {"类型:文本", U"JSON类型", {值(U"x")}, "«文本»"},
        {"类型:布尔", U"JSON类型", {值::从布尔(true)}, "«布尔»"},
        {"类型:数组", U"JSON类型", {表({})}, "«数组»"},
        {"类型:对象", U"JSON类型", {字典({})}, "«对象»"},
        {"类型:函数", U"JSON类型", {值::从函数(nullptr)}, "«空值»"},
        {"类型:无参数", U"JSON类型", {}, "«空值»"},
    });
}

TEST(JSON内置, 自含与过深的值给出空文本) {
    值 环 = 表({数(1)});
    // The list now holds itself, so a generator that followed every element would never finish.
    环.取列表()->push_back(环);
    值 字典环 = 字典({});
    (*字典环.取字典())[U"下"] = 表({字典环});
    // 共享 appears twice in the output but never inside itself, so it must not be taken for a cycle.
    值 共享 = 表({数(2)});
    // The parser's nesting limit bounds generation too: 上限 + 1 levels give empty text, while
    // exactly 上限 levels are written and then parse back as a list.
    const int 上限 = 轻量JSON解析器::最大嵌套层数;
    核对({
        {"列表含自身", U"生成JSON", {环}, "«»"},
        {"字典经列表含自身", U"生成JSON", {字典环}, "«»"},
        {"过深", U"生成JSON", {嵌套列表(上限 + 1)}, "«»"},
        {"共享但不成环的容器照常写出", U"生成JSON", {表({共享, 表({共享})})}, "«[[2],[[2]]]»"},
    });
    // The deepest value that is written also reads back.
    解释器 解;
    值列表 参数{嵌套列表(上限)};
    // Calls the builtin's C++ entry directly instead of going through the interpreter's function
    // lookup.
    值 文本 = 内置_生成JSON(解, 参数);
    ASSERT_FALSE(文本.取文本().串().empty());
    值列表 解析参数{文本};
    EXPECT_EQ(内置_解析JSON(解, 解析参数).类型, 值类型枚举::列表);
    // Emptying both self-containing containers breaks their reference cycles so they can be
    // released when the test ends.
    环.取列表()->clear();
    字典环.取字典()->clear();
}

TEST(JSON内置, 路径查询) {
    // 数据 is {a: {b: [10, 11, 12]}, 列表: ["x"]}, so a.b[1] is 11 and a.b[-1] falls outside the list.
    值 数据 = 字典({{U"a", 字典({{U"b", 表({数(10), 数(11), 数(12)})}})}, {U"列表", 表({值(U"x")})}});
    核对({
        {"字典字典列表", U"JSON查询", {数据, 值(U"a.b[1]")}, "11"},
        {"连续点号", U"JSON查询", {数据, 值(U"a..b[2]")}, "12"},
        {"开头的点", U"JSON查询", {数据, 值(U".列表[0]")}, "«x»"},
        {"空路径为自身", U"JSON查询", {数(5), 值(U"")}, "5"},
        {"下标中的字母为0", U"JSON查询", {数据, 值(U"a.b[x]")}, "10"},
        {"下标前空白与正号", U"JSON查询", {数据, 值(U"a.b[ +2]")}, "12"},
        {"负下标", U"JSON查询", {数据, 值(U"a.b[-1]")}, "空值"},
        {"下标越界", U"JSON查询", {数据, 值(U"a.b[3]")}, "空值"},
        {"巨大下标", U"JSON查询", {数据, 值(U"a.b[99999999999999999999999]")}, "空值"},
        {"缺右括号", U"JSON查询", {数据, 值(U"a.b[1")}, "空值"},
        {"列表上取键", U"JSON查询", {数据, 值(U"a.b.c")}, "空值"},
        {"字典上取下标", U"JSON查询", {数据, 值(U"a[0]")}, "空值"},
        {"缺键", U"JSON查询", {数据, 值(U"无")}, "空值"},
        {"少参数", U"JSON查询", {数据}, "空值"},
        {"文本中查询", U"JSON路径查询", {值(U"{\"用户\":{\"名字\":\"小明\"}}"), 值(U"用户.名字")}, "«小明»"},
        {"文本不可解析", U"JSON路径查询", {值(U"{"), 值(U"")}, "空值"},
        {"文本少参数", U"JSON路径查询", {值(U"1")}, "空值"},
    });
    // The result shares the container it was found in.
    值列表 参数{数据, 值(U"a.b")};
    // The query entry takes only the argument list; comparing raw pointers shows the result is the
    // stored list itself, not a copy.
    值 找到 = 扩展_JSON查询(参数);
    EXPECT_EQ(找到.取列表().get(), (*数据.取字典())[U"a"].取字典()->at(U"b").取列表().get());
}

TEST(JSON内置, 文件读写) {
    临时工作目录 目录;
    // The file starts with the UTF-8 byte-order mark; reading it must give null, unlike the text
    // parser, which strips the mark.
    写文件字节("带标记.json", "\xEF\xBB\xBF[1]");
    写文件字节("空.json", "");
    写文件字节("坏.json", "[1,");
    写文件字节("好.json", " {\"k\": [true]}\n");
    值 环 = 表({});
    环.取列表()->push_back(环);
    // Row order matters: 出.json is written, read back, then overwritten with 7, which the byte
    // check after the table expects.
    核对({
        {"写入", U"写入JSON文件", {值(U"出.json"), 字典({{U"名", 值(U"小明")}, {U"分", 表({数(1.5), 数(2)})}})}, "真"},
        {"读回", U"读取JSON", {值(U"出.json")}, "{分:[1.5,2],名:«小明»}"},
        {"覆盖", U"保存JSON文件", {值(U"出.json"), 数(7)}, "真"},
        {"读取好文件", U"读取JSON文件", {值(U"好.json")}, "{k:[真]}"},
        {"文件里的字节序标记不去掉", U"读取JSON文件", {值(U"带标记.json")}, "空值"},
        {"空文件", U"读取JSON文件", {值(U"空.json")}, "空值"},
        {"坏文件", U"读取JSON文件", {值(U"坏.json")}, "空值"},
        {"缺文件", U"读取JSON文件", {值(U"无.json")}, "空值"},
        {"读取无参数", U"读取JSON文件", {}, "空值"},
        {"写入少参数", U"写入JSON文件", {值(U"出.json")}, "假"},
        {"目录不存在", U"写入JSON文件", {值(U"无此目录/x.json"), 数(1)}, "假"},
        {"自含的值不写", U"写入JSON文件", {值(U"出.json"), 环}, "假"},
    });
    环.取列表()->clear();
    // Compact UTF-8, no byte-order mark, no final line break; the failed writes left it alone.
    EXPECT_EQ(文件字节("出.json"), "7");
    // The write into a missing directory failed without creating the file.
    EXPECT_EQ(文件字节("无此目录/x.json"), "<无>");
    解释器 解;
    值列表 参数{值(U"出2.json"), 表({值(U"中"), 值()})};
    // A list holding text and null must be written as compact UTF-8 with the null spelled out.
    ASSERT_TRUE(内置_写入JSON文件(解, 参数).取布尔());
    EXPECT_EQ(文件字节("出2.json"), "[\"中\",null]");
}
