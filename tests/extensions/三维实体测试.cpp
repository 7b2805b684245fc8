// What the program cases cannot see: meshes, transforms, the vector argument forms, the parsed
// per-frame loop, and the 3D family's lock around entity access.
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include "core/文本转换.h"
#include "extensions/三维实体.h"
#include "extensions/扩展内置表.h"
#include "frontend/节点.h"
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"
#include "render/Mesh网格系统.h"
#include "scene/三D内置.h"
#include "扩展测试辅助.h"

namespace {

// Builds an argument list of numbers for the builtins called below.
值列表 数列(std::initializer_list<double> 数) {
    值列表 a;
    for (double v : 数) a.push_back(值::从数字(v));
    return a;
}

值 加(内置函数指针 f, 值列表 a) {
    // The static makes one interpreter on first use, and every later call reuses it.
    static 解释器* 解 = new 解释器();
    return f(*解, a);
}

// The scene-creating builtin answers the new scene's number as a number value.
int32_t 新场景() { return static_cast<int32_t>(加(内置_创建3D场景, {}).取数字()); }

std::string 错误文本(const std::function<void()>& 动作) {
    try {
        动作();
    } catch (const Lumo异常& 异) {
        EXPECT_EQ(异.行号, 0);
        return utf32转utf8(异.值对象.转文本());
    }
    return "无错误";
}

}  // namespace

TEST_F(扩展测试, 添加物体得到实体值其数是物体编号) {
    const int32_t s = 新场景();
    // Arguments are the scene, the position, the three sizes and a colour; the answer is an entity
    // value whose number is the object number.
    值 盒 = 加(内置_添加立方体, 数列({double(s), 0, 0, 0, 1, 1, 1, 255}));
    ASSERT_NE(取实体句柄(盒), nullptr);
    EXPECT_EQ(盒.取数字(), 1);
    EXPECT_EQ(取实体句柄(盒)->场景编号, s);
    EXPECT_TRUE(盒.取列表() == nullptr);
    // A failed add still gives the number 0; NaN and numbers beyond 32 bits name no scene.
    for (double 场号 : {99.0, std::nan(""), 1e20, -1e20, 4294967296.0 + s}) {
        值 无 = 加(内置_添加球体, 数列({场号, 0, 0, 0, 1, 0}));
        EXPECT_EQ(无.类型, 值类型枚举::数字) << 场号;
        EXPECT_EQ(无.取数字(), 0) << 场号;
    }
    EXPECT_EQ(三D引擎().找场景(s)->物体表.size(), 1u);
    // The added fields start at their defaults.
    const 三D物体V3& 物 = *三D引擎().找物体(s, 1);
    EXPECT_EQ(物.质量, 1.0);
    EXPECT_FALSE(物.物理启用);
    EXPECT_FALSE(物.受重力);
    EXPECT_EQ(三D引擎().找场景(s)->重力.y, -9.8);
    EXPECT_EQ(三D引擎().找场景(s)->下一个关节编号, 1);
}

TEST_F(扩展测试, 新尺寸按种类重建网格) {
    const int32_t s = 新场景();
    const double 场 = s;
    值 球 = 加(内置_添加球体, 数列({场, 0, 0, 0, 1, 0}));
    值 板 = 加(内置_添加3D粒子板, 数列({场, 0, 0, 0, 4, 8, 1, 0.5}));
    值 倒角 = 加(内置_添加倒角立方体, 数列({场, 0, 0, 0, 2, 2, 2, 0.3, 0}));
    值 柱 = 加(内置_添加圆柱体, 数列({场, 0, 0, 0, 1, 2, 0}));
    值 新 = 值::从列表(std::make_shared<值列表>(数列({3, 5, 7})));
    // The same three-number list is written as 尺寸 to four kinds of object.
    for (const 值* v : {&球, &板, &倒角, &柱}) 三维写属性(*v, U"尺寸", 新);

    auto 网格 = [&](const 值& v) { return 取实体物体(*取实体句柄(v)).网格; };
    // A rebuilt sphere uses the first size as radius with 32 by 24 segments; the triangle count
    // and the first vertex's y tell a rebuild from an old mesh.
    const 网格数据 期望球 = 生成球体网格(3, 32, 24);
    EXPECT_EQ(网格(球)->三角形.size(), 期望球.三角形.size());
    EXPECT_EQ(网格(球)->顶点.front().y, 期望球.顶点.front().y);
    // A cylinder takes the first two sizes with 16 segments.
    EXPECT_EQ(网格(柱)->三角形.size(), 生成圆柱体网格(3, 5, 16).三角形.size());
    // A bevelled box is a box and becomes a plain one.
    EXPECT_EQ(网格(倒角)->三角形.size(), 生成立方体网格(3, 5, 7).三角形.size());
    // A particle board keeps its mesh (none); only the transform follows.
    EXPECT_EQ(网格(板), nullptr);
    EXPECT_EQ(取实体物体(*取实体句柄(板)).尺寸.z, 7);
}

