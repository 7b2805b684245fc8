// Settings of the language-model endpoint, process-wide, read and overwritten by the assistant.
#pragma once
#include <mutex>
#include <string>

class 解释器;

extern std::string g_AI主机;
extern int g_AI端口;
extern std::string g_AI路径;
extern std::string g_AI模型名;
// Bearer token sent with each request. A secret: never printed or logged. Its default value can be
// replaced through the environment variable ZQ_AI令牌 (and by the model configuration file).
extern std::string g_AI令牌;
extern std::u32string g_AI系统提示;
extern std::string g_AI结果;
extern std::mutex g_AI结果锁;

void 注册AI函数到解释器(解释器& 解);
