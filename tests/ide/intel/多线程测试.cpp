// The indexer with several threads: queries and saves during a scan, a stop and a rebind in the
// middle of one, starts and stops racing each other; the completer and the refactoring engine
// reading the index meanwhile. Run under ThreadSanitizer by scripts/test.
#include <gtest/gtest.h>
#include <atomic>
#include <map>
#include <thread>
#include "ide/intel/补全器.h"
#include "ide/intel/重构引擎.h"
#include "tests/ide/intel/索引测试辅助.h"

namespace {

class 索引器多线程 : public 索引夹具 {
protected:
    // A project of 文件数 files of three symbols each, spread over the module folders.
    std::string 建工程(const std::string& 名, int 文件数) {
        static const char* const 目录[] = {"金", "木", "水", "火", "土", "根"};
        for (int i = 0; i < 文件数; ++i)
            写源(名 + "/" + 目录[i % 6] + "/f" + std::to_string(i) + ".zq", 三符号(i));
        return 路径(名);
    }
    static std::string 三符号(int i) {
        return "函数 函" + std::to_string(i) + "() {\n  变量 局 = 1\n}\n变量 共 = " + std::to_string(i) + "\n";
    }
    // Every file's records appear once: never more than its three.
    static std::map<std::string, int> 每文件记录数(const 符号索引器& 索引器) {
        std::map<std::string, int> 数;
        for (const 符号记录& r : 索引器.全部符号()) ++数[r.文件路径];
        return 数;
    }
    static void 期望无重复(const 符号索引器& 索引器) {
        for (const auto& [文件, 数] : 每文件记录数(索引器)) EXPECT_LE(数, 3) << 文件;
        EXPECT_EQ(索引器.读取状态().符号数, 索引器.符号总数());
    }
};

TEST_F(索引器多线程, 扫描期间的查询与保存) {
    const std::string 工程 = 建工程("工程", 120);
    符号索引器 索引器;
    补全器 补全;
    重构引擎 引擎;
    补全.绑定索引器(&索引器);
    引擎.绑定索引器(&索引器);
    索引器.绑定工程(工程);
    ASSERT_TRUE(索引器.启动全量索引());
    std::atomic<bool> 完 = false;
    std::thread 查询([&] {
        while (!完) {
            索引器.按名称查找("共");
            索引器.查询模块符号(2);
            索引器.读取状态();
            补全.触发补全(路径("工程/金/f0.zq"), "x = ", 4, "");
            重构预览结果 r;
            引擎.安全重命名("共", "新", r);
        }
    });
    const std::string 保存 = 路径("工程/木/f1.zq");
    std::thread 保存者([&] {
        for (int i = 0; i < 30; ++i) {
            写源("工程/木/f1.zq", "变量 存" + std::to_string(i) + " = 1\n");
            EXPECT_TRUE(索引器.增量索引文件(保存));
        }
    });
    保存者.join();
    等扫描结束(索引器);
    完 = true;
    查询.join();
    期望无重复(索引器);
    EXPECT_EQ(索引器.全部文件记录().size(), 120u);
    EXPECT_EQ(索引器.按文件查找(保存).size(), 1u);
}

TEST_F(索引器多线程, 保存与扫描同一文件时记录不重复) {
    const std::string 工程 = 建工程("工程", 3);
    const std::string 文件 = 路径("工程/金/f0.zq");
    符号索引器 索引器;
    索引器.绑定工程(工程);
    for (int i = 0; i < 80; ++i) {
        写源("工程/金/f0.zq", 三符号(1000 + i));
        std::thread 保存者([&] { 索引器.增量索引文件(文件); });
        索引器.启动全量索引();
        保存者.join();
        等扫描结束(索引器);
        ASSERT_EQ(索引器.按文件查找(文件).size(), 3u) << "round " << i;
    }
}

TEST_F(索引器多线程, 扫描中停止落盘再重新绑定) {
    const std::string 工程 = 建工程("工程", 300);
    符号索引器 索引器;
    索引器.绑定工程(工程);
    ASSERT_TRUE(索引器.启动全量索引());
    std::thread 停止者([&] { 索引器.停止并落盘(); });
    停止者.join();
    EXPECT_FALSE(索引器.是否索引中());
    EXPECT_EQ(索引器.符号总数(), 0u);
    // The file holds what was scanned before the stop, with the root of that file table.
    std::string 字节;
    ASSERT_TRUE(平台_读取文件(路径("工程/构建输出/工程索引.zqindex"), 字节));
    符号索引器::索引内容 内容;
    ASSERT_TRUE(符号索引器::解析索引数据(字节, 内容));
    EXPECT_EQ(内容.默克尔根, 符号索引器::计算默克尔根(内容.文件表));
    EXPECT_EQ(内容.符号表.size(), 内容.文件表.size() * 3);

    索引器.绑定工程(工程);
    EXPECT_EQ(索引器.全部文件记录().size(), 内容.文件表.size());
    ASSERT_TRUE(索引器.启动全量索引());
    等扫描结束(索引器);
    EXPECT_EQ(索引器.全部文件记录().size(), 300u);
    EXPECT_EQ(索引器.符号总数(), 900u);
}

TEST_F(索引器多线程, 扫描中绑定另一工程先停下旧扫描) {
    const std::string 甲 = 建工程("甲", 300);
    const std::string 乙 = 建工程("乙", 2);
    符号索引器 索引器;
    索引器.绑定工程(甲);
    ASSERT_TRUE(索引器.启动全量索引());
    索引器.绑定工程(乙);
    EXPECT_FALSE(索引器.是否索引中());
    EXPECT_EQ(索引器.符号总数(), 0u);
    ASSERT_TRUE(索引器.启动全量索引());
    等扫描结束(索引器);
    for (const 文件索引记录& f : 索引器.全部文件记录()) EXPECT_EQ(f.路径.rfind(乙, 0), 0u) << f.路径;
    EXPECT_EQ(索引器.符号总数(), 6u);
}

TEST_F(索引器多线程, 两个线程同时启动与停止) {
    const std::string 工程 = 建工程("工程", 30);
    符号索引器 索引器;
    索引器.绑定工程(工程);
    std::thread 启动者([&] {
        for (int i = 0; i < 40; ++i) 索引器.启动全量索引();
    });
    std::thread 停止者([&] {
        for (int i = 0; i < 40; ++i) {
            if (i % 2) 索引器.停止并落盘();
            else 索引器.绑定工程(工程);
        }
    });
    启动者.join();
    停止者.join();
    等扫描结束(索引器);
    期望无重复(索引器);
    // A start while a scan runs waits for it, then scans again.
    索引器.绑定工程(工程);
    ASSERT_TRUE(索引器.启动全量索引());
    std::thread 再启动([&] { EXPECT_TRUE(索引器.启动全量索引()); });
    再启动.join();
    等扫描结束(索引器);
    EXPECT_EQ(索引器.全部文件记录().size(), 30u);
    期望无重复(索引器);
}

}  // namespace
