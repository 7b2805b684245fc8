// The defect detector on a generated project of 200 files and 60,000 lines with a fixed table of
// 5,000 symbols (best of five scans on the calling thread), and the trusted timestamp embedded
// into and read back from a 30 MB file. Build with the linux preset for figures worth quoting.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include "core/平台.h"
#include "ide/tools/固定符号索引.h"
#include "ide/tools/时间戳凭证.h"
#include "ide/tools/检测器.h"

namespace {

constexpr int 文件数 = 200, 每文件行数 = 300, 符号数 = 5000;

double 秒(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A mix of the lines the rules look at, ten lines per unit; names refer to the symbol table, to
// names the file declares and to names nobody declares.
std::string 生成文件(int 号) {
    // Each line is its parts appended in turn ({n}: a symbol number, {k}: the unit's number).
    static const char* const 单元[] = {
        "函数 处理{k}(参数甲, 参数乙) {",
        "    变量 局部{k} = 符号{n}(参数甲) + 42",
        "    如果 (局部{k} >= 100) { 返回 符号{n} }",
        "    // 注释 未声明的名字 不算",
        "    常量 上限{k} = 1000",
        "    结果 = 调用_私有{n}(局部{k}, 私有)",
        "    句柄 = 打开文件(路径{k})",
        "    保存到文件(结果, \"输出.txt\")",
        "    返回 局部{k} * 上限{k}",
        "}",
    };
    std::string 源;
    for (int i = 0; i < 每文件行数; i += 10) {
        const std::string n = std::to_string((号 * 每文件行数 + i) % 符号数), k = std::to_string(i);
        for (const char* 模板 : 单元) {
            for (const char* p = 模板; *p; ++p) {
                if (p[0] == '{' && (p[1] == 'n' || p[1] == 'k') && p[2] == '}') {
                    源.append(p[1] == 'n' ? n : k);
                    p += 2;
                } else {
                    源.push_back(*p);
                }
            }
            源.push_back('\n');
        }
    }
    return 源;
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path 根 = fs::temp_directory_path() / ("zq检测基准_" + std::to_string(平台_进程号()));
    fs::remove_all(根);
    static const char* const 目录[] = {"金", "木", "水", "火", "土", "."};
    size_t 字节 = 0;
    for (int i = 0; i < 文件数; ++i) {
        std::string 名 = "f";
        名 += std::to_string(i);
        名 += ".zq";
        const fs::path 文件 = 根 / fs::path(std::u8string(reinterpret_cast<const char8_t*>(目录[i % 6]))) / 名;
        fs::create_directories(文件.parent_path());
        const std::string 源 = 生成文件(i);
        字节 += 源.size();
        const std::u8string u = 文件.u8string();
        平台_替换文件(std::string(u.begin(), u.end()), 源);
    }
    std::vector<符号记录> 记录;
    for (int i = 0; i < 符号数; ++i) {
        符号记录 r;
        r.名称 = i % 5 == 0 ? "调用_私有" + std::to_string(i) : "符号" + std::to_string(i);
        r.模块 = i % 6;
        r.访问 = i % 5 == 0 ? 1 : 2;
        记录.push_back(std::move(r));
    }
    const 固定符号索引 索引(std::move(记录));
    检测器 检测;
    检测.绑定索引器(&索引);
    const std::u8string 根u8 = 根.u8string();
    const std::string 工程(根u8.begin(), 根u8.end());
    double 最佳 = 1e30;
    for (int 轮 = 0; 轮 < 5; ++轮) {
        const auto t0 = std::chrono::steady_clock::now();
        检测.扫描工程(工程);
        最佳 = std::min(最佳, 秒(std::chrono::steady_clock::now() - t0));
    }
    std::printf("detector: %d files, %d lines (%zu bytes), %d symbols, %llu defects\n", 文件数, 文件数 * 每文件行数, 字节,
                符号数, static_cast<unsigned long long>(检测.缺陷总数()));
    std::printf("scan:     %.3f s, best of 5 (target <= 0.5 s on one core)\n", 最佳);

    // 30 MB: embed the trailer (the file rewritten through a file beside it) and read it back.
    const std::string 程序 = 工程 + "/程序.exe";
    std::string 内容(30u << 20, '\0');
    for (size_t i = 0; i < 内容.size(); ++i) 内容[i] = static_cast<char>(i * 131 + (i >> 12));
    平台_替换文件(程序, 内容);
    时间戳凭证服务 服务;
    const auto t0 = std::chrono::steady_clock::now();
    const 时间戳凭证 凭证 = 服务.生成(程序);
    const auto t1 = std::chrono::steady_clock::now();
    const bool 嵌入 = 时间戳凭证服务::嵌入文件(程序, 凭证);
    const auto t2 = std::chrono::steady_clock::now();
    const 时间戳凭证 读回 = 时间戳凭证服务::从文件读取(程序);
    const auto t3 = std::chrono::steady_clock::now();
    std::printf("timestamp on 30 MB: generate (SM3) %.3f s, embed %.3f s, read back %.3f s, %s\n", 秒(t1 - t0),
                秒(t2 - t1), 秒(t3 - t2), 嵌入 && 读回 == 凭证 ? "same credential" : "MISMATCH");
    fs::remove_all(根);
    return 嵌入 && 读回 == 凭证 ? 0 : 1;
}
