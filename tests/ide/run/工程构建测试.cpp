// F7 over a project folder: the scan with its modules and skipped folders, the imports, the
// compile order, the conflict check, the one-file compile's products and the project package. No
// test relies on the order of the entries within one folder listing.
#include <algorithm>
#include <filesystem>
#include "ide/run/工程字节码.h"
#include "tests/ide/run/构建夹具.h"

namespace {

// Fixture that reads the project compiler's state after a command: where a file sits in the
// compile order and which scan record it has, both found through the full path that 源路径 builds
// from a "/"-separated relative path.
class 工程构建夹具 : public 构建夹具 {
protected:
    // Returns a reference into 界面, so each helper sees the state left by the most recent command.
    工程编译器& 编译器() { return 界面->工程编译器; }
    // A file that is absent from 编译顺序 yields the order's size (5 for a five-file order), so an
    // EXPECT_LT against a present file fails instead of passing.
    size_t 顺序位置(const std::string& 相对) {
        const auto& 序 = 编译器().编译顺序;
        return size_t(std::find(序.begin(), 序.end(), 源路径(相对)) - 序.begin());
    }
    // Linear search over the scan list by full path; it gives nullptr for a file the scan skipped,
    // so callers that must dereference assert non-null first.
    const 工程源文件记录* 记录(const std::string& 相对) {
        for (const 工程源文件记录& r : 编译器().工程源文件列表)
            if (r.完整路径 == 源路径(相对)) return &r;
        return nullptr;
    }
};

// Assembles four bytes at 位 little-endian; each byte goes through uint8_t first so a char above
// 0x7F does not sign-extend into the high bits. The caller must ensure 位 + 3 is inside s.
uint32_t 读u32(const std::string& s, size_t 位) {
    return uint32_t(uint8_t(s[位])) | uint32_t(uint8_t(s[位 + 1])) << 8 | uint32_t(uint8_t(s[位 + 2])) << 16 |
           uint32_t(uint8_t(s[位 + 3])) << 24;
}

// The package's entries: (file name, module, relative path, bytecode) in file order.
struct 包条目 {
    // One entry of 项目字节码包's output, in the order it wrote them.
    std::string 名, 模块, 相对, 字节码;
};
// Walks the layout pinned byte for byte in 单文件与工程包的字节: the "ZQE_PROJ_V1" header, length-prefixed
// name and version, an 8-byte value, a 32-bit entry count, then four length-prefixed texts per
// entry.
std::vector<包条目> 读包(const std::string& 包, std::string& 工程名, std::string& 版本) {
    // Skips the 11 bytes of "ZQE_PROJ_V1".
    size_t 位 = 11;
    // Reads a 32-bit length n, then n bytes, and moves 位 by 4 + n; for the name "名" (3 UTF-8
    // bytes) that is 7.
    auto 文本 = [&] {
        const uint32_t n = 读u32(包, 位);
        std::string t = 包.substr(位 + 4, n);
        位 += 4 + n;
        return t;
    };
    工程名 = 文本();
    版本 = 文本();
    // Skips the 8 bytes written from 项目字节码包's third argument, which these tests do not read.
    位 += 8;
    const uint32_t 数 = 读u32(包, 位);
    位 += 4;
    std::vector<包条目> 条目;
    for (uint32_t i = 0; i < 数; ++i) {
        包条目 e;
        e.名 = 文本();
        e.模块 = 文本();
        e.相对 = 文本();
        e.字节码 = 文本();
        条目.push_back(e);
    }
    // 位 must stop exactly at the end, so trailing or missing bytes in the package fail here.
    EXPECT_EQ(位, 包.size());
    return 条目;
}

}  // namespace

// Checks which names 提取引入模块 takes from raw text. Duplicates stay, in source order, and a trailing
// "\r" is not part of the name.
TEST(工程构建, 引入行的文本规则) {
    struct 例 {
        const char* 文本;
        std::vector<std::string> 名单;
    } 表[] = {
        {"引入 工具\n引入\t金.加密\r\n", {"工具", "金.加密"}},
        {"x引入 工具", {}},                           // a preceding byte that is no blank
        {"//引入 工具\n// 引入 注释里\n", {"注释里"}},  // right after a slash: nothing
        {"引入 /路径\n引入 #井号\n引入 \n", {}},
        {"引入 重复\n引入 重复", {"重复", "重复"}},
        {"变量 名 = \"引入\"", {}},                   // after a quote
        {"  引入 甲 乙", {"甲"}},                     // the name ends at the blank
    };
    // Streams the text into the failure message, so a failing row names itself.
    for (const 例& e : 表) EXPECT_EQ(工程编译器::提取引入模块(e.文本), e.名单) << e.文本;
}

