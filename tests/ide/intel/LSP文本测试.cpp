// The language server's text work without sockets: the value extractor, escaping, URIs, module
// names, the message parser with its top-level members, the envelope and the framing reader.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include "ide/intel/LSP服务.h"

namespace {

// One case for the field extractor: the text, the key, whether the key is expected to be found,
// and the raw value text expected back, with quotes and brackets kept as they appear in the text.
struct 取字段例 {
    const char* 文本;
    const char* 键;
    bool 找到;
    const char* 值;
};

// The cases show the rules. The first occurrence of the quoted key wins, even inside params.
// Blanks after the colon are skipped. A string ends at its unescaped closing quote. A bracketed
// value counts only its own bracket kind and ignores quotes, so "[{]" and {"s":"} come back. A
// scalar ends at a blank, comma or the end of the text. An unclosed string or bracket, or nothing
// after the colon, is not found.
TEST(LSP文本, 取JSON字段) {
    const 取字段例 例[] = {
        {R"({"jsonrpc":"2.0","id":7})", "id", true, "7"},
        {R"({"id":"abc","x":1})", "id", true, R"("abc")"},
        // First occurrence anywhere: the handlers look inside params this way.
        {R"({"params":{"id":3},"id":7})", "id", true, "3"},
        {R"({"params":{"a":[1,{}],"b":{}},"id":1})", "params", true, R"({"a":[1,{}],"b":{}})"},
        {R"({"params":{"s":"}","x":1}})", "params", true, R"({"s":"})"},
        {R"({"k":[{]},"x":1})", "k", true, "[{]"},
        {R"({"k":"a\"b","x":1})", "k", true, R"("a\"b")"},
        {R"({"k":"abc)", "k", false, ""},
        {"{\"k\":true  ,\"x\":1}", "k", true, "true"},
        {"{\"k\":\n\r\t 5}", "k", true, "5"},
        {R"({"k":,"x":1})", "k", true, ""},
        {"{\"k\":   ", "k", false, ""},
        {R"({"k")", "k", false, ""},
        {R"({"k":[)", "k", false, ""},
        {R"({"k":{"a":1)", "k", false, ""},
        {R"({"x":1})", "k", false, ""},
        {R"({"k":12)", "k", true, "12"},
    };
    for (const 取字段例& e : 例) {
        // Seeded with a marker and checked only on success, so this test fixes nothing about what
        // a failed lookup leaves in the value.
        std::string 值 = "旧";
        EXPECT_EQ(LSP服务::取JSON字段(e.文本, e.键, 值), e.找到) << e.文本;
        if (e.找到) {
            EXPECT_EQ(值, e.值) << e.文本;
        }
    }
}

TEST(LSP文本, JSON转义) {
    EXPECT_EQ(LSP服务::JSON转义("\t\"\x1f"), "\\t\\\"\\u001f");
    EXPECT_EQ(LSP服务::JSON转义("a\\b\nc\rd\x01\x7f"), "a\\\\b\\nc\\rd\\u0001\x7f");
    EXPECT_EQ(LSP服务::JSON转义("五行:金(安全/加密)"), "五行:金(安全/加密)");
    EXPECT_EQ(LSP服务::JSON转义(std::string_view("\0x", 2)), "\\u0000x");
    EXPECT_EQ(LSP服务::JSON转义(""), "");
}

