/*
 * Runs the language server's life cycle and transport. 启动服务 binds a loopback listener and starts
 * the service thread, whose accept loop serves one client at a time through 客户端会话. That session
 * reads framed bodies with 读取消息, parses and dispatches each one, and frames answers with 发送消息. A
 * stop and the end of a session can race for the same sockets, so each handle is taken out of its
 * atomic by exchange and closed only by whoever got it. 服务状态 is set to 1 while listening, 2 during
 * a session, 5 while stopping and 6 once stopped.
 */
#include "ide/intel/LSP服务.h"
#include <chrono>
#include <cstdio>
#include <system_error>
#include "core/线程对象.h"

namespace {

constexpr uint32_t 本机回环 = 0x7F000001;  // 127.0.0.1

struct UTC时刻 {
    int 年, 月, 日, 时, 分, 秒, 毫秒;
};

UTC时刻 现在UTC() {
    using namespace std::chrono;
    const auto 此刻 = floor<milliseconds>(system_clock::now());
    const auto 天 = floor<days>(此刻);
    const year_month_day 日期{天};
    const hh_mm_ss 钟点{此刻 - 天};
    return {static_cast<int>(日期.year()), static_cast<int>(static_cast<unsigned>(日期.month())),
            static_cast<int>(static_cast<unsigned>(日期.day())), static_cast<int>(钟点.hours().count()),
            static_cast<int>(钟点.minutes().count()), static_cast<int>(钟点.seconds().count()),
            static_cast<int>(钟点.subseconds().count())};
}

// A field's header line: a name of token characters, then the colon.
bool 服务_是字段名字符(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The declared body length of a complete header (ending in the blank line); -1 when a line is no
// "name: value" field or no Content-Length is there. Only the two spellings "Content-Length" and
// "content-length" are known; the value is read as atol reads it.
long long 服务_头部长度(std::string_view 头) {
    std::string_view 值[2];
    bool 有[2] = {false, false};
    头.remove_suffix(4);  // the blank line
    size_t 起 = 0;
    for (;;) {
        size_t 尾 = 头.find("\r\n", 起);
        if (尾 == std::string_view::npos) 尾 = 头.size();
        const std::string_view 行 = 头.substr(起, 尾 - 起);
        size_t 冒号 = 0;
        while (冒号 < 行.size() && 服务_是字段名字符(static_cast<unsigned char>(行[冒号]))) ++冒号;
        // A line with no name, no colon, or a non-token byte before its colon rejects the whole
        // header.
        if (冒号 == 0 || 冒号 == 行.size() || 行[冒号] != ':') return -1;
        // Splitting at CRLF can leave a lone CR or LF inside a line; such a line is rejected.
        if (行.find_first_of("\r\n") != std::string_view::npos) return -1;
        const std::string_view 名 = 行.substr(0, 冒号);
        const int 种 = 名 == "Content-Length" ? 0 : 名 == "content-length" ? 1 : -1;
        // Only the first line of each spelling is kept; the capitalised spelling wins over the
        // lower-case one below.
        if (种 >= 0 && !有[种]) {
            值[种] = 行.substr(冒号 + 1);
            有[种] = true;
        }
        if (尾 == 头.size()) break;
        起 = 尾 + 2;
    }
    const int 用 = 有[0] ? 0 : 有[1] ? 1 : -1;
    if (用 < 0) return -1;
    std::string_view v = 值[用];
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    bool 负 = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        负 = v.front() == '-';
        v.remove_prefix(1);
    }
    long long n = 0;
    // Digits stop adding once n exceeds the body limit, so a long digit run cannot overflow and
    // still yields a length that 读取消息 rejects.
    for (size_t i = 0; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        if (n <= LSP服务::消息体上限) n = n * 10 + (v[i] - '0');
    return 负 ? -n : n;
}

}  // namespace

// Remembered so the destructor cleans the network up only if startup succeeded.
LSP服务::LSP服务() { 网络已启动 = 套接字_启动(); }

LSP服务::~LSP服务() {
    // Stopping first joins the service thread, so no handler still uses the services unbound next.
    停止服务();
    解绑组件();
    if (const 套接字句柄 s = 客户端套接字.exchange(0)) 套接字_关闭(s, true);
    if (网络已启动) 套接字_清理();
}

bool LSP服务::启动服务(int32_t 新端口) {
    if (运行中) {
        追加日志("错误", "启动服务", 0, "服务已在运行中", true);
        return false;
    }
    const 套接字句柄 监听 = 套接字_创建TCP();
    if (!监听) {
        追加日志("错误", "启动服务", 0, "创建套接字失败,错误码:" + std::to_string(套接字_最近错误()), true);
        return false;
    }
    const char* 失败 = nullptr;
    if (!套接字_绑定回环端口(监听, 新端口)) 失败 = "绑定端口失败,错误码:";
    else if (!套接字_监听(监听, 5)) 失败 = "监听失败,错误码:";
    if (失败) {
        const int 错误号 = 套接字_最近错误();
        套接字_关闭(监听, false);
        追加日志("错误", "启动服务", 0, 失败 + std::to_string(错误号), true);
        return false;
    }
    const int32_t 原状态 = 服务状态;
    监听套接字 = 监听;
    // Set before the thread starts, so its loop does not exit at once on a false 运行中.
    运行中 = true;
    服务状态 = 1;
    try {
        服务线程 = std::thread(&LSP服务::接受连接循环, this);
    } catch (const std::system_error&) {
        运行中 = false;
        监听套接字 = 0;
        套接字_关闭(监听, false);
        服务状态 = 原状态;
        追加日志("错误", "启动服务", 0, "创建服务线程失败", true);
        return false;
    }
    端口 = 新端口;
    追加日志("通知", "启动服务", 0, "LSP服务已启动,监听127.0.0.1:" + std::to_string(新端口), false);
    return true;
}

bool LSP服务::停止服务() {
    if (!运行中) return true;
    运行中 = false;
    服务状态 = 5;
    // Each socket is taken once: the session that ends meanwhile finds its socket gone and leaves
    // it to this stop. Natively the sockets are only shut down here and closed after the join.
    套接字句柄 监听 = 监听套接字.exchange(0);
    套接字句柄 客户 = 客户端套接字.exchange(0);
    // A handle that 套接字_唤醒等待 reports as woken is dropped here and not closed again after the join.
    if (监听 && 套接字_唤醒等待(监听)) 监听 = 0;
    if (客户 && 套接字_唤醒等待(客户)) 客户 = 0;
    // Joined before the remaining handles are closed, so the service thread is no longer reading
    // from them.
    if (服务线程.joinable()) 服务线程.join();
    if (监听) 套接字_关闭(监听, false);
    if (客户) 套接字_关闭(客户, false);
    服务状态 = 6;
    追加日志("通知", "停止服务", 0, "LSP服务已停止", false);
    return true;
}

void LSP服务::接受连接循环() {
    for (;;) {
        if (!运行中) break;
        const 套接字句柄 监听 = 监听套接字.load();
        if (!监听) break;
        uint32_t 对端 = 0;
        const 套接字句柄 客户 = 套接字_接受(监听, &对端);
        if (!客户) {
            // A failed accept pauses 100 ms while running, then the loop rechecks whether to stop.
            if (运行中) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        if (对端 != 本机回环) {
            套接字_关闭(客户, false);
            追加日志("错误", "服务线程", 0, "拒绝非本地连接", true);
            continue;
        }
        服务状态 = 2;
        // Recording the client lets a stop shut it down; any handle still recorded is closed.
        if (const 套接字句柄 旧 = 客户端套接字.exchange(客户)) 套接字_关闭(旧, true);
        追加日志("通知", "服务线程", 0, "客户端已连接", false);
        // The session runs on this thread, so further connections wait in the backlog until it
        // ends.
        客户端会话(客户);
    }
    释放本线程对象();
}

void LSP服务::客户端会话(套接字句柄 s) {
    // The socket was recorded before 运行中 is read here, so a stop either is seen now or finds the
    // socket and shuts it down.
    const 接收函数 接收 = [this, s](char* 缓冲, size_t 字节数) -> long long {
        // Checked before every read, so a stop ends the session at its next receive.
        if (!运行中) return -1;
        return 套接字_接收(s, 缓冲, 字节数);
    };
    std::string 体;
    LSP请求 请求;
    LSP响应 响应;
    while (运行中) {
        if (!读取消息(接收, 体)) break;
        if (!解析请求(std::move(体), 请求)) {
            LSP响应 错误;
            错误.请求号 = -1;
            错误.是否错误 = true;
            // JSON-RPC parse error, answered with id -1; the session then reads the next message.
            错误.错误码 = -32700;
            错误.错误信息 = "解析错误:无效的JSON";
            发送消息(s, 构建响应(错误));
            continue;
        }
        处理消息(请求, 响应);
        if (!请求.是否通知) 发送消息(s, 构建响应(响应));
        ++请求计数;
        if (请求.方法码 == LSP方法码::退出) break;
    }
    套接字句柄 期望 = s;
    // Closed here only if still recorded; otherwise the stop that took the handle closes it.
    if (客户端套接字.compare_exchange_strong(期望, 0)) 套接字_关闭(s, true);
    服务状态 = 1;
    追加日志("通知", "客户端连接", 0, "客户端已断开", false);
}

bool LSP服务::读取消息(const 接收函数& 接收, std::string& 体) {
    体.clear();
    std::string 头;
    头.reserve(64);
    for (;;) {
        char c;
        // The header comes a byte at a time, so no body byte is consumed before the length is
        // known.
        if (接收(&c, 1) != 1) return false;
        头 += c;
        if (头.size() >= 4 && 头.ends_with("\r\n\r\n")) break;
        if (头.size() > 头部上限) return false;
    }
    const long long 长度 = 服务_头部长度(头);
    if (长度 < 1 || 长度 > 消息体上限) return false;
    体.resize(static_cast<size_t>(长度));
    for (size_t 已 = 0; 已 < 体.size();) {
        const long long n = 接收(体.data() + 已, 体.size() - 已);
        if (n <= 0 || static_cast<unsigned long long>(n) > 体.size() - 已) {
            体.clear();
            return false;
        }
        已 += static_cast<size_t>(n);
    }
    return true;
}

std::string LSP服务::封帧(std::string_view 体) {
    std::string 帧 = "Content-Length: " + std::to_string(体.size()) + "\r\n\r\n";
    帧 += 体;
    return 帧;
}

bool LSP服务::发送消息(套接字句柄 s, std::string_view 体) {
    // Header and body leave in one buffer: sent apart, the body could wait for the peer's
    // delayed acknowledgement of the header.
    const std::string 帧 = 封帧(体);
    std::string_view 余(帧);
    while (!余.empty()) {
        const long long n = 套接字_发送(s, 余.data(), 余.size());
        // Partial sends continue with the rest; 0 or an error stops with false.
        if (n <= 0) return false;
        余.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::vector<LSP日志条目> LSP服务::获取日志() const {
    std::lock_guard<std::mutex> 锁(主锁);
    return {日志.begin(), 日志.end()};
}

void LSP服务::追加日志(std::string_view 类型, std::string_view 方法, int32_t 请求号, std::string_view 详情,
                       bool 是否错误) {
    // The entry is built before taking the lock; method and details are cut to 200 bytes.
    LSP日志条目 条目{当前UTC时间(), std::string(类型), std::string(方法.substr(0, 日志字段上限)), 请求号,
                     std::string(详情.substr(0, 日志字段上限)), 是否错误};
    std::lock_guard<std::mutex> 锁(主锁);
    日志.push_back(std::move(条目));
    while (日志.size() > 日志上限) 日志.pop_front();
}

std::string LSP服务::当前UTC时间() {
    const UTC时刻 t = 现在UTC();
    char 文[40];
    std::snprintf(文, sizeof 文, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.年, t.月, t.日, t.时, t.分, t.秒);
    return 文;
}

void LSP服务::绑定索引器(符号索引器* 索引器) {
    std::lock_guard<std::mutex> 锁(主锁);
    索引器_ = 索引器;
}

void LSP服务::绑定补全器(补全器* 补全) {
    std::lock_guard<std::mutex> 锁(主锁);
    补全器_ = 补全;
}

void LSP服务::绑定检测器(检测器* 检测) {
    std::lock_guard<std::mutex> 锁(主锁);
    检测器_ = 检测;
}

void LSP服务::绑定SM3哈希器(SM3哈希器* 哈希器) {
    std::lock_guard<std::mutex> 锁(主锁);
    哈希器_ = 哈希器;
}

符号索引器* LSP服务::取索引器() const {
    std::lock_guard<std::mutex> 锁(主锁);
    return 索引器_;
}

补全器* LSP服务::取补全器() const {
    std::lock_guard<std::mutex> 锁(主锁);
    return 补全器_;
}

void LSP服务::解绑组件() {
    // Both locks are held so that the bindings, the log and the diagnostics cache clear together.
    std::lock_guard<std::mutex> 文档(文档锁);
    std::lock_guard<std::mutex> 锁(主锁);
    索引器_ = nullptr;
    补全器_ = nullptr;
    检测器_ = nullptr;
    哈希器_ = nullptr;
    日志.clear();
    文档诊断缓存.clear();
}

// Callers hold 文档锁; the old path moves out so it can be logged after the lock is released.
void LSP服务::解绑工程_锁内(std::string& 旧工程) {
    旧工程 = std::move(工程路径);
    工程路径.clear();
    打开文档列表.clear();
    文档诊断缓存.clear();
}

bool LSP服务::绑定工程(const std::string& 工程) {
    if (工程.empty()) return false;
    std::string 旧工程, 新ID;
    {
        std::lock_guard<std::mutex> 锁(文档锁);
        // A different project is unbound first; rebinding the same one only renews the session id
        // and clears its documents.
        if (!工程路径.empty() && 工程路径 != 工程) 解绑工程_锁内(旧工程);
        const UTC时刻 t = 现在UTC();
        char 文[48];
        // The id is ZQ-LSP- then 17 digits: the date in 8, the time in 6 and milliseconds in 3.
        std::snprintf(文, sizeof 文, "ZQ-LSP-%04d%02d%02d%02d%02d%02d%03d", t.年, t.月, t.日, t.时, t.分, t.秒, t.毫秒);
        工程路径 = 工程;
        会话ID = 文;
        新ID = 会话ID;
        打开文档列表.clear();
        文档诊断缓存.clear();
    }
    if (!旧工程.empty()) 追加日志("通知", "解绑工程", 0, "工程已解绑:" + 旧工程, false);
    追加日志("通知", "绑定工程", 0, "工程已绑定:" + 工程 + " 会话ID:" + 新ID, false);
    return true;
}

bool LSP服务::解绑工程() {
    std::string 旧工程;
    {
        std::lock_guard<std::mutex> 锁(文档锁);
        if (工程路径.empty()) return true;
        解绑工程_锁内(旧工程);
    }
    追加日志("通知", "解绑工程", 0, "工程已解绑:" + 旧工程, false);
    return true;
}

std::vector<std::string> LSP服务::打开文档() const {
    std::lock_guard<std::mutex> 锁(文档锁);
    return 打开文档列表;
}

std::string LSP服务::当前会话ID() const {
    std::lock_guard<std::mutex> 锁(文档锁);
    return 会话ID;
}
