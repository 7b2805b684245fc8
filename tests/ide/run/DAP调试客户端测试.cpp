// The debugger client against the debugger stand-in run as a real child: numbering across
// sessions, the exact requests, framing (coalesced and split writes, events before a response),
// each fault the stand-in can play, and the byte-search recognition on its own.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/平台.h"
#include "core/文本转换.h"
#include "ide/run/DAP调试客户端.h"
#include "support/临时目录夹具.h"
#include "support/测试环境变量.h"

namespace {

void 客户端测试_设环境(const char* 名, const std::string& 值文本) { 测试_设环境变量(名, 值文本); }

std::vector<std::string> 客户端测试_行(const std::string& 文本) {
    std::vector<std::string> 行;
    size_t 起 = 0;
    for (size_t 位 = 文本.find('\n'); 位 != std::string::npos; 起 = 位 + 1, 位 = 文本.find('\n', 起))
        行.push_back(文本.substr(起, 位 - 起));
    return 行;
}

class DAP客户端夹具 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        记录 = 根 + 平台_路径分隔符() + "记录.txt";
        客户端测试_设环境("ZQ_DEBUG_STANDIN_TRANSCRIPT", 记录);
        客户端测试_设环境("ZQ_DEBUG_STANDIN_MODE", "");
#ifdef _WIN32
        // Under the emulator on a loaded machine the stand-in alone can take seconds to start.
        客户端.等待 = {5000, 400, 400, 400, 1000};
#else
        客户端.等待 = {1500, 400, 400, 400, 1000};
#endif
    }
    void TearDown() override {
        客户端.断开连接();
        客户端测试_设环境("ZQ_DEBUG_STANDIN_TRANSCRIPT", "");
        客户端测试_设环境("ZQ_DEBUG_STANDIN_MODE", "");
        临时目录夹具::TearDown();
    }
    std::vector<std::string> 请求() {
        std::string s;
        平台_读取文件(记录, s);
        return 客户端测试_行(s);
    }
    std::string 记录;
    DAP调试客户端 客户端;
};

}  // namespace

