// The build cache file byte for byte, its reader's refusals, loading, and cleaning the output folder.
#include "tests/compiler/构建器/构建器测试辅助.h"

namespace {

using 字节串 = std::vector<uint8_t>;

// The magic that opens every cache image. The truncation cases and the fingerprint offset below
// take it to be 20 bytes long.
const std::string 缓存魔数 = "CalvostraZQ\xe6\x9e\x84\xe5\xbb\xba\xe7\xbc\x93";

// Appends v little-endian, low byte first: 0x01020304 becomes 04 03 02 01. The snapshot test reads
// its u32 fields back the same way.
void 加u32(字节串& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
// A length-prefixed text: a four-byte byte count, then the raw bytes with no terminator. "D:\\p"
// becomes 04 00 00 00 followed by four bytes.
void 加文本(字节串& b, const std::string& s) {
    加u32(b, uint32_t(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}
// A fixed 64-byte field padded with zero bytes. Every caller here passes at most 64 bytes.
void 加定长(字节串& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    b.insert(b.end(), 64 - s.size(), 0);
}

// Builds cache images by hand and places them where the loader looks for them.
class 构建缓存测试 : public 构建器夹具 {
protected:
    // The image of a cache for one project with the given version text and node records.
    static 字节串 缓存像(const std::string& 工程, const std::string& 指纹, const std::string& 版本,
                        uint32_t 声称节点数, int 实有节点数) {
        // Layout: magic, project path, fixed fingerprint, stamp, version, declared node count,
        // then per record a path, a fixed hash, a u32 element and an output path. The declared
        // count may differ from the records written, so the reader's check of one against the
        // other can be exercised.
        字节串 b(缓存魔数.begin(), 缓存魔数.end());
        加文本(b, 工程);
        加定长(b, 指纹);
        加文本(b, "2026-01-02T03:04:05Z");
        加文本(b, 版本);
        加u32(b, 声称节点数);
        for (int i = 0; i < 实有节点数; ++i) {
            加文本(b, 工程 + "\\f" + std::to_string(i) + ".zq");
            加定长(b, "cbf29ce484222325");
            加u32(b, uint32_t(i));
            加文本(b, 工程 + "\\构建输出\\f" + std::to_string(i) + ".zq.zqe");
        }
        return b;
    }
    std::string 缓存文件() const { return 路径({"构建输出", "构建缓存.zqbuild"}); }
    void 放缓存(const 字节串& b) {
        // The output folder must exist before the image can be written into it.
        平台_创建目录(在("构建输出"));
        写(缓存文件(), b);
    }
};

TEST_F(构建缓存测试, 编码逐字节且读回) {
    编译缓存快照 快照;
    快照.工程路径 = "D:\\p";
    快照.工程指纹 = std::string(70, 'f');  // cut to 64
    快照.时间戳 = "2026-01-02T03:04:05Z";
    快照.编译器版本 = 增量构建器::获取编译器版本();
    for (int i = 0; i < 2; ++i) {
        依赖节点 n;
        n.文件路径 = "D:\\p\\f" + std::to_string(i) + ".zq";
        n.哈希值 = "cbf29ce484222325";
        n.五行归属 = i;
        n.输出路径 = "D:\\p\\构建输出\\f" + std::to_string(i) + ".zq.zqe";
        // Relative path, dependency list and the compile flag are not part of the image, so they
        // come back empty or false after the round trip.
        n.相对路径 = "不存";
        n.依赖列表 = {"不存"};
        n.需要编译 = true;
        快照.节点列表.push_back(n);
    }
    字节串 字节;
    增量构建器::序列化缓存(快照, 字节);
    字节串 期望(缓存魔数.begin(), 缓存魔数.end());
    加文本(期望, "D:\\p");
    加定长(期望, std::string(64, 'f'));
    加文本(期望, "2026-01-02T03:04:05Z");
    加文本(期望, 增量构建器::获取编译器版本());
    加u32(期望, 2);
    for (int i = 0; i < 2; ++i) {
        加文本(期望, "D:\\p\\f" + std::to_string(i) + ".zq");
        加定长(期望, "cbf29ce484222325");
        加u32(期望, uint32_t(i));
        加文本(期望, "D:\\p\\构建输出\\f" + std::to_string(i) + ".zq.zqe");
    }
    EXPECT_EQ(字节, 期望);
    // The hand-built image has the serializer's size, so the helper and the serializer agree on
    // the layout.
    EXPECT_EQ(字节.size(), 缓存像("D:\\p", std::string(64, 'f'), 增量构建器::获取编译器版本(), 2, 2).size());

    增量构建器 构建器;
    编译缓存快照 读出;
    字节.push_back(0x99);  // bytes after the last record are ignored
    ASSERT_TRUE(构建器.反序列化缓存(读出, 字节.data(), 字节.size()));
    EXPECT_EQ(读出.工程路径, "D:\\p");
    EXPECT_EQ(读出.工程指纹, std::string(64, 'f'));
    EXPECT_EQ(读出.时间戳, 快照.时间戳);
    EXPECT_EQ(读出.编译器版本, 快照.编译器版本);
    EXPECT_EQ(读出.节点数, 2u);
    ASSERT_EQ(读出.节点列表.size(), 2u);
    const 依赖节点& n = 读出.节点列表[1];
    EXPECT_EQ(n.文件路径, 快照.节点列表[1].文件路径);
    EXPECT_EQ(n.哈希值, "cbf29ce484222325");
    EXPECT_EQ(n.五行归属, 1);
    EXPECT_EQ(n.输出路径, 快照.节点列表[1].输出路径);
    EXPECT_TRUE(n.相对路径.empty() && n.依赖列表.empty() && !n.需要编译 && n.入度 == 0);
}

TEST_F(构建缓存测试, 读不全或魔数不对的缓存) {
    const 字节串 好 = 缓存像("D:\\p", "指纹", 增量构建器::获取编译器版本(), 2, 2);
    字节串 坏魔数 = 好;
    // Flipping one bit of the first byte is the only case that logs a magic failure. Short or
    // inconsistent data is refused without a line.
    坏魔数[0] ^= 1;
    struct 例 { const char* 名; 字节串 数据; std::vector<std::string> 日志; };
    const 例 表[] = {
        {"十九字节", 字节串(好.begin(), 好.begin() + 19), {}},
        {"只有魔数", 字节串(好.begin(), 好.begin() + 20), {}},
        {"首字节不对", 坏魔数, {"缓存魔数校验失败,文件已损坏或被篡改"}},
        {"节点数多于记录", 缓存像("D:\\p", "指纹", 增量构建器::获取编译器版本(), 3, 2), {}},
        {"节点数极大", 缓存像("D:\\p", "指纹", 增量构建器::获取编译器版本(), 0xffffffffu, 1), {}},
        {"截在指纹中间", 字节串(好.begin(), 好.begin() + 60), {}},
    };
    for (const 例& e : 表) {
        增量构建器 构建器;
        编译缓存快照 快照;
        EXPECT_FALSE(构建器.反序列化缓存(快照, e.数据.data(), e.数据.size())) << e.名;
        EXPECT_EQ(日志(构建器), e.日志) << e.名;
        // Through the loader, the failure adds its own line.
        std::vector<std::string> 期望 = e.日志;
        期望.push_back("缓存反序列化失败,可能已损坏");
        放缓存(e.数据);
        增量构建器 加载者;
        EXPECT_FALSE(加载者.加载缓存(根, "指纹"));
        EXPECT_EQ(日志(加载者), 期望) << e.名;
    }
    增量构建器 构建器;
    编译缓存快照 快照;
    // A null buffer with zero length is refused like any short input.
    EXPECT_FALSE(构建器.反序列化缓存(快照, nullptr, 0));
}

TEST_F(构建缓存测试, 加载认工程指纹和版本) {
    const std::string 版本 = 增量构建器::获取编译器版本();
    struct 例 { const char* 名; std::string 工程, 指纹, 版本; const char* 行; };
    // A different project path logs the same line as a different fingerprint, so both are checked
    // as one identity.
    const 例 表[] = {
        {"别的指纹", 根, "别的", 版本, "缓存工程指纹不匹配,已切换工程"},
        {"别的工程", 根 + "x", "指纹", 版本, "缓存工程指纹不匹配,已切换工程"},
        {"别的版本", 根, "指纹", 版本 + "0", "编译器版本不匹配,缓存失效"},
    };
    for (const 例& e : 表) {
        放缓存(缓存像(e.工程, e.指纹, e.版本, 1, 1));
        增量构建器 构建器;
        EXPECT_FALSE(构建器.加载缓存(根, "指纹")) << e.名;
        EXPECT_EQ(日志(构建器), (std::vector<std::string>{e.行})) << e.名;
        // A refused cache loads no nodes into the graph.
        EXPECT_TRUE(构建器.获取DAG节点列表().empty()) << e.名;
    }
    放缓存(缓存像(根, "指纹", 版本, 2, 2));
    增量构建器 构建器;
    ASSERT_TRUE(构建器.加载缓存(根, "指纹"));
    EXPECT_EQ(日志(构建器), (std::vector<std::string>{"缓存已加载: " + 缓存文件() + " 节点数=2"}));
    EXPECT_EQ(构建器.获取DAG节点列表().size(), 2u);
    EXPECT_EQ(构建器.获取缓存快照().节点数, 2u);

    // With the file gone, loading fails and names the missing path.
    平台_删除文件(缓存文件());
    增量构建器 缺;
    EXPECT_FALSE(缺.加载缓存(根, "指纹"));
    EXPECT_EQ(日志(缺), (std::vector<std::string>{"缓存文件不存在: " + 缓存文件()}));
}

TEST_F(构建缓存测试, 指纹截到六十四字节) {
    写源("甲.zq", "");
    const std::string 长指纹 = std::string(64, 'a') + "尾巴";
    const std::string 正好 = std::string(63, 'b') + "c";
    for (const std::string& 指纹 : {长指纹, 正好}) {
        增量构建器 构建器;
        ASSERT_TRUE(构建器.解析依赖树(根));
        ASSERT_TRUE(构建器.保存缓存(根, 指纹));
        const 字节串 文件 = 读(缓存文件());
        // 20 bytes of magic, plus the four-byte length, plus the project path bytes, lands on the
        // fingerprint field. The long fingerprint is cut to its first 64 bytes, and one of exactly
        // 64 bytes is kept whole.
        const size_t 处 = 20 + 4 + 根.size();
        EXPECT_EQ(文本(字节串(文件.begin() + 处, 文件.begin() + 处 + 64)), 指纹.substr(0, 64));
        增量构建器 加载者;
        ASSERT_TRUE(加载者.加载缓存(根, 指纹));
        EXPECT_EQ(加载者.获取缓存快照().工程指纹, 指纹.substr(0, 64));
    }
}

TEST_F(构建缓存测试, 空工程路径都给假且不记日志) {
    增量构建器 构建器;
    EXPECT_FALSE(构建器.保存缓存("", "指纹"));
    EXPECT_FALSE(构建器.加载缓存("", "指纹"));
    EXPECT_FALSE(构建器.生成产物快照("", "指纹"));
    EXPECT_FALSE(构建器.清理缓存(""));
    EXPECT_TRUE(构建器.获取构建日志().empty());
}

TEST_F(构建缓存测试, 解绑留下设置和快照的标识) {
    写源("甲.zq", "");
    增量构建器 构建器;
    构建器.设置输出目录("出");
    构建器.设置编译命令模板("模板");
    构建器.设置并行线程数(3);
    ASSERT_TRUE(构建器.解析依赖树(根));
    ASSERT_TRUE(构建器.保存缓存(根, "指纹"));
    // Unbinding drops the nodes but keeps the thread count and the snapshot's project, fingerprint
    // and version. The saved file stays in the custom output folder.
    构建器.解绑();
    const 编译缓存快照 快照 = 构建器.获取缓存快照();
    EXPECT_TRUE(快照.节点列表.empty());
    EXPECT_EQ(快照.工程路径, 根);
    EXPECT_EQ(快照.工程指纹, "指纹");
    EXPECT_EQ(快照.编译器版本, 增量构建器::获取编译器版本());
    EXPECT_TRUE(构建器.获取DAG节点列表().empty());
    EXPECT_EQ(构建器.获取并行线程数(), 3);
    EXPECT_TRUE(平台_文件存在(路径({"出", "构建缓存.zqbuild"})));
}

// Cleaning removes the builder's own files from a plain folder inside the project and nothing
// else: another name, a path that leaves the project, or a link is refused.
TEST_F(构建缓存测试, 清理只删构建器自己的文件) {
    写源("构建输出/构建缓存.zqbuild", "c");
    写源("构建输出/构建产物快照.zqsnapshot", "s");
    写源("构建输出/甲.zq.zqe", "e");
    写源("构建输出/断点.json", "keep");
    写源("构建输出/子/乙.zq.zqe", "keep");
    写源("甲.zq", "keep");
    增量构建器 构建器;
    ASSERT_TRUE(构建器.解析依赖树(根));
    ASSERT_TRUE(构建器.清理缓存(根));
    // Only the cache, the snapshot and the .zqe products at the top of the folder go. Other names
    // and subfolders stay.
    EXPECT_EQ(日志(构建器).back(), "缓存已清理: " + 路径({"构建输出"}));
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "构建缓存.zqbuild"})));
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "构建产物快照.zqsnapshot"})));
    EXPECT_FALSE(平台_文件存在(路径({"构建输出", "甲.zq.zqe"})));
    EXPECT_TRUE(平台_文件存在(路径({"构建输出", "断点.json"})));
    EXPECT_TRUE(平台_文件存在(路径({"构建输出", "子", "乙.zq.zqe"})));
    EXPECT_TRUE(构建器.获取DAG节点列表().empty());

    写源("外/构建缓存.zqbuild", "keep");
    const std::string 工程 = 在("工程");
    平台_创建目录(工程);
    // Each name, used as the output folder, either leaves the project or is not a single plain
    // folder. Each is refused with exactly one log line, and the file outside survives.
    for (const std::string& 名 : {std::string(".."), std::string("."), 在("外"), std::string("../外"), "a" + 分() + "b"}) {
        增量构建器 拒绝者;
        拒绝者.设置输出目录(名);
        EXPECT_FALSE(拒绝者.清理缓存(工程)) << 名;
        EXPECT_EQ(日志(拒绝者).size(), 1u) << 名;
        EXPECT_EQ(日志(拒绝者)[0].rfind("清理缓存失败: ", 0), 0u) << 名;
    }
    EXPECT_TRUE(平台_文件存在(路径({"外", "构建缓存.zqbuild"})));
#ifndef _WIN32
    // A link named like the output folder that points outside the project is refused too.
    ASSERT_EQ(::symlink(在("外").c_str(), (工程 + "/构建输出").c_str()), 0);
    增量构建器 链;
    EXPECT_FALSE(链.清理缓存(工程));
    EXPECT_TRUE(平台_文件存在(路径({"外", "构建缓存.zqbuild"})));
#endif

    增量构建器 无目录;
    // A project with no output folder counts as already clean: the call returns true and logs
    // nothing.
    EXPECT_TRUE(无目录.清理缓存(在("无")));
    EXPECT_TRUE(无目录.获取构建日志().empty());
}

}  // namespace
