// The module linker on the fixtures of data/modules/ and on module trees written at run time.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "core/平台.h"
#include "tests/frontend/语义测试辅助.h"

namespace {

namespace fs = std::filesystem;

// The directory path ends with a slash so that fixture file names can be appended directly.
const std::string 模块目录 = std::string(ZQ_TEST_DATA) + "/modules/";

// This struct collects everything one link call gives back, including the table that maps
// statements to module names.
struct 链接结果 {
    bool 结果 = false;
    std::string 错误;
    std::vector<std::string> 日志;
    std::shared_ptr<程序节点> 程序;
    模块来源表 来源;
};

// If the read fails, the test is marked failed but the function still parses and links the empty
// source.
链接结果 链接文件(const std::string& 路径) {
    链接结果 r;
    std::string 源码;
    EXPECT_TRUE(平台_读取文件(路径, 源码)) << 路径;
    r.程序 = 语义_解析(源码);
    // The main file's path is passed so the linker can look beside it and recognise imports of the
    // main file itself.
    r.结果 = 模块链接器::链接(r.程序, 路径, r.错误, r.日志, &r.来源);
    return r;
}

std::string 规范(const std::string& 路径) { return 平台_规范化路径(路径); }

// With no imports and an empty main path, the statement list keeps the same shared pointers and
// nothing is logged.
TEST(模块链接器, 无引入时语句原样且无日志) {
    auto 程序 = 语义_解析("变量 a = 1\n输出 a\n");
    const 节点列表 原 = 程序->语句列表;
    std::string 错误;
    std::vector<std::string> 日志;
    EXPECT_TRUE(模块链接器::链接(程序, "", 错误, 日志));
    EXPECT_EQ(程序->语句列表, 原);
    EXPECT_TRUE(日志.empty());
    EXPECT_TRUE(错误.empty());
}

// A missing module is logged and skipped rather than failing the link.
TEST(模块链接器, 缺失模块只记一行且链接成功) {
    auto r = 链接文件(模块目录 + "主_缺失.zq");
    EXPECT_TRUE(r.结果);
    EXPECT_EQ(r.日志, std::vector<std::string>{"登记式引入跳过(模块文件不存在): 不存在的模块"});
    EXPECT_EQ(语义_摘要表(r.程序->语句列表), std::vector<std::string>{"输出"});
}

// A directory that has the module's name is not taken as its file.
TEST(模块链接器, 与模块同名的目录不算模块) {
    auto r = 链接文件(模块目录 + "主_目录.zq");
    EXPECT_TRUE(r.结果);
    EXPECT_EQ(r.日志, std::vector<std::string>{"登记式引入跳过(模块文件不存在): 目录模块"});
    EXPECT_TRUE(r.程序->语句列表.empty());
}

// The log shows each module linked only once. Later imports of a module already loaded, or of the
// main file, are logged as skipped.
TEST(模块链接器, 循环引入与引入主文件各只加载一次) {
    auto r = 链接文件(模块目录 + "主_环.zq");
    ASSERT_TRUE(r.结果) << r.错误;
    EXPECT_EQ(r.日志, (std::vector<std::string>{
        "链接模块: 环甲 -> " + 规范(模块目录 + "环甲.zq"),
        "链接模块: 环乙 -> " + 规范(模块目录 + "环乙.zq"),
        "模块已加载跳过(单例): 环甲",
        "模块已加载跳过(单例): 主_环"}));
    // B's statements stand at the place of A's import of B, A's at the place of the main import.
    EXPECT_EQ(语义_摘要表(r.程序->语句列表), (std::vector<std::string>{"变量 甲1", "变量 乙1", "变量 甲2", "输出"}));
    // The table maps each statement pointer to the module it came from, and the main program's own
    // statement has no entry.
    const auto& 表 = r.程序->语句列表;
    EXPECT_EQ(r.来源.at(表[0].get()), U"环甲");
    EXPECT_EQ(r.来源.at(表[1].get()), U"环乙");
    EXPECT_EQ(r.来源.count(表[3].get()), 0u);
}

TEST(模块链接器, 分层模块只导出阳层与非私有声明) {
    auto r = 链接文件(模块目录 + "主_分层.zq");
    ASSERT_TRUE(r.结果) << r.错误;
    EXPECT_EQ(r.日志, (std::vector<std::string>{
        "链接模块: 分层 -> " + 规范(模块目录 + "分层.zq"),
        "模块启用阳层导出语义: 分层 (阳层=公开接口,阴层/测试/私有=模块内部)",
        "导出阳层符号(公开接口): 3 个成员",
        "链接模块: 包.工具 -> " + 规范(模块目录 + "包/工具.zq"),
        "隐藏阴层符号(模块私有实现): 1 个成员",
        "隐藏测试块(模块内部测试): 2 个成员",
        "隐藏私有函数: 隐藏",
        "隐藏私有变量: 秘密",
        "跳过模块顶层非导出语句(行19)"}));
    // Only exported declarations are spliced in, in the order the linker met them.
    EXPECT_EQ(语义_摘要表(r.程序->语句列表), (std::vector<std::string>{
        "函数 加", "变量 版本", "函数 包工具", "函数 公开函数", "变量 公开变量", "结构体 点", "枚举 颜色"}));
    EXPECT_EQ(r.来源.at(r.程序->语句列表[2].get()), U"包.工具");
    EXPECT_EQ(r.来源.at(r.程序->语句列表[3].get()), U"分层");
}

// Test blocks alone are enough to switch on layered export, which hides the test block and the
// private function g.
TEST(模块链接器, 只有测试块的模块也按分层导出) {
    auto r = 链接文件(模块目录 + "主_仅测试层.zq");
    ASSERT_TRUE(r.结果) << r.错误;
    EXPECT_EQ(r.日志, (std::vector<std::string>{
        "链接模块: 仅测试层 -> " + 规范(模块目录 + "仅测试层.zq"),
        "模块启用阳层导出语义: 仅测试层 (阳层=公开接口,阴层/测试/私有=模块内部)",
        "隐藏测试块(模块内部测试): 1 个成员",
        "隐藏私有函数: g",
        "跳过模块顶层非导出语句(行7)"}));
    EXPECT_EQ(语义_摘要表(r.程序->语句列表), (std::vector<std::string>{"函数 f", "变量 v"}));
}

// With no layers, everything is exported, even a function whose name begins with an underscore.
TEST(模块链接器, 无层模块全部导出含私有) {
    auto r = 链接文件(模块目录 + "主_私有.zq");
    ASSERT_TRUE(r.结果) << r.错误;
    EXPECT_EQ(语义_摘要表(r.程序->语句列表), (std::vector<std::string>{"函数 _内部", "函数 公开", "输出", "输出"}));
}

TEST(模块链接器, 同一模块两次引入只拼接一次) {
    auto r = 链接文件(模块目录 + "主_两次.zq");
    ASSERT_TRUE(r.结果) << r.错误;
    EXPECT_EQ(r.日志.at(1), "模块已加载跳过(单例): 包.工具");
    EXPECT_EQ(r.日志.at(5), "模块已加载跳过(单例): 包.工具");  // again from inside 分层's yang layer
    EXPECT_EQ(语义_摘要表(r.程序->语句列表).at(0), "函数 包工具");
    // The repeated import adds no statements, so the total stays at seven.
    EXPECT_EQ(r.程序->语句列表.size(), 7u);
}

struct 失败用例 {
    const char* 主文件;
    const char* 模块;
    std::string 错误;
};

// On failure the error text is filled in, the program keeps only its import statement, and no
// source entries are recorded.
TEST(模块链接器, 失败时错误文本且程序不变) {
    const 失败用例 表[] = {
        {"主_空.zq", "空模块", "模块文件读取失败: " + 模块目录 + "空模块.zq"},
        {"主_语法.zq", "语法坏", "模块语法错误[语法坏]: 语法错误[行2:列5]: 期望 标识符,实际得到 界限符 \"(\""},
        {"主_词法.zq", "词法坏",
         "模块词法错误[词法坏]: WX021 词法错误[行1]: AI关键字\"向量\"不可用作自定义变量名或常量名; "
         "WX031 词法错误[行2:列4]: 字符串未闭合,缺少结束引号; "},
    };
    for (const auto& c : 表) {
        auto r = 链接文件(模块目录 + c.主文件);
        EXPECT_FALSE(r.结果) << c.主文件;
        EXPECT_EQ(r.错误, c.错误);
        EXPECT_EQ(语义_摘要表(r.程序->语句列表), std::vector<std::string>{"引入 " + std::string(c.模块)});
        EXPECT_TRUE(r.来源.empty());
    }
}

// Only top-level imports are expanded. Imports inside a function, a yang layer or an element block
// stay as they are, and nothing is logged even though the main path does not exist.
TEST(模块链接器, 嵌套位置的引入不展开) {
    auto 程序 = 语义_解析("函数 f() {\n    引入 环甲\n}\n阳层 {\n    引入 环甲\n}\n金板块 {\n    引入 环甲\n}\n");
    const 节点列表 原 = 程序->语句列表;
    std::string 错误;
    std::vector<std::string> 日志;
    EXPECT_TRUE(模块链接器::链接(程序, 模块目录 + "不存在的主文件.zq", 错误, 日志));
    EXPECT_EQ(程序->语句列表, 原);
    EXPECT_TRUE(日志.empty());
}

TEST(模块链接器, 链接后的跨模块私有调用报QQ001) {
    // The module's own recursive call of its private function is fine; the main program's is not.
    auto r = 链接文件(模块目录 + "主_私有.zq");
    ASSERT_TRUE(r.结果) << r.错误;
    // With the source table, the analyser can tell the module's private call apart from the main
    // program's.
    语义分析器 分析器(r.程序, &r.来源);
    EXPECT_FALSE(分析器.分析());
    EXPECT_EQ(分析器.错误列表, std::vector<std::string>{"[QQ001] 行3: 跨模块访问私有函数: _内部"});
    // Without the module table the whole tree counts as one module.
    语义分析器 单模块(r.程序);
    EXPECT_TRUE(单模块.分析());
}

// ---- module trees written at run time ----

fs::path 路径之(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
// Converting through u8string keeps the UTF-8 bytes of Chinese names intact whatever the
// platform's native encoding.
std::string 文本之(const fs::path& p) {
    auto u = p.u8string();
    return std::string(u.begin(), u.end());
}

// The directory is created fresh and removed on destruction, and the working directory it may have
// changed is restored.
class 临时目录 {
public:
    explicit 临时目录(const std::string& 名) {
        // The random seed in the name separates runs with different seeds. remove_all first clears
        // anything left by an earlier run with the same seed.
        根_ = fs::temp_directory_path() / 路径之("zq链接测试_" + 名 + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(根_);
        fs::create_directories(根_);
        原目录_ = fs::current_path();
    }
    ~临时目录() {
        // The working directory is restored first, so the tree is no longer current when it is
        // removed.
        fs::current_path(原目录_);
        std::error_code 忽略;
        // The error_code overload keeps the destructor from throwing if removal fails.
        fs::remove_all(根_, 忽略);
    }
    // Parent directories are created as needed, and binary mode writes the line feeds unchanged.
    std::string 写(const std::string& 相对, const std::string& 内容) {
        fs::path p = 根_ / 路径之(相对);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << 内容;
        return 文本之(p);
    }
    std::string 路径(const std::string& 相对) const { return 文本之(根_ / 路径之(相对)); }
    void 进入(const std::string& 相对) { fs::current_path(根_ / 路径之(相对)); }

private:
    fs::path 根_;
    fs::path 原目录_;
};

// 同名 exists both beside the main file and in the current directory, and the copy beside the main
// file wins. 仅当前 exists only in the current directory and is still found.
TEST(模块链接器, 导入方目录优先于当前目录) {
    临时目录 目录("目录优先");
    const std::string 主 = 目录.写("主/主.zq", "引入 同名\n引入 仅当前\n");
    目录.写("主/同名.zq", "变量 旁边 = 1\n");
    目录.写("当前/同名.zq", "变量 当前同名 = 1\n");
    目录.写("当前/仅当前.zq", "变量 当前 = 1\n");
    目录.进入("当前");
    auto r = 链接文件(主);
    ASSERT_TRUE(r.结果) << r.错误;
    EXPECT_EQ(语义_摘要表(r.程序->语句列表), (std::vector<std::string>{"变量 旁边", "变量 当前"}));
}

// Each of the 400 modules imports the next one and the main file, so a linker that recursed
// natively once per module would run deep.
TEST(模块链接器, 长模块链不受原生栈限制) {
    临时目录 目录("长链");
    const int 个数 = 400;
    const std::string 主 = 目录.写("主.zq", "引入 模块0\n");
    for (int i = 0; i < 个数; ++i) {
        std::string 内容 = "变量 前" + std::to_string(i) + " = 1\n";
        if (i + 1 < 个数) 内容 += "引入 模块" + std::to_string(i + 1) + "\n";
        内容 += "引入 主\n";
        目录.写("模块" + std::to_string(i) + ".zq", 内容);
    }
    auto r = 链接文件(主);
    ASSERT_TRUE(r.结果) << r.错误;
    // Each module contributes one variable, giving 400 statements, and the last one comes from the
    // final module.
    ASSERT_EQ(r.程序->语句列表.size(), static_cast<std::size_t>(个数));
    EXPECT_EQ(语义_摘要(r.程序->语句列表.back()), "变量 前" + std::to_string(个数 - 1));
    // Each module adds two log lines, one link line and one skip of the main file, so the log
    // holds 2 * 400 = 800 lines.
    EXPECT_EQ(r.日志.size(), static_cast<std::size_t>(2 * 个数));
}

TEST(模块链接器, 规范化路径认出同一文件的不同写法) {
    临时目录 目录("规范化");
    const std::string 文件 = 目录.写("甲/乙.zq", "");
    目录.进入("甲");
    EXPECT_EQ(规范("乙.zq"), 规范(文件));
    EXPECT_EQ(规范(目录.路径("甲/./丙/../乙.zq")), 规范(文件));
    // The directory text ends with a separator, and a bare file name has an empty directory.
    EXPECT_EQ(平台_所在目录(文件) + "乙.zq", 文件);
    EXPECT_EQ(平台_所在目录("无目录.zq"), "");
}

#ifdef _WIN32
TEST(模块链接器, Windows上大小写与分隔符不同也是同一模块) {
    临时目录 目录("大小写");
    目录.写("Lib/Tool.zq", "变量 工具 = 1\n");
    const std::string 主 = 目录.写("Main.zq", "引入 Lib.Tool\n引入 lib.tool\n引入 MAIN\n");
    std::string 写法不同 = 目录.路径("MAIN.ZQ");
    // The main path is given with forward slashes and in different case, yet it must still match
    // the file on disk.
    for (char& c : 写法不同)
        if (c == '\\') c = '/';
    std::string 源码;
    ASSERT_TRUE(平台_读取文件(主, 源码));
    auto 程序 = 语义_解析(源码);
    std::string 错误;
    std::vector<std::string> 日志;
    ASSERT_TRUE(模块链接器::链接(程序, 写法不同, 错误, 日志)) << 错误;
    EXPECT_EQ(日志, (std::vector<std::string>{
        "链接模块: Lib.Tool -> " + 规范(目录.路径("Lib\\Tool.zq")),
        "模块已加载跳过(单例): lib.tool",
        "模块已加载跳过(单例): MAIN"}));
    // The log's path is lowercase, so normalisation on Windows folds case as well as separators.
    EXPECT_EQ(日志.at(0).find("lib\\tool.zq") != std::string::npos, true);
    EXPECT_EQ(语义_摘要表(程序->语句列表), std::vector<std::string>{"变量 工具"});
}
#endif

}  // namespace