// Two module folders and three root files. Root files get the module 根, and folder files get their
// folder's name. The imported file must come before its importer along the chain 金/加密 → 工具 → 主程序.
TEST_F(工程构建夹具, 模块文件夹先于根且被引入者先编译) {
    写源("主程序.zq", "引入 工具\n引入 金.加密\n输出(1)\n");
    写源("工具.zq", "引入 加密\n变量 x = 1\n");
    写源("金/加密.zq", "变量 k = 2\n");
    写源("火/界面.zq", "变量 y = 3\n");
    写源("独立.zq", "变量 z = 4\n");
    // Command 1104 is the project compile that every build test here runs.
    界面->执行命令(1104);
    ASSERT_EQ(编译器().编译顺序.size(), 5u);
    EXPECT_EQ(记录("金/加密.zq")->模块名, "金");
    EXPECT_EQ(记录("火/界面.zq")->模块名, "火");
    EXPECT_EQ(记录("工具.zq")->模块名, "根");
    EXPECT_EQ(记录("工具.zq")->相对路径, std::string("工具.zq"));
    EXPECT_LT(顺序位置("金/加密.zq"), 顺序位置("工具.zq"));
    EXPECT_LT(顺序位置("工具.zq"), 顺序位置("主程序.zq"));
    EXPECT_LT(顺序位置("火/界面.zq"), 顺序位置("独立.zq"));  // module folders are scanned first
    // Imports appear in source order, each followed by a blank, so the line ends in a blank before
    // "\r\n".
    EXPECT_NE(编译日志().find("[依赖] 主程序.zq 依赖: 工具 金.加密 \r\n"), std::string::npos);
    EXPECT_NE(编译日志().find("[冲突] 依赖冲突检测完成,无冲突\r\n"), std::string::npos);
    EXPECT_NE(编译日志().find("[编译] 全部编译成功,字节码包已输出\r\n"), std::string::npos);
    EXPECT_EQ(控件.文本[控件枚举::状态栏].find("编译完成:成功 5 失败 0") != std::string::npos, true);
    for (const 工程源文件记录& r : 编译器().工程源文件列表) EXPECT_TRUE(r.已编译) << r.相对路径;
    EXPECT_EQ(报错日志().find("[失败]"), std::string::npos);
}

// 甲 and 乙 import each other, and 丙 waits on 甲, so none of the three can be sorted and all are
// appended. 丁 has no edge and comes first, and the order still holds all four.
TEST_F(工程构建夹具, 循环依赖的文件按列表顺序追加) {
    写源("甲.zq", "引入 乙\n");
    写源("乙.zq", "引入 甲\n");
    写源("丙.zq", "引入 甲\n");
    写源("丁.zq", "引入 丁\n");  // a self-import adds no edge
    界面->执行命令(1104);
    const std::string 日志 = 编译日志();
    EXPECT_NE(日志.find("[拓扑] 警告:检测到循环依赖,未排序文件将追加到末尾\r\n"), std::string::npos);
    for (const char* 名 : {"甲.zq", "乙.zq", "丙.zq"})
        EXPECT_NE(日志.find(std::string("[拓扑] 循环依赖文件: ") + 名 + "\r\n"), std::string::npos) << 名;
    EXPECT_EQ(日志.find("[拓扑] 循环依赖文件: 丁.zq"), std::string::npos);
    EXPECT_EQ(顺序位置("丁.zq"), 0u);
    EXPECT_NE(日志.find("[拓扑] 编译顺序排序完成,共 4 个文件\r\n"), std::string::npos);
}

// An import with the 标准. prefix draws no warning, while a name that no scanned file provides does.
TEST_F(工程构建夹具, 缺失的模块报警而标准模块与大写扩展名不报) {
    写源("主程序.zq", "引入 标准.数学\n引入 不存在\n引入 大写\n");
    写源("大写.ZQ", "变量 a = 1\n");
    界面->执行命令(1104);
    const std::string 日志 = 编译日志();
    EXPECT_NE(日志.find("[警告] 主程序.zq 引入了不存在的模块: 不存在\r\n"), std::string::npos);
    EXPECT_EQ(日志.find("不存在的模块: 标准.数学"), std::string::npos);
    // Scanned and compiled, yet it provides no module: the capital extension is not ".zq".
    EXPECT_NE(日志.find("[警告] 主程序.zq 引入了不存在的模块: 大写\r\n"), std::string::npos);
    // Asserting non-null first keeps the next line from dereferencing nullptr.
    ASSERT_NE(记录("大写.ZQ"), nullptr);
    EXPECT_TRUE(记录("大写.ZQ")->已编译);
}

