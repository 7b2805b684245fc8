// The assistant: settings file, request body, reply scanning, and the builtins against a fake
// chat-completions server on loopback (request line, headers, body, answers per reply mode).
#include <chrono>
#include <thread>
#include "core/平台.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "services/语言模型内置.h"
#include "services/语言模型设置.h"
#include "services/语言模型调用.h"
#include "tests/services/假对话服务.h"
#include "tests/support/临时目录夹具.h"

using namespace 网络测试;

namespace {

// Saves the settings and points them at a local port; restores them afterwards.
class 指向本机 {
public:
    explicit 指向本机(int 端口) : 主机_(g_AI主机), 路径_(g_AI路径), 模型_(g_AI模型名), 令牌_(g_AI令牌), 端口_(g_AI端口) {
        确保AI模型配置已加载();  // so that the file (if any) cannot override what the test sets
        g_AI主机 = "127.0.0.1";
        g_AI端口 = 端口;
        g_AI路径 = "/v1/chat/completions";
        g_AI模型名 = "Lumo专属3b";
        g_AI令牌 = 令牌;
    }
    ~指向本机() {
        g_AI主机 = 主机_; g_AI路径 = 路径_; g_AI模型名 = 模型_; g_AI令牌 = 令牌_; g_AI端口 = 端口_;
    }
    static constexpr const char* 令牌 = "tok-Q7x9secret";

private:
    std::string 主机_, 路径_, 模型_, 令牌_;
    int 端口_;
};

// Waits until the background request has stored its answer.
bool 等到空闲() {
    for (int i = 0; i < 2000 && g_AI忙碌.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !g_AI忙碌.load();
}

struct AI解释器 {
    解释器 解;
    AI解释器() { 注册AI函数到解释器(解); }
    值 调用(const char32_t* 名, 值列表 参数 = {}) { return 解.调用函数(名, std::move(参数)); }
    std::string 结果() { return utf32转utf8(调用(U"AI_问答_结果").转文本()); }
    double 忙碌() { return 调用(U"AI_问答_忙碌").取数字(); }
};

值 AI文(const std::string& s) { return 值(utf8转utf32(s)); }

}  // namespace

TEST(语言模型, 转义JSON字符串) {
    const struct { std::string 入, 出; } 表[] = {
        {"引\"号\\斜", "引\\\"号\\\\斜"},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {std::string("\x01\x1f ~\x7f", 5), "\\u0001\\u001f ~\x7f"},
        {"中文/😀", "中文/😀"},
        {"", ""},
    };
    for (const auto& c : 表) EXPECT_EQ(转义JSON字符串(c.入), c.出) << c.入;
}

TEST(语言模型, 提取JSON字符串字段) {
    const struct { std::string json, 键, 出; } 表[] = {
        {R"({"a":1,"content":"你好"})", "content", "你好"},
        {R"({"content" : "x\"y\\z\/w\n\r\tq\bk"})", "content", "x\"y\\z/w\n\r\tqbk"},
        {R"({"content":"a\u4e2Db\u00e9c\u0041"})", "content", "a中bécA"},
        // A pair of halves is one character; a lone half, either one, is U+FFFD.
        {R"({"content":"\ud83d\ude00"})", "content", "😀"},
        {R"({"content":"\ud83dx\ude00\ud83d"})", "content", "\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD"},
        {R"({"content":"\ud83d\u0041"})", "content", "\xEF\xBF\xBD" "A"},
        {R"({"content":"\u12")", "content", "12"},             // too short: the escape is dropped
        {R"({"content":"\u12"})", "content", "\xE1\x88\x80"},  // the closing quote counts as a digit
        {R"({"content":"\uzz41"})", "content", "A"},           // non-hex digits count as 0
        {R"({"content":"尾\)", "content", "尾\\"},              // unterminated, backslash last
        {R"({"content":null,"role":"user"})", "content", "role"},  // next quoted text after the colon
        {R"({"contents":"x"})", "content", ""},
        {R"({"content")", "content", ""},
        {R"({"content":5})", "content", ""},
        {R"({"choices":[{"message":{"content":"一"}}],"content":"二"})", "content", "一"},
    };
    for (const auto& c : 表) EXPECT_EQ(提取JSON字符串字段(c.json, c.键), c.出) << c.json;
}

TEST(语言模型, 回答选择) {
    EXPECT_EQ(选择AI回答(R"({"choices":[{"message":{"content":"答"}}]})"), "答");
    EXPECT_EQ(选择AI回答(R"({"error":{"message":"拒绝"}})"), "AI请求出错: 拒绝");
    EXPECT_EQ(选择AI回答(R"({"content":"","message":"m"})"), "AI请求出错: m");
    EXPECT_EQ(选择AI回答("<html>502</html>"), "AI未返回内容(响应16字节)");
    EXPECT_EQ(选择AI回答(""), "AI未返回内容(响应0字节)");
}

