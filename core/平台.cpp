// Parts of the platform layer that are the same on both sides.
#include "core/平台.h"
#include <atomic>

bool 平台_读取文件(const std::string& utf8路径, std::string& 内容) {
    内容.clear();
    std::FILE* f = 平台_打开文件(utf8路径, "rb");
    if (!f) return false;
    char 块[65536];
    size_t n;
    while ((n = std::fread(块, 1, sizeof 块, f)) > 0) 内容.append(块, n);
    bool 成功 = !std::ferror(f);
    std::fclose(f);
    return 成功;
}

// A name beside the target that no other writer picks at the same time: the process number keeps
// two processes apart, the counter two threads of one process.
static std::string 平台_临时文件名(const std::string& utf8路径) {
    static std::atomic<unsigned> 序号{0};
    return utf8路径 + ".~" + std::to_string(平台_进程号()) + "-" + std::to_string(序号.fetch_add(1)) + ".tmp";
}

平台替换结果枚举 平台_分步替换文件(const std::string& utf8路径, std::string_view 内容) {
    const std::string 临时 = 平台_临时文件名(utf8路径);
    std::FILE* f = 平台_打开文件(临时, "wb");
    if (!f) return 平台替换结果枚举::无法创建;
    bool 成功 = std::fwrite(内容.data(), 1, 内容.size(), f) == 内容.size();
    成功 = std::fflush(f) == 0 && 成功;
    成功 = std::fclose(f) == 0 && 成功;
    if (!成功) {
        平台_删除文件(临时);
        return 平台替换结果枚举::写入失败;
    }
    if (!平台_改名覆盖(临时, utf8路径)) {
        平台_删除文件(临时);
        return 平台替换结果枚举::无法替换;
    }
    return 平台替换结果枚举::成功;
}

bool 平台_替换文件(const std::string& utf8路径, const std::string& 内容) {
    return 平台_分步替换文件(utf8路径, 内容) == 平台替换结果枚举::成功;
}

bool 平台_创建多级目录(const std::string& utf8路径) {
    if (utf8路径.empty()) return false;
    if (平台_路径种类(utf8路径) == 平台路径种类枚举::目录) return true;
#ifdef _WIN32
    constexpr const char* 分隔符 = "\\/";
#else
    constexpr const char* 分隔符 = "/";
#endif
    // Each level from the top down, without recursion. Levels that exist (a drive or share root
    // among them) are passed over; one that cannot be made shows in the final test.
    for (size_t i = utf8路径.find_first_of(分隔符, 1); i != std::string::npos;
         i = utf8路径.find_first_of(分隔符, i + 1)) {
        const std::string 上级 = utf8路径.substr(0, i);
        if (平台_路径种类(上级) != 平台路径种类枚举::目录) 平台_创建目录(上级);
    }
    平台_创建目录(utf8路径);
    return 平台_路径种类(utf8路径) == 平台路径种类枚举::目录;
}
