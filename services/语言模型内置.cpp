// The assistant builtins. The request thread is detached: it may outlive the script, so the state
// it touches is process-wide and never torn down (made with new and never deleted).
#include "services/语言模型内置.h"
#include <thread>
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "services/语言模型调用.h"

std::atomic<bool> g_AI忙碌{false};
std::u32string& g_AI结果 = *new std::u32string;
std::mutex& g_AI结果锁 = *new std::mutex;

namespace {

const std::u32string& 文本载荷(const 值列表& 参数, size_t 位) {
    static const std::u32string 空文本;
    if (参数.size() <= 位 || 参数[位].类型 != 值类型枚举::文本) return 空文本;
    return 参数[位].取文本().串();
}

void AI请求线程(std::u32string 提示) {
    std::u32string 回答 = utf8转utf32(调用大模型(utf32转utf8(提示)));
    {
        std::lock_guard 锁(g_AI结果锁);
        g_AI结果 = std::move(回答);
    }
    // Cleared only after the answer is stored: a script that sees 0 reads the new answer.
    g_AI忙碌.exchange(false);
}

}  // namespace

bool 异步AI提问(const std::u32string& 提示) {
    // One test-and-set, so two callers at the same instant cannot both start a request.
    bool 空闲 = false;
    if (!g_AI忙碌.compare_exchange_strong(空闲, true)) return false;
    {
        std::lock_guard 锁(g_AI结果锁);
        g_AI结果.clear();
    }
    try {
        std::thread(AI请求线程, 提示).detach();
    } catch (...) {
        g_AI忙碌.exchange(false);  // no thread: nothing would ever clear the flag
        throw;
    }
    return true;
}

值 AI_内置_问答(解释器&, 值列表& 参数) {
    std::u32string 提示 = 文本载荷(参数, 0);
    const std::u32string& 电路状态 = 文本载荷(参数, 1);
    if (!电路状态.empty()) 提示 += U"\n\n【当前电路状态】" + 电路状态;
    if (g_AI忙碌.load()) return 值::从数字(0);
    return 值::从数字(异步AI提问(提示) ? 1 : 0);
}

值 AI_内置_问答_忙碌(解释器&, 值列表&) { return 值::从数字(g_AI忙碌.load() ? 1 : 0); }

值 AI_内置_问答_结果(解释器&, 值列表&) {
    std::lock_guard 锁(g_AI结果锁);
    return 值(g_AI结果);
}

void 注册AI函数到解释器(解释器& 解) {
    解.注册内置函数(U"AI_问答", AI_内置_问答);
    解.注册内置函数(U"AI_问答_忙碌", AI_内置_问答_忙碌);
    解.注册内置函数(U"AI_问答_结果", AI_内置_问答_结果);
}