TEST_F(DAP客户端夹具, 一次完整会话的请求与序号跨会话递增) {
    ASSERT_TRUE(客户端.启动(ZQ_调试器替身, "C:\\课程\\main.zqe")) << 客户端.最后错误;
    EXPECT_TRUE(客户端.设置断点("C:\\课程\\main.zq", {7, 3}));
    EXPECT_TRUE(客户端.设置断点("C:\\课程\\金\\b.zq", {5}));
    EXPECT_TRUE(客户端.完成配置());
    EXPECT_EQ(客户端.当前行, 3);
    EXPECT_TRUE(客户端.单步步过());
    EXPECT_EQ(客户端.当前行, 4);
    EXPECT_TRUE(客户端.单步进入());
    EXPECT_TRUE(客户端.单步跳出());
    EXPECT_EQ(客户端.当前行, 6);
    EXPECT_TRUE(客户端.继续运行());
    EXPECT_EQ(客户端.当前行, 7);
    EXPECT_TRUE(客户端.继续运行());  // the end: a terminated event
    EXPECT_EQ(客户端.当前行, -1);
    客户端.断开连接();
    EXPECT_EQ(客户端.进程句柄, nullptr);
    EXPECT_EQ(客户端.请求序号, 12);  // the disconnect took 11
    ASSERT_TRUE(客户端.启动(ZQ_调试器替身, "x.zqe")) << 客户端.最后错误;
    客户端.断开连接();

    const std::vector<std::string> 期望 = {
        "{\"seq\":1,\"type\":\"request\",\"command\":\"initialize\",\"arguments\":{\"clientID\":\"ZQIDE\","
        "\"adapterID\":\"zq\",\"linesStartAt1\":true,\"columnsStartAt1\":true,\"pathFormat\":\"path\"}}",
        "{\"seq\":2,\"type\":\"request\",\"command\":\"launch\",\"arguments\":{\"program\":\"C:\\\\课程\\\\main.zqe\"}}",
        "{\"seq\":3,\"type\":\"request\",\"command\":\"setBreakpoints\",\"arguments\":{\"source\":{\"path\":"
        "\"C:\\\\课程\\\\main.zq\"},\"breakpoints\":[{\"line\":7},{\"line\":3}]}}",
        "{\"seq\":4,\"type\":\"request\",\"command\":\"setBreakpoints\",\"arguments\":{\"source\":{\"path\":"
        "\"C:\\\\课程\\\\金\\\\b.zq\"},\"breakpoints\":[{\"line\":5}]}}",
        "{\"seq\":5,\"type\":\"request\",\"command\":\"configurationDone\",\"arguments\":{}}",
        "{\"seq\":6,\"type\":\"request\",\"command\":\"next\",\"arguments\":{\"threadId\":1}}",
        "{\"seq\":7,\"type\":\"request\",\"command\":\"stepIn\",\"arguments\":{\"threadId\":1}}",
        "{\"seq\":8,\"type\":\"request\",\"command\":\"stepOut\",\"arguments\":{\"threadId\":1}}",
        "{\"seq\":9,\"type\":\"request\",\"command\":\"continue\",\"arguments\":{\"threadId\":1}}",
        "{\"seq\":10,\"type\":\"request\",\"command\":\"continue\",\"arguments\":{\"threadId\":1}}",
        "{\"seq\":11,\"type\":\"request\",\"command\":\"disconnect\",\"arguments\":{}}",
        "{\"seq\":12,\"type\":\"request\",\"command\":\"initialize\",\"arguments\":{\"clientID\":\"ZQIDE\","
        "\"adapterID\":\"zq\",\"linesStartAt1\":true,\"columnsStartAt1\":true,\"pathFormat\":\"path\"}}",
        "{\"seq\":13,\"type\":\"request\",\"command\":\"launch\",\"arguments\":{\"program\":\"x.zqe\"}}",
        "{\"seq\":14,\"type\":\"request\",\"command\":\"disconnect\",\"arguments\":{}}",
    };
    EXPECT_EQ(请求(), 期望);
}

// Each fault the stand-in plays, through one session: start, a breakpoint at 3 and 5, the first
// stop, a step, a continue.
TEST_F(DAP客户端夹具, 故障模式的结局) {
    struct 例 {
        const char* 模式;
        bool 启动;
        const char* 错误;  // 最后错误 after a failed start
        int32_t 首行, 步后行;
        bool 继续;
        int32_t 继续后行;
    };
    const 例 表[] = {
        {"", true, "", 3, 4, true, 5},
        {"coalesced", true, "", 3, 4, true, 5},       // two messages in one read
        {"split", true, "", 3, 4, true, 5},           // a message over several reads
        {"output-first", true, "", 3, 4, true, 5},    // the stop behind an output event is still seen
        {"stderr", true, "", 3, 4, true, 5},          // unframed text dropped with the next header
        {"stderr-blank", true, "", 3, 4, true, 5},    // unframed text with a blank line dropped alone
        {"negative-length", true, "", 3, 4, true, 5}, // the bad header dropped, the next read on
        {"huge-length", true, "", 3, 4, true, 5},
        {"no-stop", true, "", -1, -1, false, -1},     // a step without a stop keeps the line
        {"blank-seq", false, "initialize握手失败", 0, 0, false, 0},
        {"zero-length", false, "initialize握手失败", 0, 0, false, 0},
        {"silent", false, "initialize握手失败", 0, 0, false, 0},
        {"exit", false, "initialize握手失败", 0, 0, false, 0},
        {"reject", false, "找不到调试目标", 0, 0, false, 0},           // "success":false is a failure with its message
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.模式);
        客户端测试_设环境("ZQ_DEBUG_STANDIN_MODE", e.模式);
        DAP调试客户端 c;
        c.等待 = 客户端.等待;
        ASSERT_EQ(c.启动(ZQ_调试器替身, "a.zqe"), e.启动) << c.最后错误;
        if (!e.启动) {
            EXPECT_EQ(c.最后错误, e.错误);
            EXPECT_EQ(c.进程句柄, nullptr);
            continue;
        }
        EXPECT_TRUE(c.设置断点("a.zq", {3, 5}));
        EXPECT_TRUE(c.完成配置());
        EXPECT_EQ(c.当前行, e.首行);
        EXPECT_TRUE(c.单步步过());
        EXPECT_EQ(c.当前行, e.步后行);
        EXPECT_EQ(c.继续运行(), e.继续);
        EXPECT_EQ(c.当前行, e.继续后行);
        c.断开连接();
    }
}