TEST(LSP文本, 文件URI) {
    struct 例 {
        const char* 入;
        const char* 出;
    };
#ifdef _WIN32
    const 例 转URI[] = {{"", ""}, {"D:\\a b\\工程\\c.zq", "file:///D:/a b/工程/c.zq"}, {"C:/x", "file:///C:/x"}};
    const 例 转路径[] = {{"", ""},
                         {"file:///C:/工程/金/a.zq", "C:\\工程\\金\\a.zq"},
                         {"file://server/share/a.zq", "server\\share\\a.zq"},
                         {"C:/a.zq", "C:\\a.zq"},
                         {"file:///D:/a%20b.zq", "D:\\a%20b.zq"},
                         {"x file:///a", "x file:\\\\\\a"}};
#else
    // Natively the scheme alone is added and dropped: the paths are absolute already.
    const 例 转URI[] = {{"", ""}, {"/tmp/a b/工程/c.zq", "file:///tmp/a b/工程/c.zq"}, {"a\\b", "file://a\\b"}};
    const 例 转路径[] = {{"", ""},
                         {"file:///tmp/工程/金/a.zq", "/tmp/工程/金/a.zq"},
                         {"file://server/share/a.zq", "server/share/a.zq"},
                         {"/tmp/a.zq", "/tmp/a.zq"},
                         {"file:///D:/a%20b.zq", "/D:/a%20b.zq"},
                         {"x file:///a", "x file:///a"}};
#endif
    for (const 例& e : 转URI) EXPECT_EQ(LSP服务::路径转URI(e.入), e.出) << e.入;
    for (const 例& e : 转路径) EXPECT_EQ(LSP服务::URI转路径(e.入), e.出) << e.入;
}

// Indices 0 to 5 map to the six display names in this order; 6 and -1 show that anything outside
// that range gives "未知".
TEST(LSP文本, 模块显示名) {
    const char* const 名[] = {"金(安全/加密)", "木(业务/学习)", "水(数据/持久)", "火(渲染/UI)", "土(线程/调度)", "根(未分类)"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(LSP服务::模块显示名(i), 名[i]);
    EXPECT_EQ(LSP服务::模块显示名(6), "未知");
    EXPECT_EQ(LSP服务::模块显示名(-1), "未知");
}

// The expected parse of one body: success, method text, request number, notification flag, raw
// params, method code and raw id text.
struct 解析例 {
    const char* 体;
    bool 成功;
    const char* 方法;
    int32_t 请求号;
    bool 通知;
    const char* 参数;
    LSP方法码 码;
    const char* 标识;
};

// Only top-level members count. A missing id gives request number -1 and marks a notification. A
// string id is read as a leading integer after blanks, so "  -42x" gives -42 and "abc" gives 0.
// Ids beyond int32 clamp to INT32_MAX or INT32_MIN. An array, empty text, or no top-level method
// fails. A broken or comma-less object keeps the members read before the break.
TEST(LSP文本, 解析请求只读顶层成员) {
    using M = LSP方法码;
    const 解析例 例[] = {
        {R"({"jsonrpc":"2.0","id":7,"method":"initialize","params":{"clientName":"编辑器"}})", true, "initialize", 7,
         false, R"({"clientName":"编辑器"})", M::初始化, "7"},
        {R"({"id":"12","method":"shutdown"})", true, "shutdown", 12, false, "", M::关闭, R"("12")"},
        {R"({"id":"abc","method":"textDocument/Hover"})", true, "textDocument/Hover", 0, false, "", M::未知, R"("abc")"},
        {R"({"id":"","method":"exit"})", true, "exit", 0, false, "", M::退出, R"("")"},
        {R"({"method":"initialized","params":{}})", true, "initialized", -1, true, "{}", M::已初始化, ""},
        // A nested "method" or "id" ahead of the top-level one poses as nothing.
        {R"({"params":{"method":"exit","id":9},"method":"textDocument/hover","id":1})", true, "textDocument/hover", 1,
         false, R"({"method":"exit","id":9})", M::悬停, "1"},
        {R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":5}})", true, "$/cancelRequest", -1, true,
         R"({"id":5})", M::未知, ""},
        {R"({"note":"\"method\":\"exit\",\"id\":3","x":[{"method":"exit"}]})", false, "", 0, false, "", M::初始化, ""},
        {R"({"a":"x\"}{[","method":"exit"})", true, "exit", -1, true, "", M::退出, ""},
        {R"([{"method":"exit","id":1}])", false, "", 0, false, "", M::初始化, ""},
        {"", false, "", 0, false, "", M::初始化, ""},
        {R"({"method":5,"id":1})", true, "5", 1, false, "", M::未知, "1"},
        {R"({"method":,"id":1})", true, "", 1, false, "", M::未知, "1"},
        {" {\r\n \"method\" :\t\"exit\" , \"id\" : 3 } ", true, "exit", 3, false, "", M::退出, "3"},
        {R"({"id":99999999999,"method":"exit"})", true, "exit", INT32_MAX, false, "", M::退出, "99999999999"},
        {R"({"id":-99999999999,"method":"exit"})", true, "exit", INT32_MIN, false, "", M::退出, "-99999999999"},
        {R"({"id":"  -42x","method":"exit"})", true, "exit", -42, false, "", M::退出, R"("  -42x")"},
        // Reading stops where the object breaks; members read before it count.
        {R"({"method":"exit","id":)", true, "exit", -1, true, "", M::退出, ""},
        {R"({"method":"ZQ/五行拓扑查询","id":2 "params":{}})", true, "ZQ/五行拓扑查询", 2, false, "", M::五行拓扑查询, "2"},
    };
    for (const 解析例& e : 例) {
        LSP请求 q;
        ASSERT_EQ(LSP服务::解析请求(e.体, q), e.成功) << e.体;
        // The body is kept as the original text even when parsing fails.
        EXPECT_EQ(q.原文, e.体);
        if (!e.成功) continue;
        EXPECT_EQ(q.方法, e.方法) << e.体;
        EXPECT_EQ(q.请求号, e.请求号) << e.体;
        EXPECT_EQ(q.是否通知, e.通知) << e.体;
        EXPECT_EQ(q.参数, e.参数) << e.体;
        EXPECT_EQ(q.方法码, e.码) << e.体;
        EXPECT_EQ(q.标识原文, e.标识) << e.体;
    }
}

