// The dependency graph: the scan, import lines, element and layer, links, marking and statistics.
#include "tests/compiler/构建器/构建器测试辅助.h"

namespace {

// Adds nothing to 构建器夹具; it only groups the graph tests under one name.
class 依赖图测试 : public 构建器夹具 {};

// Skipped here: 构建输出 at any depth, including 深/构建输出, 发布产物, the upper-case .ZQ and .zq.txt; three
// of the eight written files remain.
TEST_F(依赖图测试, 扫描跳过输出目录发布产物和大写扩展名) {
    写源("主.zq", "");
    写源("库/工具.zq", "");
    写源("构建输出/旧.zq", "");
    写源("深/构建输出/也旧.zq", "");
    写源("发布产物/包.zq", "");
    写源("大写.ZQ", "");
    写源("说明.zq.txt", "");
    写源("库/深/层/叶.zq", "");
    增量构建器 构建器;
    std::vector<std::string> 文件;
    ASSERT_TRUE(构建器.扫描工程源码(根, 文件));
    // Each folder's entries in byte order, folders entered where they stand.
    EXPECT_EQ(文件, (std::vector<std::string>{路径({"主.zq"}), 路径({"库", "工具.zq"}), 路径({"库", "深", "层", "叶.zq"})}));

    // Another output folder name frees the default one and hides its own.
    构建器.设置输出目录("库");
    // With 库 as the output folder, the three found are 主.zq, 构建输出/旧.zq and 深/构建输出/也旧.zq; 发布产物
    // stays skipped.
    ASSERT_TRUE(构建器.扫描工程源码(根, 文件));
    EXPECT_EQ(文件.size(), 3u);
    EXPECT_NE(std::find(文件.begin(), 文件.end(), 路径({"构建输出", "旧.zq"})), 文件.end());

    // A failing scan returns false, empties the list that held three paths, and writes no log
    // line.
    EXPECT_FALSE(构建器.扫描工程源码(在("无此目录"), 文件));
    EXPECT_FALSE(构建器.扫描工程源码("", 文件));
    EXPECT_TRUE(文件.empty());
    EXPECT_TRUE(构建器.获取构建日志().empty());
}

#ifndef _WIN32
// A link to a folder is not walked, so 外/甲.zq is not found through 链目录, while a link to a file
// counts as a source and sorts after 主.zq in byte order.
TEST_F(依赖图测试, 指向目录的链接不进入指向文件的链接算源码) {
    写源("外/甲.zq", "");
    写源("工程/主.zq", "");
    const std::string 工程 = 在("工程");
    ASSERT_EQ(::symlink(在("外").c_str(), (工程 + "/链目录").c_str()), 0);
    ASSERT_EQ(::symlink(在("外/甲.zq").c_str(), (工程 + "/链文件.zq").c_str()), 0);
    增量构建器 构建器;
    std::vector<std::string> 文件;
    ASSERT_TRUE(构建器.扫描工程源码(工程, 文件));
    EXPECT_EQ(文件, (std::vector<std::string>{工程 + "/主.zq", 工程 + "/链文件.zq"}));
}
#endif

// Only a line that starts with 引入 after spaces or tabs counts; trailing blanks and \r are trimmed,
// duplicates are kept, and a bare 引入 gives no name.
TEST_F(依赖图测试, 引入行) {
    struct 例 { const char* 文本; std::vector<std::string> 名称; };
    const 例 表[] = {
        {"引入 工具\n", {"工具"}},
        {" \t 引入 \t工具 \t\r\n", {"工具"}},
        {"//引入 工具\n#引入 甲\n/ 引入 乙\n", {}},
        {"输出 1 引入 工具\n", {}},
        {"引入 标准.基础\n引入 工具\n\n  \n引入 工具", {"标准.基础", "工具", "工具"}},
        {"引入   \n引入\n", {}},
    };
    增量构建器 构建器;
    // One builder reads each rewrite of 依赖.zq, so every call returns the names of the current
    // text.
    for (const 例& e : 表) {
        const std::string p = 写源("依赖.zq", e.文本);
        EXPECT_EQ(构建器.提取文件依赖(p), e.名称) << e.文本;
    }
    // A missing file gives an empty list.
    EXPECT_TRUE(构建器.提取文件依赖(在("无.zq")).empty());
}

// Folder keywords are checked before the file name, and matching is case-sensitive: lower-case ui
// is no keyword, so ui/主.zq falls to its name and gives 5, while UI gives 3.
TEST_F(依赖图测试, 五行归属按目录再按文件名) {
    const std::string s = 分();
    struct 例 { std::string 路径; int 五行; };
    const 例 表[] = {
        {"D:" + s + "安全项目" + s + "主程序.zq", 0},
        {"D:" + s + "p" + s + "lib" + s + "画布工具.zq", 3},
        {"D:" + s + "p" + s + "时间戳助手.zq", 4},
        {"D:" + s + "p" + s + "主程序.zq", 5},
        {"D:" + s + "p" + s + "ui" + s + "主.zq", 5},
        {"D:" + s + "p" + s + "UI" + s + "主.zq", 3},
        {"D:" + s + "p" + s + "数据库" + s + "SM3工具.zq", 2},  // a folder keyword wins over the name
        {"D:" + s + "p" + s + "网络" + s + "业务" + s + "主.zq", 1},  // the table order decides, not the place
        {"D:" + s + "p" + s + "词法分析.zq", 1},
        {"D:" + s + "p" + s + "值类型.zq", 2},
        {"D:" + s + "p" + s + "构建脚本.zq", 4},
    };
    // Called on the class with paths that do not exist, so the result comes from the path text
    // alone.
    for (const 例& e : 表) EXPECT_EQ(增量构建器::推断五行归属(e.路径), e.五行) << e.路径;
}

TEST_F(依赖图测试, 阴阳分层看前两百行) {
    std::string 二百空行(200, '\n');
    struct 例 { std::string 文本; int 分层; };
    const 例 表[] = {
        {"# 阴层\n# 阳层\n", 1},
        {"甲 阴层 阳层\n", 0},
        {二百空行 + "阳层\n", 2},
        {std::string(199, '\n') + "阳层\n", 0},
        {"无\n", 2},
    };
    for (const 例& e : 表) EXPECT_EQ(增量构建器::推断阴阳分层(写源("层.zq", e.文本)), e.分层) << e.文本.size();
    // An unreadable file gives the default 2.
    EXPECT_EQ(增量构建器::推断阴阳分层(在("无.zq")), 2);
}

// Both 工具 and 工具.zq link to the first 工具.zq in byte order, so a/工具.zq gets 主 twice and 主 has 入度 2;
// 主 and 标准.基础 link nowhere, yet all four names stay in 依赖列表.
TEST_F(依赖图测试, 链接取第一个同名节点不连自身且每行一条) {
    写源("a/工具.zq", "");
    写源("b/工具.zq", "");
    写源("主.zq", "引入 工具\n引入 工具.zq\n引入 主\n引入 标准.基础\n");
    增量构建器 构建器;
    ASSERT_TRUE(构建器.解析依赖树(根));
    const std::vector<依赖节点> 节点 = 构建器.获取DAG节点列表();
    ASSERT_EQ(节点.size(), 3u);
    const std::string 主 = 路径({"主.zq"});
    EXPECT_EQ(节点[0].文件路径, 路径({"a", "工具.zq"}));
    EXPECT_EQ(节点[0].被依赖列表, (std::vector<std::string>{主, 主}));
    EXPECT_TRUE(节点[1].被依赖列表.empty());
    EXPECT_EQ(节点[2].文件路径, 主);
    EXPECT_EQ(节点[2].入度, 2);
    EXPECT_TRUE(节点[2].被依赖列表.empty());
    EXPECT_EQ(节点[2].依赖列表, (std::vector<std::string>{"工具", "工具.zq", "主", "标准.基础"}));
    EXPECT_EQ(节点[0].相对路径, "a" + 分() + "工具.zq");
    EXPECT_EQ(节点[0].文件名, "工具.zq");
    // The output path sits flat in 构建输出, dropping the 'a' folder, with .zqe appended to the file
    // name.
    EXPECT_EQ(节点[0].输出路径, 路径({"构建输出", "工具.zq.zqe"}));
    EXPECT_EQ(节点[2].哈希值.size(), 16u);
    EXPECT_EQ(去时间(构建器.获取构建日志().front()), "发现源码文件 3 个");
    EXPECT_EQ(去时间(构建器.获取构建日志().back()), "DAG构建完成:节点数=3");
}

// Together the two calls leave exactly these two lines, so neither writes a DAG completion line.
TEST_F(依赖图测试, 空工程与缺失工程) {
    增量构建器 构建器;
    EXPECT_TRUE(构建器.解析依赖树(根));
    EXPECT_TRUE(构建器.获取DAG节点列表().empty());
    EXPECT_FALSE(构建器.解析依赖树(在("无")));
    EXPECT_EQ(日志(构建器), (std::vector<std::string>{"工程中未找到.zq源码文件", "扫描工程源码失败"}));
}

// A generated project: 12 files in element folders, each importing the one before it in its
// chain of three, so the queue has three levels.
TEST_F(依赖图测试, 生成工程的节点元素分层与队列) {
    const char* 目录[] = {"安全", "业务", "数据", "渲染"};
    for (int d = 0; d < 4; ++d)
        for (int i = 0; i < 3; ++i) {
            std::string 文本 = i % 2 ? "# 阴层\n" : "# 阳层\n";
            if (i > 0) 文本 += "引入 模" + std::to_string(d) + "_" + std::to_string(i - 1) + "\n";
            写源(std::string(目录[d]) + "/模" + std::to_string(d) + "_" + std::to_string(i) + ".zq", 文本);
        }
    增量构建器 构建器;
    ASSERT_TRUE(构建器.解析依赖树(根));
    const std::vector<依赖节点> 节点 = 构建器.获取DAG节点列表();
    ASSERT_EQ(节点.size(), 12u);
    for (const 依赖节点& n : 节点) {
        // 模 is three UTF-8 bytes, so byte 3 is the folder digit d, byte 4 the underscore and byte
        // 5 the chain position i.
        const int d = n.文件名[3] - '0', i = n.文件名[5] - '0';  // "模" is three bytes
        EXPECT_EQ(n.五行归属, d) << n.文件路径;
        EXPECT_EQ(n.阴阳分层, i % 2) << n.文件路径;
        EXPECT_EQ(n.入度, i > 0 ? 1 : 0) << n.文件路径;
        EXPECT_EQ(n.被依赖列表.size(), i < 2 ? 1u : 0u) << n.文件路径;
    }
    // A fresh builder's cache knows no file: every one is new, and each level holds one file of
    // every chain, in byte order of the paths.
    ASSERT_TRUE(构建器.检测哈希变更(根));
    // No cache was loaded, so all twelve files are pending.
    EXPECT_EQ(构建器.获取待编译文件().size(), 12u);
    ASSERT_TRUE(构建器.生成编译队列());
    std::vector<std::string> 期望;
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> 层;
        for (int d = 0; d < 4; ++d)
            层.push_back(路径({目录[d], "模" + std::to_string(d) + "_" + std::to_string(i) + ".zq"}));
        std::sort(层.begin(), 层.end());
        期望.insert(期望.end(), 层.begin(), 层.end());
    }
    std::vector<std::string> 队列;
    for (const 编译任务& t : 构建器.获取编译任务列表()) {
        // 序号 counts tasks from 0 in queue order.
        EXPECT_EQ(t.序号, static_cast<int>(队列.size()));
        队列.push_back(t.源文件);
    }
    EXPECT_EQ(队列, 期望);
}

// 安全 gives element 0 and 线程 element 4; nothing was compiled, so both 线程 files count as uncompiled.
TEST_F(依赖图测试, 五行统计只列有节点的元素) {
    写源("安全/甲.zq", "");
    写源("线程/乙.zq", "");
    写源("线程/丙.zq", "");
    增量构建器 构建器;
    ASSERT_TRUE(构建器.解析依赖树(根));
    构建器.聚合五行统计();
    const auto 统计 = 构建器.获取五行统计();
    ASSERT_EQ(统计.size(), 2u);
    EXPECT_EQ(统计[0].五行, 0);
    EXPECT_EQ(统计[0].文件数, 1);
    EXPECT_EQ(统计[1].五行, 4);
    EXPECT_EQ(统计[1].文件数, 2);
    EXPECT_EQ(统计[1].未编译数, 2);
}

}  // namespace
