// Filling the metadata engine from a source text (the tests and zq_dump; the IDE never loads it).
// The semantic analysis gives every node its ID, depth, layer and block; its findings do not stop
// the load, since the violations are what the engine reports.
#include "frontend/语义分析器.h"
#include "frontend/语法分析器.h"
#include "frontend/语法错误异常.h"
#include "frontend/词法分析器.h"
#include "ide/intel/元数据引擎.h"

bool 元数据引擎::从源码加载(const std::string& utf8源码) {
    重置();
    std::shared_ptr<程序节点> 程序;
    try {
        词法分析器 词法(utf8源码);
        std::vector<令牌> 令牌表 = 词法.分析();
        if (!词法.错误列表.empty()) return false;
        语法分析器 分析器(令牌表);
        程序 = 分析器.解析();
    } catch (const 语法错误异常&) {
        return false;
    }
    if (!程序) return false;
    {
        语义分析器 分析(程序);
        分析.分析();
    }
    解析器_.根节点 = 程序;
    解析器_.构建节点索引();
    树_ = 解析器_.根节点;
    节点列表_ = 解析器_.节点表;
    for (const 节点& n : 节点列表_) 行表_[n->行号].push_back(n);
    源码文本_ = utf8源码;
    已加载_ = true;
    return true;
}
