// Where modules are found: the disk search (beside the importer, then a root folder), a packed
// program's entries before the disk, and the files a package carries for a program, which must
// link from the entries alone as they linked from the disk.
#include <gtest/gtest.h>
#include "core/平台.h"
#include "frontend/模块收集.h"
#include "frontend/模块文件源.h"
#include "frontend/模块链接器.h"
#include "tests/frontend/语义测试辅助.h"
#include "tests/support/临时目录夹具.h"

namespace {

// A project folder written at run time ("/" separates folders in the names given).
class 模块搜索夹具 : public 临时目录夹具 {
protected:
    std::string 路径(const std::string& 相对) const {
        std::string 全 = 根;
        for (char c : "/" + 相对) 全 += c == '/' ? 平台_路径分隔符() : c;
        return 全;
    }
    void 放(const std::string& 相对, const std::string& 内容) {
        std::string 目录 = 根;
        size_t 起 = 0;
        for (size_t 斜 = 相对.find('/'); 斜 != std::string::npos; 起 = 斜 + 1, 斜 = 相对.find('/', 起)) {
            目录 += 平台_路径分隔符() + 相对.substr(起, 斜 - 起);
            平台_创建目录(目录);
        }
        ASSERT_TRUE(平台_替换文件(路径(相对), 内容)) << 相对;
    }
    static std::string 分(const std::string& 相对) {
        std::string s = 相对;
        for (char& c : s)
            if (c == '/') c = 平台_路径分隔符();
        return s;
    }
    // Runs 工作 with the process's current directory at 目录, and gives it back.
    template <class F>
    void 在目录(const std::string& 目录, F 工作) {
        const std::string 原 = 平台_当前目录();
        ASSERT_TRUE(平台_设置当前目录(目录));
        工作();
        平台_设置当前目录(原);
    }
};

TEST_F(模块搜索夹具, 磁盘查找先旁边后根目录) {
    放("甲.zq", "");
    放("子/甲.zq", "");
    放("戊.zq", "");
    放("丁.zq", "");
    平台_创建目录(路径("子/丁.zq"));  // a folder named like the module file
    const std::string 子 = 路径("子") + 平台_路径分隔符();
    const struct {
        const char* 名;
        std::string 所在目录;
        const char* 相对;
        std::string 应得;
    } 表[] = {
        {"旁边优先", 子, "甲.zq", 路径("子/甲.zq")},
        {"旁边没有取根目录", 子, "戊.zq", 路径("戊.zq")},
        {"无文件的程序站在根目录", "", "甲.zq", 路径("甲.zq")},
        {"同名目录不算", 子, "丁.zq", 路径("丁.zq")},
        {"都没有", 子, "无.zq", ""},
    };
    const 磁盘模块源 源(根);
    for (const auto& e : 表) EXPECT_EQ(源.查找(e.所在目录, 分(e.相对)), e.应得) << e.名;

    // Without a root the current directory is the root, read at each find.
    const 磁盘模块源 当前目录源;
    在目录(路径("子"), [&] { EXPECT_EQ(平台_规范化路径(当前目录源.查找("", "甲.zq")), 平台_规范化路径(路径("子/甲.zq"))); });
    在目录(根, [&] { EXPECT_EQ(当前目录源.查找(子, "戊.zq"), 平台_当前目录() + 平台_路径分隔符() + "戊.zq"); });
}

TEST_F(模块搜索夹具, 包内条目先于磁盘) {
    放("磁盘.zq", "变量 磁盘 = 1\n");
    放("金/加密.zq", "变量 磁盘上的加密 = 1\n");
    const std::map<std::string, std::string> 条目{{"主程序.zq", "主"},     {"金/加密.zq", "加密"}, {"金/工具.zq", "工具"},
                                                  {"共用.zq", "共用"},     {"lib/Tool.zq", "tool"}};
    const 包内模块源 源(条目), 只看包内(条目, false);
    const struct {
        const char* 名;
        const char* 所在目录;
        std::string 相对;
        std::string 应得;
        std::string 不查磁盘时;
    } 表[] = {
        {"主程序的引入", "", 分("金/加密.zq"), "包内:金/加密.zq", "包内:金/加密.zq"},
        {"模块旁边", "包内:金/", "工具.zq", "包内:金/工具.zq", "包内:金/工具.zq"},
        {"模块旁边没有取包的根", "包内:金/", "共用.zq", "包内:共用.zq", "包内:共用.zq"},
        {"任一分隔符且不分字母大小写", "", "LIB\\tool.zq", "包内:lib/tool.zq", "包内:lib/tool.zq"},
        {"包里没有再找磁盘", "", "磁盘.zq", "磁盘.zq", ""},
        {"磁盘上的包内目录在当前目录下", "包内:", "磁盘.zq", "磁盘.zq", ""},
        {"哪里都没有", "包内:金/", "无.zq", "", ""},
    };
    在目录(根, [&] {
        for (const auto& e : 表) {
            EXPECT_EQ(源.查找(e.所在目录, e.相对), e.应得) << e.名;
            EXPECT_EQ(只看包内.查找(e.所在目录, e.相对), e.不查磁盘时) << e.名;
        }
    });
    EXPECT_EQ(源.规范化("包内:LIB\\Tool.zq"), "包内:lib/tool.zq");
    EXPECT_EQ(源.所在目录("包内:金/加密.zq"), "包内:金/");
    EXPECT_EQ(源.所在目录("包内:共用.zq"), "包内:");
    std::string 内容;
    ASSERT_TRUE(源.读取("包内:金/工具.zq", 内容));
    EXPECT_EQ(内容, "工具");
    EXPECT_FALSE(源.读取("包内:金/无.zq", 内容));
    ASSERT_TRUE(源.读取(路径("磁盘.zq"), 内容));
    EXPECT_EQ(内容, "变量 磁盘 = 1\n");
}

// The project below: the main program imports 金.加密, which imports 工具 (beside it) and 木.辅助
// (from the root), which imports 金.加密 again.
class 携带夹具 : public 模块搜索夹具 {
protected:
    void SetUp() override {
        模块搜索夹具::SetUp();
        放("主程序.zq", 主源码);
        放("金/加密.zq", "引入 工具\n引入 木.辅助\n函数 加密(x) {\n    返回 x * 7 + 工具() + 辅助()\n}\n");
        放("金/工具.zq", "函数 工具() {\n    返回 1\n}\n");
        放("木/辅助.zq", "引入 金.加密\n函数 辅助() {\n    返回 2\n}\n");
        放("木/演示.zq", "引入 金.加密\n输出 加密(5)\n");
        放("缺.zq", "引入 金.不存在\n");
        放("坏.zq", "引入 金.坏\n");
        放("金/坏.zq", "函数 (\n");
        放("空.zq", "引入 金.空\n");
        放("金/空.zq", "");
        放("语法错.zq", "输出 (\n引入 金.加密\n");
        // The same entry name for two files: 甲 beside the main program in 子, and 甲 beside 乙 in
        // the root, which the packed program could not tell apart.
        放("子/交付.zq", "引入 甲\n引入 乙\n");
        放("子/甲.zq", "变量 a = 1\n");
        放("乙.zq", "引入 甲\n变量 b = 2\n");
        放("甲.zq", "变量 c = 3\n");
        放("交付.zq", "引入 主程序\n");
    }
    const std::string 主源码 = "引入 金.加密\n引入 标准.基础\n输出 加密(5)\n";
};

std::string 链接摘要(const std::string& 源码, const std::string& 入口, const 模块文件源& 源) {
    auto 程序 = 语义_解析(源码);
    std::string 错误;
    std::vector<std::string> 日志;
    EXPECT_TRUE(模块链接器::链接(程序, 入口, 错误, 日志, nullptr, &源)) << 错误;
    std::string 摘要;
    for (const std::string& s : 语义_摘要表(程序->语句列表)) 摘要 += s + ";";
    return 摘要;
}

TEST_F(携带夹具, 携带的模块与包内重新链接的结果) {
    const std::vector<std::pair<std::string, std::string>> 三个 = {
        {"金/加密.zq", "金.加密"}, {"金/工具.zq", "工具"}, {"木/辅助.zq", "木.辅助"}};
    const struct {
        const char* 名;
        std::string 入口;  // the main file, or empty for a text without one
        const char* 源码;  // when the main has no file
        std::string 根目录;
        std::vector<std::pair<std::string, std::string>> 条目;  // entry name, module name
    } 表[] = {
        {"根目录的主程序", 路径("主程序.zq"), nullptr, 根, 三个},
        {"没有文件的文本站在根目录", "", "引入 金.加密\n输出 加密(5)\n", 根, 三个},
        {"模块目录里的主程序从根目录找到模块", 路径("木/演示.zq"), nullptr, 根, 三个},
        {"标准模块不必是文件", "", "引入 标准.集合\n输出 1\n", 根, {}},
        {"不能解析的主程序什么也不带", 路径("语法错.zq"), nullptr, 根, {}},
    };
    for (const auto& e : 表) {
        SCOPED_TRACE(e.名);
        std::string 源码 = e.源码 ? e.源码 : "";
        if (!e.源码) {
            ASSERT_TRUE(平台_读取文件(e.入口, 源码));
        }
        const 模块收集结果 r = 收集携带模块(源码, e.入口, e.根目录);
        ASSERT_TRUE(r.成功) << r.错误;
        std::vector<std::pair<std::string, std::string>> 得;
        for (const 携带模块& m : r.模块) {
            得.emplace_back(m.条目名, m.模块名);
            std::string 盘上;
            平台_读取文件(m.路径, 盘上);
            EXPECT_EQ(m.内容, 盘上) << m.条目名;
        }
        EXPECT_EQ(得, e.条目);
        if (e.条目.empty()) continue;
        // From the entries alone, in another current directory, the program links to what it
        // linked on the disk.
        const 磁盘模块源 盘(e.根目录);
        const std::string 盘上摘要 = 链接摘要(源码, e.入口, 盘);
        const 包内模块源 包(包内源码表(源码, r.模块), false);
        在目录(路径("子"), [&] { EXPECT_EQ(链接摘要(源码, "包内:主程序.zq", 包), 盘上摘要); });
        EXPECT_NE(盘上摘要.find("函数 加密;"), std::string::npos) << 盘上摘要;
    }
}

TEST_F(携带夹具, 带不了的模块说出名字) {
    const struct {
        const char* 名;
        const char* 主文件;
        std::string 根目录;
        std::string 错误开头;
    } 表[] = {
        {"缺文件", "缺.zq", 根, "模块文件不存在[金.不存在]"},
        {"根目录不对就找不到", "木/演示.zq", 路径("子"), "模块文件不存在[金.加密]"},
        {"模块语法错", "坏.zq", 根, "模块语法错误[金.坏]: "},
        {"空模块", "空.zq", 根, "模块文件读取失败: " + 路径("金/空.zq")},
        // (the first path as the search spelled it: in the folder's normalized form)
        {"两个文件同一条目名", "子/交付.zq", 根, "模块路径冲突[甲]: "},
        {"模块占了主程序的条目名", "交付.zq", 根, "模块路径冲突[主程序]: " + 路径("主程序.zq") + " 与主程序同名"},
    };
    for (const auto& e : 表) {
        SCOPED_TRACE(e.名);
        std::string 源码;
        ASSERT_TRUE(平台_读取文件(路径(e.主文件), 源码));
        const 模块收集结果 r = 收集携带模块(源码, 路径(e.主文件), e.根目录);
        EXPECT_FALSE(r.成功);
        EXPECT_EQ(r.错误.rfind(e.错误开头, 0), 0u) << r.错误;
        EXPECT_TRUE(r.模块.empty());
    }
}

}  // namespace
