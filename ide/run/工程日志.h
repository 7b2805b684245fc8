// The project log: short timestamped entries tagged with a five-element module, a level and a
// channel (compile log or run log), the panel's text for one channel under two filters, and the
// line a run-channel entry adds to the project's run log file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct 工程日志条目 {
    std::string 文本;
    std::string 模块;   // "根" when the caller gave none
    int32_t 等级 = 0;   // 0 information, 1 warning, 2 error
    std::string 时间;   // "%02d:%02d:%02d", local time
    bool 编译日志 = false;
};

// "[警告] " for 1, "[错误] " for 2, "[信息] " for any other level.
const char* 工程日志等级标签(int32_t 等级);
// The panel's text: heading, rule, the matching entries, rule, count (and the hint when none).
// An empty module filter takes every module, a negative level filter every level.
std::string 工程日志面板文本(const std::vector<工程日志条目>& 条目, bool 显示编译日志, const std::string& 模块过滤,
                             int32_t 等级过滤);
// "[时间] [模块] 标签文本" and an LF unless the text ends with one.
std::string 运行日志文件行(const 工程日志条目& 条目);
