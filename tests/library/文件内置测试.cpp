// File builtins through the interpreter's call table: exact bytes on disk, lenient reading, the
// neutral results of misuse and failure, and appends that neither lose content nor updates.
#include <thread>
#include "tests/interpreter/库测试辅助.h"
#include "tests/library/文件测试辅助.h"
#include "library/文件.h"
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#endif

using namespace 文件测试;
using 库测试::描述;
using 库测试::数;

namespace {

class 文件内置测试 : public 文件夹具 {};

}  // namespace

TEST_F(文件内置测试, 写入的是显示文本的UTF8字节) {
    const std::string 路径 = 在("数据.txt");
    for (const char32_t* 名 : {U"文件写入", U"写入文本文件"}) {
        EXPECT_EQ(描述(调(名, {文(路径), 文("中文\n第二行\r\n")})), "真");
        EXPECT_EQ(读字节(路径), "中文\n第二行\r\n");  // no BOM, no newline translation
        EXPECT_EQ(描述(调(名, {文(路径), 数(3.5)})), "真");
        EXPECT_EQ(读字节(路径), "3.5");
        EXPECT_EQ(描述(调(名, {文(路径), 值()})), "真");
        EXPECT_EQ(读字节(路径), "空值");
    }
    // A number or null as the path names the file of that display text.
    ASSERT_TRUE(平台_设置当前目录(根));
    EXPECT_EQ(描述(调(U"文件写入", {数(3), 文("x")})), "真");
    EXPECT_EQ(描述(调(U"文件读取", {数(3)})), "«x»");
    EXPECT_EQ(描述(调(U"文件存在检查", {值()})), "假");
    ASSERT_TRUE(平台_设置当前目录(路径文本(std::filesystem::temp_directory_path())));
    EXPECT_EQ(目录内容(), (std::vector<std::string>{"3", "数据.txt"}));
}

TEST_F(文件内置测试, 参数不足或路径含零字符时不碰文件系统) {
    const std::string 路径 = 在("a");
    struct { const char32_t* 名; 值列表 参数; const char* 期望; } 表格[] = {
        {U"文件写入", {文(路径)}, "假"},
        {U"写入文本文件", {文(路径)}, "假"},
        {U"文件追加", {文(路径)}, "假"},
        {U"追加文本文件", {文(路径)}, "假"},
        {U"文件复制", {文(路径)}, "假"},
        {U"文件重命名", {文(路径)}, "假"},
        {U"文件存在检查", {}, "假"},
        {U"文件是否存在", {}, "假"},
        {U"文件删除", {}, "假"},
        {U"文件读取", {}, "«»"},
        {U"读取文本文件", {}, "«»"},
        {U"文件大小", {}, "-1"},
        // The system would end the path at U+0000 and write "a" instead.
        {U"文件写入", {值(utf8转utf32(路径) + std::u32string(1, U'\0') + U"b"), 文("x")}, "假"},
        {U"写入文本文件", {值(utf8转utf32(路径) + std::u32string(1, U'\0') + U"b"), 文("x")}, "假"},
        {U"文件追加", {值(utf8转utf32(路径) + std::u32string(1, U'\0') + U"b"), 文("x")}, "假"},
    };
    for (auto& c : 表格) EXPECT_EQ(描述(调(c.名, c.参数)), c.期望) << utf32转utf8(c.名);
    EXPECT_TRUE(目录内容().empty());
}

TEST_F(文件内置测试, 读取宽容地解码且丢弃字节序标记) {
    const std::string 路径 = 在("r.txt");
    写字节(路径, "\xEF\xBB\xBF" "甲\xEF\xBB\xBF乙\xFF丙");
    for (const char32_t* 名 : {U"文件读取", U"读取文本文件"}) EXPECT_EQ(描述(调(名, {文(路径)})), "«甲乙丙»");
    // Missing file and directory read as the empty text.
    EXPECT_EQ(描述(调(U"文件读取", {文(在("无"))})), "«»");
    EXPECT_EQ(描述(调(U"读取文本文件", {文(根)})), "«»");
}

TEST_F(文件内置测试, 追加保留原有字节) {
    const std::string 路径 = 在("追.txt");
    for (const char32_t* 名 : {U"文件追加", U"追加文本文件"}) {
        平台_尝试删除文件(路径);
        EXPECT_EQ(描述(调(名, {文(路径), 文("一")})), "真");  // creates the file
        EXPECT_EQ(读字节(路径), "一");
        写字节(路径, "\xEF\xBB\xBF" "头\r\n");
        EXPECT_EQ(描述(调(名, {文(路径), 数(2)})), "真");
        EXPECT_EQ(读字节(路径), "\xEF\xBB\xBF" "头\r\n2");
        EXPECT_EQ(描述(调(名, {文(路径), 文("")})), "真");
        EXPECT_EQ(读字节(路径), "\xEF\xBB\xBF" "头\r\n2");
        // A directory cannot be appended to, and stays one.
        EXPECT_EQ(描述(调(名, {文(根), 文("x")})), "假");
        EXPECT_EQ(平台_路径种类(根), 平台路径种类枚举::目录);
    }
    EXPECT_EQ(目录内容(), std::vector<std::string>{"追.txt"});
}

