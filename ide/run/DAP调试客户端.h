// The client of the outside debugger program: it starts the debugger as a child with two pipes,
// writes requests framed by a Content-Length header and reads framed messages back. It parses no
// JSON: responses, events and the stopped line are recognised by byte search, which is all the
// debugger's contract promises. Everything blocks the calling (UI) thread within the waits below.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct 平台对话子进程;

// What the debug commands need of a client; the sessions' tests give a fake.
class 调试客户端接口 {
public:
    virtual ~调试客户端接口() = default;
    virtual bool 启动(const std::string& 调试器路径, const std::string& 程序路径) = 0;
    virtual bool 设置断点(const std::string& 源路径, const std::vector<int32_t>& 行号) = 0;
    virtual bool 完成配置() = 0;
    virtual bool 单步步过() = 0;
    virtual bool 单步进入() = 0;
    virtual bool 单步跳出() = 0;
    virtual bool 继续运行() = 0;
    virtual void 断开连接() = 0;
    virtual const std::string& 取最后错误() const = 0;
    virtual int32_t 取当前行() const = 0;
};

// The waits, in milliseconds (the tests shorten them).
struct DAP等待时间 {
    int64_t 响应 = 5000;    // each message while a request waits for its response
    int64_t 单步 = 5000;    // the stop after a step's response
    int64_t 配置 = 3000;    // the first stop after configurationDone
    int64_t 继续 = 10000;   // the stop or the end after a continue
    int64_t 退出 = 2000;    // the debugger's own exit after disconnect
};

// Recognition by byte search, shared with the tests.
namespace DAP报文 {
// A decimal at 位置: blanks skipped, an optional sign, digits up to the first other byte (no
// digits: 0). Clamped to the 64-bit range.
int64_t 读整数(const std::string& 文本, size_t 位置);
// The response to request n: "type":"response" and "request_seq": directly followed by n (and no
// further digit).
bool 是响应(const std::string& 正文, int32_t 序号);
bool 是停止事件(const std::string& 正文);
bool 是终止事件(const std::string& 正文);
// The number after the first "line":; false when there is none.
bool 取行号(const std::string& 正文, int32_t& 行号);
// A response that says "success":false; 消息 gets its "message" text (empty when none).
bool 是失败响应(const std::string& 正文, std::string& 消息);
// A path inside a JSON string (backslashes doubled; quotes and control bytes escaped too).
std::string JSON字符串(const std::string& 文本);
}  // namespace DAP报文

class DAP调试客户端 : public 调试客户端接口 {
public:
    DAP调试客户端() = default;
    ~DAP调试客户端() override;
    DAP调试客户端(const DAP调试客户端&) = delete;
    DAP调试客户端& operator=(const DAP调试客户端&) = delete;

    bool 启动(const std::string& 调试器路径, const std::string& 程序路径) override;
    bool 设置断点(const std::string& 源路径, const std::vector<int32_t>& 行号) override;
    bool 完成配置() override;
    bool 单步步过() override;
    bool 单步进入() override;
    bool 单步跳出() override;
    bool 继续运行() override;
    void 断开连接() override;
    const std::string& 取最后错误() const override { return 最后错误; }
    int32_t 取当前行() const override { return 当前行; }

    // One request; its response body, or empty (最后错误 then says why).
    std::string 发送请求(const std::string& 命令, const std::string& 参数);
    // Frames and writes one message; false without a debugger or when a write fails.
    bool 写入消息(const std::string& 正文);
    // The next whole message body, waiting at most 时限毫秒 in all; empty on time-out or the end.
    std::string 读取消息(int64_t 时限毫秒);

    // The running debugger with its two pipe ends; null when none.
    平台对话子进程* 进程句柄 = nullptr;
    std::string 最后错误;
    int32_t 请求序号 = 1;
    int32_t 当前行 = -1;
    std::string 接收缓冲;
    DAP等待时间 等待;

    // Headers that give a length above this are dropped rather than trusted.
    static constexpr int64_t 最大正文字节 = int64_t(64) << 20;

private:
    // Reads past other messages until a stopped or terminated event or the wait is spent:
    // 1 stopped (当前行 taken when it has a line), 2 terminated (当前行 -1), 0 neither.
    int 等待停止(int64_t 时限毫秒);
    bool 单步(const char* 命令, const std::string& 参数, int64_t 时限毫秒);
    // Takes one whole message from the front of 接收缓冲, dropping header blocks that cannot frame
    // one; false when no whole message is there yet.
    bool 取出完整消息(std::string& 正文);
    bool 上次被拒绝_ = false;
};
