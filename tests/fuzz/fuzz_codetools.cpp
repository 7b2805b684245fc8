// The editor-text tools on any text: the assistant's four operations on the bytes, the code tools
// on them as the editor hands them over, and the metadata engine loaded from them with its queries
// on every line. Nothing may crash or overflow; every answer keeps its frame (the assistant's
// "成功:", formatting's lines free of trailing blanks, spans inside their line, candidates sorted).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "core/文本转换.h"
#include "ide/intel/代码助手.h"
#include "ide/intel/代码工具.h"
#include "ide/intel/元数据引擎.h"

namespace {

void 核对助手(const std::string& 结果) {
    if (结果.rfind("成功:", 0) != 0) __builtin_trap();
}

void 核对格式化(const 宽字符串& 文本) {
    for (size_t i = 0; i < 文本.size(); ++i) {
        if (文本[i] != '\n') continue;
        if (i == 0 || 文本[i - 1] != '\r') __builtin_trap();
        if (i >= 2 && (文本[i - 2] == ' ' || 文本[i - 2] == '\t' || 文本[i - 2] == '\r')) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string 输入(reinterpret_cast<const char*>(数据), 长度);
    size_t 日志数 = 0;
    const 助手日志汇 日志 = [&](const std::string&) { ++日志数; };
    核对助手(助手代码生成(输入, 日志));
    核对助手(助手代码纠错(输入, 日志));
    核对助手(助手代码解释(输入, 日志));
    核对助手(助手代码重构(输入, 日志));
    if (日志数 != 8) __builtin_trap();

    const 宽字符串 宽 = utf8转宽字符串(输入);
    const 代码工具结果 格式 = 工具_代码格式化(宽);
    if (格式.新文本) 核对格式化(*格式.新文本);
    for (auto 工具 : {工具_零英文校验, 工具_规范评分, 工具_架构分层检测, 工具_张量维度校验})
        if (!工具(宽).框) __builtin_trap();

    元数据引擎 引擎;
    if (!引擎.从源码加载(输入)) {
        if (引擎.已加载() || !引擎.架构违规列表().empty()) __builtin_trap();
        return 0;
    }
    int32_t 行号 = 1;
    for (size_t 起 = 0; 起 <= 输入.size() && 行号 <= 200; ++行号) {
        const size_t 止 = 输入.find('\n', 起);
        const std::string 行 = 输入.substr(起, 止 == std::string::npos ? std::string::npos : 止 - 起);
        const size_t 码点数 = utf8转utf32(行).size();
        for (const 高亮区段& 段 : 引擎.行高亮区段(行号, 行))
            if (段.起点 < 0 || 段.起点 >= 段.终点 || size_t(段.终点) > 码点数) __builtin_trap();
        const auto 候选 = 引擎.作用域补全(行号, 0, 行.substr(0, 3));
        for (size_t i = 1; i < 候选.size(); ++i)
            if (候选[i - 1].类别 > 候选[i].类别) __builtin_trap();
        if (止 == std::string::npos) break;
        起 = 止 + 1;
    }
    const auto 违规 = 引擎.架构违规列表();
    for (const 架构违规记录& 记 : 违规)
        if (记.严重级别 < 0 || 记.严重级别 > 3) __builtin_trap();
    if (引擎.架构违规列表().size() != 违规.size()) __builtin_trap();
    return 0;
}
