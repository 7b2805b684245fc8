// Request body, reply scanning and answer selection of the chat-completions exchange.
#include "services/语言模型调用.h"
#include "core/文本转换.h"
#include "services/语言模型设置.h"

namespace {

// Picks the UTF-8 length from the code point's size: 1 byte below 0x80, 2 below 0x800, 3 below
// 0x10000, else 4. For example, 0xE9 becomes 0xC3 0xA9, because 0xC0|(0xE9>>6)=0xC3 and
// 0x80|(0xE9&0x3F)=0xA9.
void 追加UTF8(std::string& 出, uint32_t 码) {
    if (码 < 0x80) {
        出 += static_cast<char>(码);
    } else if (码 < 0x800) {
        出 += static_cast<char>(0xC0 | (码 >> 6));
        出 += static_cast<char>(0x80 | (码 & 0x3F));
    } else if (码 < 0x10000) {
        出 += static_cast<char>(0xE0 | (码 >> 12));
        出 += static_cast<char>(0x80 | ((码 >> 6) & 0x3F));
        出 += static_cast<char>(0x80 | (码 & 0x3F));
    } else {
        出 += static_cast<char>(0xF0 | (码 >> 18));
        出 += static_cast<char>(0x80 | ((码 >> 12) & 0x3F));
        出 += static_cast<char>(0x80 | ((码 >> 6) & 0x3F));
        出 += static_cast<char>(0x80 | (码 & 0x3F));
    }
}

// Four characters read as hexadecimal; a character that is no hex digit counts as 0.
uint32_t 四位十六进制(std::string_view s) {
    uint32_t 码 = 0;
    for (char c : s.substr(0, 4)) {
        uint32_t 位 = 0;
        if (c >= '0' && c <= '9') 位 = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') 位 = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') 位 = static_cast<uint32_t>(c - 'A' + 10);
        码 = 码 * 16 + 位;
    }
    return 码;
}

bool 是高半(uint32_t 码) { return 码 >= 0xD800 && 码 <= 0xDBFF; }
bool 是低半(uint32_t 码) { return 码 >= 0xDC00 && 码 <= 0xDFFF; }

}  // namespace

// Walks the value from its opening quote until an unescaped quote. An escaped quote never ends the
// walk, because the backslash branch consumes two characters at once.
std::string 提取JSON字符串字段(std::string_view 文本, std::string_view 键) {
    std::string 模式(1, '"');  // built by appends: GCC 12 misreads the concatenation as an overlapping copy
    模式 += 键;
    模式 += '"';
    const size_t 键处 = 文本.find(模式);
    if (键处 == std::string_view::npos) return "";
    const size_t 冒号 = 文本.find(':', 键处 + 模式.size());
    if (冒号 == std::string_view::npos) return "";
    const size_t 引号 = 文本.find('"', 冒号);
    if (引号 == std::string_view::npos) return "";
    std::string 出;
    size_t i = 引号 + 1;
    while (i < 文本.size() && 文本[i] != '"') {
        const char c = 文本[i];
        if (c != '\\' || i + 1 == 文本.size()) {  // a backslash at the very end is kept
            出 += c;
            ++i;
            continue;
        }
        const char 后 = 文本[i + 1];
        i += 2;
        switch (后) {
            case 'n': 出 += '\n'; break;
            case 'r': 出 += '\r'; break;
            case 't': 出 += '\t'; break;
            case 'u': {
                // When fewer than four characters remain, 'u' has already been consumed, so the
                // loop resumes on the remaining characters as plain text.
                if (文本.size() - i < 4) break;  // too short: the escape alone is dropped
                uint32_t 码 = 四位十六进制(文本.substr(i, 4));
                i += 4;
                if (是高半(码)) {
                    // A high half joins the low half that follows it into one character.
                    if (文本.size() - i >= 6 && 文本[i] == '\\' && 文本[i + 1] == 'u' &&
                        是低半(四位十六进制(文本.substr(i + 2, 4)))) {
                        // Worked pair: high D83D and low DE00 give 0x10000 + (0x3D<<10) + 0x200 =
                        // 0x1F600, and i moves past the second six-character escape.
                        码 = 0x10000 + ((码 - 0xD800) << 10) + (四位十六进制(文本.substr(i + 2, 4)) - 0xDC00);
                        i += 6;
                    } else {
                        码 = 0xFFFD;
                    }
                } else if (是低半(码)) {
                    码 = 0xFFFD;
                }
                追加UTF8(出, 码);
                break;
            }
            default: 出 += 后;  // \" \\ \/ and any other character stand for themselves
        }
    }
    return 出;
}

// Every inserted piece passes through 转义JSON字符串, so quotes, backslashes or line breaks in the
// model name, prompt or question cannot break the body. The system prompt is held as UTF-32 and is
// converted to UTF-8 first.
std::string 构造AI请求体(std::string_view 问题) {
    std::string 体;
    体.reserve(1024 + 问题.size());
    体 += "{\"model\":\"";
    体 += 转义JSON字符串(g_AI模型名);
    体 += "\",\"temperature\":0.4,\"max_tokens\":1000,\"messages\":[{\"role\":\"system\",\"content\":\"";
    体 += 转义JSON字符串(utf32转utf8(g_AI系统提示));
    体 += "\"},{\"role\":\"user\",\"content\":\"";
    体 += 转义JSON字符串(问题);
    体 += "\"}]}";
    return 体;
}

// An empty "content" string counts as absent and falls through to "message". A 57-byte reply with
// neither key gives "AI未返回内容(响应57字节)".
std::string 选择AI回答(std::string_view 回复) {
    std::string 内容 = 提取JSON字符串字段(回复, "content");
    if (!内容.empty()) return 内容;
    const std::string 消息 = 提取JSON字符串字段(回复, "message");
    if (!消息.empty()) return "AI请求出错: " + 消息;
    return "AI未返回内容(响应" + std::to_string(回复.size()) + "字节)";
}

std::string 调用大模型(const std::string& 问题) {
    // Must run before the body is built, because 构造AI请求体 reads g_AI模型名 and g_AI系统提示.
    确保AI模型配置已加载();
    AI传输结果 r = AI发送请求(构造AI请求体(问题));
    // Without a reply, r.文本 already holds the final failure text and is returned as it is.
    return r.有回复 ? 选择AI回答(r.文本) : std::move(r.文本);
}
