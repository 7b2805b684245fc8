// The audit chain: fingerprints, the exact bytes of a chain file, its error texts, a failed append
// and concurrent recorders.
#include <filesystem>
#include <thread>
#include "core/平台.h"
#include "interpreter/Lumo异常.h"
#include "library/审计链.h"
#include "tests/interpreter/库测试辅助.h"
#include "tests/library/临时目录.h"

using namespace 库测试;
namespace fs = std::filesystem;

namespace {


// A UTF-8 name as a path (a narrow literal would go through the ANSI code page on Windows).
fs::path 名(const char* utf8) { return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8))); }


// The script-visible text of the exception a builtin call throws ("" when it does not throw).
std::string 异常文本之(解释器& 解, const char32_t* 名称, 值列表 参数) {
    try {
        解.调用函数值(解.查找函数(名称), 参数);
    } catch (const Lumo异常& e) {
        return utf32转utf8(e.值对象.转文本());
    }
    return "";
}

std::string 行(const std::string& 前指纹, int 序号, const std::string& 原语, const std::string& 对象,
              const std::string& 载荷, const std::string& 状态) {
    const std::string 前态 = A8_hex(A8_fnv1a(状态));
    const std::string s = std::to_string(序号);
    const std::string 链 = A8_hex(A8_fnv1a(前指纹 + "|" + s + "|" + 原语 + "|" + 对象 + "|" + 载荷 + "|" + 前态));
    return s + "|" + 链 + "|" + 原语 + "|N" + std::to_string(对象.size()) + ":" + 对象 + "|N" +
           std::to_string(载荷.size()) + ":" + 载荷 + "|" + 前态 + "\n";
}

}  // namespace

TEST(审计链, 指纹为FNV1a64) {
    // Published FNV-1a 64-bit vectors; leading zeros are kept.
    EXPECT_EQ(A8_hex(A8_fnv1a("")), "cbf29ce484222325");
    EXPECT_EQ(A8_hex(A8_fnv1a("a")), "af63dc4c8601ec8c");
    EXPECT_EQ(A8_hex(A8_fnv1a("foobar")), "85944171f73967e8");
    EXPECT_EQ(A8_hex(0x00000000000000abull), "00000000000000ab");
}

TEST(审计链, 开审计参数错误) {
    临时目录 目录("zq审计参数");
    解释器 解;
    const std::string 消息 = "开审计: 参数必须是(非空文本链文件名)";
    EXPECT_EQ(异常文本之(解, U"开审计", {}), 消息);
    EXPECT_EQ(异常文本之(解, U"开审计", {数(1)}), 消息);
    EXPECT_EQ(异常文本之(解, U"开审计", {值(U"")}), 消息);
    EXPECT_FALSE(审计需记录(解));
    EXPECT_EQ(异常文本之(解, U"开审计", {值(U"无此目录/链.log")}), "开审计: 无法创建链文件(无此目录/链.log)");
    EXPECT_FALSE(审计需记录(解));
}

// The lines of a small session, byte for byte: the first record's fingerprint starts from "0",
// each next from the previous one; lengths count UTF-8 bytes; "|" inside length-prefixed fields
// is kept.
TEST(审计链, 链文件逐字节) {
    临时目录 目录("zq审计逐字节");
    解释器 解;
    值列表 参数{值(U"链.log")};
    EXPECT_EQ(描述(解.调用函数值(解.查找函数(U"开审计"), 参数)), "真");
    const std::string 路径 = 目录.路径("链.log");
    EXPECT_TRUE(平台_文件存在(路径));
    EXPECT_EQ(读文件(路径), "");
    EXPECT_EQ(解.审计前指纹, U"0");

    A8_审计(解, U"记忆写", U"m", "L2:[T1:kN1;]", "M|轮=1");
    A8_审计(解, U"世界更新", U"记忆", "a|b", "W|x");
    const std::string 一 = 行("0", 1, "记忆写", "m", "L2:[T1:kN1;]", "M|轮=1");
    const std::string 二 = 行(一.substr(2, 16), 2, "世界更新", "记忆", "a|b", "W|x");
    EXPECT_EQ(读文件(路径), 一 + 二);
    EXPECT_NE(二.find("|N6:记忆|N3:a|b|"), std::string::npos);
    EXPECT_EQ(解.审计序号, 2);
    EXPECT_EQ(utf32转utf8(解.审计前指纹), 二.substr(2, 16));

    // Reopening empties the file and restarts at 1 from "0".
    参数 = {值(U"链.log")};
    解.调用函数值(解.查找函数(U"开审计"), 参数);
    EXPECT_EQ(读文件(路径), "");
    A8_审计(解, U"记忆写", U"m", "L2:[T1:kN1;]", "M|轮=1");
    EXPECT_EQ(读文件(路径), 一);

    // Nothing is recorded during a replay.
    审计_设回放中(解, true);
    A8_审计(解, U"记忆写", U"m", "x", "y");
    审计_设回放中(解, false);
    EXPECT_EQ(读文件(路径), 一);
}

