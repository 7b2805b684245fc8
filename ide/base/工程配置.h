// The settings of a project and the text of its settings file 项目配置文件.zqpro: commented
// key=value lines, UTF-8, each ended by one LF. The writer and the reader agree byte for byte.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct 工程配置 {
    std::string 工程名;
    std::string 工程路径;
    std::string 主文件 = "主程序.zq";
    std::string 输出目录 = "发布产物";
    std::string 图标路径;
    std::string 版本号 = "1.0.0";
    bool 启用加密 = false;
    std::string 主题 = "浅色";
    int32_t 窗口宽度 = 1200;
    int32_t 窗口高度 = 800;
    std::string 运行环境 = "Windows原生";
    std::string 打包规则 = "独立EXE";
    std::string 国密哈希值;
    std::string 时间戳凭证;
    std::string 金模块路径 = "金";
    std::string 木模块路径 = "木";
    std::string 水模块路径 = "水";
    std::string 火模块路径 = "火";
    std::string 土模块路径 = "土";
    std::string 资源路径 = "资源";
    std::string 依赖库路径 = "依赖库";
    std::string 构建输出路径 = "构建输出";
    std::string 发布产物路径 = "发布产物";
    bool 增量编译 = true;
    bool 调试模式 = false;
};

// The file's bytes as the writer produces them: every key, in the file's order.
std::string 工程配置文本(const 工程配置& 配置);

// Reads key=value lines over the record: comments, empty lines, lines without "=" and unknown
// keys are skipped; fields the text lacks keep their values; a repeated key takes its last value.
// A line end is LF; one CR before it belongs to the line end (a file saved by an editor that writes
// CR LF reads as the same settings), and a last line without LF is read too.
void 解析工程配置(std::string_view 文本, 工程配置& 配置);
