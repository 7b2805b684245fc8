// Parts of the platform layer that are the same on both sides.
#include "core/平台.h"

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
