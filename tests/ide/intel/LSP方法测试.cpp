// The method table and its handlers, byte for byte, on a small indexed project; the states the
// table moves, the log with its cuts and its cap, the project binding.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/ide/intel/LSP测试辅助.h"

namespace {

using LSP方法 = LSP夹具;

TEST_F(LSP方法, 查询的回答逐字节) {
    LSP服务 服务;
    绑定服务(服务);
    // The URI is JSON-escaped because every expected answer below embeds it inside a JSON string
    // and is compared as wire text.
    const std::string uri = LSP服务::JSON转义(LSP服务::路径转URI(源));
    // This is the detail and documentation fragment of the function's documentSymbol entry; it is
    // kept apart so the long expected array stays readable.
    const std::string 函数描述 = R"J("detail":"五行:金(安全/加密) 分层:未明确 作用域:工程全局 签名:(a, b) {","documentation":"ZQLumo符号 - 计算 (访问权限:默认)")J";
    const std::string 悬停计算 =
        R"({"contents":{"kind":"markdown","value":"### 计算\n\n**所属五行**: 金(安全/加密)\n\n**阴阳分层**: 未明确\n\n**作用域**: 工程全局\n\n**签名**: `(a, b) {`"}})";
    struct 例 {
        std::string 请求, 结果;
    };
    const 例 例表[] = {
        // The function holds lines 1-4 and comes before its local: it answers for line 2 too.
        {位置请求("textDocument/hover", 源, 0), 悬停计算},
        {位置请求("textDocument/hover", 源, 1), 悬停计算},
        {位置请求("textDocument/hover", 源, 4), "null"},
        {位置请求("textDocument/hover", 源 + "x", 0), "null"},
        {位置请求("textDocument/hover", 源, -2147483647 - 1), "null"},
        {位置请求("textDocument/hover", 源, 2147483647), "null"},
        {位置请求("textDocument/definition", 源, 2),
         R"({"uri":")" + uri + R"(","range":{"start":{"line":0,"character":0},"end":{"line":1,"character":0}}})"},
        {位置请求("textDocument/declaration", 源, 3),
         R"({"uri":")" + uri + R"(","range":{"start":{"line":0,"character":0},"end":{"line":1,"character":0}}})"},
        {位置请求("textDocument/definition", 源, 9), "null"},
        {位置请求("textDocument/documentSymbol", 源, 0),
         R"([{"name":"计算","kind":1,"range":{"start":{"line":0,"character":0},"end":{"line":4,"character":0}},)"
         R"("selectionRange":{"start":{"line":0,"character":0},"end":{"line":1,"character":0}},)" +
             函数描述 +
             R"(},{"name":"和","kind":2,"range":{"start":{"line":1,"character":0},"end":{"line":2,"character":0}},)"
             R"("selectionRange":{"start":{"line":1,"character":0},"end":{"line":2,"character":0}},)"
             R"J("detail":"五行:金(安全/加密) 分层:未明确 作用域:函数局部","documentation":"ZQLumo符号 - 和 (访问权限:公共)"}])J"},
        {位置请求("textDocument/documentSymbol", 源 + "x", 0), "[]"},
        {位置请求("textDocument/references", 源, 0), "[]"},
        {位置请求("textDocument/rename", 源, 0), R"({"changes":{}})"},
        {位置请求("textDocument/signatureHelp", 源, 0), "null"},
        {位置请求("textDocument/formatting", 源, 0), "null"},
    };
    // Streaming the request names the failing case, since all cases share one loop.
    for (const 例& e : 例表) EXPECT_EQ(发(服务, e.请求), 结果1(e.结果)) << e.请求;

    // The Merkle root is read from the indexer itself, so the test does not depend on its value.
    // The count of 2 is the function plus its local, and the SM3 fingerprint field is empty.
    const 符号索引器::状态 状态 = 索引器.读取状态();
    EXPECT_EQ(发(服务, R"({"id":1,"method":"ZQ/五行拓扑查询"})"),
              结果1(R"({"工程路径":")" + LSP服务::JSON转义(工程) + R"(","Merkle根哈希":")" + 状态.默克尔根 +
                    R"(","符号总数量":2,"索引库SM3指纹":""})"));
}

// The expected list is built from the completer's own candidates, so this test checks how the
// server encodes candidates, not which candidates the completer picks.
TEST_F(LSP方法, 补全回答补全器的候选) {
    写源("工程/主.zq", "变量 根量 = 1\n");  // a candidate of the root module
    LSP服务 服务;
    绑定服务(服务);
    const std::vector<补全候选> 候选 = 补全.触发补全(源, "", 0, "");
    ASSERT_FALSE(候选.empty());
    // The candidate count is bounded at 50 before the whole list is compared element by element.
    ASSERT_LE(候选.size(), 50u);
    std::string 期望 = "[";
    bool 有根 = false;
    for (const 补全候选& c : 候选) {
        // A size above 1 means something already follows "[", so every candidate but the first
        // gets a leading comma.
        if (期望.size() > 1) 期望 += ",";
        期望 += R"({"label":")" + LSP服务::JSON转义(c.标签) + R"(","kind":1,"detail":")" + c.分组标签 + "\"";
        // Root-module candidates (module 5) carry no documentation field; the others name their
        // module's display text.
        if (c.模块 != 5) 期望 += R"(,"documentation":"五行:)" + LSP服务::模块显示名(c.模块) + "\"";
        有根 = 有根 || c.模块 == 5;
        期望 += "}";
    }
    期望 += "]";
    EXPECT_TRUE(有根);
    EXPECT_EQ(发(服务, 位置请求("textDocument/completion", 源, 1)), 结果1(期望));
    // The position plays no part; a request without uri still gets the root module's candidates.
    EXPECT_EQ(发(服务, 位置请求("textDocument/completion", 源, 99)), 结果1(期望));
    // A completion request with no params at all must still produce candidates, not an empty
    // array.
    EXPECT_NE(发(服务, R"({"id":1,"method":"textDocument/completion"})"), 结果1("[]"));
}

