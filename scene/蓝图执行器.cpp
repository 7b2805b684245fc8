/*
 * Runs a blueprint canvas. The topological order is taken under the canvas lock; then each node is
 * copied out under the lock and run without it, so the functions that nodes call run while the
 * canvas is free. Results are kept by node number in 结果_. An input port reads the result of a
 * linked source node that has already run, or else the port's default.
 */
#include "scene/蓝图执行器.h"
#include <cstdio>
#include <optional>
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "library/输出与转换.h"

namespace {

std::u32string 执行器参数文本(const 蓝图节点& 节点, const char32_t* 名) {
    auto 项 = 节点.参数.find(名);
    return 项 == 节点.参数.end() ? std::u32string() : 项->second.转文本();
}

double 执行器参数数(const 蓝图节点& 节点, const char32_t* 名) {
    auto 项 = 节点.参数.find(名);
    return 项 == 节点.参数.end() ? 0.0 : 项->second.取数字();
}

}  // namespace

std::unique_lock<std::mutex> 蓝图执行器::锁画布() {
    // Without a canvas mutex the lock is empty and guards nothing.
    return 画布锁_ ? std::unique_lock(*画布锁_) : std::unique_lock<std::mutex>();
}

bool 蓝图执行器::执行() {
    if (!画布_ || !解_) {
        错误文本_ = U"画布或解释器为空";
        return false;
    }
    std::vector<int32_t> 顺序;
    {
        auto 守 = 锁画布();
        // 拓扑排序 reports a failure through 错误文本_, and any text there stops the run before a node
        // executes.
        顺序 = 拓扑排序(*画布_, 错误文本_);
    }
    if (!错误文本_.empty()) return false;
    for (int32_t 编号 : 顺序) {
        std::optional<蓝图节点> 节点;
        {
            auto 守 = 锁画布();
            if (const 蓝图节点* 在 = 画布_->查找节点(编号)) 节点 = *在;
        }
        // A node no longer on the canvas, or one marked to skip, leaves its earlier result, if it
        // has one, in place.
        if (!节点 || 节点->跳过) continue;
        值 结果 = 执行节点(*节点);
        结果_[编号] = std::move(结果);
    }
    return true;
}

值 蓝图执行器::读取输入端口值(const 蓝图节点& 节点, int 索引) {
    if (索引 < 0 || static_cast<std::size_t>(索引) >= 节点.输入.size()) return 值();
    auto 守 = 锁画布();
    for (const auto& [编号, 线] : 画布_->连线表) {
        // Links are scanned in table order, and the first link into this port whose source has a
        // result wins; links from nodes not yet run are passed over.
        if (线.目标节点 != 节点.编号 || 线.目标端口 != 索引) continue;
        auto 已有 = 结果_.find(线.源节点);
        if (已有 != 结果_.end()) return 已有->second;
    }
    return 节点.输入[索引].默认值;
}

值 蓝图执行器::执行节点(const 蓝图节点& 节点) {
    switch (节点.类型) {
        case 蓝图节点类型::数据输入: {
            auto 项 = 节点.参数.find(U"值");
            return 项 == 节点.参数.end() ? 值::从数字(0) : 项->second;
        }
        case 蓝图节点类型::数据输出: return 执行数据输出节点(节点);
        case 蓝图节点类型::算术运算: return 执行算术运算节点(节点);
        case 蓝图节点类型::逻辑运算: return 执行逻辑运算节点(节点);
        case 蓝图节点类型::流程控制: return 值::从布尔(读取输入端口值(节点, 0).转布尔());
        case 蓝图节点类型::时序控制: return 执行时序控制节点(节点);
        case 蓝图节点类型::仿真调用:
        case 蓝图节点类型::物体操作:
        case 蓝图节点类型::画布绘制:
        case 蓝图节点类型::函数调用: {
            // A node without a function name yields an empty value; otherwise every input port, in
            // order, becomes one argument.
            if (节点.函数名.empty()) return 值();
            值列表 实参;
            for (std::size_t i = 0; i < 节点.输入.size(); ++i)
                实参.push_back(读取输入端口值(节点, static_cast<int>(i)));
            return 解_->调用函数(节点.函数名, std::move(实参));
        }
    }
    return 值();
}

值 蓝图执行器::执行数据输出节点(const 蓝图节点& 节点) {
    值 输入 = 读取输入端口值(节点, 0);
    if (解_) {
        // The program's one output path, the one 输出 writes to: UTF-8 on standard output.
        const std::string 行 = "[蓝图输出] " + utf32转utf8(输入.转文本()) + "\n";
        std::fwrite(行.data(), 1, 行.size(), stdout);
        std::fflush(stdout);
    }
    return 输入;
}

值 蓝图执行器::执行算术运算节点(const 蓝图节点& 节点) {
    const double a = 读取输入端口值(节点, 0).取数字();
    const double b = 读取输入端口值(节点, 1).取数字();
    const std::u32string 运算符 = 执行器参数文本(节点, U"运算符");
    if (运算符 == U"+") return 值::从数字(a + b);
    if (运算符 == U"-") return 值::从数字(a - b);
    if (运算符 == U"*") return 值::从数字(a * b);
    if (运算符 == U"/") {
        // Division by zero records the error and yields an empty value, but the run goes on; an
        // unknown operator yields 0.
        if (b == 0) {
            错误文本_ = U"除零错误";
            return 值();
        }
        return 值::从数字(a / b);
    }
    return 值::从数字(0);
}

值 蓝图执行器::执行逻辑运算节点(const 蓝图节点& 节点) {
    const bool a = 读取输入端口值(节点, 0).转布尔();
    const bool b = 读取输入端口值(节点, 1).转布尔();
    const std::u32string 运算符 = 执行器参数文本(节点, U"运算符");
    if (运算符 == U"且") return 值::从布尔(a && b);
    if (运算符 == U"或") return 值::从布尔(a || b);
    if (运算符 == U"非") return 值::从布尔(!a);
    return 值::从布尔(false);
}

值 蓝图执行器::执行时序控制节点(const 蓝图节点& 节点) {
    const std::u32string 操作 = 执行器参数文本(节点, U"操作");
    if (操作 == U"创建时间轴")
        return 解_->调用函数(U"创建时间轴", {值::从数字(执行器参数数(节点, U"总时长")),
                                             值::从数字(执行器参数数(节点, U"帧率"))});
    if (操作 == U"时间轴_启动")
        return 解_->调用函数(U"时间轴_启动", {值::从数字(数字转整数(读取输入端口值(节点, 0).取数字()))});
    if (操作 == U"时间轴_更新")
        return 解_->调用函数(U"时间轴_更新",
                             {值::从数字(数字转整数(读取输入端口值(节点, 0).取数字())), 值::从数字(0.033)});
    return 值();
}
