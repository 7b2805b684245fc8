/*
 * Implements the small value builtins. Each reads its numbers through 数, answers a neutral number
 * when too few arguments arrive, and otherwise forwards to the C library or to one of the easing
 * curves, which clamp t into 0..1. Random integers come from a linear congruential state kept per
 * thread, so each thread draws its own sequence and 重置图形随机数 restarts only the caller's.
 */
#include "window/图形工具.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include "core/文本转换.h"
#include "library/时间.h"
#include "library/输出与转换.h"

namespace {

thread_local uint32_t t随机状态 = 1;

constexpr double 短圆周率 = 3.14159265;
constexpr double 圆周率值 = 3.141592653589793;

double 数(const 值列表& 参数, size_t i) { return 参数[i].取数字(); }

// One curve of t as a builtin: 0 without an argument.
template <double (*曲线)(double)>
值 曲线内置(const 值列表& 参数) {
    return 值::从数字(参数.empty() ? 0.0 : 曲线(数(参数, 0)));
}

}  // namespace

int32_t 图形随机数() {
    // Each draw advances the state modulo 2^32 by unsigned wrap-around and returns bits 16..30, so
    // results lie in 0..32767.
    t随机状态 = t随机状态 * 214013u + 2531011u;
    return static_cast<int32_t>((t随机状态 >> 16) & 0x7FFF);
}

void 重置图形随机数() { t随机状态 = 1; }

double 缓动_余弦曲线(double t) {
    // Negative t answers negative zero here; at t = 0.5 the curve gives (cos(π/2) − 1) × −0.5 =
    // 0.5.
    if (t < 0) return -0.0;
    return (std::cos(std::min(t, 1.0) * 圆周率值) - 1) * -0.5;
}
double 缓动_线性曲线(double t) { return t < 0 ? 0.0 : std::min(t, 1.0); }
double 缓动_二次入曲线(double t) {
    if (t < 0) return 0.0;
    const double c = std::min(t, 1.0);
    return c * c;
}
double 缓动_二次出曲线(double t) {
    if (t < 0) return 0.0;
    const double c = std::min(t, 1.0);
    return 1 - (1 - c) * (1 - c);
}
double 缓动_正弦曲线(double t) {
    if (t < 0) return 0.0;
    return 0.5 - std::cos(std::min(t, 1.0) * 短圆周率) * 0.5;
}
double 缓动_阻尼曲线(double t) {
    const double c = t < 0 ? 0.0 : std::min(t, 1.0);
    // At c = 1 this gives 1 − cos(12)·e^−6, about 0.998, not exactly 1.
    return 1 - std::cos(12 * c) * std::exp(-6 * c);
}
double 缓动_弹性曲线(double t) {
    if (t < 0 || t == 0) return 0.0;
    if (t >= 1) return 1.0;
    return std::pow(2.0, -10 * t) * std::sin(((t - 0.075) * 2) * 短圆周率 / 0.3) + 1;
}

值 内置_余弦(解释器&, 值列表& 参数) { return 值::从数字(参数.empty() ? 1.0 : std::cos(数(参数, 0))); }
值 内置_正弦(解释器&, 值列表& 参数) { return 值::从数字(参数.empty() ? 0.0 : std::sin(数(参数, 0))); }
值 内置_反正切(解释器&, 值列表& 参数) {
    return 值::从数字(参数.size() < 2 ? 0.0 : std::atan2(数(参数, 0), 数(参数, 1)));
}
值 内置_取整(解释器&, 值列表& 参数) { return 值::从数字(参数.empty() ? 0 : 数字转整数(数(参数, 0))); }

值 内置_缓动(解释器&, 值列表& 参数) { return 曲线内置<缓动_余弦曲线>(参数); }
值 内置_缓动_线性(解释器&, 值列表& 参数) { return 曲线内置<缓动_线性曲线>(参数); }
值 内置_缓动_二次入(解释器&, 值列表& 参数) { return 曲线内置<缓动_二次入曲线>(参数); }
值 内置_缓动_二次出(解释器&, 值列表& 参数) { return 曲线内置<缓动_二次出曲线>(参数); }
值 内置_缓动_正弦(解释器&, 值列表& 参数) { return 曲线内置<缓动_正弦曲线>(参数); }
值 内置_缓动_阻尼(解释器&, 值列表& 参数) { return 曲线内置<缓动_阻尼曲线>(参数); }
值 内置_缓动_弹性(解释器&, 值列表& 参数) { return 曲线内置<缓动_弹性曲线>(参数); }

值 内置_组合颜色(解释器&, 值列表& 参数) {
    if (参数.size() < 3) return 值::从数字(0);
    // Each channel is truncated and clamped to 0..255 before packing; (255, 128, 0) packs to
    // 0x0080FF.
    auto 分量 = [&](size_t i) { return std::clamp<int64_t>(数字转整数(数(参数, i)), 0, 255); };
    return 值::从数字(static_cast<double>(分量(0) | 分量(1) << 8 | 分量(2) << 16));
}

值 内置_随机整数(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值::从数字(0);
    if (参数.size() == 1) {
        const int32_t n = 数字转整数(数(参数, 0));
        if (n <= 0) return 值::从数字(0);
        // One argument n gives 0..n−1 while n ≤ 32768; for example, n = 10 gives 0..9. When n ≤ 0
        // the builtin answers 0 before the modulo could divide by zero.
        return 值::从数字(图形随机数() % n);
    }
    const int32_t a = 数字转整数(数(参数, 0)), b = 数字转整数(数(参数, 1));
    // The bounds may come in either order: (5, 2) gives 低 2, 跨度 4 and results 2..5.
    const int64_t 低 = std::min(a, b), 高 = std::max(a, b);
    // In 64 bits the span of the full 32-bit range is 2^32, never 0; every draw is below it.
    const int64_t 跨度 = 高 - 低 + 1;
    return 值::从数字(static_cast<double>(低 + 图形随机数() % 跨度));
}

值 内置_当前时间(解释器&, 值列表&) {
    using namespace std::chrono;
    const int64_t 秒 = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    return 值(utf8转utf32(扩展_格式化本地时间("%Y-%m-%d %H:%M:%S", 秒)));
}

值 内置_文本转换(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(std::u32string());
    return 值(参数[0].转文本());
}
