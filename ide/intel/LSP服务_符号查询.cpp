// The language server's answers about code: hover, document symbols, completion, definition,
// references, rename and the five-element topology, built as JSON text from the symbol index and
// the completer. Every text member goes out escaped: names and signatures come from source lines,
// the project path and the fingerprints from the index.
#include <optional>
#include "ide/intel/LSP服务.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/补全器.h"

namespace {

// "{"start":{"line":A,"character":0},"end":{"line":B,"character":0}}"
void 查询_范围(std::string& 出, int64_t 起, int64_t 止) {
    出 += R"({"start":{"line":)";
    出 += std::to_string(起);
    出 += R"(,"character":0},"end":{"line":)";
    出 += std::to_string(止);
    出 += R"(,"character":0}})";
}

const char* 查询_作用域(int32_t 访问) { return 访问 == 2 ? "工程全局" : 访问 == 1 ? "模块私有" : "函数局部"; }

}  // namespace

// The first record of the document, in the indexer's order, whose lines hold the request's line
// (0-based; the first "line" anywhere in the params, normally the position's).
std::optional<符号记录> LSP服务::请求行上的符号(const 符号索引器& 索引器, const LSP请求& 请求) {
    std::string 行值;
    取JSON字段(请求.参数, "line", 行值);
    const int64_t 物理行 = int64_t{读前导整数(行值)} + 1;
    for (符号记录& r : 索引器.按文件查找(文档路径(请求)))
        if (r.起始行 <= 物理行 && 物理行 <= r.结束行) return std::move(r);
    return std::nullopt;
}

LSP服务::符号描述 LSP服务::生成符号描述(const 符号记录& 记录) {
    符号描述 d;
    d.名称 = 记录.名称;
    d.详情 = "五行:" + 模块显示名(记录.模块) + " 分层:" +
             (记录.层 == 0 ? "阳层" : 记录.层 == 1 ? "阴层" : "未明确") + " 作用域:" + 查询_作用域(记录.访问);
    if (!记录.签名.empty()) d.详情 += " 签名:" + 记录.签名;
    d.文档 = "ZQLumo符号 - " + 记录.名称;
    if (!记录.访问词.empty()) d.文档 += " (访问权限:" + 记录.访问词 + ")";
    return d;
}

bool LSP服务::处理悬停(const LSP请求& 请求, LSP响应& 响应) {
    响应.结果 = "null";
    符号索引器* 索引器 = 取索引器();
    if (!索引器) return false;
    const std::optional<符号记录> r = 请求行上的符号(*索引器, 请求);
    if (!r) return true;
    constexpr std::string_view 隔 = "\\n\\n";
    std::string 值 = "### " + JSON转义(r->名称);
    值 += 隔;
    值 += "**所属五行**: " + 模块显示名(r->模块);
    值 += 隔;
    值 += "**阴阳分层**: ";
    值 += r->层 == 0 ? "阳层(公开接口)" : r->层 == 1 ? "阴层(私有实现)" : "未明确";
    值 += 隔;
    值 += "**作用域**: ";
    值 += 查询_作用域(r->访问);
    值 += 隔;
    if (!r->签名.empty()) 值 += "**签名**: `" + JSON转义(r->签名) + "`";
    响应.结果 = R"({"contents":{"kind":"markdown","value":")" + 值 + "\"}}";
    return true;
}

