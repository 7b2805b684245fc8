#include "ide/editor/行号栏.h"

const char* 行号栏标记(bool 光标行, bool 有启用断点) {
    if (光标行) return "▶";
    return 有启用断点 ? "●" : "";
}

int32_t 行号栏点击行(const std::vector<int32_t>& 行顶, int32_t 首行号, int32_t y) {
    int32_t 行 = 0;
    for (size_t i = 0; i < 行顶.size(); ++i) {
        if (行顶[i] > y) break;
        行 = 首行号 + int32_t(i);
    }
    return 行;
}
