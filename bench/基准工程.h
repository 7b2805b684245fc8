// The generated project of the code intelligence benchmarks: 500 files of 200 lines in the module
// folders 金 木 水 火 土 and 根 (100,000 lines, 20,000 symbols), and one file of 10,000 lines (2,000
// symbols) beside the project, in two versions, for saves. Made once per process in the temporary
// folder and removed at its end.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include "core/平台.h"
#include "ide/intel/符号索引器.h"

namespace 基准 {

constexpr int 文件数 = 500, 每文件函数 = 10;
inline const char* const 模块目录[6] = {"金", "木", "水", "火", "土", "根"};

// 200 lines: ten functions of 19 lines (two locals each) and ten module variables: 40 symbols.
inline std::string 源文件(int 号) {
    std::string s;
    for (int f = 0; f < 每文件函数; ++f) {
        const std::string 名 = std::to_string(号) + "_" + std::to_string(f);
        s += "公共 函数 计算" + 名 + "(甲, 乙) {\n";
        s += "    变量 局部" + 名 + " = 甲 + 乙\n";
        s += "    常量 系数" + 名 + " = 3\n";
        for (int i = 0; i < 15; ++i) s += "    局部" + 名 + " = 局部" + 名 + " * 系数" + 名 + " + " + std::to_string(i) + "\n";
        s += "}\n";
    }
    for (int v = 0; v < 每文件函数; ++v) s += "变量 数据" + std::to_string(号) + "_" + std::to_string(v) + " = " + std::to_string(v) + "\n";
    return s;
}

struct 基准工程 {
    std::string 根;
    std::string 大文件;
    std::string 大文本[2];
    std::string 索引文件;

    基准工程() {
        根 = (std::filesystem::temp_directory_path() / ("zq索引基准_" + std::to_string(平台_进程号()))).string();
        for (int i = 0; i < 文件数; ++i) {
            const std::string 目录 = 根 + "/" + 模块目录[i % 6];
            平台_创建多级目录(目录);
            平台_替换文件(目录 + "/源" + std::to_string(i) + ".zq", 源文件(i));
        }
        // The saved file: 10,000 lines, two versions so that every save re-indexes.
        for (int k = 0; k < 2; ++k) {
            for (int i = 0; i < 50; ++i) 大文本[k] += 源文件(10000 + i);
            大文本[k] += "变量 版本 = " + std::to_string(k) + "\n";
        }
        平台_创建多级目录(根 + "_保存/金");
        大文件 = 根 + "_保存/金/大文件.zq";
        索引文件 = 根 + "/构建输出/工程索引.zqindex";
    }
    ~基准工程() {
        std::error_code 错;
        std::filesystem::remove_all(根, 错);
        std::filesystem::remove_all(根 + "_保存", 错);
    }
};

inline 基准工程& 工程() {
    static 基准工程 p;
    return p;
}

inline void 索引到底(符号索引器& 索引器) {
    索引器.启动全量索引();
    while (索引器.是否索引中()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

}  // namespace 基准
