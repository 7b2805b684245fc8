// The URL builtins 网络请求 and 网络取回: thin adapters over HTTP客户端::请求URL. Arguments are
// taken by their display texts; neither builtin raises for a network or argument failure.
#include "services/网络注册.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "services/HTTP客户端.h"
#include "services/TCP客户端.h"

namespace {

constexpr int32_t 请求超时毫秒 = 15000;

std::string 文本参数(const 值& v) { return utf32转utf8(v.转文本()); }

HTTP响应 请求(const 值列表& 参数, const std::string& 方法, const std::string& 请求体) {
    确保网络环境();  // a failed start shows as the request's own failure
    HTTP客户端 客户端;
    return 客户端.请求URL(文本参数(参数[0]), 方法, 请求体, 请求超时毫秒);
}

}  // namespace

值 内置_网络请求(解释器&, 值列表& 参数) {
    HTTP响应 r;
    if (参数.empty()) {
        r.错误信息 = "参数不足,用法:网络请求(URL, 方法, 请求体)";
    } else {
        r = 请求(参数, 参数.size() > 1 ? 文本参数(参数[1]) : "GET", 参数.size() > 2 ? 文本参数(参数[2]) : "");
    }
    auto 表 = std::make_shared<值字典>();
    (*表)[U"状态码"] = 值::从数字(r.状态码);
    (*表)[U"成功"] = 值::从布尔(r.成功);
    (*表)[U"内容"] = 值(utf8转utf32(r.响应文本));
    (*表)[U"错误"] = 值(utf8转utf32(r.错误信息));
    return 值::从字典(std::move(表));
}

值 内置_网络取回(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(U"错误:参数不足,用法:网络取回(URL)");
    const HTTP响应 r = 请求(参数, "GET", "");
    if (r.成功 || !r.响应文本.empty()) return 值(utf8转utf32(r.响应文本));
    return 值(U"错误:" + utf8转utf32(r.错误信息));
}

void 注册网络函数到解释器(解释器& 解) {
    装入网络发送();
    解.注册内置函数(U"网络请求", 内置_网络请求);
    解.注册内置函数(U"网络取回", 内置_网络取回);
}