// The 18 names map to codes 0 to 17 in exactly this order. Matching is exact, so a different case
// or a trailing blank gives 未知.
TEST(LSP文本, 方法表) {
    const char* const 名[] = {"initialize", "initialized", "shutdown", "exit", "textDocument/didOpen",
                              "textDocument/didChange", "textDocument/didSave", "textDocument/didClose",
                              "textDocument/documentSymbol", "textDocument/completion", "textDocument/definition",
                              "textDocument/declaration", "textDocument/references", "textDocument/rename",
                              "textDocument/hover", "textDocument/signatureHelp", "textDocument/formatting",
                              "ZQ/五行拓扑查询"};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(LSP服务::方法码之(名[i]), static_cast<LSP方法码>(i)) << 名[i];
    EXPECT_EQ(LSP服务::方法码之("Initialize"), LSP方法码::未知);
    EXPECT_EQ(LSP服务::方法码之("exit "), LSP方法码::未知);
}

// The raw id is echoed when it is a JSON number, string or null. Anything else falls back to the
// request number: "12abc" goes out as 12, "true" as 0, and an empty id as -1.
TEST(LSP文本, 构建响应回显请求的标识) {
    struct 例 {
        const char* 标识;
        int32_t 号;
        const char* 出;
    };
    const 例 结果例[] = {
        {"7", 7, R"({"jsonrpc":"2.0","id":7,"result":null})"},
        {R"("a\"b")", 0, R"({"jsonrpc":"2.0","id":"a\"b","result":null})"},
        {R"("12")", 12, R"({"jsonrpc":"2.0","id":"12","result":null})"},
        {"-1.5e3", -1, R"({"jsonrpc":"2.0","id":-1.5e3,"result":null})"},
        {"null", 0, R"({"jsonrpc":"2.0","id":null,"result":null})"},
        // What is no JSON-RPC id goes out as its number, so the envelope stays one object.
        {"12abc", 12, R"({"jsonrpc":"2.0","id":12,"result":null})"},
        {"true", 0, R"({"jsonrpc":"2.0","id":0,"result":null})"},
        {R"({"a":1})", 0, R"({"jsonrpc":"2.0","id":0,"result":null})"},
        {"1.", 1, R"({"jsonrpc":"2.0","id":1,"result":null})"},
        {"", -1, R"({"jsonrpc":"2.0","id":-1,"result":null})"},
    };
    for (const 例& e : 结果例) {
        LSP响应 r;
        r.标识原文 = e.标识;
        r.请求号 = e.号;
        r.结果 = "null";
        EXPECT_EQ(LSP服务::构建响应(r), e.出) << e.标识;
    }
    // An error response carries code and escaped message under "error" and drops 结果. With no raw
    // id, the id comes from request number -1.
    LSP响应 错误;
    错误.请求号 = -1;
    错误.是否错误 = true;
    错误.错误码 = -32700;
    错误.错误信息 = "解析错误:无效的JSON\"";
    错误.结果 = "ignored";
    EXPECT_EQ(LSP服务::构建响应(错误),
              R"({"jsonrpc":"2.0","id":-1,"error":{"code":-32700,"message":"解析错误:无效的JSON\""}})");
}

