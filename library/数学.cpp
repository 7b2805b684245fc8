// Maths builtins. Only numbers are accepted; anything else gives 空值 (or 0 for 平方根).
#include "library/数学.h"
#include <cmath>
#include "library/值判断.h"

// NaN passes through, and -0 comes back as -0 since it is not below zero.
值 内置_绝对值(解释器&, 值列表& 参数) {
    if (参数.empty() || !是数字(参数[0])) return 值();
    double x = 参数[0].取数字();
    return 值::从数字(x < 0 ? -x : x);
}

值 内置_平方根(解释器&, 值列表& 参数) {
    // Negatives give 0, but NaN fails the comparison and yields NaN.
    if (参数.empty() || !是数字(参数[0]) || 参数[0].取数字() < 0) return 值::从数字(0);
    return 值::从数字(std::sqrt(参数[0].取数字()));
}

值 内置_钳制(解释器&, 值列表& 参数) {
    if (参数.size() < 3) return 值();
    for (const 值& v : 参数)
        if (!是数字(v)) return 值();
    double x = 参数[0].取数字(), a = 参数[1].取数字(), b = 参数[2].取数字();
    // Reversed bounds are accepted.
    double 下 = b < a ? b : a, 上 = b < a ? a : b;
    // Example: 钳制(5, 10, 1) uses bounds 1 and 10 and returns 5.
    if (x < 下) return 值::从数字(下);
    if (上 < x) return 值::从数字(上);
    return 值::从数字(x);
}

值 内置_四舍五入(解释器&, 值列表& 参数) {
    if (参数.empty() || !是数字(参数[0])) return 值();
    // Halves round upward: 2.5 gives 3, -2.5 gives -2.
    return 值::从数字(std::floor(参数[0].取数字() + 0.5));
}

// Any non-number element gives 空值; among equal extremes the first is kept.
值 列表极值(const 值列表& 参数, bool 求最大) {
    if (参数.empty() || 参数[0].类型 != 值类型枚举::列表 || !参数[0].取列表()) return 值();
    const 值列表& 表 = *参数[0].取列表();
    if (表.empty() || !是数字(表[0])) return 值();
    double 当前 = 表[0].取数字();
    for (size_t i = 1; i < 表.size(); ++i) {
        if (!是数字(表[i])) return 值();
        double x = 表[i].取数字();
        if (求最大 ? x > 当前 : x < 当前) 当前 = x;
    }
    return 值::从数字(当前);
}

值 内置_最大值(解释器&, 值列表& 参数) { return 列表极值(参数, true); }
值 内置_最小值(解释器&, 值列表& 参数) { return 列表极值(参数, false); }
