// The breakpoints: one record per file and line, the toggles and bulk changes with the compile-log
// lines they give, the breakpoint file 断点配置.zqbreakpoints (UTF-8, LF lines, "|" between fields)
// and the panel's text. Texts are UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct 断点记录 {
    std::string 文件路径;  // as the editor names the file; "未命名.zq" for an untitled buffer
    std::string 文件名;
    int32_t 行号 = 0;
    std::string 所属模块;  // 金 木 水 火 土, or 根
    bool 启用 = true;
    std::string 条件表达式;
    bool operator==(const 断点记录&) const = default;
};

// The path an untitled buffer's breakpoints are recorded under.
inline constexpr const char* 未命名断点路径 = "未命名.zq";

// The five-element module of a path: 金, 木, 水, 火 or 土 for the first of "\金\", "/金/", "\木\",
// "/木/", … it holds (ASCII capitals lowered first), else 根.
std::string 归类五行模块(std::string_view 路径);

// Toggles the breakpoint at the path (empty: 未命名.zq) and line: the first record with that exact
// path and line changes its enabled flag, else a new enabled record is appended. Gives the
// compile-log line; nothing happens and the result is empty for a line below 1.
std::string 切换断点(std::vector<断点记录>& 列表, const std::string& 路径, int32_t 行号);
// Sets every record's flag; the number of records that changed.
int32_t 设置全部启用(std::vector<断点记录>& 列表, bool 启用);
// Whether an enabled breakpoint stands at the path (empty: 未命名.zq) and line.
bool 行有启用断点(const std::vector<断点记录>& 列表, const std::string& 路径, int32_t 行号);

// The breakpoint file's bytes: four header lines, then one line per record.
std::string 断点文件文本(const std::vector<断点记录>& 列表);
// The records of a breakpoint file: LF ends a line, one CR before it belongs to the line end, a
// last line without LF counts; empty and "#" lines are skipped, so are lines of fewer than five
// fields. Fields are taken as they stand (line as a decimal number, 0 when it has no digits).
std::vector<断点记录> 解析断点文件(std::string_view 文本);

// The panel's text: totals, then the records grouped by module (金 木 水 火 土 根), CR LF lines.
std::string 断点面板文本(const std::vector<断点记录>& 列表);
