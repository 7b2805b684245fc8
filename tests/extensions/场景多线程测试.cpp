// The sleep builtin steps every scene on whatever thread sleeps (a yin task, say) while another
// thread makes scenes, objects and joints: both sides hold the 3D family's lock.
#include <sstream>
#include <thread>
#include "extensions/场景扩展内置.h"
#include "extensions/场景文件.h"
#include "extensions/场景物理.h"
#include "场景扩展测试辅助.h"

using 场景多线程测试 = 扩展场景测试;

TEST_F(场景多线程测试, 多线程步进与改场景) {
    {
        std::lock_guard<std::recursive_mutex> 守(三D互斥());
        三D场景& s = 新场景();
        放物体(s, 种类_立方体, {0, 0, 0}).物理启用 = true;
        放物体(s, 种类_球体, {0, 9, 0}).受重力 = true;
    }
    std::thread 睡眠者([] {
        for (int i = 0; i < 300; ++i) 步进全部场景物理(0.01);
    });
    const std::string 文本 = "ZQ场景V1\n物体 球体 1 0 5 0 0 0 0 1 1 1 0 1 1 0 0 0 0 0 0 1 1 1 0 0 0 0\n"
                             "物体 立方体 2 0 0 0\n关节 2 1 3\n";
    for (int i = 0; i < 100; ++i) {
        值列表 铰链{数(1), 数(1), 数(2)};
        内置_创建铰链(解, 铰链);
        值列表 步{数(1), 数(0.02)};
        内置_步进物理(解, 步);
        std::istringstream 入(文本);
        std::lock_guard<std::recursive_mutex> 守(三D互斥());
        从文本加载场景(三D引擎(), 入);
    }
    睡眠者.join();
    EXPECT_EQ(三D引擎().场景表.size(), 101u);
    EXPECT_EQ(三D引擎().找场景(1)->关节表.size(), 100u);
}
