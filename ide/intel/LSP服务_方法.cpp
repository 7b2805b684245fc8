// The language server between framing and envelope: a message body becomes an LSP请求, the
// method table picks its handler, the answer becomes the JSON-RPC envelope; the handshake and
// the document notifications are served here.
#include <algorithm>
#include <iterator>
#include <limits>
#include "ide/intel/LSP服务.h"

namespace {

constexpr size_t 无 = std::string_view::npos;

size_t 顶层_跳空白(std::string_view t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}

// One past the closing quote of the string whose opening quote is at i; 无 when it never closes.
size_t 顶层_串尾(std::string_view t, size_t i) {
    for (size_t j = i + 1; j < t.size(); ++j) {
        if (t[j] == '\\') ++j;
        else if (t[j] == '"') return j + 1;
    }
    return 无;
}

// One past the value that starts at i: a string, an object or array (with the strings inside it
// skipped, so no bracket or key in them counts), or a scalar up to a delimiter or white space.
// 无 when the value never ends.
size_t 顶层_值尾(std::string_view t, size_t i) {
    if (i >= t.size()) return 无;
    if (t[i] == '"') return 顶层_串尾(t, i);
    if (t[i] == '{' || t[i] == '[') {
        int64_t 深度 = 0;
        for (size_t j = i; j < t.size(); ++j) {
            const char c = t[j];
            if (c == '"') {
                const size_t 尾 = 顶层_串尾(t, j);
                if (尾 == 无) return 无;
                j = 尾 - 1;
            } else if (c == '{' || c == '[') {
                ++深度;
            } else if ((c == '}' || c == ']') && --深度 == 0) {
                return j + 1;
            }
        }
        return 无;
    }
    size_t j = i;
    while (j < t.size() && t[j] != ',' && t[j] != '}' && t[j] != ']' && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' &&
           t[j] != '\r')
        ++j;
    return j;
}

struct 顶层成员 {
    std::string_view 标识, 方法, 参数;
    bool 有标识 = false, 有方法 = false, 有参数 = false;
};

// The first "id", "method" and "params" among the members of the message's top-level object.
// Reading stops at the first byte that breaks the object's form; members read before it count.
顶层成员 读顶层成员(std::string_view t) {
    顶层成员 成员;
    size_t i = 顶层_跳空白(t, 0);
    if (i >= t.size() || t[i] != '{') return 成员;
    ++i;
    for (;;) {
        i = 顶层_跳空白(t, i);
        if (i >= t.size() || t[i] != '"') break;
        const size_t 键尾 = 顶层_串尾(t, i);
        if (键尾 == 无) break;
        const std::string_view 键 = t.substr(i + 1, 键尾 - i - 2);
        i = 顶层_跳空白(t, 键尾);
        if (i >= t.size() || t[i] != ':') break;
        i = 顶层_跳空白(t, i + 1);
        const size_t 值尾 = 顶层_值尾(t, i);
        if (值尾 == 无) break;
        const std::string_view 值 = t.substr(i, 值尾 - i);
        if (键 == "id" && !成员.有标识) {
            成员.标识 = 值;
            成员.有标识 = true;
        } else if (键 == "method" && !成员.有方法) {
            成员.方法 = 值;
            成员.有方法 = true;
        } else if (键 == "params" && !成员.有参数) {
            成员.参数 = 值;
            成员.有参数 = true;
        }
        i = 顶层_跳空白(t, 值尾);
        if (i >= t.size() || t[i] != ',') break;
        ++i;
    }
    return 成员;
}

// Whether an id token can stand in the answer as it came: a string, a number or null (the ids
// JSON-RPC allows). Anything else is answered with the id's number.
bool 顶层_可回显标识(std::string_view t) {
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return true;
    if (t == "null") return true;
    size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    auto 数字串 = [&] {
        const size_t 起 = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > 起;
    };
    if (!数字串()) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!数字串()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!数字串()) return false;
    }
    return i == t.size();
}

