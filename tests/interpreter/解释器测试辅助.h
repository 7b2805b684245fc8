// Runs small sources through the lexer, the parser and a fresh interpreter whose 输出 records
// the display text of each call's first argument.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/运行时错误.h"
#include "interpreter/解释器.h"

inline std::shared_ptr<程序节点> 解析源码(const std::string& 源码) {
    词法分析器 词法(源码);
    语法分析器 语法(词法.分析());
    return 语法.解析();
}

// A row of the program case tables: what it shows, a source and its joined output.
struct 程序用例 {
    const char* 说明;
    const char* 源码;
    const char* 期望;
};

struct 测试运行器 {
    std::unique_ptr<解释器> 解 = std::make_unique<解释器>();
    std::shared_ptr<std::vector<std::string>> 输出 = std::make_shared<std::vector<std::string>>();

    测试运行器() {
        auto 记录 = 输出;
        解->注册内置函数(U"输出", 内置可调用([记录](解释器&, 值列表& 参数) {
            记录->push_back(参数.empty() ? std::string() : utf32转utf8(参数[0].转文本()));
            return 值();
        }));
    }

    // The output lines joined by "|", which keeps table rows short.
    std::string 运行(const std::string& 源码) {
        解->执行(解析源码(源码));
        return 合并();
    }

    std::string 合并() const {
        std::string 结果;
        for (size_t i = 0; i < 输出->size(); ++i) 结果 += (i ? "|" : "") + (*输出)[i];
        return 结果;
    }
};

inline std::string 运行源码(const std::string& 源码) {
    测试运行器 器;
    return 器.运行(源码);
}
