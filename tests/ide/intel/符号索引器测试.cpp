// The indexer: the walk and its filters, record and file order, re-index on save, queries, the
// Merkle root, stop and save, and taking over a saved index.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include "core/SM3哈希器.h"
#include "ide/intel/判定路径五行模块.h"
#include "tests/ide/intel/索引测试辅助.h"

namespace {

int64_t 现在毫秒() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class 符号索引器测试 : public 索引夹具 {
protected:
    // A small project: three indexed files and one of every file the walk passes over.
    std::string 建工程(const std::string& 名 = "工程") {
        写源(名 + "/主程序.zq", "函数 主() {\n    变量 结果 = 1\n}\n");
        写源(名 + "/金/安全.zq", "私有 函数 加密() {\n}\n公共 变量 盐 = 1\n");
        写源(名 + "/木/业务.zq", "变量 计数 = 0\n函数 加一(x) { 返回 x }\n");
        写源(名 + "/测试数据/样本.zq", "常量 样本 = 3\n");  // 测试 not enclosed by separators
        写源(名 + "/大写.ZQ", "变量 大 = 1\n");
        写源(名 + "/旧.zq.bak", "变量 旧 = 1\n");
        写源(名 + "/构建输出/产物.zq", "变量 产物 = 1\n");
        写源(名 + "/深/构建输出x/产物.zq", "变量 产物2 = 1\n");
        写源(名 + "/测试/用例.zq", "变量 用例 = 1\n");
        写源(名 + "/库/第三方工具.zq", "变量 三方 = 1\n");
        return 路径(名);
    }

    // The Merkle root computed here from the files themselves: per module the digests of its files
    // in path order, then the digest of the six module digests.
    static std::string 期望根(std::vector<std::string> 文件) {
        std::sort(文件.begin(), 文件.end());
        std::string 累积[6], 拼接;
        for (const std::string& f : 文件) 累积[判定路径五行模块(f)] += SM3哈希器::计算文件哈希(f);
        for (const std::string& a : 累积) 拼接 += SM3哈希器::计算哈希(a);
        return SM3哈希器::计算哈希(拼接);
    }

    static std::vector<std::string> 文件路径(const 符号索引器& 索引器) {
        std::vector<std::string> p;
        for (const 文件索引记录& f : 索引器.全部文件记录()) p.push_back(f.路径);
        return p;
    }
};

TEST_F(符号索引器测试, 全量索引过滤文件并按遍历顺序追加记录) {
    const std::string 工程 = 建工程();
    符号索引器 索引器;
    const int64_t 之前 = 现在毫秒();
    ASSERT_TRUE(索引到底(索引器, 工程));
    const int64_t 之后 = 现在毫秒();
    // Each folder's names in byte order: 主程序.zq, 木, 测试数据, 金.
    EXPECT_EQ(名称(索引器.全部符号()), (std::vector<std::string>{"主", "结果", "计数", "加一", "样本", "加密", "盐"}));
    const std::vector<std::string> 期望文件 = {路径("工程/主程序.zq"), 路径("工程/木/业务.zq"),
                                           路径("工程/测试数据/样本.zq"), 路径("工程/金/安全.zq")};
    std::vector<std::string> 有序 = 期望文件;
    std::sort(有序.begin(), 有序.end());
    EXPECT_EQ(文件路径(索引器), 有序);
    for (const 文件索引记录& f : 索引器.全部文件记录()) {
        EXPECT_EQ(f.SM3, SM3哈希器::计算文件哈希(f.路径));
        EXPECT_FALSE(f.标志);
        EXPECT_EQ(f.模块, 判定路径五行模块(f.路径));
        EXPECT_GE(f.索引时间, 之前);
        EXPECT_LE(f.索引时间, 之后);
    }
    const 符号索引器::状态 状态 = 索引器.读取状态();
    EXPECT_EQ(状态.工程路径, 工程);
    EXPECT_EQ(状态.索引路径, 工程 + 分() + "构建输出" + 分() + "工程索引.zqindex");
    EXPECT_EQ(状态.默克尔根, 期望根(期望文件));
    EXPECT_EQ(状态.符号数, 7u);
    EXPECT_EQ(状态.索引SM3, "");
    EXPECT_EQ(索引器.符号总数(), 7u);
}

TEST_F(符号索引器测试, 工程路径自身含过滤词时不启动扫描) {
    for (const char* 上级 : {"构建输出", "第三方库", "测试"}) {
        const std::string 工程 = 路径(std::string(上级) + "/工程");
        写源(std::string(上级) + "/工程/甲.zq", "变量 甲 = 1\n");
        符号索引器 索引器;
        EXPECT_TRUE(索引到底(索引器, 工程)) << 上级;
        EXPECT_FALSE(索引器.是否索引中());
        EXPECT_EQ(索引器.符号总数(), 0u) << 上级;
        EXPECT_EQ(索引器.读取状态().默克尔根, "") << 上级;  // no scan ran
    }
}

TEST_F(符号索引器测试, 未绑定与遍历失败) {
    符号索引器 索引器;
    写源("甲.zq", "变量 甲 = 1\n");
    EXPECT_FALSE(索引器.启动全量索引());
    EXPECT_FALSE(索引器.增量索引文件(路径("甲.zq")));
    EXPECT_TRUE(索引器.按名称查找("甲").empty());
    EXPECT_TRUE(索引器.全部文件记录().empty());
    EXPECT_TRUE(索引器.绑定工程(路径("无此目录")));
    EXPECT_FALSE(索引器.启动全量索引());
    EXPECT_FALSE(索引器.是否索引中());
    // A bound indexer still refuses a file it cannot read.
    EXPECT_FALSE(索引器.增量索引文件(路径("无此文件.zq")));
}

TEST_F(符号索引器测试, 保存后只重扫变更的文件并追加到末尾) {
    const std::string 工程 = 建工程();
    符号索引器 索引器;
    ASSERT_TRUE(索引到底(索引器, 工程));
    const std::string 根哈希 = 索引器.读取状态().默克尔根;
    const std::string 业务 = 路径("工程/木/业务.zq");
    const std::vector<文件索引记录> 之前 = 索引器.全部文件记录();

    // Unchanged: true, nothing moves, the time stays.
    EXPECT_TRUE(索引器.增量索引文件(业务));
    EXPECT_EQ(索引器.全部文件记录(), 之前);
    EXPECT_EQ(名称(索引器.全部符号()), (std::vector<std::string>{"主", "结果", "计数", "加一", "样本", "加密", "盐"}));

    写源("工程/木/业务.zq", "变量 新计数 = 0\n");
    EXPECT_TRUE(索引器.增量索引文件(业务));
    EXPECT_EQ(名称(索引器.全部符号()), (std::vector<std::string>{"主", "结果", "样本", "加密", "盐", "新计数"}));
    EXPECT_EQ(索引器.按文件查找(业务)[0].文件SM3, SM3哈希器::计算文件哈希(业务));
    EXPECT_EQ(索引器.读取状态().符号数, 6u);
    EXPECT_EQ(索引器.读取状态().默克尔根, 根哈希);  // saves leave the root to the next scan

    // Any saved file gets a file record; only ".zq" files give symbols. Another spelling of a
    // path is another key.
    const std::string 说明 = 写源("工程/说明.txt", "变量 不算 = 1\n");
    EXPECT_TRUE(索引器.增量索引文件(说明));
    EXPECT_TRUE(索引器.按文件查找(说明).empty());
    EXPECT_EQ(文件路径(索引器).size(), 5u);
    EXPECT_FALSE(索引器.增量索引文件(路径("工程/无此文件.zq")));
    EXPECT_EQ(文件路径(索引器).size(), 5u);
}

TEST_F(符号索引器测试, 查询返回表序的副本) {
    写源("工程/金/甲.zq", "私有 变量 秘 = 1\n函数 同名() {\n}\n");
    写源("工程/金/乙.zq", "变量 同名 = 2\n公共 函数 开放() {\n 变量 局部 = 1\n}\n");
    写源("工程/水/丙.zq", "变量 同名 = 3\n");
    符号索引器 索引器;
    ASSERT_TRUE(索引到底(索引器, 路径("工程")));
    const std::vector<符号记录> 同名 = 索引器.按名称查找("同名");
    ASSERT_EQ(同名.size(), 3u);
    EXPECT_EQ(同名[0].文件路径, 路径("工程/水/丙.zq"));  // 水 sorts before 金
    EXPECT_EQ(同名[1].文件路径, 路径("工程/金/乙.zq"));
    EXPECT_EQ(同名[2].种类, 0);
    EXPECT_TRUE(索引器.按名称查找("同").empty());
    EXPECT_EQ(名称(索引器.按文件查找(路径("工程/金/乙.zq"))), (std::vector<std::string>{"同名", "开放", "局部"}));
    EXPECT_EQ(名称(索引器.查询模块符号(0)), (std::vector<std::string>{"同名", "开放", "局部", "同名"}));
    EXPECT_EQ(名称(索引器.查询模块全部符号(0)), (std::vector<std::string>{"同名", "开放", "局部", "秘", "同名"}));
    EXPECT_EQ(名称(索引器.查询模块符号(2)), (std::vector<std::string>{"同名"}));
    EXPECT_TRUE(索引器.查询模块符号(6).empty());
}

TEST_F(符号索引器测试, 落盘后清空并在重新绑定时接管) {
    const std::string 工程 = 建工程();
    符号索引器 索引器;
    ASSERT_TRUE(索引到底(索引器, 工程));
    const std::vector<符号记录> 符号 = 索引器.全部符号();
    const std::vector<文件索引记录> 文件 = 索引器.全部文件记录();
    const std::string 根哈希 = 索引器.读取状态().默克尔根;
    const std::string 索引文件 = 索引器.读取状态().索引路径;

    索引器.停止并落盘();
    const std::string 字节 = 读文本(索引文件);
    ASSERT_FALSE(字节.empty());
    EXPECT_EQ(字节, 符号索引器::序列化索引(工程, 根哈希, 符号, [&] {
                  符号索引器::文件表类型 表;
                  for (const 文件索引记录& f : 文件) 表[f.路径] = f;
                  return 表;
              }()));
    const 符号索引器::状态 空 = 索引器.读取状态();
    EXPECT_EQ(空.工程路径, "");
    EXPECT_EQ(空.索引路径, "");
    EXPECT_EQ(空.默克尔根, "");
    EXPECT_EQ(空.符号数, 0u);
    EXPECT_EQ(空.索引SM3, SM3哈希器::计算哈希(字节));  // kept through the unbinding
    EXPECT_TRUE(索引器.全部符号().empty());
    索引器.停止并落盘();  // a second stop writes nothing
    EXPECT_EQ(读文本(索引文件), 字节);

    // The same object binds again: the file is the one it wrote last, so it is taken over, and a
    // full index then re-scans nothing (the times stay).
    索引器.绑定工程(工程);
    EXPECT_EQ(索引器.全部符号(), 符号);
    EXPECT_EQ(索引器.全部文件记录(), 文件);
    EXPECT_EQ(索引器.读取状态().默克尔根, 根哈希);
    EXPECT_EQ(索引器.读取状态().符号数, 符号.size());
    ASSERT_TRUE(索引器.启动全量索引());
    等扫描结束(索引器);
    EXPECT_EQ(索引器.全部文件记录(), 文件);
    EXPECT_EQ(索引器.全部符号(), 符号);
}

TEST_F(符号索引器测试, 本次运行未最后写出的索引被丢弃) {
    const std::string 甲 = 建工程("甲");
    const std::string 乙 = 建工程("乙");
    {
        符号索引器 另一个;  // another run, as far as the index is concerned
        ASSERT_TRUE(索引到底(另一个, 乙));
        另一个.停止并落盘();
    }
    符号索引器 索引器;
    ASSERT_TRUE(索引到底(索引器, 甲));
    索引器.停止并落盘();
    索引器.绑定工程(乙);
    EXPECT_EQ(索引器.符号总数(), 0u);
    EXPECT_EQ(索引器.读取状态().默克尔根, "");
    ASSERT_TRUE(索引到底(索引器, 乙));
    EXPECT_EQ(索引器.符号总数(), 7u);

    // A fresh object takes over whatever index it finds for its folder.
    符号索引器 新的;
    新的.绑定工程(甲);
    EXPECT_EQ(新的.符号总数(), 7u);
}

TEST_F(符号索引器测试, 复制的工程不接管原工程的索引) {
    const std::string 原 = 建工程("原");
    {
        符号索引器 索引器;
        ASSERT_TRUE(索引到底(索引器, 原));
    }  // destruction writes the index
    const std::string 原索引 = 原 + 分() + "构建输出" + 分() + "工程索引.zqindex";
    const std::string 原字节 = 读文本(原索引);
    ASSERT_FALSE(原字节.empty());
    std::filesystem::copy(路径对象(原), 路径对象(路径("副本")), std::filesystem::copy_options::recursive);
    const std::string 副本 = 路径("副本");

    符号索引器 索引器;
    索引器.绑定工程(副本);
    // Nothing of the stored index is taken: not its path, root or records.
    const 符号索引器::状态 状态 = 索引器.读取状态();
    EXPECT_EQ(状态.工程路径, 副本);
    EXPECT_EQ(状态.索引路径, 副本 + 分() + "构建输出" + 分() + "工程索引.zqindex");
    EXPECT_EQ(状态.默克尔根, "");
    EXPECT_EQ(状态.符号数, 0u);
    EXPECT_TRUE(索引器.全部文件记录().empty());
    ASSERT_TRUE(索引器.启动全量索引());
    等扫描结束(索引器);
    for (const std::string& f : 文件路径(索引器)) EXPECT_EQ(f.rfind(副本 + 分(), 0), 0u) << f;
    EXPECT_EQ(文件路径(索引器).size(), 4u);
    索引器.停止并落盘();
    EXPECT_EQ(读文本(原索引), 原字节);  // the first folder's index is untouched
    符号索引器::索引内容 内容;
    ASSERT_TRUE(符号索引器::解析索引数据(读文本(状态.索引路径), 内容));
    EXPECT_EQ(内容.工程路径, 副本);
}

TEST_F(符号索引器测试, 绑定清空默克尔根且未接管的索引不留任何内容) {
    const std::string 甲 = 建工程("甲");
    写源("乙/a.zq", "变量 a = 1\n");
    写源("丙/a.zq", "变量 a = 1\n");
    写源("丙/构建输出/工程索引.zqindex", std::string(符号索引器::索引文件魔数) + "\x01");  // cut in its header
    符号索引器 索引器;
    ASSERT_TRUE(索引到底(索引器, 甲));
    ASSERT_NE(索引器.读取状态().默克尔根, "");
    for (const char* 其他 : {"乙", "丙"}) {
        索引器.绑定工程(路径(其他));
        EXPECT_EQ(索引器.读取状态().默克尔根, "") << 其他;
        EXPECT_EQ(索引器.符号总数(), 0u) << 其他;
    }
}

TEST_F(符号索引器测试, 索引文件整体替换而失败时保留旧文件) {
    const std::string 工程 = 建工程();
    const std::string 索引文件 = 路径("工程/构建输出/工程索引.zqindex");
    符号索引器 索引器;
    ASSERT_TRUE(索引到底(索引器, 工程));
    索引器.停止并落盘();
    const std::string 旧 = 读文本(索引文件);
    // A reader still holding the old file (a second name for it) keeps the whole old index.
    std::error_code 错;
    std::filesystem::create_hard_link(路径对象(索引文件), 路径对象(路径("旧索引")), 错);
    写源("工程/新.zq", "变量 新 = 1\n");
    ASSERT_TRUE(索引到底(索引器, 工程));
    索引器.停止并落盘();
    EXPECT_NE(读文本(索引文件), 旧);
    if (!错) {
        EXPECT_EQ(读文本(路径("旧索引")), 旧);
    }

    // A folder where the index goes: the write fails, the folder stays, 索引SM3 still names the
    // image that was to be written.
    写源("乙/a.zq", "变量 a = 1\n");
    ASSERT_TRUE(平台_创建多级目录(路径("乙/构建输出/工程索引.zqindex")));
    ASSERT_TRUE(索引到底(索引器, 路径("乙")));
    const 符号索引器::状态 状态 = 索引器.读取状态();
    符号索引器::文件表类型 文件表;
    for (const 文件索引记录& f : 索引器.全部文件记录()) 文件表[f.路径] = f;
    const std::string 映像 = 符号索引器::序列化索引(状态.工程路径, 状态.默克尔根, 索引器.全部符号(), 文件表);
    索引器.停止并落盘();
    EXPECT_EQ(平台_路径种类(状态.索引路径), 平台路径种类枚举::目录);
    EXPECT_EQ(索引器.读取状态().索引SM3, SM3哈希器::计算哈希(映像));

    // A file where the output folder goes: nothing is written and 索引SM3 keeps its value.
    写源("丙/a.zq", "变量 a = 1\n");
    写源("丙/构建输出", "");
    const std::string 之前 = 索引器.读取状态().索引SM3;
    ASSERT_TRUE(索引到底(索引器, 路径("丙")));
    索引器.停止并落盘();
    EXPECT_EQ(索引器.读取状态().索引SM3, 之前);
    EXPECT_EQ(平台_路径种类(路径("丙/构建输出")), 平台路径种类枚举::文件);
}

}  // namespace
