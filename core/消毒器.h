// Whether this build runs under a sanitizer: ZQ_地址检查 under AddressSanitizer, ZQ_线程检查 under
// ThreadSanitizer (gcc names them with __SANITIZE_*__, clang through __has_feature).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZQ_地址检查 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQ_地址检查 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define ZQ_线程检查 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZQ_线程检查 1
#endif
#endif
