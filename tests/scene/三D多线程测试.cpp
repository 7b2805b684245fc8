// Yin tasks calling 3D builtins while another thread ticks and draws the scene: the family's lock
// keeps each builtin, a whole tick and draw included, in one piece.
#include <thread>
#include "interpreter/解释器.h"
#include "scene/场景注册.h"
#include "场景测试辅助.h"

TEST_F(场景测试, 多线程同时渲染与修改场景) {
    解释器 解;
    注册3D函数(解);
    auto 取 = [&](const char32_t* 名) { return 解.查找函数(名); };
    auto 创建 = 取(U"创建3D场景"), 加球 = 取(U"添加粒子"), 删 = 取(U"删除3D物体"), 物理 = 取(U"启用物理"),
         缓动 = 取(U"缓动3D物体"), 渲染 = 取(U"渲染3D场景"), 骨 = 取(U"创建骨骼"), 绑 = 取(U"绑定物体到骨骼");
    值列表 无;
    ASSERT_EQ(创建->调用内置(解, 无).取数字(), 1);
    std::thread 画([&] {
        for (int i = 0; i < 150; ++i) {
            值列表 a = 参({1});
            渲染->调用内置(解, a);
        }
    });
    std::vector<std::thread> 任务;
    for (int t = 0; t < 3; ++t)
        任务.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                值列表 a = 参({1, t * 50.0, 100, 0, 5, 255});
                const double 号 = 加球->调用内置(解, a).取数字();
                值列表 b = 参({1, 号, 1});
                物理->调用内置(解, b);
                值列表 c = 参({1, 号, 0, 50, 0, 3});
                缓动->调用内置(解, c);
                值列表 d = 参({1, 0, 0, 0, 0});
                const double 骨号 = 骨->调用内置(解, d).取数字();
                值列表 e = 参({1, 号, 骨号, 0, 0, 0});
                绑->调用内置(解, e);
                if (i % 2) {
                    值列表 f = 参({1, 号});
                    删->调用内置(解, f);
                }
            }
        });
    for (auto& 线 : 任务) 线.join();
    画.join();
    EXPECT_EQ(场().物体表.size(), 150u);
    EXPECT_EQ(场().下一个物体编号, 301);
}