constexpr std::string_view 能力文本 =
    R"({"capabilities":{"textDocumentSync":1,"completionProvider":{"triggerCharacters":["."]},)"
    R"("definitionProvider":true,"referencesProvider":true,"renameProvider":true,"hoverProvider":true,)"
    R"("documentSymbolProvider":true,"documentFormattingProvider":true,)"
    R"("ZQ专属能力":{"五行语义标记":true,"架构违规诊断":true,"阴阳分层提示":true}},)"
    R"("serverInfo":{"name":"ZQLumoLSP服务","version":"1.0.0"}})";

}  // namespace

const LSP服务::方法项 LSP服务::方法表[] = {
    {"initialize", &LSP服务::处理初始化, 3},
    {"initialized", nullptr, 4},
    {"shutdown", nullptr, 5},
    {"exit", nullptr, -1},
    {"textDocument/didOpen", &LSP服务::处理文档打开, -1},
    {"textDocument/didChange", &LSP服务::处理文档变更, -1},
    {"textDocument/didSave", &LSP服务::处理文档保存, -1},
    {"textDocument/didClose", &LSP服务::处理文档关闭, -1},
    {"textDocument/documentSymbol", &LSP服务::处理文档符号, -1},
    {"textDocument/completion", &LSP服务::处理补全, -1},
    {"textDocument/definition", &LSP服务::处理定义跳转, -1},
    {"textDocument/declaration", &LSP服务::处理定义跳转, -1},
    {"textDocument/references", &LSP服务::处理引用查找, -1},
    {"textDocument/rename", &LSP服务::处理重命名, -1},
    {"textDocument/hover", &LSP服务::处理悬停, -1},
    {"textDocument/signatureHelp", nullptr, -1},
    {"textDocument/formatting", nullptr, -1},
    {"ZQ/五行拓扑查询", &LSP服务::处理五行拓扑查询, -1},
};

std::string_view LSP服务::去引号(std::string_view 值) {
    if (值.empty() || 值.front() != '"') return 值;
    return 值.size() < 2 ? std::string_view() : 值.substr(1, 值.size() - 2);
}

int32_t LSP服务::读前导整数(std::string_view 文本) {
    size_t i = 0;
    while (i < 文本.size() && (文本[i] == ' ' || (文本[i] >= '\t' && 文本[i] <= '\r'))) ++i;
    bool 负 = false;
    if (i < 文本.size() && (文本[i] == '+' || 文本[i] == '-')) 负 = 文本[i++] == '-';
    int64_t 值 = 0;
    constexpr int64_t 上限 = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < 文本.size() && 文本[i] >= '0' && 文本[i] <= '9'; ++i)
        if (值 <= 上限) 值 = 值 * 10 + (文本[i] - '0');
    if (负) 值 = -值;
    if (值 > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (值 < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(值);
}

LSP方法码 LSP服务::方法码之(std::string_view 方法) {
    static_assert(std::size(方法表) == static_cast<size_t>(LSP方法码::未知));
    for (size_t i = 0; i < std::size(方法表); ++i)
        if (方法表[i].名称 == 方法) return static_cast<LSP方法码>(i);
    return LSP方法码::未知;
}

bool LSP服务::解析请求(std::string 体, LSP请求& 请求) {
    请求 = LSP请求{};
    请求.原文 = std::move(体);
    const 顶层成员 成员 = 读顶层成员(请求.原文);
    if (!成员.有方法) return false;
    std::string_view 方法 = 成员.方法;
    if (方法.starts_with('"')) 方法.remove_prefix(1);
    if (方法.ends_with('"')) 方法.remove_suffix(1);
    请求.方法.assign(方法);
    if (成员.有标识) {
        请求.标识原文.assign(成员.标识);
        请求.请求号 = 读前导整数(去引号(成员.标识));
    } else {
        请求.是否通知 = true;
        请求.请求号 = -1;
    }
    if (成员.有参数) 请求.参数.assign(成员.参数);
    请求.方法码 = 方法码之(请求.方法);
    return true;
}

bool LSP服务::处理消息(const LSP请求& 请求, LSP响应& 响应) {
    响应 = LSP响应{};
    响应.请求号 = 请求.请求号;
    响应.标识原文 = 请求.标识原文;
    // The detail's first 200 bytes come from the method alone when it is long; no need to copy it whole.
    std::string 详情(std::string_view(请求.方法).substr(0, 日志字段上限));
    详情 += " id=" + std::to_string(请求.请求号);
    追加日志("请求", 请求.方法, 请求.请求号, 详情, false);

    if (请求.方法码 == LSP方法码::未知) {
        响应.是否错误 = true;
        响应.错误码 = -32601;
        响应.错误信息 = "方法未实现:" + 请求.方法;
        追加日志("错误", 请求.方法, 请求.请求号, "未实现的方法", true);
        return false;
    }
    const 方法项& 项 = 方法表[static_cast<size_t>(请求.方法码)];
    bool 结果 = true;
    if (项.处理) {
        结果 = (this->*项.处理)(请求, 响应);
    } else {
        响应.结果 = "null";
    }
    if (项.之后状态 >= 0) 服务状态 = 项.之后状态;

    std::string 结语 = 响应.是否错误 ? "错误 " + std::to_string(响应.错误码)
                                    : "成功 " + std::to_string(响应.结果.size()) + "字节";
    追加日志("响应", 请求.方法, 请求.请求号, 结语, 响应.是否错误);
    return 结果;
}

std::string LSP服务::构建响应(const LSP响应& 响应) {
    std::string 出;
    出.reserve(响应.结果.size() + 64);
    出 += R"({"jsonrpc":"2.0","id":)";
    if (!响应.标识原文.empty() && 顶层_可回显标识(响应.标识原文)) 出 += 响应.标识原文;
    else 出 += std::to_string(响应.请求号);
    if (响应.是否错误) {
        出 += R"(,"error":{"code":)";
        出 += std::to_string(响应.错误码);
        出 += R"(,"message":")";
        出 += JSON转义(响应.错误信息);
        出 += "\"}";
    } else {
        出 += R"(,"result":)";
        出 += 响应.结果;
    }
    出 += '}';
    return 出;
}