TEST_F(扩展测试, 位置与旋转重建变换) {
    const int32_t s = 新场景();
    值 盒 = 加(内置_添加立方体, 数列({double(s), 0, 0, 0, 1, 1, 1, 255}));
    // Both this rotation write and the write to 纵 through the position proxy rebuild the world
    // matrix.
    三维写属性(盒, U"旋转", 值::从列表(std::make_shared<值列表>(数列({10, 20, 30}))));
    三维写属性(三维读属性(盒, U"位置"), U"纵", 值::从数字(2));
    const 三D物体V3& 物 = 取实体物体(*取实体句柄(盒));
    // The expected pose matrix is built from position (0, 2, 0) and rotation (10, 20, 30).
    const 变换矩阵 期望 = 姿态矩阵({0, 2, 0}, {10, 20, 30});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(物.世界矩阵.m[i / 4][i % 4], 期望.m[i / 4][i % 4], 1e-12) << i;
    值列表 参 = {盒, 值::从数字(1), 值::从数字(1), 值::从数字(1)};
    // The force call takes the entity and three numbers; here it moved y from 2 to 3, and the
    // matrix's translation column followed.
    EXPECT_TRUE(内置_三维实体_施加力(*std::make_unique<解释器>(), 参).取布尔());
    EXPECT_EQ(物.位置.y, 3);
    EXPECT_NEAR(物.世界矩阵.m[1][3], 3, 1e-12);
}

TEST_F(扩展测试, 方法取向量的形式) {
    auto 列 = [](std::initializer_list<double> 数) { return 值::从列表(std::make_shared<值列表>(数列(数))); };
    auto 关键字 = [](值 v) {
        auto 典 = std::make_shared<值字典>();
        (*典)[U"__键名__"] = 值(U"方向");
        (*典)[U"方向"] = std::move(v);
        return 值::从字典(std::move(典));
    };
    struct 例 {
        const char* 说明;
        值列表 参数;
        bool 找到;
    } 表[] = {
        {"无参数", {值()}, false},
        {"三数列表", {值(), 列({1, 2, 3})}, true},
        {"三个数", {值(), 值::从数字(1), 值::从数字(2), 值::从数字(3)}, true},
        {"两个数", {值(), 值::从数字(1), 值::从数字(2)}, false},
        {"数后跟文本", {值(), 值::从数字(1), 值::从数字(2), 值(U"3")}, false},
        {"两数列表", {值(), 列({1, 2})}, false},
        {"关键字", {值(), 关键字(列({1, 2, 3}))}, true},
        {"关键字非向量", {值(), 关键字(值::从数字(1))}, false},
        {"文本", {值(), 值(U"1,2,3")}, false},
    };
    for (const 例& c : 表) {
        三D向量 v;
        // Index 0 stands for the receiver, so vectors are looked for from index 1. Accepted forms
        // are a three-number list, three numbers, or the keyword 方向 holding such a list. x + 10y +
        // 100z = 321 confirms the order 1, 2, 3.
        EXPECT_EQ(方法取向量(c.参数, 1, v), c.找到) << c.说明;
        if (c.找到) EXPECT_EQ(v.x + v.y * 10 + v.z * 100, 321) << c.说明;
    }
}

TEST_F(扩展测试, 颜色表与饱和的颜色数) {
    uint32_t 色 = 0;
    // Colour names must match a table entry exactly; a bare 红 or a trailing space is rejected.
    EXPECT_TRUE(汉字颜色表(U"黑色", 色));
    EXPECT_EQ(色, 0x141414u);
    EXPECT_TRUE(汉字颜色表(U"草绿色", 色));
    EXPECT_EQ(色, 0x3CC85Au);
    EXPECT_FALSE(汉字颜色表(U"红", 色));
    EXPECT_FALSE(汉字颜色表(U"红色 ", 色));
    三D物体V3 物;
    struct { double 数; uint32_t 色; } 数表[] = {
        {255.9, 255}, {-1, 0xFFFFFFFF}, {4294967296.0 + 7, 7}, {std::nan(""), 0}, {1e300, 0xFFFFFFFF}, {-1e300, 0},
    };
    for (const auto& c : 数表) {
        实体写入颜色(物, 值::从数字(c.数), U"物体颜色");
        EXPECT_EQ(物.颜色, c.色) << c.数;
        // Both the object colour and the material colour receive the value.
        EXPECT_EQ(物.材质.颜色, c.色) << c.数;
    }
}