TEST(语言模型, 请求体的成员顺序与转义) {
    const std::string 旧 = g_AI模型名;
    g_AI模型名 = "m\"x";  // escaped too: a model name cannot break the body
    const std::string 体 = 构造AI请求体("问\"\\\n\x01");
    g_AI模型名 = 旧;
    const std::string 提示 = 转义JSON字符串(utf32转utf8(g_AI系统提示));
    EXPECT_EQ(体, "{\"model\":\"m\\\"x\",\"temperature\":0.4,\"max_tokens\":1000,\"messages\":[{\"role\":\"system\","
                  "\"content\":\"" + 提示 + "\"},{\"role\":\"user\",\"content\":\"问\\\"\\\\\\n\\u0001\"}]}");
    EXPECT_NE(提示.find("\\n职责: "), std::string::npos);
}

TEST(语言模型, 配置文本) {
    struct 设置 { std::string 主机, 路径, 模型, 令牌; int 端口; };
    const 设置 默认{"h", "/p", "m", "t", 1};
    const struct { std::string 文本; 设置 出; } 表[] = {
        {"主机=example.org\n端口=443\n", {"example.org", "/p", "m", "t", 443}},
        {"令牌=   abc \r\n", {"h", "/p", "m", "abc", 1}},
        {"服务器主机 = 10.0.0.2\n#端口=9000\n", {"10.0.0.2", "/p", "m", "t", 9000}},
        {"端口=80abc\n", {"h", "/p", "m", "t", 80}},
        {"端口=abc\n端口=\n端口=99999999999\n", {"h", "/p", "m", "t", 1}},
        {"端口= -7\n模型=\t名\t\n路径=/a=b\n", {"h", "/a=b", "\t名\t", "t", -7}},
        {"无等号行\n未知=1\n主机=\n 主机=x\n主机=y\n", {"y", "/p", "m", "t", 1}},
        {"模型路径=/q\n令牌主机=z", {"z", "/q", "m", "t", 1}},  // first match: 主机 before 路径 before 模型
    };
    const std::string 旧主机 = g_AI主机, 旧路径 = g_AI路径, 旧模型 = g_AI模型名, 旧令牌 = g_AI令牌;
    const int 旧端口 = g_AI端口;
    for (const auto& c : 表) {
        g_AI主机 = 默认.主机; g_AI路径 = 默认.路径; g_AI模型名 = 默认.模型; g_AI令牌 = 默认.令牌; g_AI端口 = 默认.端口;
        应用AI模型配置文本(c.文本);
        EXPECT_EQ(g_AI主机, c.出.主机) << c.文本;
        EXPECT_EQ(g_AI路径, c.出.路径) << c.文本;
        EXPECT_EQ(g_AI模型名, c.出.模型) << c.文本;
        EXPECT_EQ(g_AI令牌, c.出.令牌) << c.文本;
        EXPECT_EQ(g_AI端口, c.出.端口) << c.文本;
    }
    g_AI主机 = 旧主机; g_AI路径 = 旧路径; g_AI模型名 = 旧模型; g_AI令牌 = 旧令牌; g_AI端口 = 旧端口;
}

class 语言模型文件 : public 临时目录夹具 {};

// The file is read from the current folder, and only once per process: a file that appears or
// changes after the first question changes nothing.
TEST_F(语言模型文件, 配置只读一次) {
    确保AI模型配置已加载();  // the process's first question has read it (or found none)
    const std::string 旧目录 = 平台_当前目录();
    ASSERT_TRUE(平台_设置当前目录(根));
    const int 旧端口 = g_AI端口;
    const std::string 旧令牌 = g_AI令牌;
    ASSERT_TRUE(平台_替换文件(在("模型配置.txt"), "端口=1234\r\n令牌=  abc\r\n"));
    确保AI模型配置已加载();
    EXPECT_EQ(g_AI端口, 旧端口);
    EXPECT_EQ(g_AI令牌, 旧令牌);
    加载AI模型配置();
    EXPECT_EQ(g_AI端口, 1234);
    EXPECT_EQ(g_AI令牌, "abc");
    g_AI端口 = 旧端口;
    g_AI令牌 = 旧令牌;
    平台_设置当前目录(旧目录);
}

