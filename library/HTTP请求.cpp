// The request builtins: arguments (主机, 端口, 路径, 请求体[, 令牌]) by their display texts, the
// port by its number part. The request itself goes through the sender the network services set.
#include "library/HTTP请求.h"
#include <atomic>
#include "core/数值转换.h"
#include "core/文本转换.h"

namespace {

std::atomic<网络发送函数> 发送器{nullptr};

std::string 文本参数(const 值& v) { return utf32转utf8(v.转文本()); }

网络发送参数 读参数(const 值列表& 参数, bool 加密) {
    网络发送参数 出;
    出.主机 = 文本参数(参数[0]);
    出.端口 = 参数[1].类型 == 值类型枚举::数字 ? 饱和i32(参数[1].取数字()) : 0;
    出.路径 = 文本参数(参数[2]);
    出.请求体 = 文本参数(参数[3]);
    if (参数.size() > 4) 出.令牌 = 文本参数(参数[4]);
    出.加密 = 加密;
    return 出;
}

值 参数不足结果() {
    auto 表 = std::make_shared<值字典>();
    (*表)[U"成功"] = 值::从布尔(false);
    (*表)[U"内容"] = 值(U"参数不足:需要主机/端口/路径/请求体");
    return 值::从字典(std::move(表));
}

值 结果字典(const 网络发送结果& r) {
    auto 表 = std::make_shared<值字典>();
    (*表)[U"成功"] = 值::从布尔(r.成功);
    (*表)[U"状态码"] = 值::从数字(r.状态码);
    (*表)[U"内容"] = 值(utf8转utf32(r.内容));
    (*表)[U"错误"] = 值(utf8转utf32(r.错误));
    return 值::从字典(std::move(表));
}

值 发出请求(值列表& 参数, bool 加密) {
    if (参数.size() < 4) return 参数不足结果();
    const 网络发送函数 发 = 发送器.load(std::memory_order_acquire);
    if (!发) {
        网络发送结果 r;
        r.错误 = "网络服务未装入";
        return 结果字典(r);
    }
    return 结果字典(发(读参数(参数, 加密)));
}

}  // namespace

void 设置网络发送函数(网络发送函数 函数) { 发送器.store(函数, std::memory_order_release); }

值 内置_网络发送请求(解释器&, 值列表& 参数) { return 发出请求(参数, false); }

值 内置_网络发送请求加密(解释器&, 值列表& 参数) { return 发出请求(参数, true); }
