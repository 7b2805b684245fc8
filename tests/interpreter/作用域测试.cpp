#include "解释器测试辅助.h"
#include "frontend/节点.h"
#include "interpreter/节点种类.h"

namespace {

TEST(作用域, 定义只在新名时升版本) {
    作用域 全局(nullptr, true);
    作用域 子(&全局);
    EXPECT_NE(全局.标识, 子.标识);
    子.定义(U"x", 值(1));
    EXPECT_EQ(子.版本, 1u);
    子.定义(U"x", 值(2));
    EXPECT_EQ(子.版本, 1u);
    EXPECT_EQ(子.查找本层(U"x")->取数字(), 2);
    // A name defined in the child hides the parent's without touching it.
    全局.定义(U"y", 值(1));
    子.定义(U"y", 值(5));
    EXPECT_EQ(全局.查找本层(U"y")->取数字(), 1);
    EXPECT_EQ(子.查找(U"y")->取数字(), 5);
}

TEST(作用域, 赋值找最近的持有者) {
    作用域 全局(nullptr, true);
    作用域 子(&全局);
    全局.定义(U"g", 值(1));
    作用域* 所在 = nullptr;
    值* 位置 = nullptr;
    EXPECT_TRUE(子.赋值(U"g", 值(7), &所在, &位置));
    EXPECT_EQ(所在, &全局);
    EXPECT_EQ(位置, 全局.查找本层(U"g"));
    EXPECT_EQ(位置->取数字(), 7);
    EXPECT_FALSE(子.赋值(U"无此名", 值(1)));
    EXPECT_EQ(子.查找本层(U"无此名"), nullptr);
}

// Runs the body as if on a thread that runs a yin task while tasks are counted on the global scope.
template <class F>
void 在阴任务中(作用域& 全局, F&& 体) {
    全局.运行中阴任务数.fetch_add(1);
    作用域::阴层执行中 = true;
    try {
        体();
    } catch (...) {
        作用域::阴层执行中 = false;
        全局.运行中阴任务数.fetch_sub(1);
        throw;
    }
    作用域::阴层执行中 = false;
    全局.运行中阴任务数.fetch_sub(1);
}

TEST(作用域, 阴层任务不能改全局) {
    作用域 全局(nullptr, true);
    全局.定义(U"共享", 值(1));
    作用域 调用域(&全局);
    调用域.定义(U"自有", 值(1));
    在阴任务中(全局, [&] {
        EXPECT_TRUE(调用域.赋值(U"自有", 值(2)));
        EXPECT_FALSE(调用域.赋值(U"未定义", 值(2)));
        try {
            调用域.赋值(U"共享", 值(9));
            ADD_FAILURE() << "应被拒绝";
        } catch (const 运行时错误& 错误) {
            EXPECT_STREQ(错误.what(), "A3阴层写保护: 阴层任务禁止写共享变量, 仅经阳层汇合");
            EXPECT_EQ(错误.行号, 0);
        }
    });
    EXPECT_EQ(全局.查找本层(U"共享")->取数字(), 1);
    // Outside a task the same assignment works.
    EXPECT_TRUE(调用域.赋值(U"共享", 值(9)));
}

TEST(节点种类, 分类一次并缓存) {
    auto 程序 = 解析源码("变量 x = 1\nx = 2\n输出 x");
    解析节点种类(程序);
    EXPECT_EQ(程序->读取种类(), 种类_其他);
    const int32_t 期望[] = {种类_变量声明, 种类_赋值, 种类_输出};
    for (size_t i = 0; i < 3; ++i) {
        解析节点种类(程序->语句列表[i]);
        EXPECT_EQ(程序->语句列表[i]->读取种类(), 期望[i]);
        EXPECT_EQ(程序->语句列表[i]->自身指针.load(), 程序->语句列表[i].get());
    }
    // A published code is trusted: classifying again changes nothing.
    程序->语句列表[0]->记下种类(种类_中断);
    解析节点种类(程序->语句列表[0]);
    EXPECT_EQ(程序->语句列表[0]->读取种类(), 种类_中断);
}

}  // namespace
