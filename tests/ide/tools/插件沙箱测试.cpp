// The plugin store: package validation, stems, install, uninstall, store scans, project changes
// and the snapshot bytes.
#include <gtest/gtest.h>
#include "ide/tools/工具文件.h"
#include "ide/tools/插件沙箱.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

class 插件夹具 : public 工具夹具 {
protected:
    void SetUp() override {
        工具夹具::SetUp();
        时钟.本地 = {2026, 3, 5, 9, 7, 2, 0};
        沙箱.设置时钟(&时钟);
        沙箱.绑定SM3哈希器(&哈希器);
    }
    // A package of 长度 bytes (the magic, then filler).
    std::string 写包(const std::string& 相对, size_t 长度 = 40) {
        std::string 字节(插件沙箱::包魔数);
        字节.resize(长度, 'x');
        return 写源(相对, 字节);
    }
    std::vector<std::string> 已装名() const {
        std::vector<std::string> r;
        for (const 插件信息& p : 沙箱.获取已安装插件()) r.push_back(p.名称);
        return r;
    }

    固定时钟 时钟;
    SM3哈希器 哈希器;
    插件沙箱 沙箱;
};

TEST(插件规则, 词干与扩展名) {
    const struct {
        std::string 路径, 词干, 扩展名;
    } 表[] = {
        {"d/hello.pkg", "hello", ".pkg"},
        {"d\\a.b.zqplugin", "a.b", ".zqplugin"},
        {"d/.zqplugin", ".zqplugin", ""},
        {"..", "..", ""},
        {".", ".", ""},
        {"d/名字", "名字", ""},
        {"d/流:x.zqplugin", "流", ""},        // cut at the first ":"
        {"a/b\\c/d.e", "d", ".e"},
        {"d/", "", ""},
    };
    for (const auto& t : 表) {
        EXPECT_EQ(插件沙箱::路径词干(t.路径), t.词干) << t.路径;
        EXPECT_EQ(插件沙箱::路径扩展名(t.路径), t.扩展名) << t.路径;
    }
    EXPECT_FALSE(插件沙箱::是插件包(std::string(插件沙箱::包魔数) + std::string(9, 'x')));   // 31 bytes
    EXPECT_TRUE(插件沙箱::是插件包(std::string(插件沙箱::包魔数) + std::string(10, 'x')));   // 32 bytes
    EXPECT_FALSE(插件沙箱::是插件包("X" + std::string(插件沙箱::包魔数).substr(1) + std::string(10, 'x')));
}

TEST_F(插件夹具, 安装与卸载) {
    const std::string 工程 = 路径("工程");
    const std::string 包 = 写包("下载/hello.pkg");
    EXPECT_FALSE(沙箱.安装插件(包));                      // no project bound
    ASSERT_TRUE(沙箱.绑定工程(工程, "工程SM3"));
    EXPECT_FALSE(沙箱.安装插件(""));
    EXPECT_FALSE(沙箱.安装插件(写包("下载/短.zqplugin", 31)));
    EXPECT_FALSE(沙箱.安装插件(路径("下载/无此.zqplugin")));
    ASSERT_TRUE(沙箱.安装插件(包));
    const std::vector<插件信息> 已装 = 沙箱.获取已安装插件();
    ASSERT_EQ(已装.size(), 1u);
    EXPECT_EQ(已装[0], (插件信息{"hello", "1.0.0", "未知", "插件功能说明", 0, "2026-03-05 09:07:02",
                                 SM3哈希器::计算哈希(读文本(包))}));
    EXPECT_EQ(读文本(路径("工程/插件仓库/hello.zqplugin")), 读文本(包));
    // The same stem again: refused, nothing copied.
    const std::string 同名 = 写包("别处/hello.zqplugin", 50);
    EXPECT_FALSE(沙箱.安装插件(同名));
    EXPECT_EQ(读文本(路径("工程/插件仓库/hello.zqplugin")).size(), 40u);
    ASSERT_TRUE(沙箱.安装插件(写包("下载/世界.zqplugin", 32)));
    EXPECT_EQ(已装名(), (std::vector<std::string>{"hello", "世界"}));

    EXPECT_FALSE(沙箱.卸载插件("没装过"));
    EXPECT_FALSE(沙箱.卸载插件(""));
    ASSERT_TRUE(沙箱.卸载插件("hello"));
    EXPECT_EQ(平台_路径种类(路径("工程/插件仓库/hello.zqplugin")), 平台路径种类枚举::不存在);
    平台_尝试删除文件(路径("工程/插件仓库/世界.zqplugin"));
    EXPECT_TRUE(沙箱.卸载插件("世界"));                  // its file already gone: still true
    EXPECT_TRUE(已装名().empty());
}

