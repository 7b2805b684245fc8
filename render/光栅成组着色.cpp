// The grouped lighting's lane counts and the choice among them by what the processor runs.
#include "render/光栅成组着色.h"
#include "render/光栅内部.h"

#if defined(__GNUC__) && (defined(__SSE2__) || defined(__x86_64__))
#include <immintrin.h>
#define 成组_有向量 1

namespace 成组二道 {
#define 道宽 2
#define 道属性
#define 道开方(x) ((实)_mm_sqrt_pd((__m128d)(x)))
#define 道任一(m) (_mm_movemask_pd((__m128d)(m)) != 0)
#include "render/光栅成组着色核.inc"
#undef 道开方
#undef 道任一
#undef 道属性
#undef 道宽
}  // namespace 成组二道

// AVX (and the 32- and 64-byte stack alignment it needs) only where the ABI keeps it: not on Windows.
#if defined(__x86_64__) && !defined(_WIN32)
#define 成组_有宽道 1
namespace 成组四道 {
#define 道宽 4
#define 道属性 __attribute__((target("avx")))
#define 道开方(x) ((实)_mm256_sqrt_pd((__m256d)(x)))
#define 道任一(m) (_mm256_movemask_pd((__m256d)(m)) != 0)
#include "render/光栅成组着色核.inc"
#undef 道开方
#undef 道任一
#undef 道属性
#undef 道宽
}  // namespace 成组四道

namespace 成组八道 {
#define 道宽 8
#define 道属性 __attribute__((target("avx512f")))
// Every lane masked in, the input as the pass-through (the unmasked form reads an undefined value).
#define 道开方(x) ((实)_mm512_mask_sqrt_pd((__m512d)(x), 0xFF, (__m512d)(x)))
#define 道任一(m) (_mm512_test_epi64_mask((__m512i)(m), (__m512i)(m)) != 0)
#include "render/光栅成组着色核.inc"
#undef 道开方
#undef 道任一
#undef 道属性
#undef 道宽
}  // namespace 成组八道
#endif
#endif

const 成组着色器* 取成组着色器(int 上限) {
#ifdef 成组_有向量
#ifdef 成组_有宽道
    static const int 机器宽 = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f")) return 8;
        return __builtin_cpu_supports("avx") ? 4 : 2;
    }();
    static const 成组着色器 八{8, 成组八道::着色}, 四{4, 成组四道::着色};
    if (机器宽 >= 8 && 上限 >= 8) return &八;
    if (机器宽 >= 4 && 上限 >= 4) return &四;
#endif
    static const 成组着色器 二{2, 成组二道::着色};
    if (上限 >= 2) return &二;
#endif
    (void)上限;
    return nullptr;
}
