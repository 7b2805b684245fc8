// Construction, destruction and the builtin registry.
#include "interpreter/解释器.h"
#include "core/平台.h"
#include "core/文本转换.h"

解释器::解释器() : 解释器(不注册核心内置) { 初始化内置函数(); }

解释器::解释器(不注册核心内置_t) {
    // Read once: later changes of the environment do not affect this interpreter.
    if (平台_环境变量已定义("ZQ_禁用字节码")) 字节码开关 = false;
    if (平台_环境变量已定义("ZQ_禁用槽化")) 槽化开关 = false;
}

解释器::~解释器() {
    // Both threads end before any member is released, so neither can touch a released member.
    停止定时器线程();
    停止线程池();
    for (const auto& 函数 : 用户函数_) 函数->函数体.clear();
}

void 解释器::注册内置函数(std::u32string 名称, 内置函数指针 处理) {
    auto 函数 = std::make_shared<函数对象>();
    函数->名称 = 名称;
    函数->是内置 = true;
    函数->指针 = 处理;
    函数表_.insert_or_assign(std::move(名称), std::move(函数));
}

void 解释器::注册内置函数(std::u32string 名称, 内置可调用 处理) {
    auto 函数 = std::make_shared<函数对象>();
    函数->名称 = 名称;
    函数->是内置 = true;
    函数->可调用 = std::move(处理);
    函数表_.insert_or_assign(std::move(名称), std::move(函数));
}

std::shared_ptr<函数对象> 解释器::查找函数(const std::u32string& 名称) const {
    auto 位置 = 函数表_.find(名称);
    return 位置 == 函数表_.end() ? nullptr : 位置->second;
}

std::u32string 异常文本(const std::exception& 异常) { return utf8转utf32(异常.what()); }