// The four folders 构建输出, 资源, 依赖库 and 发布产物 are skipped at the root and nested (金/构建输出). A deeper
// folder such as 金/子 is kept, and its file still takes the top folder's module 金.
TEST_F(工程构建夹具, 输出资源与依赖文件夹在任何深度都跳过) {
    写源("主程序.zq", "");
    写源("构建输出/旧.zq", "");
    写源("资源/素材.zq", "");
    写源("依赖库/库.zq", "");
    写源("发布产物/包.zq", "");
    写源("金/构建输出/深.zq", "");
    写源("金/子/保留.zq", "");
    界面->扫描工程源码();
    std::vector<std::string> 相对;
    for (const 工程源文件记录& r : 编译器().工程源文件列表) 相对.push_back(r.相对路径);
    // Sorted because the listing order of one folder is not fixed.
    std::sort(相对.begin(), 相对.end());
    const std::string 分 = std::string(1, 平台_路径分隔符());
    EXPECT_EQ(相对, (std::vector<std::string>{"主程序.zq", "金" + 分 + "子" + 分 + "保留.zq"}));
    EXPECT_EQ(记录("金/子/保留.zq")->模块名, "金");
}

#ifndef _WIN32
// A link inside 金 points back at the project root. If the scan followed it, the project's files
// would be listed again below 金/回环, and the count would exceed 2.
TEST_F(工程构建夹具, 指回工程的链接不被跟随) {
    写源("主程序.zq", "");
    写源("金/加密.zq", "");
    std::filesystem::create_directory_symlink(路径对象(工程), 路径对象(工程 + "/金/回环"));
    界面->扫描工程源码();
    EXPECT_EQ(编译器().工程源文件列表.size(), 2u);
}
#endif

// Two files both provide 工具, which raises one warning box that lists both paths. The package is
// still written, with three entries, and each 工具.zq keeps the bytecode of its own source.
TEST_F(工程构建夹具, 同名的两个工具文件各带自己的字节码进包) {
    写源("金/工具.zq", "变量 金工具 = 1\n");
    写源("工具.zq", "变量 根工具 = 2\n");
    写源("主程序.zq", "引入 工具\n");
    界面->执行命令(1104);
    ASSERT_EQ(交互.框.size(), 1u);
    const std::string 分 = std::string(1, 平台_路径分隔符());
    EXPECT_EQ(交互.框[0].标题, "依赖冲突警告");
    EXPECT_EQ(交互.框[0].文本, "检测到模块命名冲突:\n\n[冲突] 模块 \"工具\" 被多个文件提供:\n  - 金" + 分 +
                                   "工具.zq\n  - 工具.zq\n\n请重命名其中一个文件以解决冲突。");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
    // Imports of 工具 resolve to the later file in the list: the project folder's.
    EXPECT_LT(顺序位置("工具.zq"), 顺序位置("主程序.zq"));
    std::string 名, 版本;
    const std::vector<包条目> 条目 = 读包(读文本(输出("项目字节码包.bin")), 名, 版本);
    ASSERT_EQ(条目.size(), 3u);
    EXPECT_EQ(名, "测试工程");
    EXPECT_EQ(版本, "1.0.0");
    for (const 包条目& e : 条目) {
        if (e.名 != "工具.zq") continue;
        const std::string 源 = e.模块 == "金" ? "变量 金工具 = 1\n" : "变量 根工具 = 2\n";
        // A file's bytecode ends with its raw source, as 单文件字节码 shows, so the tail tells the two
        // 工具.zq apart.
        EXPECT_EQ(e.字节码.substr(e.字节码.size() - 源.size()), 源) << e.相对;
    }
    EXPECT_EQ(条目[0].模块, "金");  // list (scan) order, not compile order
    // Once the package is written, no per-file .字节码 products remain. This is the opposite of the
    // failed build below.
    EXPECT_FALSE(平台_文件存在(输出("工具.zq.字节码")));
    EXPECT_FALSE(平台_文件存在(输出("主程序.zq.字节码")));
}

