// Settings of the language-model endpoint: compiled-in defaults, overridden once per process by
// the settings file 模型配置.txt in the current folder. Written only by the defaults and the one
// guarded load, read afterwards without a lock. The texts are never destroyed: a detached request
// thread may still read them while exit destroys the program's static objects.
#pragma once
#include <string>
#include <string_view>

extern std::string& g_AI主机;
extern int g_AI端口;
extern std::string& g_AI路径;
extern std::string& g_AI模型名;
// Bearer token sent with each request. A secret: never printed or logged, never sent on to a
// redirect target. Its default value can be replaced through the environment variable ZQ_AI令牌
// (and by the settings file).
extern std::string& g_AI令牌;
extern std::u32string& g_AI系统提示;

// Applies the lines of a settings text ("键=值" per line; see the file's description in the
// README) to the settings above. Later lines win; unknown keys and empty values are ignored.
void 应用AI模型配置文本(std::string_view 文本);
// Reads 模型配置.txt from the current folder into the settings; a missing file changes nothing.
void 加载AI模型配置();
// Runs 加载AI模型配置 on the first call in the process; concurrent first callers wait for it and
// later calls do nothing.
void 确保AI模型配置已加载();
