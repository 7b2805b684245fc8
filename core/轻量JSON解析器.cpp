/*
 * A recursive-descent reader. 解析 resets the cursor pair and the depth counter; 解析值 then dispatches
 * on the first non-blank byte to the string, array, object, literal or number reader. Each reader
 * advances 当前位置 and calls back into 解析值 for nested elements. Failures set the message through 失败
 * and return false, so the call chain unwinds without exceptions. Strings are kept as UTF-8 bytes,
 * with escapes decoded into UTF-8.
 */
#include "core/轻量JSON解析器.h"
#include <charconv>
#include <cstring>

namespace {

// The value of four hexadecimal digits, or -1.
long 四位十六进制(const char* p) {
    long v = 0;
    for (int i = 0; i < 4; ++i) {
        char c = p[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return -1;
        // Example: "00e9" gives 233.
        v = v * 16 + d;
    }
    return v;
}

// Encodes a code point in one to four UTF-8 bytes; for example, 0xE9 becomes C3 A9. Surrogate
// values below 0x10000 take three bytes like any other.
void 追加UTF8(std::string& 出, uint32_t c) {
    if (c < 0x80) {
        出.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        出.push_back(static_cast<char>(0xC0 | (c >> 6)));
        出.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        出.push_back(static_cast<char>(0xE0 | (c >> 12)));
        出.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        出.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        出.push_back(static_cast<char>(0xF0 | (c >> 18)));
        出.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        出.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        出.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool 是数字(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool 轻量JSON解析器::解析(const std::string& 文本, JSON值& 结果) {
    错误信息.clear();
    当前位置 = 文本.data();
    结束位置 = 文本.data() + 文本.size();
    // The counter is reset here because a failed parse leaves it raised by containers it never
    // closed.
    嵌套层数 = 0;
    结果 = JSON值();
    跳过空白();
    bool 成功 = 解析值(结果);
    if (成功) {
        跳过空白();
        // Any non-blank byte after the value fails the whole text; "1 2", for example, is refused.
        if (当前位置 < 结束位置) 成功 = 失败("解析失败:JSON值后有多余字符");
    }
    if (!成功 && 错误信息.empty()) 错误信息 = "解析失败:未知错误";
    return 成功;
}

bool 轻量JSON解析器::失败(std::string 消息) {
    错误信息 = std::move(消息);
    return false;
}

void 轻量JSON解析器::跳过空白() {
    while (当前位置 < 结束位置) {
        char c = *当前位置;
        // Only the four JSON blanks are skipped; a form feed, for example, ends the skip.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++当前位置;
    }
}

bool 轻量JSON解析器::解析值(JSON值& 出) {
    跳过空白();
    if (当前位置 >= 结束位置) return 失败("解析失败:意外的输入结束");
    char c = *当前位置;
    switch (c) {
        case '"': {
            std::string 字节;
            if (!解析字符串(字节)) return false;
            出.类型 = JSON类型枚举::字符串;
            出.字符串值 = std::move(字节);
            return true;
        }
        case '[': return 解析数组(出);
        case '{': return 解析对象(出);
        // Only the first byte is checked here; 解析字面量 compares the whole word.
        case 't': case 'f': case 'n': return 解析字面量(出);
        default:
            // A number may start only with '-' or a digit, so a leading '+' or '.' reaches the
            // error.
            if (c == '-' || 是数字(c)) return 解析数字(出);
            return 失败(std::string("解析失败:意外的字符 '") + c + "'");
    }
}

bool 轻量JSON解析器::解析对象(JSON值& 出) {
    if (当前位置 >= 结束位置 || *当前位置 != '{') return 失败("解析失败:期望对象起始 '{'");
    // The check comes before the counter rises, so at most 512 non-empty containers are open at
    // once.
    if (嵌套层数 >= 最大嵌套层数) return 失败("解析失败:嵌套层数超过上限512");
    ++当前位置;
    出 = JSON值::创建对象();
    跳过空白();
    if (当前位置 >= 结束位置) return 失败("解析失败:对象未闭合");
    // An empty object returns without touching 嵌套层数, so it never counts against the limit.
    if (*当前位置 == '}') { ++当前位置; return true; }
    ++嵌套层数;
    for (;;) {
        跳过空白();
        std::string 键;
        // A '}' after a trailing comma fails here, because 解析字符串 requires an opening quote.
        if (!解析字符串(键)) return false;
        跳过空白();
        if (当前位置 >= 结束位置 || *当前位置 != ':') return 失败("解析失败:期望键值分隔符 ':'");
        ++当前位置;
        JSON值 元素;
        if (!解析值(元素)) return false;
        出.成员.emplace_back(std::move(键), std::move(元素));
        跳过空白();
        if (当前位置 >= 结束位置) return 失败("解析失败:对象未闭合");
        char c = *当前位置++;
        if (c == ',') {
            if (当前位置 >= 结束位置) return 失败("解析失败:对象未闭合");
            continue;
        }
        if (c == '}') break;
        return 失败("解析失败:期望 ',' 或 '}'");
    }
    --嵌套层数;
    return true;
}

bool 轻量JSON解析器::解析数组(JSON值& 出) {
    if (当前位置 >= 结束位置 || *当前位置 != '[') return 失败("解析失败:期望数组起始 '['");
    if (嵌套层数 >= 最大嵌套层数) return 失败("解析失败:嵌套层数超过上限512");
    ++当前位置;
    出 = JSON值::创建数组();
    跳过空白();
    // Running out of input here falls through the loop condition to the "数组未闭合" failure.
    if (当前位置 < 结束位置 && *当前位置 == ']') { ++当前位置; return true; }
    ++嵌套层数;
    while (当前位置 < 结束位置) {
        JSON值 元素;
        if (!解析值(元素)) return false;
        出.数组.push_back(std::move(元素));
        跳过空白();
        if (当前位置 >= 结束位置) return 失败("解析失败:数组未闭合");
        char c = *当前位置++;
        // After ',' the next 解析值 rejects ']', so "[1,]" fails with an unexpected-character
        // message.
        if (c == ',') continue;
        if (c == ']') { --嵌套层数; return true; }
        return 失败("解析失败:期望 ',' 或 ']'");
    }
    return 失败("解析失败:数组未闭合");
}

bool 轻量JSON解析器::解析字符串(std::string& 出) {
    if (当前位置 >= 结束位置 || *当前位置 != '"') return 失败("解析失败:期望字符串起始引号");
    ++当前位置;
    while (当前位置 < 结束位置) {
        // Plain bytes are copied a run at a time.
        const char* 起 = 当前位置;
        while (当前位置 < 结束位置 && *当前位置 != '"' && *当前位置 != '\\') ++当前位置;
        出.append(起, 当前位置);
        if (当前位置 >= 结束位置) break;
        // The byte that stopped the run is a quote or a backslash, and it is consumed either way.
        if (*当前位置++ == '"') return true;
        if (当前位置 >= 结束位置) return 失败("解析失败:转义序列不完整");
        char e = *当前位置++;
        switch (e) {
            case '"': 出.push_back('"'); break;
            case '\\': 出.push_back('\\'); break;
            case '/': 出.push_back('/'); break;
            case 'b': 出.push_back('\b'); break;
            case 'f': 出.push_back('\f'); break;
            case 'n': 出.push_back('\n'); break;
            case 'r': 出.push_back('\r'); break;
            case 't': 出.push_back('\t'); break;
            case 'u':
                if (!解析Unicode转义(出)) return false;
                break;
            default:
                return 失败(std::string("解析失败:未知的转义字符 '\\") + e + "'");
        }
    }
    return 失败("解析失败:字符串未闭合");
}

// After "\u": four hex digits. A high surrogate directly followed by the escape of a low one is
// the pair's one character (four UTF-8 bytes); a surrogate without its partner is kept on its own.
bool 轻量JSON解析器::解析Unicode转义(std::string& 出) {
    if (结束位置 - 当前位置 < 4) return 失败("解析失败:Unicode转义序列不完整");
    long 单元 = 四位十六进制(当前位置);
    if (单元 < 0) return 失败("解析失败:非法的Unicode转义字符");
    当前位置 += 4;
    if (单元 >= 0xD800 && 单元 <= 0xDBFF && 结束位置 - 当前位置 >= 6 &&
        当前位置[0] == '\\' && 当前位置[1] == 'u') {
        long 低 = 四位十六进制(当前位置 + 2);
        // If the next escape is not a low surrogate (or its digits are not hexadecimal, giving
        // -1), nothing past the high surrogate is consumed, and the string loop reads that escape
        // on its own.
        if (低 >= 0xDC00 && 低 <= 0xDFFF) {
            当前位置 += 6;
            追加UTF8(出, 0x10000 + ((static_cast<uint32_t>(单元) - 0xD800) << 10) +
                             (static_cast<uint32_t>(低) - 0xDC00));
            return true;
        }
    }
    追加UTF8(出, static_cast<uint32_t>(单元));
    return true;
}

bool 轻量JSON解析器::解析数字(JSON值& 出) {
    const char* 起 = 当前位置;
    const char* p = 当前位置;
    // The scan accepts spans such as "1e" or a lone "-". from_chars then reads the longest valid
    // prefix, yet 当前位置 is already past the whole span, so "1e" yields 1 and "-" fails.
    if (p < 结束位置 && *p == '-') ++p;
    while (p < 结束位置 && 是数字(*p)) ++p;
    if (p < 结束位置 && *p == '.') {
        ++p;
        while (p < 结束位置 && 是数字(*p)) ++p;
    }
    if (p < 结束位置 && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < 结束位置 && (*p == '+' || *p == '-')) ++p;
        while (p < 结束位置 && 是数字(*p)) ++p;
    }
    当前位置 = p;
    // from_chars reads the longest valid prefix as strtod does ("1e" is 1), but ignores the locale,
    // so every platform reads the same numbers.
    double 数 = 0;
    auto r = std::from_chars(起, p, 数);
    // An out-of-range value such as 1e400 also lands here, with result_out_of_range.
    if (r.ec != std::errc()) return 失败("解析失败:非法的数字格式 '" + std::string(起, p) + "'");
    出.类型 = JSON类型枚举::数字;
    出.数字值 = 数;
    return true;
}

bool 轻量JSON解析器::解析字面量(JSON值& 出) {
    size_t 剩余 = static_cast<size_t>(结束位置 - 当前位置);
    // Fewer than four bytes cannot hold any of the words; a text ending in "tru", for example,
    // fails.
    if (剩余 < 4) return 失败("解析失败:未知的字面量");
    if (std::memcmp(当前位置, "true", 4) == 0) {
        当前位置 += 4;
        出 = JSON值::创建布尔(true);
    } else if (剩余 > 4 && std::memcmp(当前位置, "false", 5) == 0) {
        当前位置 += 5;
        出 = JSON值::创建布尔(false);
    } else if (std::memcmp(当前位置, "null", 4) == 0) {
        当前位置 += 4;
        出 = JSON值();
    } else {
        return 失败("解析失败:未知的字面量");
    }
    return true;
}