// A relative chain path is resolved when the chain is opened: changing the current directory
// afterwards does not move the chain.
TEST(审计链, 相对路径打开时定下) {
    临时目录 目录("zq审计相对");
    fs::create_directories(名("子"));
    解释器 解;
    值列表 参数{值(U"链.log")};
    解.调用函数值(解.查找函数(U"开审计"), 参数);
    fs::current_path(名("子"));
    A8_审计(解, U"记忆写", U"m", "p", "s");
    EXPECT_FALSE(fs::exists(名("链.log")));
    EXPECT_EQ(读文件(目录.路径("链.log")), 行("0", 1, "记忆写", "m", "p", "s"));
}

// An append that fails is reported, closes the chain, and leaves the counters agreeing with the
// file; audited work goes on afterwards without recording.
TEST(审计链, 追加失败报告且计数与文件一致) {
    临时目录 目录("zq审计失败");
    解释器 解;
    值列表 参数{值(U"链.log")};
    解.调用函数值(解.查找函数(U"开审计"), 参数);
    A8_审计(解, U"记忆写", U"m", "p", "s");
    const std::string 一 = 读文件(目录.路径("链.log"));
    const std::u32string 指纹 = 解.审计前指纹;
    // The chain file becomes a folder: it can no longer be opened for appending.
    fs::rename(名("链.log"), 名("链.bak"));
    fs::create_directories(名("链.log"));
    std::string 消息;
    try {
        A8_审计(解, U"记忆写", U"m", "p2", "s2");
    } catch (const Lumo异常& e) {
        消息 = utf32转utf8(e.值对象.转文本());
    }
    EXPECT_EQ(消息, "审计: 链文件写入失败(" + 目录.路径("链.log") + ")");
    EXPECT_FALSE(审计需记录(解));
    EXPECT_EQ(解.审计序号, 1);
    EXPECT_EQ(解.审计前指纹, 指纹);
    EXPECT_NO_THROW(A8_审计(解, U"记忆写", U"m", "p3", "s3"));
    EXPECT_EQ(读文件(目录.路径("链.bak")), 一);
}

// Records from several threads never interleave: the file holds one unbroken chain in the order
// of the sequence numbers, and the flags shared with replay are never raced on.
TEST(审计链, 多线程记录不交错) {
    临时目录 目录("zq审计并发");
    解释器 解;
    值列表 参数{值(U"链.log")};
    解.调用函数值(解.查找函数(U"开审计"), 参数);
    std::vector<std::thread> 线程;
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&解, t] {
            for (int i = 0; i < 100; ++i) A8_审计(解, U"记忆写", U"m" + std::u32string(1, U'0' + t), "载荷", "状态");
        });
    // Replays running meanwhile suspend recording now and then; the chain stays unbroken.
    ASSERT_TRUE(平台_替换文件(目录.路径("空.log"), ""));
    std::thread 回放者([&解] {
        for (int i = 0; i < 50; ++i) {
            值列表 参数{值(U"空.log")};
            解.调用函数值(解.查找函数(U"回放"), 参数);
        }
    });
    for (auto& t : 线程) t.join();
    回放者.join();
    const std::string 内容 = 读文件(目录.路径("链.log"));
    std::string 前 = "0";
    int 序号 = 0;
    size_t 起 = 0;
    while (起 < 内容.size()) {
        size_t 止 = 内容.find('\n', 起);
        ASSERT_NE(止, std::string::npos);
        const std::string 一行 = 内容.substr(起, 止 + 1 - 起);
        ++序号;
        const std::string 对象 = 一行.substr(一行.find("|N2:") + 4, 2);
        ASSERT_EQ(一行, 行(前, 序号, "记忆写", 对象, "载荷", "状态"));
        前 = 一行.substr(一行.find('|') + 1, 16);
        起 = 止 + 1;
    }
    EXPECT_GT(序号, 0);
    EXPECT_LE(序号, 400);
    EXPECT_EQ(解.审计序号, 序号);
    EXPECT_TRUE(审计需记录(解));
}
