// Helpers of the analyzer and linker tests: parse a source, analyse it, and sum up statements.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "frontend/语义分析器.h"
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"

inline std::shared_ptr<程序节点> 语义_解析(const std::string& 源码) {
    词法分析器 词法(源码);
    语法分析器 语法(词法.分析());
    return 语法.解析();
}

struct 语义_结果 {
    bool 结果 = false;
    std::vector<std::string> 错误;
    std::vector<std::string> 警告;
    std::shared_ptr<程序节点> 程序;
};

inline 语义_结果 语义_分析源码(const std::string& 源码) {
    语义_结果 r;
    r.程序 = 语义_解析(源码);
    语义分析器 分析器(r.程序);
    r.结果 = 分析器.分析();
    r.错误 = 分析器.错误列表;
    r.警告 = 分析器.警告列表;
    return r;
}

// "函数 名", "变量 名", "结构体 名", "枚举 名", "输出", "引入 名" or "其他".
inline std::string 语义_摘要(const 节点& n) {
    if (auto* p = dynamic_cast<函数定义节点*>(n.get())) return "函数 " + utf32转utf8(p->名称);
    if (auto* p = dynamic_cast<变量声明节点*>(n.get())) return "变量 " + utf32转utf8(p->名称);
    if (auto* p = dynamic_cast<结构体定义节点*>(n.get())) return "结构体 " + utf32转utf8(p->名称);
    if (auto* p = dynamic_cast<枚举定义节点*>(n.get())) return "枚举 " + utf32转utf8(p->名称);
    if (auto* p = dynamic_cast<引入节点*>(n.get())) return "引入 " + utf32转utf8(p->模块名);
    if (dynamic_cast<输出节点*>(n.get())) return "输出";
    return "其他";
}

inline std::vector<std::string> 语义_摘要表(const 节点列表& 表) {
    std::vector<std::string> r;
    for (const 节点& n : 表) r.push_back(语义_摘要(n));
    return r;
}
