// The request builtins: arguments (主机, 端口, 路径, 请求体[, 令牌]) by their display texts, the
// port by its number part; a JSON content type and, with a token, a bearer authorization.
#include "library/HTTP请求.h"
#include "core/数值转换.h"
#include "core/文本转换.h"
#include "services/HTTPS客户端.h"
#include "services/HTTP客户端.h"
#include "services/TCP客户端.h"

namespace {

constexpr int32_t 请求超时毫秒 = 300000;

struct 请求参数 {
    std::string 主机, 路径, 请求体, 令牌;
    int32_t 端口 = 0;
};

std::string 文本参数(const 值& v) { return utf32转utf8(v.转文本()); }

请求参数 读参数(const 值列表& 参数) {
    请求参数 出;
    出.主机 = 文本参数(参数[0]);
    出.端口 = 参数[1].类型 == 值类型枚举::数字 ? 饱和i32(参数[1].取数字()) : 0;
    出.路径 = 文本参数(参数[2]);
    出.请求体 = 文本参数(参数[3]);
    if (参数.size() > 4) 出.令牌 = 文本参数(参数[4]);
    return 出;
}

值 参数不足结果() {
    auto 表 = std::make_shared<值字典>();
    (*表)[U"成功"] = 值::从布尔(false);
    (*表)[U"内容"] = 值(U"参数不足:需要主机/端口/路径/请求体");
    return 值::从字典(std::move(表));
}

值 结果字典(const HTTP响应& r) {
    auto 表 = std::make_shared<值字典>();
    (*表)[U"成功"] = 值::从布尔(r.成功);
    (*表)[U"状态码"] = 值::从数字(r.状态码);
    (*表)[U"内容"] = 值(utf8转utf32(r.响应文本));
    (*表)[U"错误"] = 值(utf8转utf32(r.错误信息));
    return 值::从字典(std::move(表));
}

// Both clients take their headers and POST the same way.
template <class 客户端, class 发送>
值 发出请求(值列表& 参数, 发送 发) {
    if (参数.size() < 4) return 参数不足结果();
    const 请求参数 p = 读参数(参数);
    确保网络环境();
    客户端 c;
    c.设置请求头("Content-Type", "application/json");
    if (!p.令牌.empty()) c.设置请求头("Authorization", "Bearer " + p.令牌);
    return 结果字典(发(c, p));
}

}  // namespace

值 内置_网络发送请求(解释器&, 值列表& 参数) {
    return 发出请求<HTTP客户端>(参数, [](HTTP客户端& c, const 请求参数& p) {
        return c.POST(p.主机, p.端口, p.路径, p.请求体, 请求超时毫秒);
    });
}

值 内置_网络发送请求加密(解释器&, 值列表& 参数) {
    return 发出请求<HTTPS客户端>(参数, [](HTTPS客户端& c, const 请求参数& p) {
        return c.POST加密(p.主机, p.端口, p.路径, p.请求体, 请求超时毫秒);
    });
}