// A file's bytecode is "ZQE_BC_V1", the token, then the module and the source, each with a 32-bit
// little-endian length. The source is kept byte for byte, CRLF included.
TEST(工程字节码, 单文件与工程包的字节) {
    struct 例 {
        uint32_t 令牌;
        std::string 模块, 源码, 期望;
    } 表[] = {
        {1, "根", "", std::string("ZQE_BC_V1\x01\0\0\0\x03\0\0\0", 17) + "根" + std::string(4, '\0')},
        {3, "金", "\xEF\xBB\xBFx\r\n", std::string("ZQE_BC_V1\x03\0\0\0\x03\0\0\0", 17) + "金" +
                                           std::string("\x06\0\0\0", 4) + "\xEF\xBB\xBFx\r\n"},
    };
    for (const 例& e : 表) EXPECT_EQ(单文件字节码(e.令牌, e.模块, e.源码), e.期望);
    // 9 + 4 + 4 + 4 = 21 bytes of fixed fields, plus the 3 bytes of "根".
    EXPECT_EQ(单文件字节码(1, "根", "").size(), 21u + 3u);
    // With an empty version, only a zero length is written. "木/a.zq" is 8 bytes: 3 + 1 + 4.
    const std::string 包 = 项目字节码包("名", "", 0x0102030405060708LL, {{"a.zq", "木", "木/a.zq", "BC"}});
    const std::string 期望 = std::string("ZQE_PROJ_V1\x03\0\0\0", 15) + "名" + std::string(4, '\0') +
                             std::string("\x08\x07\x06\x05\x04\x03\x02\x01\x01\0\0\0\x04\0\0\0", 16) + "a.zq" +
                             std::string("\x03\0\0\0", 4) + "木" + std::string("\x08\0\0\0", 4) + "木/a.zq" +
                             std::string("\x02\0\0\0", 4) + "BC";
    EXPECT_EQ(包, 期望);
}

TEST_F(工程构建夹具, 语法错误的文件不出字节码且不写包) {
    写源("好.zq", "变量 a = 1\n");
    写源("坏.zq", "变量 a = 1\n\n变量 b = (\n");
    界面->执行命令(1104);
    ASSERT_EQ(编译器().编译错误列表.size(), 1u);
    const 编译错误记录& e = 编译器().编译错误列表[0];
    EXPECT_EQ(e.出错行号, 3);
    EXPECT_EQ(e.错误类别, "语法错误");
    EXPECT_EQ(e.出错模块, "根");
    EXPECT_EQ(e.出错文件名, "坏.zq");
    EXPECT_FALSE(平台_文件存在(输出("坏.zq.字节码")));
    EXPECT_TRUE(平台_文件存在(输出("好.zq.字节码")));  // no package: the per-file files stay
    EXPECT_FALSE(平台_文件存在(输出("项目字节码包.bin")));
    EXPECT_NE(编译日志().find("[编译] 编译完成:成功 1 个,失败 1 个\r\n"), std::string::npos);
    // The panel empties the error log before its report: the context went out before it.
    std::string 全部;
    // The panel writes its report in colored segments, so they are joined before searching.
    for (const auto& 段 : 控件.着色) 全部 += 段.文本;
    EXPECT_NE(全部.find("[语法错误] 坏.zq: 语法错误[行3:"), std::string::npos) << 全部;
    EXPECT_NE(全部.find("    变量 b = (\r\n"), std::string::npos) << 全部;
    // The error log must start with the panel header, which shows it was emptied before the
    // report.
    EXPECT_EQ(报错日志().rfind("========== 工程编译错误面板 ==========\r\n", 0), 0u);
}

// With no project open, only a box appears and the compile log stays empty. An open but empty
// project logs that no sources were found.
TEST_F(工程构建夹具, 无工程与空工程) {
    界面->工程状态.工程已打开 = false;
    清空日志();
    界面->执行命令(1104);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "请先新建或打开工程");
    EXPECT_EQ(编译日志(), "");
    界面->工程状态.工程已打开 = true;
    界面->执行命令(1104);
    EXPECT_NE(编译日志().find("[编译] 工程中没有找到源码文件\r\n"), std::string::npos);
    EXPECT_NE(控件.文本[控件枚举::状态栏].find("编译完成:无源码文件"), std::string::npos);
}
