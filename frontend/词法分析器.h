// Turns one UTF-8 source text into tokens. Never throws over the source's content: it scans to
// the end, always ends the list with a 结束 token, and collects its objections as texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "frontend/令牌.h"

class 词法分析器 {
public:
    std::vector<std::string> 错误列表;      // WX031, WX021, in the order found
    std::vector<std::string> 警告列表;      // WX030, WX032, WX033, in the order found
    std::vector<std::string> 英文残留列表;  // WX040 records of the English-residue pass

    explicit 词法分析器(const std::string& utf8源码);
    ~词法分析器();
    词法分析器(const 词法分析器&) = delete;
    词法分析器& operator=(const 词法分析器&) = delete;

    // Scans the whole source once and hands the token list over (moved out, not copied). Meant to
    // be called once; a further call returns only a 结束 token and adds no message.
    std::vector<令牌> 分析();

    // True for the 35 English keywords (case-sensitive).
    bool 是英文关键字(const std::u32string& 词) const;

    // The errors and the warnings together, in the order they were found (for a caller that
    // refuses a source on any objection and reports each one).
    std::vector<std::string> 全部消息() const;

private:
    std::u32string 源码;
    std::uint64_t 位置 = 0;
    std::int32_t 行 = 1;
    std::int32_t 列 = 1;
    std::uint64_t 源码长度 = 0;
    std::vector<令牌> 令牌列表;
    bool 已分析 = false;
    // One entry per error and warning, in the order found: true for an error.
    std::vector<bool> 消息次序_;

    char32_t 当前字符() const { return 位置 < 源码长度 ? 源码[位置] : 0; }
    char32_t 下一个字符() const { return 位置 + 1 < 源码长度 ? 源码[位置 + 1] : 0; }
    bool 未结束() const { return 位置 < 源码长度; }
    void 前进();
    // Steps over a run that holds no line feed.
    void 前进同行(std::uint64_t 个数) { 位置 += 个数; 列 += static_cast<std::int32_t>(个数); }

    void 跳过行注释();
    void 跳过多行注释();
    void 解析数字();
    void 解析字符串();
    void 解析符号();
    void 解析标识符();
    void 解析注解();
    void 添加令牌(令牌类型枚举 类型, std::u32string 内容, 词码枚举 码 = 词码枚举::无);
    // Appends a warning "CODE 词法警告[行L列C]: TEXT".
    void 添加警告(const char* 代码, std::int32_t 行号, std::int32_t 列号, const std::string& 说明);
    void 添加错误(std::string 文本);

    // English-residue pass (英文残留过滤器.cpp).
    void 执行三级英文过滤();
    void 记录英文残留(int 级别, const std::u32string& 词, int 行号, int 列号);
};