#ifndef _WIN32
// Appending the new text alone over an entry that exists but cannot be read would lose it: a
// file without read permission (where permissions bind this user), and a socket, which no user
// can open as a file.
TEST_F(文件内置测试, 无法读取的已有条目不被追加覆盖) {
    const std::string 套接字 = 在("s");
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un 地址{};
    地址.sun_family = AF_UNIX;
    ASSERT_LT(套接字.size(), sizeof 地址.sun_path);
    std::memcpy(地址.sun_path, 套接字.c_str(), 套接字.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&地址), sizeof 地址), 0);
    for (const char32_t* 名 : {U"文件追加", U"追加文本文件"}) EXPECT_EQ(描述(调(名, {文(套接字), 文("新")})), "假");
    struct stat st;
    EXPECT_TRUE(stat(套接字.c_str(), &st) == 0 && S_ISSOCK(st.st_mode));
    close(fd);

    const std::string 路径 = 在("只写.txt");
    写字节(路径, "珍贵内容");
    ASSERT_EQ(chmod(路径.c_str(), 0200), 0);
    if (access(路径.c_str(), R_OK) == 0) return;  // permissions do not bind this user
    for (const char32_t* 名 : {U"文件追加", U"追加文本文件"}) EXPECT_EQ(描述(调(名, {文(路径), 文("新")})), "假");
    chmod(路径.c_str(), 0600);
    EXPECT_EQ(读字节(路径), "珍贵内容");
}
#endif

TEST_F(文件内置测试, 加锁追加在多线程下不丢更新) {
    const std::string 路径 = 在("计数.txt");
    std::vector<std::thread> 线程;
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                值列表 参数{文(路径), 文("x")};
                内置_文件追加(解, 参数);
            }
        });
    for (auto& x : 线程) x.join();
    EXPECT_EQ(读字节(路径), std::string(100, 'x'));
}

TEST_F(文件内置测试, 存在删除复制改名与大小) {
    const std::string 甲 = 在("甲.txt"), 乙 = 在("乙.txt"), 丙 = 在("丙.txt");
    写字节(甲, "甲甲");
    写字节(乙, "乙");
    ASSERT_TRUE(平台_创建目录(在("目录")));
    struct { const char* 说明; const char32_t* 名; 值列表 参数; const char* 期望; } 表格[] = {
        {"file exists", U"文件存在检查", {文(甲)}, "真"},
        {"directory is no file", U"文件存在检查", {文(在("目录"))}, "假"},
        {"alias", U"文件是否存在", {文(在("目录"))}, "假"},
        {"missing", U"文件是否存在", {文(丙)}, "假"},
        {"size", U"文件大小", {文(甲)}, "6"},
        {"size of directory", U"文件大小", {文(在("目录"))}, "-1"},
        {"size of missing", U"文件大小", {文(丙)}, "-1"},
        {"rename never replaces", U"文件重命名", {文(甲), 文(乙)}, "假"},
        {"copy from missing", U"文件复制", {文(丙), 文(乙)}, "假"},
        {"copy onto directory", U"文件复制", {文(甲), 文(在("目录"))}, "假"},
        {"copy onto itself", U"文件复制", {文(甲), 文(甲)}, "假"},
        {"delete directory", U"文件删除", {文(在("目录"))}, "假"},
        {"delete missing", U"文件删除", {文(丙)}, "假"},
    };
    for (auto& c : 表格) EXPECT_EQ(描述(调(c.名, c.参数)), c.期望) << c.说明;
    EXPECT_EQ(读字节(甲), "甲甲");
    EXPECT_EQ(读字节(乙), "乙");

    EXPECT_EQ(描述(调(U"文件复制", {文(甲), 文(乙)})), "真");  // replaces
    EXPECT_EQ(读字节(乙), "甲甲");
    EXPECT_EQ(描述(调(U"文件重命名", {文(乙), 文(丙)})), "真");
    EXPECT_EQ(读字节(丙), "甲甲");
    EXPECT_EQ(描述(调(U"文件存在检查", {文(乙)})), "假");
    EXPECT_EQ(描述(调(U"文件删除", {文(丙)})), "真");
    写字节(乙, "");
    EXPECT_EQ(描述(调(U"文件大小", {文(乙)})), "0");
    EXPECT_EQ(目录内容(), (std::vector<std::string>{"乙.txt", "甲.txt", "目录"}));
}
