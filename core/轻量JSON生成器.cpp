/*
 * Turns a JSON值 into JSON text in one recursive walk. Both public entry points go through 生成到字符串,
 * which starts 写值 with a container count of zero. 写值 writes scalars directly, escapes strings and
 * keys through 生成字符串转义, and formats numbers through 数字文本. Containers recurse with two counters: 深度
 * sets the indentation, and 层数 enforces the nesting cap taken from the reader's 最大嵌套层数. In
 * indented mode each element, and the closing bracket of a non-empty container, starts on a new
 * line.
 */
#include "core/轻量JSON生成器.h"
#include <charconv>
#include <cmath>
#include "core/轻量JSON解析器.h"

namespace {

void 写数字(double 数, std::string& 输出) {
    char 缓冲[32];
    // When 数字文本 returns nullptr (NaN or an infinity), the literal null is written instead.
    if (char* 止 = 轻量JSON生成器::数字文本(数, 缓冲)) 输出.append(缓冲, static_cast<size_t>(止 - 缓冲));
    else 输出 += "null";
}

// Example: 缩进 2 at 层 3 appends a newline and then 6 spaces.
void 换行缩进(std::string& 输出, int 缩进, long long 层) {
    输出.push_back('\n');
    输出.append(static_cast<size_t>(缩进) * static_cast<size_t>(层), ' ');
}

// 层数 counts the containers entered by this call alone, whatever depth the caller started at.
void 写值(const JSON值& 值, std::string& 输出, long long 深度, int 缩进, int 层数) {
    switch (值.类型) {
        case JSON类型枚举::空值: 输出 += "null"; return;
        case JSON类型枚举::布尔: 输出 += 值.布尔值 ? "true" : "false"; return;
        case JSON类型枚举::数字: 写数字(值.数字值, 输出); return;
        case JSON类型枚举::字符串:
            输出.push_back('"');
            轻量JSON生成器::生成字符串转义(值.字符串值, 输出);
            输出.push_back('"');
            return;
        case JSON类型枚举::数组:
        case JSON类型枚举::对象: break;
        default: return;
    }
    // Only containers are checked, so a scalar is always written. Container 层数 0 through 511 are
    // written, and the 513th nested one becomes null, which matches the depth the reader accepts.
    if (层数 >= 轻量JSON解析器::最大嵌套层数) { 输出 += "null"; return; }
    const bool 缩进模式 = 缩进 > 0;
    if (值.类型 == JSON类型枚举::数组) {
        输出.push_back('[');
        bool 首个 = true;
        for (const JSON值& 元素 : 值.数组) {
            if (!首个) 输出.push_back(',');
            首个 = false;
            if (缩进模式) 换行缩进(输出, 缩进, 深度 + 1);
            写值(元素, 输出, 深度 + 1, 缩进, 层数 + 1);
        }
        // An empty container stays "[]" or "{}", with no line break inside.
        if (缩进模式 && !值.数组.empty()) 换行缩进(输出, 缩进, 深度);
        输出.push_back(']');
    } else {
        输出.push_back('{');
        bool 首个 = true;
        for (const auto& [键, 元素] : 值.成员) {
            if (!首个) 输出.push_back(',');
            首个 = false;
            if (缩进模式) 换行缩进(输出, 缩进, 深度 + 1);
            输出.push_back('"');
            轻量JSON生成器::生成字符串转义(键, 输出);
            输出 += 缩进模式 ? "\": " : "\":";
            写值(元素, 输出, 深度 + 1, 缩进, 层数 + 1);
        }
        if (缩进模式 && !值.成员.empty()) 换行缩进(输出, 缩进, 深度);
        输出.push_back('}');
    }
}

}  // namespace

std::string 轻量JSON生成器::生成(const JSON值& 值) {
    std::string 输出;
    生成到字符串(值, 输出, 0, 0);
    return 输出;
}

std::string 轻量JSON生成器::生成带缩进(const JSON值& 值, int 缩进) {
    std::string 输出;
    生成到字符串(值, 输出, 0, 缩进);
    return 输出;
}

void 轻量JSON生成器::生成到字符串(const JSON值& 值, std::string& 输出, int 深度, int 缩进) {
    // A negative 深度 is raised to 0, so the space count computed in 换行缩进 cannot wrap around as a
    // size_t.
    写值(值, 输出, 深度 < 0 ? 0 : 深度, 缩进, 0);
}

void 轻量JSON生成器::生成字符串转义(const std::string& 字节, std::string& 输出) {
    static const char 数码[] = "0123456789abcdef";
    const char* p = 字节.data();
    const char* 尾 = p + 字节.size();
    while (p < 尾) {
        // Bytes that need no escape are copied a run at a time.
        const char* 起 = p;
        while (p < 尾 && static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\') ++p;
        输出.append(起, p);
        if (p >= 尾) break;
        unsigned char c = static_cast<unsigned char>(*p++);
        switch (c) {
            case '\b': 输出 += "\\b"; break;
            case '\t': 输出 += "\\t"; break;
            case '\n': 输出 += "\\n"; break;
            case '\f': 输出 += "\\f"; break;
            case '\r': 输出 += "\\r"; break;
            case '"': 输出 += "\\\""; break;
            case '\\': 输出 += "\\\\"; break;
            default:
                输出 += "\\u00";
                输出.push_back(数码[c >> 4]);
                输出.push_back(数码[c & 15]);
        }
    }
}

char* 轻量JSON生成器::数字文本(double 数, char (&缓冲)[32]) {
    if (!std::isfinite(数)) return nullptr;
    // This branch prints whole numbers as integers. For example, 1234567.0 is written as 1234567,
    // where the general path would give 1.23457e+06.
    if (数 >= -9e15 && 数 <= 9e15 && std::trunc(数) == 数)
        return std::to_chars(缓冲, 缓冲 + sizeof 缓冲, static_cast<long long>(数)).ptr;  // -0.0 becomes 0
    // Six significant digits: 3.14159265 is written as 3.14159 and 1e20 as 1e+20.
    return std::to_chars(缓冲, 缓冲 + sizeof 缓冲, 数, std::chars_format::general, 6).ptr;
}
