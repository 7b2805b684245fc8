// A small library for the native-call tests: each function shows which argument reached which
// position, or returns a text the caller must copy.
#include <cstdint>
#include <cstring>

#define 导出 extern "C" __declspec(dllexport)

// Positions weighted by powers of ten, so 4321 means 1, 2, 3, 4 arrived in order.
导出 int64_t zq_sum4(int64_t a, int64_t b, int64_t c, int64_t d) { return a + 10 * b + 100 * c + 1000 * d; }
导出 double zq_fsum4(double a, double b, double c, double d) { return a + 10 * b + 100 * c + 1000 * d; }
导出 int64_t zq_first(int64_t a, int64_t, int64_t, int64_t) { return a; }
导出 int64_t zq_textlen(const char* s, int64_t, int64_t, int64_t) { return s ? static_cast<int64_t>(std::strlen(s)) : -1; }
导出 const char* zq_null_text() { return nullptr; }
导出 const char* zq_greeting() { return "你好, 世界"; }
