// Entry of every unit-test program. Takes the arguments as UTF-8 (the wide command line on
// Windows, so a filter with Chinese test names survives) and fails when no test ran at all:
// a filter that selects nothing must not pass silently.
#include <gtest/gtest.h>
#include <cstdio>
#include "core/平台.h"

int main(int argc, char** argv) {
    平台_标准输出设为二进制();
    std::vector<std::string> 参数 = 平台_命令行参数(argc, argv);
    std::vector<char*> 指针;
    for (auto& a : 参数) 指针.push_back(a.data());
    指针.push_back(nullptr);
    int 个数 = static_cast<int>(参数.size());
    testing::InitGoogleTest(&个数, 指针.data());
    int 结果 = RUN_ALL_TESTS();
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test was run\n");
        return 1;
    }
    return 结果;
}
