// The IDE's language server: JSON-RPC 2.0 over TCP on 127.0.0.1, framed by a Content-Length
// header, one client at a time on a service thread of its own. It answers from the symbol index
// and the completer, keeps a bounded log and a session identity renewed on each project binding,
// and exports a snapshot of the session into the project's 构建输出 folder.
//
// Messages are handled as plain text, without a JSON parser: 取JSON字段 finds a key anywhere (the
// handlers' look-ups inside "params"), while 解析请求 takes "id", "method" and "params" from the
// top level of the message only, so that nothing nested can pose as them.
//
// Threads: the UI thread calls the public operations; the service thread runs the accept loop,
// the client session, the parser and every handler. 主锁 guards the four bound pointers and the
// log; 文档锁 guards the project binding, the session id, the open documents and the diagnostics
// cache. Lock order: 文档锁, then 主锁 (a log entry written during document work); no handler
// holds a server lock while it calls the indexer or the completer.
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include "ide/intel/符号记录.h"
#include "services/网络套接字.h"

class 符号索引器;
class 补全器;
class 检测器;
class SM3哈希器;

// The methods the server knows, in the order of its method table; 未知 for every other name.
enum class LSP方法码 : int32_t {
    初始化, 已初始化, 关闭, 退出,
    文档打开, 文档变更, 文档保存, 文档关闭,
    文档符号, 补全, 定义, 声明, 引用, 重命名, 悬停, 签名帮助, 格式化, 五行拓扑查询,
    未知,
};

// One parsed message.
struct LSP请求 {
    std::string 原文;      // the body as received
    std::string 方法;      // the top-level "method" without its quotes
    int32_t 请求号 = 0;    // the id as a number (a quoted id read inside its quotes); -1 without id
    std::string 参数;      // raw text of the top-level "params", empty when absent
    LSP方法码 方法码 = LSP方法码::初始化;
    bool 是否通知 = false; // no top-level "id"
    std::string 标识原文;  // the top-level "id" token as received, echoed in the answer
};

// One answer before it is framed.
struct LSP响应 {
    int32_t 请求号 = 0;
    std::string 结果;      // raw JSON of "result"
    int32_t 错误码 = 0;
    std::string 错误信息;
    bool 是否错误 = false;
    std::string 标识原文;  // the request's id token; the envelope writes 请求号 when it is no JSON id
};

// One entry of the server's log.
struct LSP日志条目 {
    std::string 时间;      // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::string 类型;      // "请求", "响应", "通知" or "错误"
    std::string 方法;      // at most 200 bytes
    int32_t 请求号 = 0;
    std::string 详情;      // at most 200 bytes
    bool 是否错误 = false;
};

// What one export of the session writes.
struct LSP会话快照 {
    std::string 工程路径;
    std::string 附加指纹;
    std::string 默克尔根;
    std::string 导出时间;
    std::string 会话ID;
    std::string 版本文本;
    int32_t 请求数 = 0;
    int32_t 诊断数 = 0;
    std::vector<std::string> 打开文档;
};

// One cached diagnostic of a document (nothing fills the cache; the snapshot counts it).
struct LSP诊断 {
    int32_t 行 = 0;
    int32_t 严重性 = 0;
    std::string 消息;
};

class LSP服务 {
public:
    static constexpr int 默认端口 = 9527;
    static constexpr size_t 日志上限 = 1000;
    static constexpr size_t 日志字段上限 = 200;
    static constexpr size_t 头部上限 = 8192;
    static constexpr long long 消息体上限 = 10485760;
    static constexpr std::string_view 版本文本{"ZQLumoV10.0.1"};
    // The first 20 bytes of "CalvostraZQ_LSP快照V1.0": it ends inside 照.
    static constexpr std::string_view 快照魔数{"CalvostraZQ_LSP\xE5\xBF\xAB\xE7\x85", 20};

    // Bytes received into the buffer: more than 0, 0 when the peer closed, less than 0 on failure.
    using 接收函数 = std::function<long long(char* 缓冲, size_t 字节数)>;

    LSP服务();
    ~LSP服务();
    LSP服务(const LSP服务&) = delete;
    LSP服务& operator=(const LSP服务&) = delete;

    // ---- Life cycle (UI thread) ----
    bool 启动服务(int32_t 端口);
    bool 停止服务();
    bool 是否运行() const { return 运行中.load(); }
    int32_t 获取状态() const { return 服务状态.load(); }
    int32_t 获取端口() const { return 端口; }
    int32_t 获取请求计数() const { return 请求计数.load(); }
    std::vector<LSP日志条目> 获取日志() const;

    // ---- Bindings (UI thread) ----
    void 绑定索引器(符号索引器* 索引器);
    void 绑定补全器(补全器* 补全);
    void 绑定检测器(检测器* 检测);
    void 绑定SM3哈希器(SM3哈希器* 哈希器);
    // Only after 停止服务: no handler may be using the services it forgets.
    void 解绑组件();
    bool 绑定工程(const std::string& 工程);
    bool 解绑工程();
    std::vector<std::string> 打开文档() const;
    std::string 当前会话ID() const;

