// Reader of JSON text (UTF-8 bytes) into a JSON值. It never throws: a failure returns false and
// leaves one message, beginning "解析失败:", in 错误信息. One reader serves one text at a time.
#pragma once
#include <string>
#include "core/JSON值.h"

class 轻量JSON解析器 {
public:
    // Containers nested deeper than this are refused, so that hostile input cannot exhaust the stack.
    static constexpr int 最大嵌套层数 = 512;

    std::string 错误信息;

    bool 解析(const std::string& 文本, JSON值& 结果);

private:
    const char* 当前位置 = nullptr;
    const char* 结束位置 = nullptr;
    int 嵌套层数 = 0;

    bool 失败(std::string 消息);
    void 跳过空白();
    bool 解析值(JSON值& 出);
    bool 解析对象(JSON值& 出);
    bool 解析数组(JSON值& 出);
    bool 解析字符串(std::string& 出);
    bool 解析Unicode转义(std::string& 出);
    bool 解析数字(JSON值& 出);
    bool 解析字面量(JSON值& 出);
};