std::string LSP服务::文档路径(const LSP请求& 请求) {
    std::string uri;
    if (!取JSON字段(请求.参数, "uri", uri)) return {};
    return URI转路径(去引号(uri));
}

bool LSP服务::处理初始化(const LSP请求& 请求, LSP响应& 响应) {
    std::string 名称;
    取JSON字段(请求.参数, "clientName", 名称);
    响应.结果 = 能力文本;
    追加日志("通知", "初始化", 请求.请求号, "客户端:" + std::string(去引号(名称)), false);
    return true;
}

bool LSP服务::处理文档打开(const LSP请求& 请求, LSP响应& 响应) {
    std::string uri;
    取JSON字段(请求.参数, "uri", uri);
    const std::string_view 裸 = 去引号(uri);
    if (裸.empty()) {
        响应.是否错误 = true;
        响应.错误码 = -32602;
        响应.错误信息 = "缺少文档URI参数";
        return false;
    }
    std::string 路径 = URI转路径(裸);
    {
        std::lock_guard<std::mutex> 锁(文档锁);
        if (std::find(打开文档列表.begin(), 打开文档列表.end(), 路径) == 打开文档列表.end())
            打开文档列表.push_back(路径);
    }
    响应.结果 = "null";
    追加日志("通知", "文档打开", 请求.请求号, 路径, false);
    return true;
}

bool LSP服务::处理文档变更(const LSP请求& 请求, LSP响应& 响应) {
    响应.结果 = "null";
    追加日志("通知", "文档变更", 请求.请求号, 文档路径(请求), false);
    return true;
}

bool LSP服务::处理文档保存(const LSP请求& 请求, LSP响应& 响应) {
    const std::string 路径 = 文档路径(请求);
    if (取索引器() && !路径.empty()) 追加日志("通知", "文档保存", 请求.请求号, "触发重索引:" + 路径, false);
    响应.结果 = "null";
    return true;
}

bool LSP服务::处理文档关闭(const LSP请求& 请求, LSP响应& 响应) {
    const std::string 路径 = 文档路径(请求);
    {
        std::lock_guard<std::mutex> 锁(文档锁);
        std::erase(打开文档列表, 路径);
    }
    响应.结果 = "null";
    追加日志("通知", "文档关闭", 请求.请求号, 路径, false);
    return true;
}