TEST_F(插件夹具, 仓库扫描) {
    const std::string 工程 = 路径("工程");
    写包("工程/插件仓库/乙.zqplugin");
    写包("工程/插件仓库/甲.zqplugin");
    写包("工程/插件仓库/大写.ZQPLUGIN");
    写包("工程/插件仓库/短.zqplugin", 31);
    写源("工程/插件仓库/子目录.zqplugin/x", "");
    EXPECT_FALSE(沙箱.扫描插件仓库());                    // unbound
    ASSERT_TRUE(沙箱.绑定工程(工程, ""));
    EXPECT_EQ(已装名(), (std::vector<std::string>{"乙", "甲"}));
    ASSERT_TRUE(沙箱.安装插件(写包("下载/丙.zqplugin")));
    ASSERT_TRUE(沙箱.扫描插件仓库());
    for (const 插件信息& p : 沙箱.获取已安装插件()) {
        EXPECT_EQ(p.安装时间, "") << p.名称;              // a scan knows neither time nor digest
        EXPECT_EQ(p.包SM3, "") << p.名称;
    }
    EXPECT_EQ(已装名().size(), 3u);
    EXPECT_FALSE(沙箱.绑定工程("", ""));
}

// The mended fault: a project without a store folder kept the previous project's plugins,
// which then blocked installing plugins of the same names.
TEST_F(插件夹具, 换工程不留旧插件) {
    写包("甲工程/插件仓库/共用.zqplugin");
    ASSERT_TRUE(沙箱.绑定工程(路径("甲工程"), ""));
    EXPECT_EQ(已装名(), (std::vector<std::string>{"共用"}));
    平台_创建多级目录(路径("乙工程"));
    ASSERT_TRUE(沙箱.绑定工程(路径("乙工程"), ""));
    EXPECT_TRUE(已装名().empty());
    EXPECT_TRUE(沙箱.安装插件(写包("下载/共用.zqplugin")));
    // Binding the same project again rescans; its list is its store's.
    ASSERT_TRUE(沙箱.绑定工程(路径("乙工程"), ""));
    EXPECT_EQ(已装名(), (std::vector<std::string>{"共用"}));
    沙箱.解绑工程();
    EXPECT_FALSE(沙箱.安装插件(写包("下载/另一.zqplugin")));
    EXPECT_TRUE(沙箱.卸载插件("共用"));                    // works unbound; no store to delete from
    EXPECT_EQ(平台_路径种类(路径("乙工程/插件仓库/共用.zqplugin")), 平台路径种类枚举::文件);
}

TEST_F(插件夹具, 快照) {
    const std::string 工程 = 路径("工程");
    ASSERT_TRUE(沙箱.绑定工程(工程, "SM3文本"));
    for (const char* 名 : {"一", "二", "三"}) ASSERT_TRUE(沙箱.安装插件(写包(std::string("下载/") + 名 + ".zqplugin")));
    EXPECT_FALSE(沙箱.导出快照("", ""));
    ASSERT_TRUE(沙箱.导出快照(工程, "SM3文本"));
    const std::string 字节 = 读文本(路径("工程/构建输出/插件配置快照.zqplugin"));
    字节读者 r(字节);
    EXPECT_EQ(r.取(25), "Calvostra插件快照V1.0");
    EXPECT_EQ(r.短文本(), 工程);
    EXPECT_EQ(r.短文本(), "SM3文本");
    EXPECT_EQ(r.短文本(), "2026-03-05 09:07:02");
    EXPECT_EQ((std::tuple{r.i32(), r.i32()}), std::make_tuple(3, 0));
    EXPECT_EQ(r.剩余(), 0u);
    EXPECT_EQ(字节.substr(字节.size() - 8), 测试_u32(3) + 测试_u32(0));
}

// The mended fault: a text over 65535 bytes got a wrapped u16 count; now nothing is written.
TEST_F(插件夹具, 快照文本过长) {
    const std::string 工程 = 路径("工程");
    ASSERT_TRUE(沙箱.导出快照(工程, std::string(65535, 'a')));
    const std::string 旧 = 读文本(路径("工程/构建输出/插件配置快照.zqplugin"));
    EXPECT_FALSE(沙箱.导出快照(工程, std::string(65536, 'a')));
    EXPECT_EQ(读文本(路径("工程/构建输出/插件配置快照.zqplugin")), 旧);
    std::string 字节;
    EXPECT_FALSE(插件沙箱::序列化快照("p", "s", std::string(70000, 't'), 0, 0, 字节));
}

TEST_F(插件夹具, 文件系统错误) {
    ASSERT_TRUE(沙箱.绑定工程(路径("工程"), ""));
    写源("工程/插件仓库", "不是目录");
    EXPECT_EQ(文件系统错误操作([&] { 沙箱.安装插件(写包("下载/a.zqplugin")); }), "create_directories");
    EXPECT_TRUE(已装名().empty());  // a failed install leaves the list as it was
    写源("乙/构建输出", "不是目录");
    EXPECT_EQ(文件系统错误操作([&] { 沙箱.导出快照(路径("乙"), ""); }), "create_directories");
}

}  // namespace