TEST_F(LSP方法, 源中与索引中的引号转义后送出) {
    // Names come from source lines and the root from the index file: a quote stays inside its string.
    const std::string 文件 = 写源("工程/金/引号.zq", "函数 坏\"名(a) {\n}\n变量 x\\y = \"1\"\n");
    LSP服务 服务;
    绑定服务(服务);
    EXPECT_EQ(发(服务, 位置请求("textDocument/hover", 文件, 0)),
              结果1(R"({"contents":{"kind":"markdown","value":"### 坏\"名\n\n**所属五行**: 金(安全/加密)\n\n)"
                    R"(**阴阳分层**: 未明确\n\n**作用域**: 工程全局\n\n**签名**: `(a) {`"}})"));
    const std::string 符号 = 发(服务, 位置请求("textDocument/documentSymbol", 文件, 0));
    EXPECT_NE(符号.find(R"("name":"坏\"名")"), std::string::npos) << 符号;
    EXPECT_NE(符号.find(R"("name":"x\\y")"), std::string::npos) << 符号;

    // An index written for this folder whose root holds a quote and a backslash.
    const std::string 伪 = 符号索引器::序列化索引(工程, "r\"}\\", {}, {});
    平台_创建多级目录(路径("工程/构建输出"));
    写(路径("工程/构建输出/工程索引.zqindex"), std::vector<uint8_t>(伪.begin(), 伪.end()));
    符号索引器 载入;
    载入.绑定工程(工程);
    ASSERT_EQ(载入.读取状态().默克尔根, "r\"}\\");
    LSP服务 拓扑;
    // Only the loaded indexer is bound, which is why the topology answer reports 0 symbols.
    拓扑.绑定索引器(&载入);
    EXPECT_EQ(发(拓扑, R"({"id":1,"method":"ZQ/五行拓扑查询"})"),
              结果1(R"({"工程路径":")" + LSP服务::JSON转义(工程) + R"(","Merkle根哈希":"r\"}\\","符号总数量":0,"索引库SM3指纹":""})"));
    载入.绑定工程("");  // nothing to write back into the test folder
}

