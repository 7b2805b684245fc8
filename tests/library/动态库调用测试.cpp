// 调用DLL / 调用动态库: argument positions and kinds, result kinds, error texts, and the safe
// search order for bare library names.
#include <filesystem>
#include "tests/interpreter/库测试辅助.h"

using namespace 库测试;

#ifndef _WIN32

// Outside Windows, a lookup under either name must return null.
TEST(动态库调用, 本机版本不登记) {
    解释器 解;
    EXPECT_EQ(解.查找函数(U"调用DLL"), nullptr);
    EXPECT_EQ(解.查找函数(U"调用动态库"), nullptr);
}

#else

namespace {

// The test library's path as the Windows side sees it (the build gives a host path).
std::string 测试库路径() {
    // ZQ_TEST_DLL comes from the build. A path that starts with '/' gets the "Z:" drive prefix, so
    // "/tmp/t.dll" becomes "Z:/tmp/t.dll". An empty or drive-lettered path is returned unchanged.
    std::string p = ZQ_TEST_DLL;
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    return p;
}

}  // namespace

TEST(动态库调用, 参数与结果) {
    const 值 库 = 文(测试库路径());
    // The expected results encode argument position. 1,2,3,4 gives "4321", and dropping the fourth
    // argument gives "321", so an absent argument reads as zero and a fifth or later one changes
    // nothing. A 3.9 becomes 3 and -3.9 becomes -3 through truncation, and NaN becomes 0.
    核对表格({
        {"只给库名和函数名: 四个零", U"调用DLL", {库, 值(U"zq_sum4")}, "0"},
        {"依次到位", U"调用DLL", {库, 值(U"zq_sum4"), 值(U"整数"), 数(1), 数(2), 数(3), 数(4)}, "4321"},
        {"三个参数时第四位为零", U"调用DLL", {库, 值(U"zq_sum4"), 值(U"整数"), 数(1), 数(2), 数(3)}, "321"},
        {"第五个起被忽略", U"调用DLL",
         {库, 值(U"zq_sum4"), 值(U"整数"), 数(1), 数(2), 数(3), 数(4), 数(5), 数(6), 数(7)}, "4321"},
        {"向零截断", U"调用DLL", {库, 值(U"zq_first"), 值(U"整数"), 数(3.9)}, "3"},
        {"负数向零截断", U"调用DLL", {库, 值(U"zq_first"), 值(U"整数"), 数(-3.9)}, "-3"},
        {"布尔为一", U"调用DLL", {库, 值(U"zq_first"), 值(U"整数"), 真假(true)}, "1"},
        {"非数不成未定义行为", U"调用DLL", {库, 值(U"zq_first"), 值(U"整数"), 数(非数)}, "0"},
        {"未知返回类型按整数", U"调用DLL", {库, 值(U"zq_first"), 值(U"整型"), 数(7)}, "7"},
        {"文本参数是 UTF-8 副本", U"调用DLL", {库, 值(U"zq_textlen"), 值(U"整数"), 值(U"中文")}, "6"},
        {"小数调用", U"调用DLL", {库, 值(U"zq_fsum4"), 值(U"小数"), 数(0.5), 数(1), 真假(true)}, "110.5"},
        {"小数调用拒绝文本参数", U"调用DLL", {库, 值(U"zq_fsum4"), 值(U"小数"), 数(1), 值(U"2")},
         "«FFI错误:小数调用不接受文本参数 (参数2)»"},
        {"文本结果", U"调用DLL", {库, 值(U"zq_greeting"), 值(U"文本")}, "«你好, 世界»"},
        {"空指针为空文本", U"调用DLL", {库, 值(U"zq_null_text"), 值(U"文本")}, "«»"},
        {"无返回值", U"调用DLL", {库, 值(U"zq_sum4"), 值(U"无")}, "空值"},
        {"别名相同", U"调用动态库", {库, 值(U"zq_sum4"), 值(U"整数"), 数(2)}, "2"},
        {"系统库", U"调用DLL", {值(U"msvcrt.dll"), 值(U"strlen"), 值(U"整数"), 值(U"hello")}, "5"},
        {"系统库小数", U"调用DLL", {值(U"msvcrt.dll"), 值(U"sqrt"), 值(U"小数"), 数(2.25)}, "1.5"},
    });
}

// The second missing-library row repeats the first to show that a failed load gives the same text
// again.
TEST(动态库调用, 错误文本) {
    核对表格({
        {"参数不足", U"调用DLL", {值(U"msvcrt.dll")}, "«FFI错误:参数不足,用法 调用DLL(库名, 函数名, 返回类型, 参数...)»"},
        {"无此库", U"调用DLL", {值(U"不存在的库.dll"), 值(U"f")}, "«FFI错误:无法加载动态库 不存在的库.dll»"},
        {"再试仍加载", U"调用DLL", {值(U"不存在的库.dll"), 值(U"f")}, "«FFI错误:无法加载动态库 不存在的库.dll»"},
        {"无此函数", U"调用DLL", {值(U"msvcrt.dll"), 值(U"没有这个函数")}, "«FFI错误:动态库中找不到函数 没有这个函数»"},
    });
}

// A library planted in the current folder must not answer to a bare name; named by its path, and
// under a non-ASCII name, it loads.
TEST(动态库调用, 裸名不搜索当前目录) {
    namespace fs = std::filesystem;
    // Two copies of the test library go into a temp folder, which then becomes the current
    // directory. If bare names searched the current folder, "zq_planted.dll" would load from here.
    const fs::path 目录 = fs::temp_directory_path() / fs::path(u8"zq动态库测试");
    fs::create_directories(目录);
    fs::copy_file(fs::path(utf8转宽字符串(测试库路径())), 目录 / "zq_planted.dll", fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(utf8转宽字符串(测试库路径())), 目录 / fs::path(u8"测试库.dll"), fs::copy_options::overwrite_existing);
    const fs::path 原目录 = fs::current_path();
    fs::current_path(目录);
    // The full path is built from the wide path and converted to UTF-8, so the non-ASCII file name
    // survives intact.
    const std::string 全名 = 宽字符串转utf8((目录 / fs::path(u8"测试库.dll")).wstring());
    核对表格({
        {"裸名不找当前目录", U"调用DLL", {值(U"zq_planted.dll"), 值(U"zq_sum4")}, "«FFI错误:无法加载动态库 zq_planted.dll»"},
        {"相对路径可用", U"调用DLL", {值(U".\\zq_planted.dll"), 值(U"zq_sum4"), 值(U"整数"), 数(5)}, "5"},
        {"非 ASCII 名可用", U"调用DLL", {文(全名), 值(U"zq_sum4"), 值(U"整数"), 数(6)}, "6"},
    });
    // The original working directory is restored so that later tests resolve relative paths as
    // before.
    fs::current_path(原目录);
}

#endif