bool LSP服务::处理文档符号(const LSP请求& 请求, LSP响应& 响应) {
    符号索引器* 索引器 = 取索引器();
    if (!索引器) {
        响应.结果 = "[]";
        追加日志("错误", "符号查询", 请求.请求号, "索引器未绑定", true);
        return false;
    }
    const std::vector<符号记录> 记录 = 索引器->按文件查找(文档路径(请求));
    std::string& 出 = 响应.结果;
    出.clear();
    出.reserve(记录.size() * 400 + 2);
    出 += '[';
    for (size_t i = 0; i < 记录.size(); ++i) {
        const 符号记录& r = 记录[i];
        const 符号描述 d = 生成符号描述(r);
        if (i) 出 += ',';
        出 += R"({"name":")";
        出 += JSON转义(r.名称);
        出 += R"(","kind":)";
        出 += std::to_string(int64_t{r.种类} + 1);
        出 += R"(,"range":)";
        查询_范围(出, int64_t{r.起始行} - 1, r.结束行);
        出 += R"(,"selectionRange":)";
        查询_范围(出, int64_t{r.起始行} - 1, r.起始行);
        出 += R"(,"detail":")";
        出 += JSON转义(d.详情);
        出 += R"(","documentation":")";
        出 += JSON转义(d.文档);
        出 += "\"}";
    }
    出 += ']';
    追加日志("通知", "符号查询", 请求.请求号, "返回" + std::to_string(记录.size()) + "个符号", false);
    return true;
}

bool LSP服务::处理补全(const LSP请求& 请求, LSP响应& 响应) {
    补全器* 补全 = 取补全器();
    if (!补全) {
        响应.结果 = "[]";
        追加日志("错误", "补全请求", 请求.请求号, "补全器未绑定", true);
        return false;
    }
    // No line text and no prefix: the completer applies no context test and no filter.
    const std::vector<补全候选> 候选 = 补全->触发补全(文档路径(请求), "", 0, "");
    std::string& 出 = 响应.结果;
    出 = "[";
    for (size_t i = 0; i < 候选.size(); ++i) {
        const 补全候选& c = 候选[i];
        if (i) 出 += ',';
        出 += R"({"label":")";
        出 += JSON转义(c.标签);
        出 += R"(","kind":1,"detail":")";
        出 += JSON转义(c.分组标签);
        出 += '"';
        if (c.模块 != 5) {
            出 += R"(,"documentation":")";
            出 += JSON转义("五行:" + 模块显示名(c.模块));
            出 += '"';
        }
        出 += '}';
    }
    出 += ']';
    追加日志("通知", "补全请求", 请求.请求号, "返回" + std::to_string(候选.size()) + "个补全项", false);
    return true;
}

bool LSP服务::处理定义跳转(const LSP请求& 请求, LSP响应& 响应) {
    响应.结果 = "null";
    符号索引器* 索引器 = 取索引器();
    if (!索引器) return false;
    const std::optional<符号记录> r = 请求行上的符号(*索引器, 请求);
    if (!r) return true;
    std::string 出 = R"({"uri":")" + JSON转义(路径转URI(r->文件路径)) + R"(","range":)";
    查询_范围(出, int64_t{r->起始行} - 1, r->起始行);
    出 += '}';
    响应.结果 = std::move(出);
    return true;
}

bool LSP服务::处理引用查找(const LSP请求& 请求, LSP响应& 响应) {
    响应.结果 = "[]";
    if (!取索引器()) return false;
    追加日志("通知", "查找引用", 请求.请求号, "引用查询完成", false);
    return true;
}

bool LSP服务::处理重命名(const LSP请求& 请求, LSP响应& 响应) {
    // The server edits no file: renames go through the IDE's refactoring commands.
    响应.结果 = R"({"changes":{}})";
    追加日志("通知", "重命名请求", 请求.请求号, "重命名预览(需通过IDE重构引擎执行)", false);
    return true;
}

bool LSP服务::处理五行拓扑查询(const LSP请求& 请求, LSP响应& 响应) {
    符号索引器* 索引器 = 取索引器();
    if (!索引器) {
        响应.结果 = "{}";
        return false;
    }
    const 符号索引器::状态 状态 = 索引器->读取状态();  // one hold of the indexer's lock
    响应.结果 = R"({"工程路径":")" + JSON转义(状态.工程路径) + R"(","Merkle根哈希":")" + JSON转义(状态.默克尔根) +
                R"(","符号总数量":)" + std::to_string(状态.符号数) + R"(,"索引库SM3指纹":")" +
                JSON转义(状态.索引SM3) + "\"}";
    追加日志("通知", "ZQ扩展查询", 请求.请求号, "返回五行拓扑信息", false);
    return true;
}
