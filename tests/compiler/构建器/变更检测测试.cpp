// Content hashes, change detection against the cache, and the compile queue by levels.
#include "core/SM3哈希器.h"
#include "tests/compiler/构建器/构建器测试辅助.h"

namespace {

class 变更检测测试 : public 构建器夹具 {
protected:
    // Drops the root and the one separator after it, leaving paths relative to the project.
    std::vector<std::string> 队列(增量构建器& 构建器) {
        std::vector<std::string> 出;
        for (const 编译任务& t : 构建器.获取编译任务列表()) 出.push_back(t.源文件.substr(根.size() + 1));
        return 出;
    }
    // The graph and the cache of the sources as they stand, then the changes, then a new graph and
    // its detection: the log lines from "哈希检测" on.
    std::vector<std::string> 改后检测(增量构建器& 构建器, const std::vector<std::pair<std::string, std::string>>& 改动) {
        EXPECT_TRUE(构建器.解析依赖树(根));
        EXPECT_TRUE(构建器.保存缓存(根, "指纹"));
        for (const auto& [名, 文本] : 改动) 写源(名, 文本);
        EXPECT_TRUE(构建器.解析依赖树(根));
        // Only lines written by the detection below are returned, so the earlier graph and cache
        // lines are cut off here.
        const size_t 前 = 构建器.获取构建日志().size();
        EXPECT_TRUE(构建器.检测哈希变更(根));
        std::vector<std::string> 行 = 日志(构建器);
        return std::vector<std::string>(行.begin() + static_cast<std::ptrdiff_t>(前), 行.end());
    }
};

// With no hasher bound the hash is 16 hex digits, and a missing file gives an empty string;
// binding a hasher switches to its 64-digit file hash, and binding nullptr switches back.
TEST_F(变更检测测试, 内容哈希) {
    增量构建器 构建器;
    const std::string 空 = 写源("空.zq", "");
    const std::string 甲 = 写源("甲.zq", "输出 1\n");
    EXPECT_EQ(构建器.计算文件SM3(空), "cbf29ce484222325");
    EXPECT_EQ(构建器.计算文件SM3(写源("a.zq", "a")), "af63dc4c8601ec8c");
    EXPECT_EQ(构建器.计算文件SM3(在("无.zq")), "");
    SM3哈希器 哈希器;
    构建器.绑定SM3哈希器(&哈希器);
    EXPECT_EQ(构建器.计算文件SM3(甲), SM3哈希器::计算文件哈希(甲));
    EXPECT_EQ(构建器.计算文件SM3(甲).size(), 64u);
    构建器.绑定SM3哈希器(nullptr);
    EXPECT_EQ(构建器.计算文件SM3(甲).size(), 16u);
}

// Only 丙 is reported changed, yet its importers 乙 and then 甲 follow it in later levels; 丁 neither
// changed nor imports anything, so it is left out.
TEST_F(变更检测测试, 只改被引入的文件时引入者按层排在后面) {
    写源("甲.zq", "引入 乙\n");
    写源("乙.zq", "引入 丙\n");
    写源("丙.zq", "");
    写源("丁.zq", "");
    增量构建器 构建器;
    EXPECT_EQ(改后检测(构建器, {{"丙.zq", "输出 2\n"}}),
              (std::vector<std::string>{"哈希变更: 丙.zq", "哈希检测完成:变更文件 1 个"}));
    ASSERT_TRUE(构建器.生成编译队列());
    EXPECT_EQ(队列(构建器), (std::vector<std::string>{"丙.zq", "乙.zq", "甲.zq"}));
    EXPECT_EQ(去时间(构建器.获取构建日志().back()), "编译队列生成:待编译 3 个");
}

TEST_F(变更检测测试, 队列的层与顺序) {
    struct 例 {
        const char* 名;
        std::vector<std::pair<std::string, std::string>> 原有, 改动;
        std::vector<std::string> 期望队列;
    };
    const 例 表[] = {
        {"两个无关的改动在同一层按字节序", {{"b.zq", ""}, {"a.zq", ""}, {"c.zq", ""}},
         {{"b.zq", "1"}, {"a.zq", "1"}}, {"a.zq", "b.zq"}},
        {"引入未改文件的改动在第一层", {{"a.zq", "引入 z\n"}, {"z.zq", ""}, {"m.zq", ""}},
         {{"a.zq", "引入 z\n1"}, {"m.zq", "1"}}, {"a.zq", "m.zq"}},
        {"新文件算改动", {{"a.zq", ""}}, {{"n.zq", "引入 a\n"}}, {"n.zq"}},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        // Each case gets a fresh temporary folder, so files from an earlier case cannot enter its
        // graph.
        TearDown();
        SetUp();
        for (const auto& [名, 文本] : e.原有) 写源(名, 文本);
        增量构建器 构建器;
        改后检测(构建器, e.改动);
        ASSERT_TRUE(构建器.生成编译队列());
        EXPECT_EQ(队列(构建器), e.期望队列);
    }
}

// Each file is logged as new in byte order of its relative path: 乙 sorts before 甲 by its first
// UTF-8 byte.
TEST_F(变更检测测试, 空快照选中全部并按新增记) {
    写源("甲.zq", "");
    写源("乙/丙.zq", "");
    增量构建器 构建器;
    ASSERT_TRUE(构建器.解析依赖树(根));
    ASSERT_TRUE(构建器.检测哈希变更(根));
    const std::vector<std::string> 行 = 日志(构建器);
    EXPECT_EQ(std::vector<std::string>(行.end() - 3, 行.end()),
              (std::vector<std::string>{"新增文件: 乙" + 分() + "丙.zq", "新增文件: 甲.zq", "哈希检测完成:变更文件 2 个"}));
    EXPECT_EQ(构建器.获取待编译文件().size(), 2u);
}

// 丙 imports nothing and is queued first; after that 甲, 乙 and 丁 all wait on the 甲–乙 cycle, so no
// level can follow and the queue keeps only 丙.
TEST_F(变更检测测试, 选中文件互相引入时队列失败并保留前面的层) {
    写源("甲.zq", "引入 乙\n");
    写源("乙.zq", "引入 甲\n");
    写源("丙.zq", "");
    写源("丁.zq", "引入 甲\n");
    增量构建器 构建器;
    ASSERT_TRUE(构建器.解析依赖树(根));
    ASSERT_TRUE(构建器.检测哈希变更(根));
    EXPECT_FALSE(构建器.生成编译队列());
    EXPECT_EQ(队列(构建器), (std::vector<std::string>{"丙.zq"}));
    EXPECT_EQ(去时间(构建器.获取构建日志().back()), "检测到循环依赖,无法完成拓扑排序");
}

// The cache stores hashes in NUL-padded 64-byte fields: read back, a 16-digit hash still equals
// the hash of the unchanged file, so a reloaded cache gives an incremental build, not a full one.
TEST_F(变更检测测试, 重新加载的缓存认得没改的文件) {
    写源("甲.zq", "引入 乙\n");
    写源("乙.zq", "");
    写源("空.zq", "");
    {
        增量构建器 构建器;
        ASSERT_TRUE(构建器.解析依赖树(根));
        ASSERT_TRUE(构建器.保存缓存(根, "短指纹"));
    }
    写源("乙.zq", "改\n");
    增量构建器 构建器;
    // Before loading, the new builder's snapshot has no path or fingerprint, so the check fails.
    EXPECT_FALSE(构建器.缓存有效(根, "短指纹"));
    ASSERT_TRUE(构建器.加载缓存(根, "短指纹"));
    EXPECT_TRUE(构建器.缓存有效(根, "短指纹"));
    ASSERT_TRUE(构建器.解析依赖树(根));
    ASSERT_TRUE(构建器.检测哈希变更(根));
    const std::vector<std::string> 行 = 日志(构建器);
    EXPECT_EQ(std::vector<std::string>(行.end() - 2, 行.end()),
              (std::vector<std::string>{"哈希变更: 乙.zq", "哈希检测完成:变更文件 1 个"}));
    std::vector<std::string> 待编译 = 构建器.获取待编译文件();
    // 乙 changed and 甲 imports it, so both are pending; 空.zq kept its hash and is not.
    EXPECT_EQ(待编译, (std::vector<std::string>{路径({"乙.zq"}), 路径({"甲.zq"})}));
}

// The cache is valid only for the same root and the same fingerprint.
TEST_F(变更检测测试, 清理后缓存无效) {
    写源("甲.zq", "");
    增量构建器 构建器;
    ASSERT_TRUE(构建器.解析依赖树(根));
    ASSERT_TRUE(构建器.保存缓存(根, "指纹"));
    EXPECT_TRUE(构建器.缓存有效(根, "指纹"));
    EXPECT_FALSE(构建器.缓存有效(根, "别的"));
    EXPECT_FALSE(构建器.缓存有效(在("别处"), "指纹"));
    EXPECT_FALSE(构建器.缓存有效("", "指纹"));
    // Clearing keeps the project path in the snapshot but makes it invalid even for the
    // fingerprint it held.
    ASSERT_TRUE(构建器.清理缓存(根));
    EXPECT_EQ(构建器.获取缓存快照().工程路径, 根);
    EXPECT_FALSE(构建器.缓存有效(根, "指纹"));
}

}  // namespace
