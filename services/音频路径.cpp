// Audio path resolution and the diagnostic lines of the audio services.
#include <cstdio>
#include "core/平台.h"
#include "services/音频.h"

namespace {

// Both separators are accepted on every platform, even though joining uses only the platform's own
// separator.
bool 是路径分隔(宽字符 c) { return c == u'\\' || c == u'/'; }

宽字符串 接路径(const 宽字符串& 目录, const 宽字符串& 名称) {
    const 宽字符 分隔 = static_cast<宽字符>(平台_路径分隔符());
    宽字符串 出 = 目录;
    if (出.empty() || 出.back() != 分隔) 出 += 分隔;
    return 出 + 名称;
}

// Keeps everything before the last separator: "/opt/x/prog" gives "/opt/x". A path with no
// separator gives "", which the callers read as no folder.
宽字符串 程序目录() {
    const 宽字符串 自身 = utf8转宽字符串(平台_自身路径());
    for (size_t i = 自身.size(); i > 0; --i)
        if (是路径分隔(自身[i - 1])) return 自身.substr(0, i - 1);
    return {};
}

}  // namespace

std::string 音频_宽转UTF8(const 宽字符串& 文本) { return 宽字符串转utf8(文本); }

bool 音频_路径存在(const 宽字符串& 路径) {
    return !路径.empty() && 平台_路径种类(宽字符串转utf8(路径)) != 平台路径种类枚举::不存在;
}

宽字符串 音频_解析路径于(const 宽字符串& 路径, const 宽字符串& 当前目录, const 宽字符串& 程序目录) {
    if (路径.size() > 2 && 路径[1] == u':' && 是路径分隔(路径[2])) return 路径;
#ifndef _WIN32
    if (!路径.empty() && 路径[0] == u'/') return 路径;
#endif
    std::vector<宽字符串> 目录;
    if (!当前目录.empty()) 目录.push_back(当前目录);
    // A program folder equal to the current one is skipped, so the same candidate is not tested
    // twice.
    if (!程序目录.empty() && 程序目录 != 当前目录) 目录.push_back(程序目录);
    if (目录.empty()) return 路径;
    for (const 宽字符串& d : 目录) {
        宽字符串 候选 = 接路径(d, 路径);
        if (音频_路径存在(候选)) return 候选;
    }
    // When no candidate exists, the result is the first folder's candidate, which is the current
    // folder whenever that one was known.
    return 接路径(目录.front(), 路径);
}

宽字符串 音频_解析路径(const 宽字符串& 路径) {
    return 音频_解析路径于(路径, utf8转宽字符串(平台_当前目录()), 程序目录());
}

宽字符串 音频_程序旁路径(const 宽字符串& 名称) {
    const 宽字符串 目录 = 程序目录();
    return 目录.empty() ? 名称 : 接路径(目录, 名称);
}

void 音频_输出行(const std::string& 行) {
    // Flushed at once so the diagnostic line shows up even while a tone or speech call blocks
    // afterwards.
    std::fwrite(行.data(), 1, 行.size(), stdout);
    std::fflush(stdout);
}
