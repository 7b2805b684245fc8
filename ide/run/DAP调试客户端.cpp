/*
 * Implements the debug client: requests are framed with a Content-Length header and written to the
 * child debugger's pipe, and 读取消息 appends pipe chunks to 接收缓冲 until 取出完整消息 can cut one whole
 * message off its front. 发送请求 skips events and other responses until the one whose request_seq
 * matches its own seq. The step and continue commands then read on through 等待停止 for a stopped or
 * terminated event, which sets 当前行. 启动 (initialize, then launch) must succeed before the other
 * requests, and 断开连接 ends the child and resets the buffer and the line.
 */
#include "ide/run/DAP调试客户端.h"
#include <chrono>
#include <limits>
#include "core/平台.h"
#include "core/轻量JSON生成器.h"

namespace {

// A steady clock, so the deadlines below are not moved by changes to the wall clock.
int64_t DAP_现在毫秒() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool DAP_是数字(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace DAP报文 {

int64_t 读整数(const std::string& 文本, size_t 位置) {
    while (位置 < 文本.size() && (文本[位置] == ' ' || 文本[位置] == '\t')) ++位置;
    bool 负 = false;
    if (位置 < 文本.size() && (文本[位置] == '-' || 文本[位置] == '+')) 负 = 文本[位置++] == '-';
    int64_t 值 = 0;
    // Once the value reaches this bound, further digits are still consumed but no longer added, so
    // 值 * 10 + 9 can never overflow; a sign then negates the value that was reached.
    constexpr int64_t 上限 = std::numeric_limits<int64_t>::max() / 10 - 10;
    for (; 位置 < 文本.size() && DAP_是数字(文本[位置]); ++位置)
        if (值 < 上限) 值 = 值 * 10 + (文本[位置] - '0');
    return 负 ? -值 : 值;
}

bool 是响应(const std::string& 正文, int32_t 序号) {
    if (正文.find("\"type\":\"response\"") == std::string::npos) return false;
    const std::string 键 = "\"request_seq\":" + std::to_string(序号);
    // Example for seq 1: in "request_seq":12 the byte after the key is '2', so that match is
    // skipped and the search goes on; "request_seq":1} matches.
    for (size_t 位 = 正文.find(键); 位 != std::string::npos; 位 = 正文.find(键, 位 + 1)) {
        const size_t 后 = 位 + 键.size();
        if (后 >= 正文.size() || !DAP_是数字(正文[后])) return true;
    }
    return false;
}

bool 是停止事件(const std::string& 正文) { return 正文.find("\"event\":\"stopped\"") != std::string::npos; }
bool 是终止事件(const std::string& 正文) { return 正文.find("\"event\":\"terminated\"") != std::string::npos; }

bool 取行号(const std::string& 正文, int32_t& 行号) {
    const size_t 位 = 正文.find("\"line\":");
    if (位 == std::string::npos) return false;
    // 7 is the length of "line":, so the number is read from just after the colon; the 64-bit
    // value is then clamped into int32.
    const int64_t 值 = 读整数(正文, 位 + 7);
    行号 = 值 > INT32_MAX ? INT32_MAX : 值 < INT32_MIN ? INT32_MIN : int32_t(值);
    return true;
}

bool 是失败响应(const std::string& 正文, std::string& 消息) {
    消息.clear();
    if (正文.find("\"success\":false") == std::string::npos) return false;
    const std::string 键 = "\"message\":\"";
    const size_t 位 = 正文.find(键);
    if (位 != std::string::npos) {
        // The raw bytes up to the closing quote (an escaped quote stays as written).
        for (size_t i = 位 + 键.size(); i < 正文.size() && 正文[i] != '"'; ++i) {
            if (正文[i] == '\\' && i + 1 < 正文.size()) 消息.push_back(正文[i++]);
            消息.push_back(正文[i]);
        }
    }
    return true;
}

std::string JSON字符串(const std::string& 文本) {
    std::string 输出;
    轻量JSON生成器::生成字符串转义(文本, 输出);
    return 输出;
}

}  // namespace DAP报文

DAP调试客户端::~DAP调试客户端() { 断开连接(); }

bool DAP调试客户端::启动(const std::string& 调试器路径, const std::string& 程序路径) {
    if (进程句柄) 断开连接();  // one debugger at a time
    平台对话启动结局枚举 结局;
    uint32_t 码 = 0;
    进程句柄 = 平台_启动对话子进程("\"" + 调试器路径 + "\"", 结局, 码);
    if (!进程句柄) {
        switch (结局) {
            case 平台对话启动结局枚举::输出管道失败: 最后错误 = "创建标准输出管道失败"; break;
            case 平台对话启动结局枚举::输入管道失败: 最后错误 = "创建标准输入管道失败"; break;
            default: 最后错误 = "启动ZQ调试器.exe失败,错误码:" + std::to_string(码); break;
        }
        return false;
    }
    接收缓冲.clear();
    if (发送请求("initialize",
                 "{\"clientID\":\"ZQIDE\",\"adapterID\":\"zq\",\"linesStartAt1\":true,\"columnsStartAt1\":true,"
                 "\"pathFormat\":\"path\"}")
            .empty()) {
        // When the debugger refused the request, 最后错误 already holds its own reason, which is kept
        // instead of the generic text.
        if (!上次被拒绝_) 最后错误 = "initialize握手失败";
        断开连接();
        return false;
    }
    if (发送请求("launch", "{\"program\":\"" + DAP报文::JSON字符串(程序路径) + "\"}").empty()) {
        if (!上次被拒绝_) 最后错误 = "launch请求失败";
        断开连接();
        return false;
    }
    return true;
}

bool DAP调试客户端::设置断点(const std::string& 源路径, const std::vector<int32_t>& 行号) {
    std::string 参数 = "{\"source\":{\"path\":\"" + DAP报文::JSON字符串(源路径) + "\"},\"breakpoints\":[";
    for (size_t i = 0; i < 行号.size(); ++i) {
        if (i) 参数 += ',';
        参数 += "{\"line\":" + std::to_string(行号[i]) + "}";
    }
    参数 += "]}";
    return !发送请求("setBreakpoints", 参数).empty();
}

bool DAP调试客户端::完成配置() { return 单步("configurationDone", "{}", 等待.配置); }
bool DAP调试客户端::单步步过() { return 单步("next", "{\"threadId\":1}", 等待.单步); }
bool DAP调试客户端::单步进入() { return 单步("stepIn", "{\"threadId\":1}", 等待.单步); }
bool DAP调试客户端::单步跳出() { return 单步("stepOut", "{\"threadId\":1}", 等待.单步); }

bool DAP调试客户端::继续运行() {
    // Unlike a step, a continue counts as done only when a stop or the program's end arrives
    // within 等待.继续.
    if (发送请求("continue", "{\"threadId\":1}").empty()) return false;
    return 等待停止(等待.继续) != 0;
}

bool DAP调试客户端::单步(const char* 命令, const std::string& 参数, int64_t 时限毫秒) {
    if (发送请求(命令, 参数).empty()) return false;
    等待停止(时限毫秒);
    return true;  // a step whose stop did not come keeps the line it had
}

int DAP调试客户端::等待停止(int64_t 时限毫秒) {
    // Events the debugger sends first (output, say) must not hide the stop behind them.
    const int64_t 终点 = DAP_现在毫秒() + 时限毫秒;
    // Each read gets only what is left of the one deadline, so a stream of other events cannot
    // stretch the wait past 时限毫秒.
    for (;;) {
        const int64_t 余 = 终点 - DAP_现在毫秒();
        if (余 <= 0) return 0;
        const std::string 正文 = 读取消息(余);
        if (正文.empty()) return 0;
        if (DAP报文::是停止事件(正文)) {
            int32_t 行 = 0;
            if (DAP报文::取行号(正文, 行)) 当前行 = 行;
            return 1;
        }
        if (DAP报文::是终止事件(正文)) {
            当前行 = -1;
            return 2;
        }
    }
}

void DAP调试客户端::断开连接() {
    if (!进程句柄) return;
    // The disconnect request is written without waiting for its response; the child is then given
    // 等待.退出 to exit before it is ended.
    写入消息("{\"seq\":" + std::to_string(请求序号++) +
             ",\"type\":\"request\",\"command\":\"disconnect\",\"arguments\":{}}");
    平台_结束对话子进程(进程句柄, 等待.退出);
    进程句柄 = nullptr;
    接收缓冲.clear();
    接收缓冲.shrink_to_fit();
    当前行 = -1;
}

std::string DAP调试客户端::发送请求(const std::string& 命令, const std::string& 参数) {
    // Cleared for each request, so the callers in 启动 see a refusal of this request only.
    上次被拒绝_ = false;
    const int32_t 序号 = 请求序号++;
    const std::string 正文 = "{\"seq\":" + std::to_string(序号) + ",\"type\":\"request\",\"command\":\"" + 命令 +
                             "\",\"arguments\":" + 参数 + "}";
    if (!写入消息(正文)) {
        最后错误 = "发送" + 命令 + "请求失败";
        return {};
    }
    // At most ten messages are read, each with its own 等待.响应 wait, before giving up on the
    // response.
    for (int 第 = 0; 第 < 10; ++第) {
        std::string 消息 = 读取消息(等待.响应);
        if (消息.empty()) {
            最后错误 = "读取" + 命令 + "响应超时";
            return {};
        }
        if (!DAP报文::是响应(消息, 序号)) continue;  // events and stale responses
        std::string 原因;
        if (DAP报文::是失败响应(消息, 原因)) {
            上次被拒绝_ = true;
            最后错误 = 原因.empty() ? 命令 + "请求被调试器拒绝" : 原因;
            return {};
        }
        return 消息;
    }
    最后错误 = "未收到" + 命令 + "响应";
    return {};
}

bool DAP调试客户端::写入消息(const std::string& 正文) {
    if (!进程句柄) return false;
    const std::string 头 = "Content-Length: " + std::to_string(正文.size()) + "\r\n\r\n";
    return 平台_对话子进程写入(进程句柄, 头.data(), 头.size()) &&
           平台_对话子进程写入(进程句柄, 正文.data(), 正文.size());
}

bool DAP调试客户端::取出完整消息(std::string& 正文) {
    for (;;) {
        const size_t 空行 = 接收缓冲.find("\r\n\r\n");
        if (空行 == std::string::npos) return false;
        const size_t 键 = 接收缓冲.find("Content-Length:");
        // 15 is the length of "Content-Length:"; a key found only beyond the blank line belongs to
        // a later block, so this block counts as lengthless (-1).
        const int64_t 长 = 键 < 空行 ? DAP报文::读整数(接收缓冲, 键 + 15) : -1;
        // A block without a length (the debugger's own error text, say), or one whose length is
        // negative or absurd, frames nothing: drop it and look at what follows.
        if (长 < 0 || 长 > 最大正文字节) {
            接收缓冲.erase(0, 空行 + 4);
            continue;
        }
        const size_t 起 = 空行 + 4;
        // Example: "Content-Length: 5\r\n\r\nhello" has its blank line at 17, so the body starts
        // at 21 and five bytes must be buffered from there.
        if (接收缓冲.size() - 起 < size_t(长)) return false;
        正文.assign(接收缓冲, 起, size_t(长));
        接收缓冲.erase(0, 起 + size_t(长));
        return true;
    }
}

std::string DAP调试客户端::读取消息(int64_t 时限毫秒) {
    std::string 正文;
    const int64_t 终点 = DAP_现在毫秒() + 时限毫秒;
    char 块[4095];
    while (!取出完整消息(正文)) {
        if (!进程句柄) return {};
        size_t n = 0;
        const int64_t 余 = 终点 - DAP_现在毫秒();
        // Anything but data (a time-out or a closed pipe) ends the read with an empty result; what
        // was already buffered stays for the next call.
        if (余 <= 0 || 平台_对话子进程读取(进程句柄, 块, sizeof 块, 余, n) != 平台对话读取结局枚举::有数据)
            return {};
        接收缓冲.append(块, n);
    }
    return 正文;
}