    // ---- Log ----
    void 追加日志(std::string_view 类型, std::string_view 方法, int32_t 请求号, std::string_view 详情, bool 是否错误);
    static std::string 当前UTC时间();

    // ---- Framing ----
    // One framed body through 接收 (the header a byte at a time, then the body whole). False when
    // the peer closes, a receive fails, a header line is no field, the header outgrows 8192 bytes
    // or its Content-Length is missing or outside 1 .. 10 MiB.
    static bool 读取消息(const 接收函数& 接收, std::string& 体);
    // The header and the body, each sent whole; false when a send fails.
    static bool 发送消息(套接字句柄 s, std::string_view 体);
    // "Content-Length: N\r\n\r\n" then the body.
    static std::string 封帧(std::string_view 体);

    // ---- Messages ----
    // False (a parse error) when the message has no top-level "method".
    static bool 解析请求(std::string 体, LSP请求& 请求);
    static LSP方法码 方法码之(std::string_view 方法);
    bool 处理消息(const LSP请求& 请求, LSP响应& 响应);
    static std::string 构建响应(const LSP响应& 响应);

    // ---- Handlers (service thread; (request, answer) -> served) ----
    bool 处理初始化(const LSP请求& 请求, LSP响应& 响应);
    bool 处理文档打开(const LSP请求& 请求, LSP响应& 响应);
    bool 处理文档变更(const LSP请求& 请求, LSP响应& 响应);
    bool 处理文档保存(const LSP请求& 请求, LSP响应& 响应);
    bool 处理文档关闭(const LSP请求& 请求, LSP响应& 响应);
    bool 处理悬停(const LSP请求& 请求, LSP响应& 响应);
    bool 处理文档符号(const LSP请求& 请求, LSP响应& 响应);
    bool 处理补全(const LSP请求& 请求, LSP响应& 响应);
    bool 处理定义跳转(const LSP请求& 请求, LSP响应& 响应);
    bool 处理引用查找(const LSP请求& 请求, LSP响应& 响应);
    bool 处理重命名(const LSP请求& 请求, LSP响应& 响应);
    bool 处理五行拓扑查询(const LSP请求& 请求, LSP响应& 响应);

    struct 符号描述 {
        std::string 名称;
        std::string 详情;
        std::string 文档;
    };
    static 符号描述 生成符号描述(const 符号记录& 记录);

    // ---- Text operations (any thread, no state) ----
    // The raw value text of the first "key" anywhere in the text (a string keeps its quotes).
    static bool 取JSON字段(std::string_view 文本, std::string_view 键, std::string& 值);
    static std::string JSON转义(std::string_view 文本);
    static std::string 路径转URI(std::string_view 路径);
    static std::string URI转路径(std::string_view uri);
    static std::string 模块显示名(int32_t 模块);
    // A value that begins with a double quote: the bytes between its first and its last one.
    static std::string_view 去引号(std::string_view 值);
    // The leading decimal integer (white space skipped, optional sign), saturated to 32 bits; 0
    // without digits.
    static int32_t 读前导整数(std::string_view 文本);

    // ---- Session snapshot ----
    bool 导出快照(const std::string& 工程, const std::string& 指纹);
    static bool 序列化快照(const LSP会话快照& 快照, std::string& 字节);

private:
    using 处理函数 = bool (LSP服务::*)(const LSP请求&, LSP响应&);
    struct 方法项 {
        std::string_view 名称;
        处理函数 处理;
        int32_t 之后状态;  // -1: unchanged
    };
    static const 方法项 方法表[];

    void 接受连接循环();
    void 客户端会话(套接字句柄 s);
    // The document path of a request: its "uri" without quotes, as a path.
    static std::string 文档路径(const LSP请求& 请求);
    static std::optional<符号记录> 请求行上的符号(const 符号索引器& 索引器, const LSP请求& 请求);

    // The bound services, read under 主锁.
    符号索引器* 取索引器() const;
    补全器* 取补全器() const;
    void 解绑工程_锁内(std::string& 旧工程);

    符号索引器* 索引器_ = nullptr;
    补全器* 补全器_ = nullptr;
    检测器* 检测器_ = nullptr;
    SM3哈希器* 哈希器_ = nullptr;
    mutable std::mutex 主锁;
    std::atomic<bool> 运行中{false};
    std::atomic<int32_t> 服务状态{0};
    std::atomic<int32_t> 请求计数{0};
    // Taken by exchange, so that a stop and the end of a session never both close one socket.
    std::atomic<套接字句柄> 监听套接字{0};
    int32_t 端口 = 0;
    std::thread 服务线程;
    std::string 工程路径;
    std::string 会话ID;
    std::vector<std::string> 打开文档列表;
    std::atomic<套接字句柄> 客户端套接字{0};
    mutable std::mutex 文档锁;
    std::deque<LSP日志条目> 日志;
    std::map<std::string, std::vector<LSP诊断>> 文档诊断缓存;
    bool 网络已启动 = false;
};
