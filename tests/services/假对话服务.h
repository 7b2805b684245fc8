// A fake chat-completions server on loopback for the assistant tests: records each request's
// exact bytes and answers in one of a few modes. One connection per request, closed after the
// answer.
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "tests/services/回环对端.h"

namespace 网络测试 {

// 缓慢 gives the same answer as 正常 but only after a 600 ms pause, so a test can observe the caller
// while the request is still running.
enum class 对话模式 { 正常, 出错, 空回复, 非ASCII, 代理对, 重定向, 缓慢 };

// Content-Length counts bytes, not characters, so a UTF-8 body such as "你好" gets 6. 附加头 is placed
// just before Content-Length, so it must end in its own CRLF.
inline std::string 对话应答(std::string 体, const std::string& 状态行 = "HTTP/1.1 200 OK",
                            const std::string& 附加头 = "") {
    return 状态行 + "\r\nContent-Type: application/json\r\n" + 附加头 + "Content-Length: " +
           std::to_string(体.size()) + "\r\nConnection: close\r\n\r\n" + 体;
}

class 假对话服务 {
public:
    // 重定向目标: the port a redirect answer points to.
    假对话服务(对话模式 模式, int 连接数 = 1, int 重定向目标 = 0)
        : 对端_([this, 模式, 重定向目标](套接字句柄 s) {
              std::string 请求 = 读请求(s);
              if (请求.empty()) return;  // the waking connection of the peer's shutdown
              {
                  // The handler runs on the peer's server thread while the test reads through
                  // 请求(), so every access to 请求_ goes through 锁_.
                  std::lock_guard 锁(锁_);
                  请求_.push_back(std::move(请求));
              }
              全发(s, 应答(模式, 重定向目标));
          }, 连接数) {}

    int 端口() const { return 对端_.端口(); }
    // Returns a copy taken under the lock, so the test can inspect it while the server thread may
    // still be appending.
    std::vector<std::string> 请求() {
        std::lock_guard 锁(锁_);
        return 请求_;
    }
    // Returns everything after the first blank line, or an empty text when the header block never
    // ended; for "POST / ...\r\n\r\n{}" it yields "{}".
    static std::string 体(const std::string& 请求) {
        const size_t 处 = 请求.find("\r\n\r\n");
        return 处 == std::string::npos ? "" : 请求.substr(处 + 4);
    }

private:
    static std::string 应答(对话模式 模式, int 目标) {
        switch (模式) {
            case 对话模式::正常:
            case 对话模式::缓慢:
                if (模式 == 对话模式::缓慢) std::this_thread::sleep_for(std::chrono::milliseconds(600));
                return 对话应答(
                    "{\"id\":\"c1\",\"choices\":[{\"index\":0,\"message\":{\"role\":\"assistant\","
                    "\"content\":\"你好,想一想电流的方向\"},\"finish_reason\":\"stop\"}]}");
            case 对话模式::出错:
                return 对话应答("{\"error\":{\"message\":\"invalid \\\"token\\\"\",\"type\":\"auth\"}}",
                                "HTTP/1.1 401 Unauthorized");
            // 空回复 is a 200 whose Content-Length is 0.
            case 对话模式::空回复: return 对话应答("");
            case 对话模式::非ASCII:
                return 对话应答("{\"choices\":[{\"message\":{\"content\":\"a\\u4e2db\\n\\u00e9\"}}]}");
            case 对话模式::代理对:
                return 对话应答("{\"choices\":[{\"message\":{\"content\":\"\\ud83d\\ude00|\\ud83d|\\ude00\"}}]}");
            case 对话模式::重定向:
                // The body "moved" is 5 bytes, and the Location points to 目标 on loopback.
                return 对话应答("moved", "HTTP/1.1 302 Found",
                                "Location: http://127.0.0.1:" + std::to_string(目标) + "/v1/chat/completions\r\n");
        }
        // Reached only for a value outside the listed enumerators.
        return "";
    }

    std::mutex 锁_;
    std::vector<std::string> 请求_;
    // 对端_ is declared last, so it is constructed after the mutex and list its handler uses and
    // destroyed before them; its destructor joins the server thread first.
    TCP对端 对端_;
};

}  // namespace 网络测试
