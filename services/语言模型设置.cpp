// Language-model settings: defaults and the settings file.
#include "services/语言模型设置.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include "core/平台.h"

namespace {

std::string 令牌默认值() {
    std::string 环境;
    // A non-empty environment value wins over the built-in default.
    if (平台_读取环境变量("ZQ_AI令牌", 环境) && !环境.empty()) return 环境;
    return "qirtu";
}

// Trailing spaces and carriage returns are removed, so lines ending in CRLF parse; tabs stay.
std::string_view 去尾空白(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Leading blanks, an optional sign, digits; the rest is ignored. False without digits or outside
// 32 bits.
bool 读配置端口(std::string_view 文本, int& 出) {
    // The copy exists because strtoll needs a terminating null, which a string_view does not
    // guarantee.
    const std::string 副本(文本);
    const char* 始 = 副本.c_str();
    char* 止 = nullptr;
    errno = 0;
    const long long 数 = std::strtoll(始, &止, 10);
    // For example, "8080abc" gives 8080, while "abc" or "99999999999" gives false and leaves 出
    // unchanged.
    if (止 == 始 || errno == ERANGE || 数 < INT_MIN || 数 > INT_MAX) return false;
    出 = static_cast<int>(数);
    return true;
}

// Lines without '=' are skipped; the value loses its leading spaces and its trailing spaces and
// CR, and an empty value changes nothing.
void 应用配置行(std::string_view 行) {
    const size_t 等号 = 行.find('=');
    if (等号 == std::string_view::npos) return;
    const std::string_view 键 = 去尾空白(行.substr(0, 等号));
    std::string_view 值文本 = 行.substr(等号 + 1);
    while (!值文本.empty() && 值文本.front() == ' ') 值文本.remove_prefix(1);
    值文本 = 去尾空白(值文本);
    if (值文本.empty()) return;
    // Keys are matched by containment, first match only, so "服务器主机" sets the host.
    auto 含 = [&](std::string_view 词) { return 键.find(词) != std::string_view::npos; };
    // The order of the tests decides ties: a key containing both 主机 and 端口 sets the host.
    if (含("主机")) g_AI主机 = 值文本;
    else if (含("端口")) 读配置端口(值文本, g_AI端口);
    else if (含("路径")) g_AI路径 = 值文本;
    else if (含("模型")) g_AI模型名 = 值文本;
    else if (含("令牌")) g_AI令牌 = 值文本;
}

}  // namespace

std::string& g_AI主机 = *new std::string("127.0.0.1");
int g_AI端口 = 8989;
std::string& g_AI路径 = *new std::string("/v1/chat/completions");
std::string& g_AI模型名 = *new std::string("Lumo专属3b");
// The default is computed during static initialization, so the environment variable is read at
// start-up.
std::string& g_AI令牌 = *new std::string(令牌默认值());
std::u32string& g_AI系统提示 = *new std::u32string(
    U"你是「Quenmar·AI智能实验学习平台」内置的 AI 助教, 面向 K12 学生。\n"
    U"职责: ①解答理化生实验原理(如欧姆定律、电路、二极管等); ②解答 ZQLumo 代码问题(教学生看懂/调试积木生成的ZQ代码); ③结合用户提供的当前电路状态做启发式引导。\n"
    U"铁律: 引导式教学——只给思路与提示, 绝不直接替学生完成整个实验、不直接写出完整答案; 多用「想一想」「试着」「提示你」等启发用语。\n"
    U"要求: 中文回答, 简洁(100字内), 必要时分点; 原理与代码都答, 代码示例只给关键片段不写整段。");

void 应用AI模型配置文本(std::string_view 文本) {
    // Splits on '\n' and still applies a final line that has no newline; empty lines fall through
    // as having no '='.
    while (!文本.empty()) {
        const size_t 换行 = 文本.find('\n');
        应用配置行(文本.substr(0, 换行));
        if (换行 == std::string_view::npos) break;
        文本.remove_prefix(换行 + 1);
    }
}

void 加载AI模型配置() {
    std::string 内容;
    // The relative name is resolved against the current folder, and a failed read keeps the
    // defaults.
    if (平台_读取文件("模型配置.txt", 内容)) 应用AI模型配置文本(内容);
}

void 确保AI模型配置已加载() {
    static std::once_flag 一次;
    // If the load throws, std::call_once leaves the flag unset, so the next caller tries again.
    std::call_once(一次, 加载AI模型配置);
}