// Bytes fed to the reader in pieces of at most 块 bytes; what it read and how it ended.
struct 喂入 {
    std::string 数据;
    // Caps how many bytes one receive hands over; the default of 1 MiB is larger than any message
    // here, so it bites only where a test lowers it.
    size_t 块 = 1 << 20;
    // Bytes handed out so far, which lets a test see exactly where the reader stopped consuming.
    size_t 位置 = 0;
    // The receiver captures this, so the 喂入 must outlive every read that uses it; past the data it
    // returns 0, as a closed peer would.
    LSP服务::接收函数 函数() {
        return [this](char* 缓冲, size_t n) -> long long {
            if (位置 >= 数据.size()) return 0;
            // Takes the smallest of the reader's buffer size, the piece cap and the bytes left.
            const size_t k = std::min({n, 块, 数据.size() - 位置});
            std::copy_n(数据.data() + 位置, k, 缓冲);
            位置 += k;
            return static_cast<long long>(k);
        };
    }
};

// Only "Content-Length" or "content-length" counts, and blanks or tabs after the colon are
// skipped. The value is a leading integer, so "17abc" reads as 17. "Content-Length" beats a
// lowercase field, and of two "Content-Length" fields the first wins. Zero, negative, overflowing
// or over-limit lengths fail. So do request lines and malformed or LF-only lines.
TEST(LSP文本, 读取消息的头部) {
    struct 例 {
        std::string 头;
        bool 成功;
    };
    const std::string 体 = R"({"method":"exit"})";
    const std::string n = std::to_string(体.size());
    const 例 例表[] = {
        {"Content-Length: " + n + "\r\n\r\n", true},
        {"content-length: " + n + "\r\n\r\n", true},
        {"CONTENT-LENGTH: " + n + "\r\n\r\n", false},
        {"Content-Length:\t " + n + "\r\n\r\n", true},
        {"Content-Length:" + n + "abc\r\n\r\n", true},
        {"Content-Type: application/vscode-jsonrpc; charset=utf-8\r\nContent-Length: " + n + "\r\n\r\n", true},
        {"Content-Length: " + n + "\r\nContent-Length: 1\r\n\r\n", true},
        {"content-length: 1\r\nContent-Length: " + n + "\r\n\r\n", true},
        {"Content-Length: 0\r\n\r\n", false},
        {"Content-Length: -5\r\n\r\n", false},
        {"Content-Length: 10485761\r\n\r\n", false},
        {"Content-Length: 99999999999999999999999\r\n\r\n", false},
        {"X-Length: " + n + "\r\n\r\n", false},
        {"\r\n\r\n", false},
        // A request line, a field name with a blank, a line without colon, a value holding a
        // field of its own: none of them is a header field.
        {"POST / HTTP/1.1\r\nHost: 127.0.0.1:9527\r\nContent-Length: " + n + "\r\n\r\n", false},
        {"Content Length: " + n + "\r\n\r\n", false},
        {"Content-Length: " + n + "\r\nX\r\n\r\n", false},
        {"X-Note: Content-Length: " + n + "\r\n\r\n", false},
        {"X: a\nContent-Length: " + n + "\r\n\r\n", false},
        {"\r\nContent-Length: " + n + "\r\n\r\n", false},
    };
    // The body is appended to each header, and the output starts as "旧" so that each failed read
    // is shown to leave it empty.
    for (const 例& e : 例表) {
        喂入 源{e.头 + 体};
        std::string 出 = "旧";
        EXPECT_EQ(LSP服务::读取消息(源.函数(), 出), e.成功) << e.头;
        EXPECT_EQ(出, e.成功 ? 体 : "") << e.头;
    }
}

