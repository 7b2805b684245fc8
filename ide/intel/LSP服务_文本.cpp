// The language server's text operations: a value extractor (not a parser), the JSON string
// escape, file URIs and the module display names. No state, no lock.
#include "ide/intel/LSP服务.h"
#include "core/JSON字符串转义.h"

bool LSP服务::取JSON字段(std::string_view 文本, std::string_view 键, std::string& 值) {
    std::string 模式;
    模式.reserve(键.size() + 2);
    模式 += '"';
    模式 += 键;
    模式 += '"';
    const size_t 键处 = 文本.find(模式);
    if (键处 == std::string_view::npos) return false;
    const size_t 冒号 = 文本.find(':', 键处 + 模式.size());
    if (冒号 == std::string_view::npos) return false;
    size_t i = 冒号 + 1;
    while (i < 文本.size() && (文本[i] == ' ' || 文本[i] == '\t' || 文本[i] == '\n' || 文本[i] == '\r')) ++i;
    if (i >= 文本.size()) return false;

    const char 首 = 文本[i];
    if (首 == '"') {
        size_t 尾 = 文本.find('"', i + 1);
        while (尾 != std::string_view::npos && 文本[尾 - 1] == '\\') 尾 = 文本.find('"', 尾 + 1);
        if (尾 == std::string_view::npos) return false;
        值.assign(文本.substr(i, 尾 - i + 1));
        return true;
    }
    if (首 == '{' || 首 == '[') {
        // Brackets inside strings and brackets of the other kind count as nothing special.
        const char 闭 = 首 == '{' ? '}' : ']';
        int64_t 深度 = 1;
        for (size_t j = i + 1; j < 文本.size(); ++j) {
            if (文本[j] == 首) ++深度;
            else if (文本[j] == 闭 && --深度 == 0) {
                值.assign(文本.substr(i, j - i + 1));
                return true;
            }
        }
        return false;
    }
    size_t 尾 = 文本.find_first_of(",}]\n\r", i);
    if (尾 == std::string_view::npos) 尾 = 文本.size();
    while (尾 > i && (文本[尾 - 1] == ' ' || 文本[尾 - 1] == '\t')) --尾;
    值.assign(文本.substr(i, 尾 - i));
    return true;
}

std::string LSP服务::JSON转义(std::string_view 文本) { return 转义JSON字符串(文本); }

// Windows paths become "file:///C:/..." and back; native paths are absolute already, so the
// scheme alone is added and dropped.
std::string LSP服务::路径转URI(std::string_view 路径) {
    if (路径.empty()) return {};
#ifdef _WIN32
    std::string 出 = "file:///";
    出.reserve(8 + 路径.size());
    for (const char c : 路径) 出 += c == '\\' ? '/' : c;
    return 出;
#else
    std::string 出 = "file://";
    出 += 路径;
    return 出;
#endif
}

std::string LSP服务::URI转路径(std::string_view uri) {
#ifdef _WIN32
    if (uri.starts_with("file:///")) uri.remove_prefix(8);
    else if (uri.starts_with("file://")) uri.remove_prefix(7);
    std::string 出(uri);
    for (char& c : 出)
        if (c == '/') c = '\\';
    return 出;
#else
    if (uri.starts_with("file://")) uri.remove_prefix(7);
    return std::string(uri);
#endif
}

std::string LSP服务::模块显示名(int32_t 模块) {
    static const char* const 名[] = {"金(安全/加密)", "木(业务/学习)", "水(数据/持久)",
                                      "火(渲染/UI)",   "土(线程/调度)", "根(未分类)"};
    return 模块 >= 0 && 模块 < 6 ? 名[模块] : "未知";
}