TEST(语言模型服务, 请求与正常回答) {
    假对话服务 服务(对话模式::正常);
    指向本机 设置(服务.端口());
    EXPECT_EQ(调用大模型("电流\"方向\"?\n"), "你好,想一想电流的方向");
    const auto 请求 = 服务.请求();
    ASSERT_EQ(请求.size(), 1u);
    const std::string& r = 请求[0];
    EXPECT_EQ(r.rfind("POST /v1/chat/completions HTTP/1.1\r\n", 0), 0u) << r;
    EXPECT_NE(r.find("\r\nAuthorization: Bearer tok-Q7x9secret\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("\r\nContent-Type: application/json"), std::string::npos) << r;
    EXPECT_EQ(假对话服务::体(r), 构造AI请求体("电流\"方向\"?\n"));
    EXPECT_NE(假对话服务::体(r).find("\"content\":\"电流\\\"方向\\\"?\\n\"}]}"), std::string::npos);
}

TEST(语言模型服务, 各种回复的回答) {
    const struct { 对话模式 模式; std::string 回答; } 表[] = {
        {对话模式::出错, "AI请求出错: invalid \"token\""},
        {对话模式::空回复, "AI未返回内容(响应0字节)"},
        {对话模式::非ASCII, "a中b\né"},
        {对话模式::代理对, "😀|\xEF\xBF\xBD|\xEF\xBF\xBD"},
    };
    for (const auto& c : 表) {
        假对话服务 服务(c.模式);
        指向本机 设置(服务.端口());
        EXPECT_EQ(调用大模型("q"), c.回答) << static_cast<int>(c.模式);
    }
}

// The token goes to the configured endpoint only: a redirect is not followed, so the target never
// sees a request, and the redirect's own body becomes the answer.
TEST(语言模型服务, 重定向不跟随) {
    假对话服务 目标(对话模式::正常);
    假对话服务 服务(对话模式::重定向, 1, 目标.端口());
    指向本机 设置(服务.端口());
    EXPECT_EQ(调用大模型("q"), "AI未返回内容(响应5字节)");
    EXPECT_EQ(服务.请求().size(), 1u);
    EXPECT_TRUE(目标.请求().empty());
}

TEST(语言模型服务, 无法连接) {
    关闭的端口 关;
    指向本机 设置(关.端口());
    const std::string 回答 = 调用大模型("q");
    EXPECT_EQ(回答.rfind("AI请求出错: HTTP请求失败(错误码", 0), 0u) << 回答;
    EXPECT_EQ(回答.back(), ')');
}

TEST(语言模型内置, 一次一个请求与结果) {
    ASSERT_TRUE(等到空闲());
    AI解释器 a;
    假对话服务 服务(对话模式::缓慢, 2);
    指向本机 设置(服务.端口());
    EXPECT_EQ(a.调用(U"AI_问答", {AI文("第一问"), AI文("灯亮")}).取数字(), 1);
    // While the first runs: busy, no answer, a second question is refused.
    EXPECT_EQ(a.忙碌(), 1);
    EXPECT_EQ(a.结果(), "");
    EXPECT_EQ(a.调用(U"AI_问答", {AI文("第二问")}).取数字(), 0);
    ASSERT_TRUE(等到空闲());
    EXPECT_EQ(a.忙碌(), 0);
    EXPECT_EQ(a.结果(), "你好,想一想电流的方向");
    EXPECT_EQ(a.结果(), "你好,想一想电流的方向");  // reading keeps the answer
    ASSERT_EQ(服务.请求().size(), 1u);
    EXPECT_NE(服务.请求()[0].find("\"content\":\"第一问\\n\\n【当前电路状态】灯亮\"}]}"), std::string::npos);

    // Arguments that are not texts count as empty; an empty state adds nothing.
    EXPECT_EQ(a.调用(U"AI_问答", {值::从数字(3), AI文("")}).取数字(), 1);
    EXPECT_EQ(a.结果(), "");  // emptied when the request starts
    ASSERT_TRUE(等到空闲());
    ASSERT_EQ(服务.请求().size(), 2u);
    EXPECT_NE(服务.请求()[1].find("{\"role\":\"user\",\"content\":\"\"}]}"), std::string::npos);
}

// A failed request stores its error text and clears the busy flag; the bearer token shows on no
// output of the process at any point.
TEST(语言模型内置, 失败的回答与令牌不外泄) {
    ASSERT_TRUE(等到空闲());
    AI解释器 a;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        关闭的端口 关;
        指向本机 设置(关.端口());
        EXPECT_EQ(a.调用(U"AI_问答", {}).取数字(), 1);
        EXPECT_TRUE(等到空闲());
        EXPECT_EQ(a.结果().rfind("AI请求出错: HTTP请求失败(错误码", 0), 0u);
    }
    {
        假对话服务 服务(对话模式::出错);
        指向本机 设置(服务.端口());
        EXPECT_EQ(a.调用(U"AI_问答", {AI文("q")}).取数字(), 1);
        EXPECT_TRUE(等到空闲());
        EXPECT_EQ(a.结果(), "AI请求出错: invalid \"token\"");
    }
    const std::string 输出 = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(输出.find(指向本机::令牌), std::string::npos);
    EXPECT_EQ(输出.find("tok-"), std::string::npos);
}