// The helper pads one "X: " field so the header totals 总长 bytes. For 8193, that is 8193 - 3 - 2 -
// 21 = 8167 'a's.
TEST(LSP文本, 读取消息的边界) {
    // The longest header accepted is 8193 bytes, blank line included.
    auto 头 = [](size_t 总长) {
        const std::string 尾 = "Content-Length: 1\r\n\r\n";
        return "X: " + std::string(总长 - 3 - 2 - 尾.size(), 'a') + "\r\n" + 尾;
    };
    for (const auto& [长, 成功] : {std::pair{size_t{8193}, true}, std::pair{size_t{8194}, false}}) {
        喂入 源{头(长) + "x"};
        ASSERT_EQ(头(长).size(), 长);
        std::string 出;
        EXPECT_EQ(LSP服务::读取消息(源.函数(), 出), 成功) << 长;
    }
    {
        // A header that never ends is given up right after byte 8193.
        喂入 源{std::string(20000, 'a')};
        std::string 出;
        EXPECT_FALSE(LSP服务::读取消息(源.函数(), 出));
        // Exactly 8193 bytes are consumed and no more, because the reader asks for one header byte
        // at a time.
        EXPECT_EQ(源.位置, 8193u);
    }
    {
        // 10 MiB exactly is read whole, through a receiver giving small pieces.
        const std::string 大(LSP服务::消息体上限, 'x');
        喂入 源{"Content-Length: 10485760\r\n\r\n" + 大};
        源.块 = 65536;
        std::string 出;
        EXPECT_TRUE(LSP服务::读取消息(源.函数(), 出));
        EXPECT_EQ(出.size(), 大.size());
    }
    {
        // Two messages back to back: each read takes exactly its length.
        喂入 源{LSP服务::封帧("ab") + LSP服务::封帧("{}") + "Content-Length: 5\r\n\r\nabc"};
        std::string 出;
        ASSERT_TRUE(LSP服务::读取消息(源.函数(), 出));
        EXPECT_EQ(出, "ab");
        ASSERT_TRUE(LSP服务::读取消息(源.函数(), 出));
        EXPECT_EQ(出, "{}");
        // The peer closes inside the third body.
        EXPECT_FALSE(LSP服务::读取消息(源.函数(), 出));
        EXPECT_EQ(出, "");
    }
    {
        // A receiver that fails (a stop, a broken connection) ends the read in the header.
        std::string 出;
        // A negative receive ends the read as a failure.
        EXPECT_FALSE(LSP服务::读取消息([](char*, size_t) -> long long { return -1; }, 出));
    }
    // The length counts bytes, not characters: "金" is three bytes in UTF-8.
    EXPECT_EQ(LSP服务::封帧("金"), "Content-Length: 3\r\n\r\n金");
}

}  // namespace