#ifndef _WIN32
TEST_F(LSP方法, 路径中的反斜杠在URI里转义) {
    // The document path is matched as the client wrote it (nothing is unescaped): a raw backslash
    // finds the file, and the location names it escaped.
    const std::string 文件 = 写源("反\\斜/金/计算.zq", LSP测试源);
    LSP服务 服务;
    // Only the folder whose name contains the backslash is indexed, so a match can come only from
    // the raw-backslash path.
    索引到底(索引器, 路径("反\\斜"));
    服务.绑定索引器(&索引器);
    // The URI is assembled by hand from the raw path, with no escaping, and the position gives
    // only a line.
    const std::string 请求 = R"({"id":1,"method":"textDocument/definition","params":{"textDocument":{"uri":"file://)" + 文件 +
                            R"("},"position":{"line":0}}})";
    // In the expected location the backslash appears doubled, as the JSON escape of a single one.
    EXPECT_EQ(发(服务, 请求),
              结果1(R"({"uri":"file://)" + 根 + R"(/反\\斜/金/计算.zq","range":{"start":{"line":0,"character":0},"end":{"line":1,"character":0}}})"));
}
#endif

TEST_F(LSP方法, 分层与作用域的文字) {
    写源("工程/木/层.zq", "阳层 {\n函数 开(x) {\n}\n}\n阴层 {\n私有 函数 闭() {\n}\n}\n");
    LSP服务 服务;
    绑定服务(服务);
    const std::string 文件 = 路径("工程/木/层.zq");
    auto 悬停 = [&](int 行) { return 发(服务, 位置请求("textDocument/hover", 文件, 行)); };
    EXPECT_NE(悬停(1).find(R"(**所属五行**: 木(业务/学习)\n\n**阴阳分层**: 阳层(公开接口)\n\n**作用域**: 工程全局\n\n**签名**: `(x) {`)"),
              std::string::npos)
        << 悬停(1);
    EXPECT_NE(悬停(5).find(R"(**阴阳分层**: 阴层(私有实现)\n\n**作用域**: 模块私有\n\n**签名**: `() {`)"), std::string::npos)
        << 悬停(5);

    struct 例 {
        符号记录 记录;
        const char* 详情;
        const char* 文档;
    };
    // The records are built by hand to drive 生成符号描述 without a scan. Module 0 gives 金, 5 gives
    // 根(未分类) and 9 gives 未知. Layer 0 gives 阳层, while 2 and 7 both give 未明确. Access 2, 0 and 1 give
    // 工程全局, 函数局部 and 模块私有.
    符号记录 函数;
    函数.名称 = "计算";
    函数.模块 = 0;
    函数.层 = 0;
    函数.访问 = 2;
    函数.访问词 = "公共";
    函数.签名 = "(a, b) {";
    符号记录 变量;
    变量.名称 = "v";
    变量.模块 = 5;
    变量.层 = 2;
    变量.访问 = 0;
    符号记录 怪;
    怪.名称 = "w";
    怪.模块 = 9;
    怪.层 = 7;
    怪.访问 = 1;
    怪.访问词 = "私有";
    // The signature is appended to the detail only when it is non-empty. The access word in
    // parentheses is added to the documentation only when 访问词 is set, which is why v's line ends
    // at its name.
    const 例 例表[] = {
        {函数, "五行:金(安全/加密) 分层:阳层 作用域:工程全局 签名:(a, b) {", "ZQLumo符号 - 计算 (访问权限:公共)"},
        {变量, "五行:根(未分类) 分层:未明确 作用域:函数局部", "ZQLumo符号 - v"},
        {怪, "五行:未知 分层:未明确 作用域:模块私有", "ZQLumo符号 - w (访问权限:私有)"},
    };
    for (const 例& e : 例表) {
        const LSP服务::符号描述 d = LSP服务::生成符号描述(e.记录);
        EXPECT_EQ(d.名称, e.记录.名称);
        EXPECT_EQ(d.详情, e.详情);
        EXPECT_EQ(d.文档, e.文档);
    }
}

// With nothing bound, documentSymbol and completion log an error entry but still answer success
// with an empty array. Each response entry gives the byte length of its result: "null" is 4, "[]"
// is 2 and {"changes":{}} is 14.
TEST_F(LSP方法, 未绑定组件时的平常回答) {
    LSP服务 服务;
    struct 例 {
        std::string 请求, 结果;
    };
    const 例 例表[] = {
        {位置请求("textDocument/hover", 源, 0), "null"},
        {位置请求("textDocument/definition", 源, 0), "null"},
        {位置请求("textDocument/documentSymbol", 源, 0), "[]"},
        {位置请求("textDocument/completion", 源, 0), "[]"},
        {位置请求("textDocument/references", 源, 0), "[]"},
        {位置请求("textDocument/rename", 源, 0), R"({"changes":{}})"},
        {R"({"id":1,"method":"ZQ/五行拓扑查询"})", "{}"},
    };
    for (const 例& e : 例表) EXPECT_EQ(发(服务, e.请求), 结果1(e.结果)) << e.请求;
    EXPECT_EQ(日志行(服务), (std::vector<std::string>{
                               "请求|textDocument/hover|1|textDocument/hover id=1",
                               "响应|textDocument/hover|1|成功 4字节",
                               "请求|textDocument/definition|1|textDocument/definition id=1",
                               "响应|textDocument/definition|1|成功 4字节",
                               "请求|textDocument/documentSymbol|1|textDocument/documentSymbol id=1",
                               "错误|符号查询|1|索引器未绑定|错",
                               "响应|textDocument/documentSymbol|1|成功 2字节",
                               "请求|textDocument/completion|1|textDocument/completion id=1",
                               "错误|补全请求|1|补全器未绑定|错",
                               "响应|textDocument/completion|1|成功 2字节",
                               "请求|textDocument/references|1|textDocument/references id=1",
                               "响应|textDocument/references|1|成功 2字节",
                               "请求|textDocument/rename|1|textDocument/rename id=1",
                               "通知|重命名请求|1|重命名预览(需通过IDE重构引擎执行)",
                               "响应|textDocument/rename|1|成功 14字节",
                               "请求|ZQ/五行拓扑查询|1|ZQ/五行拓扑查询 id=1",
                               "响应|ZQ/五行拓扑查询|1|成功 2字节",
                           }));
}

// The state moves 0, 3, 4, 5 through initialize, initialized and shutdown.
TEST_F(LSP方法, 握手文档同步与状态) {
    LSP服务 服务;
    绑定服务(服务);
    EXPECT_EQ(服务.获取状态(), 0);
    EXPECT_EQ(发(服务, R"({"jsonrpc":"2.0","id":7,"method":"initialize","params":{"clientName":"编辑器"}})"),
              R"({"jsonrpc":"2.0","id":7,"result":{"capabilities":{"textDocumentSync":1,"completionProvider":{"triggerCharacters":["."]},)"
              R"("definitionProvider":true,"referencesProvider":true,"renameProvider":true,"hoverProvider":true,)"
              R"("documentSymbolProvider":true,"documentFormattingProvider":true,"ZQ专属能力":{"五行语义标记":true,)"
              R"("架构违规诊断":true,"阴阳分层提示":true}},"serverInfo":{"name":"ZQLumoLSP服务","version":"1.0.0"}}})");
    EXPECT_EQ(服务.获取状态(), 3);
    // The second initialize names its client only under clientInfo; its log entry ends with an
    // empty client name (checked at entry 4 below).
    发(服务, R"({"id":8,"method":"initialize","params":{"clientInfo":{"name":"外"}}})");
    EXPECT_EQ(发(服务, R"({"method":"initialized","params":{}})"), "");
    EXPECT_EQ(服务.获取状态(), 4);

    const std::string 甲 = R"({"textDocument":{"uri":"file:///x/甲.zq"}})";
    const std::string 乙 = R"({"textDocument":{"uri":"file:///x/乙.zq"}})";
    auto 通知 = [&](const std::string& 方法, const std::string& 参数) {
        return 发(服务, R"({"method":")" + 方法 + R"(","params":)" + 参数 + "}");
    };
    // Log entries written so far are skipped, so only the document sync entries are compared.
    const size_t 起 = 服务.获取日志().size();
    通知("textDocument/didOpen", 甲);
    通知("textDocument/didOpen", 乙);
    // A didOpen sent with an id gets a null result. Opening 甲 a second time does not list it
    // twice, as the check of open documents shows.
    EXPECT_EQ(发(服务, R"({"id":3,"method":"textDocument/didOpen","params":)" + 甲 + "}"), R"({"jsonrpc":"2.0","id":3,"result":null})");
    const std::string 甲径 = LSP服务::URI转路径("file:///x/甲.zq"), 乙径 = LSP服务::URI转路径("file:///x/乙.zq");
    EXPECT_EQ(服务.打开文档(), (std::vector<std::string>{甲径, 乙径}));
    // An empty uri: an error answer for a request, nothing for a notification; nothing changes.
    EXPECT_EQ(发(服务, R"({"id":4,"method":"textDocument/didOpen","params":{"textDocument":{"uri":""}}})"),
              R"({"jsonrpc":"2.0","id":4,"error":{"code":-32602,"message":"缺少文档URI参数"}})");
    EXPECT_EQ(通知("textDocument/didOpen", "{}"), "");
    通知("textDocument/didChange", R"({"textDocument":{"uri":"file:///x/甲.zq"},"contentChanges":[{"text":"x"}]})");
    通知("textDocument/didSave", 甲);
    // A save without a URI logs no notification yet still answers success, unlike didOpen with no
    // URI, which logs error -32602.
    通知("textDocument/didSave", "{}");
    通知("textDocument/didClose", 甲);
    // Closing a document that was never opened still logs a close entry.
    通知("textDocument/didClose", R"({"textDocument":{"uri":"file:///x/丙.zq"}})");
    EXPECT_EQ(服务.打开文档(), std::vector<std::string>{乙径});
    EXPECT_EQ(日志行(服务, 起), (std::vector<std::string>{
                                   "请求|textDocument/didOpen|-1|textDocument/didOpen id=-1",
                                   "通知|文档打开|-1|" + 甲径,
                                   "响应|textDocument/didOpen|-1|成功 4字节",
                                   "请求|textDocument/didOpen|-1|textDocument/didOpen id=-1",
                                   "通知|文档打开|-1|" + 乙径,
                                   "响应|textDocument/didOpen|-1|成功 4字节",
                                   "请求|textDocument/didOpen|3|textDocument/didOpen id=3",
                                   "通知|文档打开|3|" + 甲径,
                                   "响应|textDocument/didOpen|3|成功 4字节",
                                   "请求|textDocument/didOpen|4|textDocument/didOpen id=4",
                                   "响应|textDocument/didOpen|4|错误 -32602|错",
                                   "请求|textDocument/didOpen|-1|textDocument/didOpen id=-1",
                                   "响应|textDocument/didOpen|-1|错误 -32602|错",
                                   "请求|textDocument/didChange|-1|textDocument/didChange id=-1",
                                   "通知|文档变更|-1|" + 甲径,
                                   "响应|textDocument/didChange|-1|成功 4字节",
                                   "请求|textDocument/didSave|-1|textDocument/didSave id=-1",
                                   "通知|文档保存|-1|触发重索引:" + 甲径,
                                   "响应|textDocument/didSave|-1|成功 4字节",
                                   "请求|textDocument/didSave|-1|textDocument/didSave id=-1",
                                   "响应|textDocument/didSave|-1|成功 4字节",
                                   "请求|textDocument/didClose|-1|textDocument/didClose id=-1",
                                   "通知|文档关闭|-1|" + 甲径,
                                   "响应|textDocument/didClose|-1|成功 4字节",
                                   "请求|textDocument/didClose|-1|textDocument/didClose id=-1",
                                   "通知|文档关闭|-1|" + LSP服务::URI转路径("file:///x/丙.zq"),
                                   "响应|textDocument/didClose|-1|成功 4字节",
                               }));

    // No state gates a method; shutdown moves to 5 and exit changes nothing here.
    EXPECT_EQ(发(服务, R"({"id":9,"method":"shutdown"})"), R"({"jsonrpc":"2.0","id":9,"result":null})");
    EXPECT_EQ(服务.获取状态(), 5);
    // After shutdown, hover still answers with content, so the state does not gate dispatch.
    EXPECT_NE(发(服务, 位置请求("textDocument/hover", 源, 0)), 结果1("null"));
    // Method names are matched case-sensitively. The string id is echoed in the answer, and the
    // log records it as request number 0.
    EXPECT_EQ(发(服务, R"({"id":"q","method":"textDocument/Hover"})"),
              R"({"jsonrpc":"2.0","id":"q","error":{"code":-32601,"message":"方法未实现:textDocument/Hover"}})");
    EXPECT_EQ(服务.获取状态(), 5);
    const std::vector<std::string> 握手 = 日志行(服务);
    // Entry 1 follows the first initialize's request entry, and entry 4 follows the second's.
    EXPECT_EQ(握手[1], "通知|初始化|7|客户端:编辑器");
    EXPECT_EQ(握手[4], "通知|初始化|8|客户端:");
    EXPECT_EQ(握手.back(), "错误|textDocument/Hover|0|未实现的方法|错");
}

TEST_F(LSP方法, 取消通知不引出回答) {
    LSP服务 服务;
    绑定服务(服务);
    // The unknown-method error is logged, but a notification gets no envelope.
    EXPECT_EQ(发(服务, R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":5}})"), "");
    EXPECT_EQ(日志行(服务), (std::vector<std::string>{"请求|$/cancelRequest|-1|$/cancelRequest id=-1",
                                                       "错误|$/cancelRequest|-1|未实现的方法|错"}));
}

TEST_F(LSP方法, 日志的截断与上限) {
    LSP服务 服务;
    // 1001 appends keep entries 2 to 1001.
    for (int i = 1; i <= 1001; ++i) 服务.追加日志("通知", "m", i, std::to_string(i), false);
    std::vector<LSP日志条目> 日志 = 服务.获取日志();
    ASSERT_EQ(日志.size(), 1000u);
    EXPECT_EQ(日志.front().请求号, 2);
    EXPECT_EQ(日志.back().请求号, 1001);
    // The timestamp is 20 characters, with 'T' at index 10 and a final 'Z'.
    EXPECT_EQ(日志.back().时间.size(), 20u);
    EXPECT_EQ(日志.back().时间[10], 'T');
    EXPECT_EQ(日志.back().时间.back(), 'Z');

    // Details and methods are cut to 200 bytes, also inside a character; a 10 MiB method
    // costs the log no more than a short one.
    服务.追加日志("通知", std::string(300, 'm'), 0, std::string(300, 'd'), true);
    日志 = 服务.获取日志();
    EXPECT_EQ(日志.back().方法, std::string(200, 'm'));
    EXPECT_EQ(日志.back().详情, std::string(200, 'd'));
    EXPECT_TRUE(日志.back().是否错误);
    std::string 汉字;
    // 67 three-byte characters make 201 bytes. The 200-byte cut splits the last one, as the plain
    // substr comparison shows.
    for (int i = 0; i < 67; ++i) 汉字 += "金";
    服务.追加日志("通知", "m", 0, 汉字, false);
    EXPECT_EQ(服务.获取日志().back().详情, 汉字.substr(0, 200));

    // The method name stays just under the message body cap, so the request is parsed and
    // dispatched, then cut in the log.
    const std::string 长方法(LSP服务::消息体上限 - 100, 'x');
    发(服务, R"({"id":1,"method":")" + 长方法 + R"("})");
    日志 = 服务.获取日志();
    ASSERT_EQ(日志.size(), 1000u);
    // An unknown method with an id adds a request entry and an error entry, so the last two
    // entries come from the long method.
    for (size_t i = 日志.size() - 2; i < 日志.size(); ++i) {
        EXPECT_EQ(日志[i].方法.size(), 200u);
        EXPECT_LE(日志[i].详情.size(), 200u);
    }
    // Entry 998 is the request entry. Its detail, the method followed by " id=1", is cut to
    // exactly 200 'x'.
    EXPECT_EQ(日志[998].详情, std::string(200, 'x'));

    服务.解绑组件();
    // Unbinding the components also clears the log.
    EXPECT_TRUE(服务.获取日志().empty());
}

TEST_F(LSP方法, 工程绑定开始新会话) {
    LSP服务 服务;
    // An empty project name is refused before anything is logged or a session is made.
    EXPECT_FALSE(服务.绑定工程(""));
    EXPECT_TRUE(服务.获取日志().empty());
    EXPECT_EQ(服务.当前会话ID(), "");
    ASSERT_TRUE(服务.绑定工程("甲"));
    const std::string 一 = 服务.当前会话ID();
    // The session ID is 24 characters and starts with the prefix checked next.
    EXPECT_EQ(一.size(), 7u + 17u);
    EXPECT_EQ(一.rfind("ZQ-LSP-20", 0), 0u);
    发(服务, R"({"method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///a.zq"}}})");
    ASSERT_EQ(服务.打开文档().size(), 1u);
    // Rebinding the same project clears the open documents.
    ASSERT_TRUE(服务.绑定工程("甲"));
    EXPECT_TRUE(服务.打开文档().empty());
    ASSERT_TRUE(服务.绑定工程("乙"));
    const std::string 三 = 服务.当前会话ID();
    std::vector<std::string> 行 = 日志行(服务);
    // The seven entries are: bind 甲, the didOpen's request, notification and response, bind 甲
    // again, unbind 甲, and bind 乙.
    ASSERT_EQ(行.size(), 7u);
    EXPECT_EQ(行[0], "通知|绑定工程|0|工程已绑定:甲 会话ID:" + 一);
    // Binding the same folder again starts a session without an unbinding entry.
    EXPECT_EQ(行[4].substr(0, 行[4].find(" 会话ID:")), "通知|绑定工程|0|工程已绑定:甲");
    EXPECT_EQ(行[5], "通知|解绑工程|0|工程已解绑:甲");
    EXPECT_EQ(行[6], "通知|绑定工程|0|工程已绑定:乙 会话ID:" + 三);
    EXPECT_TRUE(服务.解绑工程());
    EXPECT_EQ(日志行(服务).back(), "通知|解绑工程|0|工程已解绑:乙");
    // Unbinding keeps the last session ID.
    EXPECT_EQ(服务.当前会话ID(), 三);
    // A second unbind still returns true but adds no entry, leaving 8.
    EXPECT_TRUE(服务.解绑工程());
    EXPECT_EQ(日志行(服务).size(), 8u);
}

}  // namespace
