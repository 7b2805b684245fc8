// Native tests of writes that fail half way, as on a full disk: the process's file size limit is
// lowered for the length of one call, so a write past it fails (EFBIG) instead of raising SIGXFSZ.
#pragma once
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>

template <class F>
void 在文件大小上限下(rlim_t 字节, F&& 工作) {
    rlimit 原限, 新限;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &原限), 0);
    新限 = 原限;
    新限.rlim_cur = 字节;
    auto 原处理 = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &新限), 0);
    工作();
    setrlimit(RLIMIT_FSIZE, &原限);
    std::signal(SIGXFSZ, 原处理);
}
#endif
