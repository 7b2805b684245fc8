#include <gtest/gtest.h>
#include "core/平台.h"
#include "support/临时目录夹具.h"
#include "ide/automation/沙箱运行器.h"
#include "interpreter/停止请求.h"
#include "tests/ide/automation/假宿主.h"

namespace {

// A worker the test scripts: it never runs its entry, and answers the runner's calls from the
// script, which outlives it.
struct 剧本 {
    bool 可启动 = true, 可终止 = true;
    int32_t 结束于第 = -1;  // the wait that reports the end (-1: never)
    uint32_t 码 = 0;
    int32_t 等待次数 = 0, 终止次数 = 0;
};
class 剧本线程 final : public 沙箱工作线程 {
public:
    explicit 剧本线程(剧本& 本) : 本_(本) {}
    bool 启动(std::function<void()>) override { return 本_.可启动; }
    等待结果 等待(uint32_t) override {
        return 本_.等待次数++ == 本_.结束于第 ? 等待结果::已结束 : 等待结果::时间片到;
    }
    bool 强制终止() override { ++本_.终止次数; return 本_.可终止; }
    uint32_t 退出码() override { return 本_.码; }

private:
    剧本& 本_;
};

TEST(沙箱运行器多线程, 正常运行取工作线程结果) {
    假宿主 宿;
    宿.模式 = 1;
    const 沙箱执行结果 果 = 沙箱执行脚本(宿, "输出 \"好\"\n", "/脚本/甲.ide.zq", 1);
    EXPECT_TRUE(果.成功) << 果.错误;
    EXPECT_EQ(果.输出, "好\n");
    EXPECT_EQ(果.界面模式, 1);
    EXPECT_EQ(宿.编译日志.rfind("[阶段一-超时判定] 当前模式:专业完整模式 脚本类型:轻量脚本 阈值=10000毫秒\r\n[沙箱] 开始执行", 0), 0u)
        << 宿.编译日志;
    EXPECT_EQ(宿.运行输出, "好\n[沙箱] 执行成功,耗时0毫秒\r\n");
}

TEST(沙箱运行器多线程, 抛出的失败只由脚本体记录) {
    假宿主 宿;
    const 沙箱执行结果 果 = 沙箱执行脚本(宿, "抛出 1\n", "/脚本/甲.ide.zq", 1);
    EXPECT_FALSE(果.成功);
    EXPECT_EQ(果.错误, "沙箱执行异常: 未捕获的Lumo异常(行1): 1");
    EXPECT_EQ(宿.报错日志, "[沙箱] 沙箱执行异常: 未捕获的Lumo异常(行1): 1\r\n");
    EXPECT_EQ(宿.编译日志.find("[沙箱-内核]"), std::string::npos);
}

TEST(沙箱运行器多线程, 超时请求停止且工作线程响应) {
    // A loop that never ends by itself (its yin task is stopped as well), and an await of a task
    // that never ends, which passes the stop on as a stop, not as a failure of the task.
    const struct {
        const char* 名;
        const char* 脚本;
    } 表[] = {
        {"循环中", "函数 转() { 当 (真) { } }\n变量 务 = 异步 转()\n当 (真) { 变量 甲 = 1 }\n"},
        {"等待任务时", "函数 转() { 当 (真) { } }\n变量 务 = 异步 转()\n输出 等待(务)\n"},
    };
    for (const auto& e : 表) {
        SCOPED_TRACE(e.名);
        假宿主 宿;
        宿.每读前进 = 4000;
        const 沙箱执行结果 果 = 沙箱执行脚本(宿, e.脚本, "/脚本/甲.ide.zq", 1);
        EXPECT_FALSE(果.成功);
        EXPECT_EQ(果.错误, "沙箱错误:脚本执行超时(线程已强制终止,阈值=10000毫秒)");
        EXPECT_EQ(果.耗时毫秒, 15000);
        EXPECT_EQ(果.输出, "");
        EXPECT_NE(宿.编译日志.find("[沙箱-内核] 沙箱错误:脚本执行超时(线程已强制终止,阈值=10000毫秒)\r\n"), std::string::npos);
        EXPECT_EQ(宿.报错日志.rfind("[沙箱] 脚本运行时间过长", 0), 0u) << 宿.报错日志;
        EXPECT_EQ(宿.报错日志.find("沙箱执行异常"), std::string::npos) << 宿.报错日志;
        EXPECT_FALSE(宿.状态.沙箱运行中.load());
        EXPECT_EQ(宿.状态.当前脚本路径(), "");
        EXPECT_FALSE(g停止请求挂起.load());  // withdrawn once the worker has ended
    }
}

TEST(沙箱运行器多线程, 不响应停止的工作线程两秒后被终止) {
    假宿主 宿;
    宿.每读前进 = 500;
    剧本 本;
    const 沙箱执行结果 果 = 沙箱执行脚本(宿, "工程_打开()", "/脚本/甲.ide.zq", 1, std::make_unique<剧本线程>(本));
    EXPECT_EQ(本.终止次数, 1);
    EXPECT_EQ(果.错误, "沙箱错误:脚本执行超时(线程已强制终止,阈值=10000毫秒)");
    EXPECT_EQ(果.耗时毫秒, 15000);
    EXPECT_NE(宿.报错日志.find("[沙箱] 执行线程未响应停止请求,已强制终止,建议重启IDE\r\n"), std::string::npos);
    EXPECT_FALSE(g停止请求挂起.load());
}

TEST(沙箱运行器多线程, 线程创建失败与异常退出) {
    {
        假宿主 宿;
        宿.模式 = 1;
        剧本 本;
        本.可启动 = false;
        const 沙箱执行结果 果 = 沙箱执行脚本(宿, "输出 1", "/脚本/甲.ide.zq", 1, std::make_unique<剧本线程>(本));
        EXPECT_EQ(果.错误, "沙箱错误:无法创建执行线程");
        EXPECT_EQ(果.界面模式, 1);
        EXPECT_EQ(宿.报错日志, "[沙箱] 沙箱错误:无法创建执行线程\r\n");
    }
    {
        假宿主 宿;
        宿.状态.沙箱运行中 = true;  // as a worker ended mid-body leaves it
        剧本 本;
        本.结束于第 = 0;
        本.码 = 1;
        const 沙箱执行结果 果 = 沙箱执行脚本(宿, "输出 1", "/脚本/甲.ide.zq", 1, std::make_unique<剧本线程>(本));
        EXPECT_EQ(果.错误, "沙箱错误:执行线程异常退出(退出码=1)");
        const std::string 友 = "脚本执行过程中遇到内部错误,已自动停止。请检查脚本内容后重试。";
        EXPECT_NE(宿.编译日志.find("[沙箱-内核] 沙箱错误:执行线程异常退出(退出码=1)\r\n"), std::string::npos);
        EXPECT_EQ(宿.报错日志, "[沙箱] " + 友 + "\r\n");
        EXPECT_EQ(宿.运行输出, "[沙箱] 执行失败:" + 友 + "\r\n");
        EXPECT_FALSE(宿.状态.沙箱运行中.load());
    }
}

TEST(沙箱运行器多线程, 运行中再请求被拒绝) {
    假宿主 宿;
    宿.已开工程 = true;
    沙箱执行结果 内果;
    // A builtin step asks for a second run while the first one is going on.
    宿.扫描钩子 = [&] { 内果 = 沙箱执行脚本(宿, "输出 2", "/乙.ide.zq", 1); };
    const 沙箱执行结果 外果 = 沙箱执行脚本(宿, "工程_获取全部文件列表()\n输出 1", "/甲.ide.zq", 1);
    EXPECT_TRUE(外果.成功) << 外果.错误;
    EXPECT_EQ(外果.输出, "1\n");
    EXPECT_FALSE(内果.成功);
    EXPECT_EQ(内果.错误, "沙箱错误:已有自动化脚本正在运行");
    EXPECT_NE(宿.编译日志.find("[沙箱] 拒绝执行:已有自动化脚本正在运行\r\n"), std::string::npos);
    // Once over, the next run goes ahead.
    EXPECT_TRUE(沙箱执行脚本(宿, "输出 3", "/丙.ide.zq", 1).成功);
}

class 沙箱运行器多线程文件 : public 临时目录夹具 {};

TEST_F(沙箱运行器多线程文件, 文件检查失败不动沙箱状态) {
    ASSERT_TRUE(平台_替换文件(在("空.ide.zq"), ""));
    ASSERT_TRUE(平台_替换文件(在("好.ide.zq"), "输出 \"跑了\""));
    假宿主 宿;
    宿.模式 = 1;
    for (const std::string 名 : {"脚本.zq", "空.ide.zq", "无.ide.zq"}) {
        const 沙箱执行结果 果 = 运行自动化脚本(宿, 在(名), 1);
        EXPECT_FALSE(果.成功);
        EXPECT_EQ(果.界面模式, 0) << 名;
        EXPECT_EQ(果.耗时毫秒, 0);
    }
    EXPECT_EQ(宿.编译日志, "[沙箱] 拒绝执行:文件后缀不合规 - " + 在("脚本.zq") + "\r\n[沙箱] 拒绝执行:文件无法打开\r\n");
    const 沙箱执行结果 果 = 运行自动化脚本(宿, 在("好.ide.zq"), 1);
    EXPECT_EQ(果.输出, "跑了\n");
    EXPECT_EQ(果.界面模式, 1);
}

}  // namespace