TEST_F(扩展测试, 下标写入饱和且只认零一二) {
    const int32_t s = 新场景();
    值 盒 = 加(内置_添加立方体, 数列({double(s), 0, 0, 0, 1, 1, 1, 255}));
    值 位置 = 三维读属性(盒, U"位置");
    ASSERT_NE(扩展钩子.对象写下标, nullptr);
    // Indices outside 0 to 2 after truncation, NaN and huge values all raise the same script
    // error; 2147483648 is rejected too.
    for (double 下标 : {3.0, -1.0, std::nan(""), 1e20, -1e20, 2147483648.0})
        EXPECT_EQ(错误文本([&] { 扩展钩子.对象写下标(位置, 值::从数字(下标), 值::从数字(1)); }),
                  "错误：三维向量下标只能是0/1/2(对应横/纵/深)")
            << 下标;
    // 2.99 truncates to 2, so this writes z.
    扩展钩子.对象写下标(位置, 值::从数字(2.99), 值::从数字(9));
    扩展钩子.对象写下标(位置, 值(U"0"), 值::从数字(9));  // a text index does nothing
    const 三D物体V3& 物 = 取实体物体(*取实体句柄(盒));
    EXPECT_EQ(物.位置.x, 0);
    EXPECT_EQ(物.位置.z, 9);
    // The proxy's own list never changes.
    EXPECT_EQ((*位置.取列表())[2].取数字(), 0);
}

TEST_F(扩展测试, 每帧执行解析为当循环) {
    // The name is a variable before and after the block, giving three statements: the block in the
    // middle becomes a while-true loop.
    词法分析器 词法("变量 每帧执行 = 1\n每帧执行 {\n  输出 1\n}\n每帧执行 = 2\n");
    语法分析器 语法(词法.分析());
    auto 程序 = 语法.解析();
    ASSERT_EQ(程序->语句列表.size(), 3u);
    auto* 循环 = dynamic_cast<当循环节点*>(程序->语句列表[1].get());
    ASSERT_NE(循环, nullptr);
    EXPECT_EQ(循环->行号, 2);
    auto* 条件 = dynamic_cast<布尔节点*>(循环->条件.get());
    ASSERT_NE(条件, nullptr);
    EXPECT_TRUE(条件->布尔值);
    EXPECT_EQ(条件->行号, 0);
    // The loop body is the block's print followed by an added call to 睡眠 with 33.
    ASSERT_EQ(循环->循环体.size(), 2u);
    auto* 睡 = dynamic_cast<函数调用节点*>(循环->循环体[1].get());
    ASSERT_NE(睡, nullptr);
    EXPECT_EQ(睡->函数名, U"睡眠");
    EXPECT_EQ(睡->行号, 2);
    ASSERT_EQ(睡->参数列表.size(), 1u);
    auto* 毫秒 = dynamic_cast<数字节点*>(睡->参数列表[0].get());
    ASSERT_NE(毫秒, nullptr);
    EXPECT_EQ(毫秒->数值, 33);
    EXPECT_EQ(毫秒->行号, 0);
    // Both added nodes carry the global defaults for parent, depth, level and block.
    for (const 节点基类* n : {static_cast<const 节点基类*>(循环), static_cast<const 节点基类*>(睡)}) {
        EXPECT_EQ(n->父节点ID, -1);
        EXPECT_EQ(n->深度, 0);
        EXPECT_EQ(n->归属层级, U"全局");
        EXPECT_EQ(n->归属板块, U"无");
    }
}

TEST(扩展标准构建, 每帧执行不是语句) {
    // An ordinary name followed by a block: a syntax error, as for any other name.
    词法分析器 词法("每帧执行 {\n  输出 1\n}\n");
    语法分析器 语法(词法.分析());
    // Runs without the 扩展测试 fixture used above.
    EXPECT_ANY_THROW(语法.解析());
}

TEST_F(扩展测试, 多线程_实体访问与睡眠的物理步进持三D锁) {
    const int32_t s = 新场景();
    值 盒 = 加(内置_添加立方体, 数列({double(s), 0, 0, 0, 1, 1, 1, 255}));
    for (int 方式 = 0; 方式 < 3; ++方式) {
        std::atomic<bool> 完成{false};
        // The main thread holds the 3D mutex while the worker tries a member read, a member write
        // or the after-sleep hook. The worker is another thread, so the recursive mutex still
        // blocks it.
        std::unique_lock<std::recursive_mutex> 持(三D互斥());
        std::thread 线程([&] {
            if (方式 == 0) 扩展钩子.对象读成员(盒, U"颜色");
            else if (方式 == 1) 扩展钩子.对象写成员(盒, U"颜色", 值::从数字(1));
            else 扩展钩子.睡眠之后(10);
            完成 = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // After 50 ms the worker must not have finished; only once the lock is released can it
        // complete before the join.
        EXPECT_FALSE(完成.load()) << 方式;
        持.unlock();
        线程.join();
        EXPECT_TRUE(完成.load()) << 方式;
    }
}
