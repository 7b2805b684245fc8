// A folder of the project the user may not enter: the walk passes over it and keeps going. Root
// may enter every folder, so the scan runs on a thread without the capabilities that allow it
// (capabilities belong to a thread on Linux).
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <thread>
#include "ide/tools/检测器.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

// Runs 工作 on a new thread whose effective set lacks the two capabilities that bypass folder
// permissions.
template <class F>
void 无越权运行(F&& 工作) {
    std::thread t([&] {
        __user_cap_header_struct 头{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct 数据[2]{};
        if (syscall(SYS_capget, &头, 数据) == 0) {
            数据[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            syscall(SYS_capset, &头, 数据);
        }
        工作();
    });
    t.join();
}

class 检测器目录权限 : public 工具夹具 {};

TEST_F(检测器目录权限, 越过不可进入的文件夹) {
    写源("工程/甲/a.zq", "未知甲\n");
    写源("工程/乙/b.zq", "未知乙\n");
    写源("工程/丙/c.zq", "未知丙\n");
    ASSERT_EQ(::chmod(路径("工程/乙").c_str(), 0), 0);
    固定符号索引 索引;
    检测器 检测;
    检测.绑定索引器(&索引);
    bool 结果 = false;
    无越权运行([&] { 结果 = 检测.扫描工程(路径("工程")); });
    ::chmod(路径("工程/乙").c_str(), 0755);
    EXPECT_TRUE(结果);
    std::vector<std::string> 附加;
    for (const 缺陷记录& d : 检测.获取缺陷列表()) 附加.push_back(d.附加);
    EXPECT_EQ(附加, (std::vector<std::string>{"未知丙", "未知甲"}));
}

}  // namespace
