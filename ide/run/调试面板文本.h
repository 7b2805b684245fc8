// The texts of the debug views: the variable watch of the side panel, the call-stack panel's two
// boxes and the five-element stacks' list items. Their lists are the IDE's; nothing fills them
// yet, so the views show their empty texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct 监视变量记录 {
    std::string 名称, 值, 类型;
};

struct 调用帧记录 {
    std::string 完整路径, 文件名, 函数名, 五行模块;
    int32_t 行号 = 0;
    int32_t 帧号 = 0;
};

// 类别: 1 project-global shared, 0 module-private, 2 a function's variable.
struct 分类变量记录 {
    std::string 名称, 值, 类型;
    int32_t 类别 = 0;
    std::string 模块;
};

std::string 变量监视文本(const std::vector<监视变量记录>& 监视, int32_t 当前行, size_t 断点数, bool 调试中);
std::string 调用栈文本(const std::vector<调用帧记录>& 帧);
std::string 变量分类文本(const std::vector<分类变量记录>& 变量);
// "[i] name" from the bottom, then ">> 当前顶层: top" when the stack is not empty.
std::vector<std::string> 五行栈列表项(const std::vector<std::string>& 栈);
