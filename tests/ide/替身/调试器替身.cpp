// Stand-in of the debugger program for the IDE's debug tests. It speaks the debug adapter
// protocol on its standard input and output: initialized after initialize, a stop at the first
// breakpoint line after configurationDone, the line + 1 after a step, the next breakpoint line (or
// the end) after continue, and it exits on disconnect. Each request body is appended, one a line,
// to the file ZQ_DEBUG_STANDIN_TRANSCRIPT names (unset: 调试器请求.txt beside the stand-in);
// ZQ_DEBUG_STANDIN_MODE picks a fault:
//   blank-seq        responses written with a blank after the "request_seq" colon
//   no-stop          no stopped event ever
//   output-first     an output event before every stopped event
//   stderr           unframed text on standard error before every response
//   stderr-blank     the same text ended by a blank line
//   coalesced        everything one request causes in one write
//   split            every message written in three pieces, a pause between
//   zero-length      a message of length 0 before every response
//   negative-length  a header with a negative length before every response
//   huge-length      a header with a length above 64 MiB before every response
//   silent           reads and never answers
//   exit             exits at once
//   reject           launch answered with "success":false and a message
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include "core/平台.h"
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::string 替身_模式;
std::string 替身_记录;
int 替身_序号 = 1;
std::string 替身_待写;

bool 替身_读消息(std::string& 正文) {
    std::string 头;
    int c;
    while ((c = std::getchar()) != EOF) {
        头.push_back(char(c));
        if (头.size() >= 4 && 头.compare(头.size() - 4, 4, "\r\n\r\n") == 0) break;
    }
    if (c == EOF) return false;
    const size_t 位 = 头.find("Content-Length:");
    if (位 == std::string::npos) return false;
    const long 长 = std::strtol(头.c_str() + 位 + 15, nullptr, 10);
    if (长 < 0 || 长 > (1 << 24)) return false;
    正文.resize(size_t(长));
    return std::fread(正文.data(), 1, 正文.size(), stdin) == 正文.size();
}

void 替身_原样写(const std::string& 字节) {
    std::fwrite(字节.data(), 1, 字节.size(), stdout);
    std::fflush(stdout);
}

void 替身_冲刷() {
    if (替身_待写.empty()) return;
    if (替身_模式 == "split") {
        const size_t 三分 = 替身_待写.size() / 3 + 1;
        for (size_t i = 0; i < 替身_待写.size(); i += 三分) {
            替身_原样写(替身_待写.substr(i, 三分));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    } else {
        替身_原样写(替身_待写);
    }
    替身_待写.clear();
}

void 替身_发(const std::string& 正文) {
    替身_待写 += "Content-Length: " + std::to_string(正文.size()) + "\r\n\r\n" + 正文;
    if (替身_模式 != "coalesced") 替身_冲刷();
}

void 替身_应答(int 请求序号, const std::string& 命令, bool 成功 = true, const std::string& 附加 = "") {
    if (替身_模式 == "stderr" || 替身_模式 == "stderr-blank") {
        std::fputs(替身_模式 == "stderr" ? "调试器警告: 行表缺失\n" : "调试器警告: 行表缺失\r\n\r\n", stderr);
        std::fflush(stderr);
    }
    if (替身_模式 == "zero-length") 替身_原样写("Content-Length: 0\r\n\r\n");
    if (替身_模式 == "negative-length") 替身_原样写("Content-Length: -5\r\n\r\n");
    if (替身_模式 == "huge-length") 替身_原样写("Content-Length: 99999999999\r\n\r\n");
    const std::string 序 = 替身_模式 == "blank-seq" ? "\"request_seq\": " : "\"request_seq\":";
    替身_发("{\"seq\":" + std::to_string(替身_序号++) + ",\"type\":\"response\"," + 序 + std::to_string(请求序号) +
           ",\"success\":" + (成功 ? "true" : "false") + ",\"command\":\"" + 命令 + "\"" + 附加 + "}");
}

void 替身_事件(const std::string& 事件, const std::string& 体 = "") {
    替身_发("{\"seq\":" + std::to_string(替身_序号++) + ",\"type\":\"event\",\"event\":\"" + 事件 + "\"" +
           (体.empty() ? "" : ",\"body\":" + 体) + "}");
}

void 替身_停在(int 行) {
    if (替身_模式 == "no-stop") return;
    if (替身_模式 == "output-first") 替身_事件("output", "{\"category\":\"stdout\",\"output\":\"运行中\\n\"}");
    替身_事件("stopped", "{\"reason\":\"breakpoint\",\"threadId\":1,\"line\":" + std::to_string(行) + "}");
}

std::string 替身_取文本(const std::string& 正文, const std::string& 键) {
    const size_t 位 = 正文.find("\"" + 键 + "\":\"");
    if (位 == std::string::npos) return {};
    const size_t 起 = 位 + 键.size() + 4;
    return 正文.substr(起, 正文.find('"', 起) - 起);
}

int 替身_取数(const std::string& 正文, const std::string& 键) {
    const size_t 位 = 正文.find("\"" + 键 + "\":");
    return 位 == std::string::npos ? 0 : std::atoi(正文.c_str() + 位 + 键.size() + 3);
}

}  // namespace

int main() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    平台_读取环境变量("ZQ_DEBUG_STANDIN_MODE", 替身_模式);
    if (!平台_读取环境变量("ZQ_DEBUG_STANDIN_TRANSCRIPT", 替身_记录))
        替身_记录 = 平台_所在目录(平台_自身路径()) + "调试器请求.txt";
    if (替身_模式 == "exit") return 3;
    std::set<int> 断点;
    int 当前 = -1;
    std::string 正文;
    while (替身_读消息(正文)) {
        if (!替身_记录.empty()) 平台_追加写入(替身_记录, 正文 + "\n");
        if (替身_模式 == "silent") continue;
        const std::string 命令 = 替身_取文本(正文, "command");
        const int 序号 = 替身_取数(正文, "seq");
        if (命令 == "initialize") {
            替身_应答(序号, 命令);
            替身_事件("initialized");
        } else if (命令 == "launch") {
            if (替身_模式 == "reject") 替身_应答(序号, 命令, false, ",\"message\":\"找不到调试目标\"");
            else 替身_应答(序号, 命令);
        } else if (命令 == "setBreakpoints") {
            for (size_t 位 = 正文.find("\"line\":"); 位 != std::string::npos; 位 = 正文.find("\"line\":", 位 + 1))
                断点.insert(std::atoi(正文.c_str() + 位 + 7));
            替身_应答(序号, 命令);
        } else if (命令 == "configurationDone") {
            替身_应答(序号, 命令);
            if (断点.empty()) {
                替身_事件("terminated");
            } else {
                当前 = *断点.begin();
                替身_停在(当前);
            }
        } else if (命令 == "next" || 命令 == "stepIn" || 命令 == "stepOut") {
            替身_应答(序号, 命令);
            替身_停在(++当前);
        } else if (命令 == "continue") {
            替身_应答(序号, 命令);
            auto 下一个 = 断点.upper_bound(当前);
            if (下一个 == 断点.end()) {
                替身_事件("terminated");
            } else {
                当前 = *下一个;
                替身_停在(当前);
            }
        } else if (命令 == "disconnect") {
            替身_应答(序号, 命令);
            替身_冲刷();
            return 0;
        } else {
            替身_应答(序号, 命令, false, ",\"message\":\"不认识的请求\"");
        }
        替身_冲刷();
    }
    return 0;
}
