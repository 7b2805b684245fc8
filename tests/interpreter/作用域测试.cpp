#include "解释器测试辅助.h"
#include "frontend/节点.h"
#include "interpreter/名号表.h"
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

// Names defined with their number and names defined by text alone (as the bytecode does) find each
// other either way, and a scope used again keeps no number of a name it no longer holds.
TEST(作用域, 名号与文本互认) {
    const uint32_t 甲号 = 取名号(U"甲");
    const uint32_t 乙号 = 取名号(U"乙");
    ASSERT_NE(甲号, 0u);
    EXPECT_NE(甲号, 乙号);
    EXPECT_EQ(取名号(U"甲"), 甲号);

    作用域 全局(nullptr, true);
    作用域 子(&全局);
    子.定义(U"甲", 值(1), 甲号);
    子.定义(U"乙", 值(2));  // by text alone
    EXPECT_EQ(子.小表位置(U"甲", 甲号), 0);
    EXPECT_EQ(子.小表位置(U"乙", 乙号), 1);
    EXPECT_EQ(子.小表位置(U"甲"), 0);
    EXPECT_EQ(子.小表位置(U"丙", 取名号(U"丙")), -1);
    // Defining a name again by the other form updates the one entry.
    子.定义(U"甲", 值(3));
    子.定义(U"乙", 值(4), 乙号);
    EXPECT_EQ(子.大小(), 2u);
    EXPECT_EQ(子.查找本层(U"甲")->取数字(), 3);
    EXPECT_EQ(子.查找本层(U"乙")->取数字(), 4);

    // Emptied and filled again in another order: the old numbers must not answer for the new texts.
    子.重置();
    子.定义(U"乙", 值(5), 乙号);
    子.定义局部(U"甲", 甲号, 值(6));
    EXPECT_EQ(子.小表位置(U"乙", 乙号), 0);
    EXPECT_EQ(子.小表位置(U"甲", 甲号), 1);
    EXPECT_TRUE(子.小表项是(0, U"乙", 乙号));
    EXPECT_FALSE(子.小表项是(0, U"甲", 甲号));
    EXPECT_EQ(子.小表项(1).名, U"甲");
    子.重置();
    子.定义(U"丙", 值(7));
    EXPECT_FALSE(子.小表项是(0, U"乙", 乙号));
    EXPECT_EQ(子.小表位置(U"乙", 乙号), -1);
    EXPECT_EQ(子.小表位置(U"丙", 取名号(U"丙")), 0);
}

// A scope answers for absent names from the low bits of their numbers: names whose numbers share
// those bits, and a number whose bits are those of a name without one, must still be told apart.
TEST(作用域, 名号低位相同的名称) {
    std::vector<std::u32string> 同位名;  // numbers with equal low six bits, none of them 0
    std::u32string 零位名;               // a number whose low six bits are 0
    std::u32string 首名;
    for (int i = 0; i < 1000 && (同位名.size() < 2 || 零位名.empty()); ++i) {
        std::u32string 名 = U"低位" + std::u32string(1, static_cast<char32_t>(U'A' + i % 26)) +
                           std::u32string(1, static_cast<char32_t>(0x4E00 + i));
        const uint32_t 号 = 取名号(名);
        if ((号 & 63u) == 0) {
            if (零位名.empty()) 零位名 = 名;
        } else if (首名.empty()) {
            首名 = 名;
            同位名.push_back(名);
        } else if (同位名.size() < 2 && (号 & 63u) == (取名号(首名) & 63u)) {
            同位名.push_back(名);
        }
    }
    ASSERT_EQ(同位名.size(), 2u);
    ASSERT_FALSE(零位名.empty());
    const std::u32string& 甲 = 同位名[0];
    const std::u32string& 乙 = 同位名[1];

    作用域 全局(nullptr, true);
    作用域 子(&全局);
    子.定义局部(甲, 取名号(甲), 值(1));
    EXPECT_EQ(子.小表位置(乙, 取名号(乙)), -1);
    EXPECT_FALSE(子.本层含有(乙, 取名号(乙)));
    子.定义局部(乙, 取名号(乙), 值(2));
    EXPECT_EQ(子.小表位置(甲, 取名号(甲)), 0);
    EXPECT_EQ(子.小表位置(乙, 取名号(乙)), 1);

    // Reused: nothing of the earlier names may answer, whatever the bits say.
    子.重置();
    EXPECT_EQ(子.小表位置(甲, 取名号(甲)), -1);
    子.定义局部(零位名, 取名号(零位名), 值(3));
    EXPECT_EQ(子.小表位置(甲, 取名号(甲)), -1);
    EXPECT_EQ(子.小表位置(零位名, 取名号(零位名)), 0);
    // A name defined by its text alone is found by its number, beside one whose bits are 0.
    子.定义(乙, 值(4));
    EXPECT_EQ(子.小表位置(乙, 取名号(乙)), 1);
    EXPECT_TRUE(子.本层含有(乙, 取名号(乙)));
    EXPECT_FALSE(子.本层含有(甲, 取名号(甲)));
    子.重置();
    子.定义(甲, 值(5));
    EXPECT_EQ(子.小表位置(甲, 取名号(甲)), 0);
    EXPECT_EQ(子.小表位置(乙, 取名号(乙)), -1);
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
