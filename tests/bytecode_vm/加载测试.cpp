// Loading ZQE files in the three modes: what each reads and checks, what a run then does, and what
// survives from one load and run to the next.
#include <gtest/gtest.h>
#include "compiler/AST序列化器.h"
#include "compiler/ZQE文件读写器.h"
#include "frontend/词法分析器.h"
#include "frontend/语义分析器.h"
#include "frontend/语法分析器.h"
#include "tests/bytecode_vm/虚拟机测试辅助.h"
#include "tests/support/临时目录夹具.h"

namespace {

using namespace 虚拟机测试;

class 加载 : public 临时目录夹具 {
protected:
    // 输出 "载入" ; x = 41 + 1, compiled, written to NAME.
    std::string 写程序(const std::string& 名, const std::string& 源码) {
        std::vector<uint8_t> 指令段, 元数据段;
        编译(源码, 指令段, 元数据段);
        ZQE文件读写器 写者;
        EXPECT_TRUE(写者.写入文件(在(名), 指令段, 元数据段)) << 写者.最后错误;
        return 在(名);
    }
    运行结果 载入并运行(虚拟机V2& 机, const std::string& 路径, int32_t 模式) {
        机.运行模式 = 模式;
        testing::internal::CaptureStdout();
        运行结果 r;
        r.成功 = 机.加载并执行(路径);
        r.输出 = testing::internal::GetCapturedStdout();
        r.错误 = 机.最后错误;
        return r;
    }
};

const char* const 小源码 = "输出 \"载入\"\n变量 x = 41 + 1\n";

TEST_F(加载, 三种模式) {
    const std::string 路径 = 写程序("p.zqe", 小源码);
    for (int32_t 模式 : {0, 2, 7}) {
        虚拟机V2 机;
        const 运行结果 r = 载入并运行(机, 路径, 模式);
        EXPECT_TRUE(r.成功) << 模式 << r.错误;
        EXPECT_EQ(r.输出, "载入\n") << 模式;
        EXPECT_EQ(机.查询本地变量(U"x")->取数字(), 42.0);
        EXPECT_EQ(机.元数据.根节点 != nullptr, 模式 != 0);
    }
    // Checks only: the metadata is read, no instruction is, and none runs.
    虚拟机V2 机;
    const 运行结果 r = 载入并运行(机, 路径, 1);
    EXPECT_TRUE(r.成功) << r.错误;
    EXPECT_EQ(r.输出, "");
    EXPECT_TRUE(机.指令列表.empty());
    EXPECT_NE(机.元数据.根节点, nullptr);
    EXPECT_EQ(机.查询本地变量(U"x"), nullptr);
}

// Mode 2 runs the compliance checks over the stored tree; a failing verdict is recorded, not obeyed.
// The one-pass compile refuses a program the analyzer finds at fault, so the stored tree here is
// one written by hand: the analyzed tree of a faulty source beside a clean program's instructions.
TEST_F(加载, 模式2的合规检测记录违规而照常运行) {
    std::vector<uint8_t> 指令段, 干净元数据;
    编译(小源码, 指令段, 干净元数据);
    词法分析器 词法("阴层 {\n  公共 变量 丙 = 1\n}\n");
    语法分析器 语法(词法.分析());
    节点 根 = 语法.解析();
    语义分析器 语义(根);
    语义.分析();
    AST序列化器 序列化器;
    ZQE文件读写器 写者;
    ASSERT_TRUE(写者.写入文件(在("yy.zqe"), 指令段, 序列化器.序列化(根))) << 写者.最后错误;

    虚拟机V2 机;
    const 运行结果 r = 载入并运行(机, 在("yy.zqe"), 2);
    EXPECT_TRUE(r.成功) << r.错误;
    EXPECT_EQ(r.输出, "载入\n");
    EXPECT_FALSE(机.合规报告.是否通过);
    ASSERT_EQ(机.合规报告.违规列表.size(), 1u);
    EXPECT_EQ(机.合规报告.违规列表[0].规则编号, "YY004");
    EXPECT_EQ(机.合规报告.违规列表[0].描述, "阴层不可包含公共变量:丙");
    EXPECT_EQ(机.合规报告.违规列表[0].行号, 2);

    虚拟机V2 干净;
    EXPECT_TRUE(载入并运行(干净, 写程序("ok.zqe", 小源码), 2).成功);
    EXPECT_TRUE(干净.合规报告.是否通过);  // hints and warnings may be recorded; none fails it
}

TEST_F(加载, 摘要只在全读时校验) {
    const std::string 路径 = 写程序("p.zqe", 小源码);
    std::vector<uint8_t> 文件 = 读(路径);
    文件.back() ^= 1;  // the last byte of the digest
    写(路径, 文件);
    虚拟机V2 机零;
    EXPECT_TRUE(载入并运行(机零, 路径, 0).成功);
    虚拟机V2 机二;
    const 运行结果 r = 载入并运行(机二, 路径, 2);
    EXPECT_FALSE(r.成功);
    EXPECT_EQ(r.错误.rfind("读取ZQE文件失败:", 0), 0u) << r.错误;
    EXPECT_EQ(r.输出, "");
}

TEST_F(加载, 读不了的文件) {
    struct 用例 {
        int32_t 模式;
        const char* 前缀;
    };
    for (const 用例& c : {用例{0, "剥离指令段失败:"}, 用例{1, "元数据解析失败:"}, 用例{2, "读取ZQE文件失败:"}}) {
        虚拟机V2 机;
        机.运行模式 = c.模式;
        EXPECT_FALSE(机.加载文件(在("无此文件.zqe")));
        EXPECT_EQ(机.最后错误.rfind(c.前缀, 0), 0u) << 机.最后错误;
    }
}

TEST_F(加载, 元数据坏时装载失败但指令已解码) {
    std::vector<uint8_t> 指令段, 元数据段;
    编译(小源码, 指令段, 元数据段);
    元数据段.assign({'A', 'S', 'T', 'Q', 1, 2});
    ZQE文件读写器 写者;
    ASSERT_TRUE(写者.写入文件(在("坏.zqe"), 指令段, 元数据段));
    虚拟机V2 机;
    EXPECT_FALSE(机.加载文件(在("坏.zqe")));
    EXPECT_EQ(机.最后错误.rfind("元数据解析失败:", 0), 0u) << 机.最后错误;
    EXPECT_FALSE(机.指令列表.empty());
    // Mode 0 never looks at the metadata.
    机.运行模式 = 0;
    EXPECT_TRUE(机.加载文件(在("坏.zqe"))) << 机.最后错误;
}

// Every way the metadata can fail to load, in both modes that read it: the VM's prefix, then the
// metadata parser's own text (the tree reader's message passes through it unchanged).
TEST_F(加载, 元数据失败的文本) {
    std::vector<uint8_t> 指令段, 元数据段;
    编译(小源码, 指令段, 元数据段);
    const std::vector<uint8_t> 坏树{'A', 'S', 'T', 'Q', 1, 2};
    std::string 读者错误;
    try {
        AST序列化器().反序列化(坏树);
    } catch (const std::exception& e) {
        读者错误 = e.what();
    }
    ASSERT_FALSE(读者错误.empty());
    struct 用例 {
        const char* 名;
        std::vector<uint8_t> 段;
        std::string 错误;
    };
    const 用例 表[] = {
        {"空段.zqe", {}, "元数据段为空,无法解析"},
        {"空根.zqe", {'A', 'S', 'T', 'Q', 0}, "AST反序列化失败:根节点为空"},
        {"坏树.zqe", 坏树, 读者错误},
    };
    ZQE文件读写器 写者;
    for (const 用例& c : 表) {
        ASSERT_TRUE(写者.写入文件(在(c.名), 指令段, c.段)) << 写者.最后错误;
        for (int32_t 模式 : {1, 2}) {
            虚拟机V2 机;
            机.运行模式 = 模式;
            EXPECT_FALSE(机.加载文件(在(c.名))) << c.名;
            EXPECT_EQ(机.最后错误, "元数据解析失败:" + c.错误) << c.名 << " 模式" << 模式;
            EXPECT_EQ(机.元数据.根节点, nullptr);
        }
    }
    // Mode 1 strips the section itself: the reader's text (which names the step too) after the
    // parser's prefix.
    std::vector<uint8_t> 文件 = 读(写程序("截断.zqe", 小源码));
    文件.resize(文件.size() - 40);  // the digest and the last bytes of the metadata
    写(在("截断.zqe"), 文件);
    struct 剥离用例 {
        std::string 路径, 原因;
    };
    for (const 剥离用例& c : {剥离用例{在("截断.zqe"), "元数据段超出文件范围,文件损坏"},
                              剥离用例{在("无此文件.zqe"), "无法打开文件 " + 在("无此文件.zqe")}}) {
        虚拟机V2 机;
        机.运行模式 = 1;
        EXPECT_FALSE(机.加载文件(c.路径));
        EXPECT_EQ(机.最后错误, "元数据解析失败:剥离元数据段失败:剥离元数据段失败:" + c.原因);
    }
}

// A load replaces what the guards consult: after a tree with blocks, a program without them, and
// then a failed load (which leaves no tree), refuse nothing.
TEST_F(加载, 守卫随每次加载的元数据) {
    const std::string 板块程序 = 写程序("板块.zqe", "木板块 {\n    函数 取木() { 返回 2 }\n}\n输出 取木()\n");
    const std::string 平程序 = 写程序("平.zqe", "函数 取木() { 返回 3 }\n输出 取木()\n");
    std::vector<uint8_t> 指令段, 元数据段;
    编译(小源码, 指令段, 元数据段);
    ZQE文件读写器 写者;
    ASSERT_TRUE(写者.写入文件(在("空根.zqe"), 指令段, {'A', 'S', 'T', 'Q', 0}));

    虚拟机V2 机;
    机.进入板块(U"金板块");
    ASSERT_TRUE(机.加载文件(板块程序)) << 机.最后错误;
    EXPECT_FALSE(机.检查函数调用权限(U"取木"));
    ASSERT_TRUE(机.加载文件(平程序)) << 机.最后错误;
    EXPECT_TRUE(机.检查函数调用权限(U"取木"));
    ASSERT_TRUE(机.加载文件(板块程序)) << 机.最后错误;
    EXPECT_FALSE(机.检查函数调用权限(U"取木"));
    EXPECT_FALSE(机.加载文件(在("空根.zqe")));
    EXPECT_TRUE(机.检查函数调用权限(U"取木"));
}

TEST_F(加载, 变量与板块跨加载保留) {
    const std::string 甲 = 写程序("甲.zqe", "变量 留 = \"甲\"\n");
    const std::string 乙 = 写程序("乙.zqe", "输出 留\n");
    虚拟机V2 机;
    ASSERT_TRUE(载入并运行(机, 甲, 2).成功);
    机.进入板块(U"土板块");
    机.压入栈顶(值());
    const 运行结果 r = 载入并运行(机, 乙, 2);
    EXPECT_TRUE(r.成功) << r.错误;
    EXPECT_EQ(r.输出, "甲\n");
    EXPECT_EQ(机.当前板块, U"土板块");
    EXPECT_TRUE(机.操作数栈.empty());  // a load empties the stack
}

}  // namespace
