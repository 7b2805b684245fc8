// The one-pass compile of one source text to a ZQE file: lexer, parser and semantic analyzer, then
// the generator and the ZQE writer, one log line per stage. The module linker is not run: an
// import is compiled as it stands. Lexer and analyzer findings are logged one by one before the
// line that ends the compile.
#include "compiler/单趟内存编译.h"
#include <chrono>
#include <exception>
#include <memory>
#include "compiler/增量构建器.h"
#include "compiler/字节码生成器V2.h"
#include "frontend/词法分析器.h"
#include "frontend/语义分析器.h"
#include "frontend/语义错误异常.h"
#include "frontend/语法分析器.h"
#include "frontend/语法错误异常.h"

std::string 单趟编译异常行(const std::exception& 异常) {
    if (auto* 语法 = dynamic_cast<const 语法错误异常*>(&异常))
        return "单趟编译语法异常[行" + std::to_string(语法->行) + "]:" + 异常.what();
    if (auto* 语义 = dynamic_cast<const 语义错误异常*>(&异常))
        return "单趟编译语义异常[" + 语义->文本 + "]:" + 异常.what();
    return std::string("单趟编译内部异常:") + 异常.what();
}

节点 单趟编译前端(const std::string& 源码, const std::function<void(const std::string&)>& 记录) {
    try {
        词法分析器 词法(源码);
        std::vector<令牌> 令牌列表 = 词法.分析();
        if (令牌列表.empty()) {
            记录("单趟编译失败:词法分析返回空令牌列表");
            return nullptr;
        }
        if (!词法.错误列表.empty()) {
            // The source road refuses such a program; so does the compile.
            for (const std::string& 错误 : 词法.错误列表) 记录(错误);
            记录("单趟编译失败:词法分析发现错误");
            return nullptr;
        }
        记录("单趟编译阶段1[词法分析]完成,令牌数:" + std::to_string(令牌列表.size()));

        语法分析器 语法(std::move(令牌列表));
        节点 根 = 语法.解析();
        if (!根) {
            记录("单趟编译失败:语法分析返回空AST根节点");
            return nullptr;
        }
        记录("单趟编译阶段2[语法分析]完成,AST根节点已生成");

        语义分析器 语义(根);
        if (!语义.分析()) {
            for (const std::string& 错误 : 语义.错误列表) 记录(错误);
            记录("单趟编译失败:语义分析发现架构违规错误");
            return nullptr;
        }
        记录("单趟编译阶段3[语义分析]完成,架构校验通过");
        return 根;
    } catch (const std::exception& e) {
        记录(单趟编译异常行(e));
        return nullptr;
    }
}

bool 增量构建器::单趟内存编译(const std::string& 源码, const std::string& 输出路径) {
    const auto 起点 = std::chrono::steady_clock::now();
    节点 根 = 单趟编译前端(源码, [this](const std::string& 行) { 追加日志(行); });
    if (!根) return false;
    try {
        字节码生成器V2 生成器;
        if (!生成器.生成并写入文件(输出路径, 根)) {
            追加日志("单趟编译失败:字节码生成失败 - " + 生成器.最后错误);
            return false;
        }
        追加日志("单趟编译阶段4[字节码生成]完成,ZQE文件已写入:" + 输出路径);
        追加日志("  指令数量:" + std::to_string(生成器.指令列表.size()));
        追加日志("  AI指令数量:" + std::to_string(生成器.AI指令计数));
        const auto 毫秒 =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - 起点).count();
        单趟编译耗时 = 毫秒;
        追加日志("单趟编译完成,总耗时:" + std::to_string(毫秒) + "毫秒");
        return true;
    } catch (const std::exception& e) {
        追加日志(单趟编译异常行(e));
        return false;
    }
}