TEST_F(DAP客户端夹具, 拒绝之后的错误与无调试器时的请求) {
    // A request the debugger answers with "success":false fails, and the next success keeps the message.
    ASSERT_TRUE(客户端.启动(ZQ_调试器替身, "a.zqe"));
    EXPECT_EQ(客户端.发送请求("evaluate", "{}"), "");
    EXPECT_EQ(客户端.最后错误, "不认识的请求");
    EXPECT_TRUE(客户端.设置断点("a.zq", {}));
    EXPECT_EQ(客户端.最后错误, "不认识的请求");
    客户端.断开连接();
    // No debugger: the send fails; a disconnect changes nothing.
    客户端.当前行 = 9;
    客户端.接收缓冲 = "残留";
    EXPECT_FALSE(客户端.单步步过());
    EXPECT_EQ(客户端.最后错误, "发送next请求失败");
    客户端.断开连接();
    EXPECT_EQ(客户端.当前行, 9);
    EXPECT_EQ(客户端.接收缓冲, "残留");
}

TEST_F(DAP客户端夹具, 调试器程序不存在) {
    const std::string 缺 = 根 + 平台_路径分隔符() + "ZQ调试器.exe";
    EXPECT_FALSE(客户端.启动(缺, "a.zqe"));
    EXPECT_EQ(客户端.最后错误, "启动ZQ调试器.exe失败,错误码:2");
    EXPECT_EQ(客户端.请求序号, 1);
}

TEST(DAP报文, 字节查找识别) {
    EXPECT_TRUE(DAP报文::是响应("{\"type\":\"response\",\"request_seq\":12}", 12));
    EXPECT_FALSE(DAP报文::是响应("{\"type\":\"response\",\"request_seq\":12}", 1));
    EXPECT_FALSE(DAP报文::是响应("{\"type\":\"response\",\"request_seq\": 12}", 12));
    EXPECT_FALSE(DAP报文::是响应("{\"type\":\"event\",\"request_seq\":12}", 12));
    struct { const char* 文本; int64_t 值; } 数[] = {
        {"  42\r\n", 42}, {"-7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0},
    };
    for (const auto& d : 数) EXPECT_EQ(DAP报文::读整数(d.文本, 0), d.值) << d.文本;
    // Too many digits stay far above any length a header may give, never wrapping negative.
    EXPECT_GT(DAP报文::读整数("99999999999999999999999", 0), DAP调试客户端::最大正文字节);
    int32_t 行 = 0;
    EXPECT_FALSE(DAP报文::取行号("{\"event\":\"stopped\"}", 行));
    EXPECT_TRUE(DAP报文::取行号("{\"event\":\"stopped\",\"body\":{\"line\":15,\"line\":2}}", 行));
    EXPECT_EQ(行, 15);
    std::string 消息;
    EXPECT_FALSE(DAP报文::是失败响应("{\"success\":true}", 消息));
    EXPECT_TRUE(DAP报文::是失败响应("{\"success\":false,\"message\":\"坏\\\"的\"}", 消息));
    EXPECT_EQ(消息, "坏\\\"的");
    EXPECT_EQ(DAP报文::JSON字符串("D:\\学生 作业\\第1课\\main.zq"), "D:\\\\学生 作业\\\\第1课\\\\main.zq");
}
