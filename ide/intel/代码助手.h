// The rule-based code assistant: four operations labelled AI that need no language model. Code
// generation picks one of six fixed templates by keywords of the request; correction, explanation
// and refactoring advice scan a source with byte-wise substring and character rules and write a
// short report. Texts are UTF-8 bytes, every length and count is in bytes; reports end their lines
// with LF, the log lines handed to the sink with CR LF. Stateless: any thread may call them.
#pragma once
#include <functional>
#include <string>
#include <string_view>

using 助手日志汇 = std::function<void(const std::string&)>;

// "成功:AI已生成代码模板\n" + the template.
std::string 助手代码生成(std::string_view 请求, const 助手日志汇& 日志);
// "成功:" + the report. No input fails.
std::string 助手代码纠错(std::string_view 源码, const 助手日志汇& 日志);
std::string 助手代码解释(std::string_view 源码, const 助手日志汇& 日志);
std::string 助手代码重构(std::string_view 源码, const 助手日志汇& 日志);
