// Splitting a file's text into lines without copying it.
#pragma once
#include <string_view>

// Calls 每行(line) for each line of the text, split at LF (not part of the line). With 去回车 a CR
// right before the LF goes too. A last line without LF counts; a final LF adds no empty line.
template <class F>
void 逐文本行(std::string_view 文本, bool 去回车, F&& 每行) {
    size_t 起 = 0;
    while (起 < 文本.size()) {
        size_t 止 = 文本.find('\n', 起);
        const bool 有换行 = 止 != std::string_view::npos;
        if (!有换行) 止 = 文本.size();
        size_t 尾 = 止;
        if (去回车 && 有换行 && 尾 > 起 && 文本[尾 - 1] == '\r') --尾;
        每行(文本.substr(起, 尾 - 起));
        起 = 止 + 1;
    }
}
