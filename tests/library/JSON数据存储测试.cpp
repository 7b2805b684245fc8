// The bytecode VM's JSON data store: round trips, member order, the file's bytes, unreadable
// stores, and refused arguments.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "library/JSON数据存储.h"
#include "tests/interpreter/库测试辅助.h"
#include "tests/library/数据存储测试目录.h"

using namespace 数据存储测试;

namespace {

const std::string JSON存储文件 = "ZQ数据存储.json";

using 库测试::数;
using 库测试::表;

std::string 存(值 键, 值 v) {
    值列表 参数{std::move(键), std::move(v)};
    return 描述值(扩展_存数据(参数));
}
std::string 取(值 键) {
    值列表 参数{std::move(键)};
    return 描述值(扩展_取数据(参数));
}
std::string 键列表() {
    值列表 参数;
    return 描述值(扩展_数据键列表(参数));
}

}  // namespace

TEST(JSON数据存储, 存取与成员顺序) {
    临时工作目录 目录;
    EXPECT_EQ(取(值(U"无")), "空值");
    EXPECT_EQ(键列表(), "[]");
    EXPECT_EQ(存(值(U"b"), 数(2)), "真");
    EXPECT_EQ(存(值(U"a"), 表({数(1), 值(U"x"), 值::从布尔(true), 值()})), "真");
    EXPECT_EQ(存(数(5), 值(U"五")), "真");
    EXPECT_EQ(存(值(U"b"), 值(U"二")), "真");   // keeps its place
    EXPECT_EQ(存(值(U"5"), 值(U"伍")), "真");   // the number key's member
    EXPECT_EQ(存(值(U""), 值::从布尔(false)), "真");  // an empty key is a member like any other
    EXPECT_EQ(取(值(U"a")), "[1,«x»,真,空值]");
    EXPECT_EQ(取(数(5)), "«伍»");
    EXPECT_EQ(取(值(U"缺")), "空值");
    EXPECT_EQ(键列表(), "[«b»,«a»,«5»,«»]");
    EXPECT_EQ(文件字节(JSON存储文件), "{\"b\":\"二\",\"a\":[1,\"x\",true,null],\"5\":\"伍\",\"\":false}");
}

TEST(JSON数据存储, 不可读的存储与拒绝的参数) {
    临时工作目录 目录;
    // A store that is not an object, or is empty, counts as empty and the next store replaces it;
    // a byte-order mark is skipped; content that does not parse is never overwritten.
    struct 用例 {
        const char* 内容;
        const char* 取a;
        const char* 键;
        const char* 存k;
        const char* 之后;
    };
    const 用例 存储用例[] = {
        {"[1,2]", "空值", "[]", "真", "{\"k\":1}"},
        {"", "空值", "[]", "真", "{\"k\":1}"},
        {"\xEF\xBB\xBF{\"a\":1}", "1", "[«a»]", "真", "{\"a\":1,\"k\":1}"},
        {"垃圾", "空值", "[]", "假", "垃圾"},
        {"{\"a\":1,", "空值", "[]", "假", "{\"a\":1,"},
    };
    for (const 用例& c : 存储用例) {
        写文件字节(JSON存储文件, c.内容);
        EXPECT_EQ(取(值(U"a")), c.取a) << c.内容;
        EXPECT_EQ(键列表(), c.键) << c.内容;
        EXPECT_EQ(存(值(U"k"), 数(1)), c.存k) << c.内容;
        EXPECT_EQ(文件字节(JSON存储文件), c.之后) << c.内容;
    }
    写文件字节(JSON存储文件, "{\"k\":1}");
    值列表 无参数;
    EXPECT_EQ(描述值(扩展_取数据(无参数)), "空值");
    值列表 一个参数{值(U"k")};
    EXPECT_EQ(描述值(扩展_存数据(一个参数)), "假");
    值 环 = 表({});
    环.取列表()->push_back(环);
    EXPECT_EQ(存(值(U"环"), 环), "假");
    环.取列表()->clear();
    EXPECT_EQ(文件字节(JSON存储文件), "{\"k\":1}");
    EXPECT_NE(扩展_数据存储路径().find("ZQ数据存储.json"), std::string::npos);
}

TEST(JSON数据存储, 并发存入不丢成员) {
    临时工作目录 目录;
    auto 写入 = [](int 线程号) {
        for (int i = 0; i < 20; ++i) 存(值(utf8转utf32("t" + std::to_string(线程号) + "_" + std::to_string(i))), 数(i));
    };
    std::thread a(写入, 0), b(写入, 1);
    a.join();
    b.join();
    值列表 参数;
    值 键 = 扩展_数据键列表(参数);
    ASSERT_EQ(键.类型, 值类型枚举::列表);
    EXPECT_EQ(键.取列表()->size(), 40u);
}
