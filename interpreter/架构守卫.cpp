// The run-time architecture context (the five-element block and the layer a statement runs in),
// the cross-block rule and the report printed when an annotation breaks it. Nothing here throws
// on a violation: it is reported and the program goes on.
#include "interpreter/解释器.h"
#include <cstdio>
#include <string>
#include "core/文本转换.h"

namespace {
const std::u32string 无板块 = U"无";
const std::u32string 全局层级 = U"全局";
}  // namespace

void 解释器::进入板块(const std::u32string& 名称) {
    std::lock_guard<std::mutex> 锁(架构互斥量_);
    板块栈_.push_back(std::move(当前板块_));
    当前板块_ = 名称;
}

void 解释器::退出板块() {
    std::lock_guard<std::mutex> 锁(架构互斥量_);
    if (板块栈_.empty()) {
        当前板块_ = 无板块;
    } else {
        当前板块_ = std::move(板块栈_.back());
        板块栈_.pop_back();
    }
}

void 解释器::进入层级(const std::u32string& 名称) {
    std::lock_guard<std::mutex> 锁(架构互斥量_);
    层级栈_.push_back(std::move(当前层级_));
    当前层级_ = 名称;
}

void 解释器::退出层级() {
    std::lock_guard<std::mutex> 锁(架构互斥量_);
    if (层级栈_.empty()) {
        当前层级_ = 全局层级;
    } else {
        当前层级_ = std::move(层级栈_.back());
        层级栈_.pop_back();
    }
}

std::u32string 解释器::当前板块() const {
    std::lock_guard<std::mutex> 锁(架构互斥量_);
    return 当前板块_;
}

std::u32string 解释器::当前层级() const {
    std::lock_guard<std::mutex> 锁(架构互斥量_);
    return 当前层级_;
}

bool 解释器::跨域访问白名单(const std::u32string& 从, const std::u32string& 到) {
    if (从 == U"无" || 到 == U"无" || 从 == 到) return true;
    // The generating cycle, each step in this direction only.
    static const std::pair<std::u32string_view, std::u32string_view> 相生[] = {
        {U"金板块", U"水板块"}, {U"水板块", U"木板块"}, {U"木板块", U"火板块"},
        {U"火板块", U"土板块"}, {U"土板块", U"金板块"},
    };
    for (const auto& [甲, 乙] : 相生)
        if (从 == 甲 && 到 == 乙) return true;
    return false;
}

void 解释器::触发五行注解(const std::u32string& 五行, const std::u32string& 名称) {
    if (五行 == U"金" || 五行 == U"木" || 五行 == U"水" || 五行 == U"火" || 五行 == U"土") {
        进入板块(五行 + U"板块");
        退出板块();
    }
}

void 解释器::打印栈轨迹(const std::u32string& 消息) {
    const std::string 横线(40, '=');
    std::string 报告;
    {
        std::lock_guard<std::mutex> 锁(架构互斥量_);
        报告 += 横线 + "\nWX001 运行时五行跨域校验拦截\n" + 横线 + "\n";
        报告 += "错误信息: " + utf32转utf8(消息) + "\n";
        报告 += "=== 五行板块上下文栈 ===\n";
        报告 += "  当前板块: " + utf32转utf8(当前板块_) + "\n";
        for (size_t i = 板块栈_.size(); i-- > 0;)
            报告 += "  [" + std::to_string(i) + "] " + utf32转utf8(板块栈_[i]) + "\n";
        报告 += "=== 阴阳层级上下文栈 ===\n";
        报告 += "  当前层级: " + utf32转utf8(当前层级_) + "\n";
        for (size_t i = 层级栈_.size(); i-- > 0;)
            报告 += "  [" + std::to_string(i) + "] " + utf32转utf8(层级栈_[i]) + "\n";
        报告 += 横线 + "\n";
    }
    std::fwrite(报告.data(), 1, 报告.size(), stderr);
    std::fflush(stderr);
}
