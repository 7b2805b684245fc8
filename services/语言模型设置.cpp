// Default language-model settings; the assistant itself is a stand-in that registers nothing yet.
#include "services/语言模型设置.h"
#include "core/平台.h"

namespace {
std::string 令牌默认值() {
    std::string 环境;
    if (平台_读取环境变量("ZQ_AI令牌", 环境) && !环境.empty()) return 环境;
    return "qirtu";
}
}  // namespace

std::string g_AI主机 = "127.0.0.1";
int g_AI端口 = 8989;
std::string g_AI路径 = "/v1/chat/completions";
std::string g_AI模型名 = "Lumo专属3b";
std::string g_AI令牌 = 令牌默认值();
std::u32string g_AI系统提示 =
    U"你是「Quenmar·AI智能实验学习平台」内置的 AI 助教, 面向 K12 学生。\n"
    U"职责: ①解答理化生实验原理(如欧姆定律、电路、二极管等); ②解答 ZQLumo 代码问题(教学生看懂/调试积木生成的ZQ代码); ③结合用户提供的当前电路状态做启发式引导。\n"
    U"铁律: 引导式教学——只给思路与提示, 绝不直接替学生完成整个实验、不直接写出完整答案; 多用「想一想」「试着」「提示你」等启发用语。\n"
    U"要求: 中文回答, 简洁(100字内), 必要时分点; 原理与代码都答, 代码示例只给关键片段不写整段。";
std::string g_AI结果;
std::mutex g_AI结果锁;

void 注册AI函数到解释器(解释器&) {}
