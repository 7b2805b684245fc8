#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include "core/值类型.h"

namespace {

值 数(double d) { return 值::从数字(d); }
值 布(bool b) { return 值::从布尔(b); }
值 新列表(std::initializer_list<值> 元素 = {}) { return 值::从列表(std::make_shared<值列表>(元素)); }
值 新字典() { return 值::从字典(std::make_shared<值字典>()); }
值 对象值() { return 值::从对象(std::make_shared<int>(1), U"画布"); }
值 函数值() { return 值::从函数(nullptr); }

// Four threads each make and drop copies of 共享, checking the text every copy shows.
void 各线程复制(const 值& 共享, const std::u32string& 文本) {
    std::vector<std::thread> 线程;
    for (int t = 0; t < 4; ++t)
        线程.emplace_back([&共享, &文本] {
            for (int i = 0; i < 10000; ++i) {
                值 副本 = 共享;
                if (副本.转文本() != 文本) std::abort();
            }
        });
    for (auto& t : 线程) t.join();
}

}  // namespace

TEST(值, 数字的文本形式) {
    const double 非数 = std::numeric_limits<double>::quiet_NaN();
    const double 无穷 = std::numeric_limits<double>::infinity();
    struct 例 { double 数; std::u32string 文本; };
    const 例 表[] = {
        {3, U"3"}, {0.5, U"0.5"}, {1.0 / 3, U"0.333333"}, {2147483647, U"2147483647"},
        {2147483648.0, U"2.14748e+09"}, {-2147483648.0, U"-2147483648"}, {-2147483649.0, U"-2.14748e+09"},
        {1e10, U"1e+10"}, {-0.0, U"0"}, {-7, U"-7"}, {123456.5, U"123456"}, {1234567.5, U"1.23457e+06"},
        {0.0001, U"0.0001"}, {0.00001, U"1e-05"}, {2.5e-300, U"2.5e-300"}, {1e100, U"1e+100"},
        {-1.5, U"-1.5"}, {100.25, U"100.25"},
        // Neither fits an int32: the range is checked before the cast (UB otherwise).
        {非数, U"nan"}, {-非数, U"nan"}, {无穷, U"inf"}, {-无穷, U"-inf"}, {1e300, U"1e+300"},
    };
    for (const auto& e : 表) EXPECT_EQ(数(e.数).转文本(), e.文本) << e.数;
    EXPECT_EQ(值(3).转文本(), U"3");
}

TEST(值, 各类型的文本与真假) {
    struct 例 { 值 v; std::u32string 文本; bool 真; };
    auto 空列表 = 值::从列表(nullptr);
    auto 空字典 = 值::从字典(nullptr);
    const 例 表[] = {
        {值(), U"空值", false},
        {数(0), U"0", false},
        {数(-0.0), U"0", false},
        {数(std::nan("")), U"nan", true},
        {数(2), U"2", true},
        {值(U""), U"", false},
        {值(U"文"), U"文", true},
        {布(true), U"真", true},
        {布(false), U"假", false},
        {新列表(), U"[]", false},
        {空列表, U"[]", false},
        {新列表({值(1)}), U"[1]", true},
        {新字典(), U"{}", false},
        {空字典, U"{}", false},
        {函数值(), U"<函数>", true},
        {对象值(), U"", false},
    };
    for (const auto& e : 表) {
        EXPECT_EQ(e.v.转文本(), e.文本);
        EXPECT_EQ(e.v.转布尔(), e.真) << static_cast<int>(e.v.类型);
    }
    值 未知;
    未知.类型 = static_cast<值类型枚举>(42);
    EXPECT_EQ(未知.转文本(), U"");
    EXPECT_FALSE(未知.转布尔());
    EXPECT_FALSE(未知.等于(未知));
}

TEST(值, 容器文本不加引号) {
    EXPECT_EQ(新列表({值(1), 值(U"x"), 新列表()}).转文本(), U"[1, x, []]");
    EXPECT_EQ(新列表({值(U"a"), 值(U"b")}).转文本(), U"[a, b]");
    值 字典 = 新字典();
    (*字典.取字典())[U"k"] = 布(true);
    EXPECT_EQ(字典.转文本(), U"{k: 真}");
    值 嵌套 = 新字典();
    (*嵌套.取字典())[U"表"] = 新列表({值(), 函数值(), 对象值()});
    EXPECT_EQ(嵌套.转文本(), U"{表: [空值, <函数>, ]}");
}

// Copies share their payloads, so a container can hold itself; writing it must end.
TEST(值, 自身包含的容器文本有限) {
    值 表 = 新列表({值(1)});
    表.取列表()->push_back(表);
    EXPECT_EQ(表.转文本(), U"[1, [...]]");

    值 甲 = 新字典();
    值 乙 = 新列表();
    (*甲.取字典())[U"乙"] = 乙;
    乙.取列表()->push_back(甲);
    EXPECT_EQ(甲.转文本(), U"{乙: [{...}]}");
    EXPECT_EQ(乙.转文本(), U"[{乙: [...]}]");

    // The same container twice side by side is not a cycle and is written in full both times.
    值 内 = 新列表({值(2)});
    EXPECT_EQ(新列表({内, 内}).转文本(), U"[[2], [2]]");

    // Break the cycles so the payloads are released.
    表.取列表()->clear();
    乙.取列表()->clear();
}

// Any depth is written in full, with neither the native stack nor a depth limit in the way; only a
// container met again inside itself is cut, however deep the repetition sits.
TEST(值, 极深嵌套完整写出) {
    constexpr size_t 深 = 100000;
    值 根 = 新列表();
    值 当前 = 根;
    for (size_t i = 0; i < 深; ++i) {
        值 下一 = i % 2 ? 新列表() : 新字典();
        if (当前.类型 == 值类型枚举::列表) 当前.取列表()->push_back(下一);
        else (*当前.取字典())[U"k"] = 下一;
        当前 = 下一;
    }
    当前.取列表()->push_back(值(7));
    const std::u32string 文本 = 根.转文本();
    EXPECT_EQ(文本.size(), 深 / 2 * (1 + 4 + 1 + 1) + 3);  // "[" "{k: " ... "[7]" ... "}" "]"
    EXPECT_EQ(文本.substr(0, 9), U"[{k: [{k:");
    EXPECT_EQ(文本.find(U"..."), std::u32string::npos);
    EXPECT_NE(文本.find(U"[7]"), std::u32string::npos);

    // A cycle closed at the bottom: the mark appears once, where the root repeats.
    当前.取列表()->push_back(根);
    const std::u32string 环 = 根.转文本();
    EXPECT_EQ(环.size(), 文本.size() + 7);  // ", [...]"
    EXPECT_NE(环.find(U"[7, [...]]"), std::u32string::npos);
    当前.取列表()->clear();
    当前 = 值();
    // 根 is released here in one go: freeing a chain this deep must not recurse either.
}

TEST(值, 相等规则) {
    const double 非数 = std::nan("");
    值 表 = 新列表();
    值 表副本 = 表;
    值 函 = 值::从函数(nullptr);
    struct 例 { 值 a, b; bool 等; };
    const 例 表格[] = {
        {值(), 值(), true},
        {数(1), 数(1), true},
        {数(0), 数(-0.0), true},
        {数(非数), 数(非数), false},
        {值(U"ab"), 值(U"ab"), true},
        {值(U"ab"), 值(U"abc"), false},
        {布(true), 布(true), true},
        {布(true), 布(false), false},
        {数(2), 布(true), true},
        {布(true), 数(2), true},
        {数(0), 布(false), true},
        {数(0), 布(true), false},
        {数(非数), 布(true), true},
        {数(1), 值(U"1"), false},
        {值(), 数(0), false},
        {值(), 布(false), false},
        {表, 表副本, true},
        {新列表(), 新列表(), false},
        {值::从列表(nullptr), 值::从列表(nullptr), true},
        {函, 值::从函数(nullptr), true},
        {对象值(), 对象值(), false},
    };
    for (size_t i = 0; i < std::size(表格); ++i) {
        EXPECT_EQ(表格[i].a.等于(表格[i].b), 表格[i].等) << "case " << i;
        EXPECT_EQ(表格[i].b.等于(表格[i].a), 表格[i].等) << "case " << i << " reversed";
    }
    值 同一对象 = 对象值();
    值 其副本 = 同一对象;
    EXPECT_FALSE(同一对象.等于(其副本));
    EXPECT_FALSE(同一对象.等于(同一对象));
}

TEST(值, 副本共享容器) {
    值 原 = 新列表({值(1)});
    值 副本 = 原;
    副本.取列表()->push_back(值(U"新"));
    EXPECT_EQ(原.转文本(), U"[1, 新]");
    EXPECT_TRUE(原.等于(副本));
}

TEST(值, 移走后载荷为空而类型与标量保留) {
    值 源 = 新列表();
    值 目标(std::move(源));
    EXPECT_EQ(源.类型, 值类型枚举::列表);
    EXPECT_EQ(源.取列表(), nullptr);
    EXPECT_NE(目标.取列表(), nullptr);

    值 再 = 值(U"x");
    再 = std::move(目标);
    EXPECT_EQ(再.类型, 值类型枚举::列表);
    EXPECT_EQ(目标.取列表(), nullptr);

    值 文(U"t");
    值 文二(std::move(文));
    EXPECT_EQ(文.类型, 值类型枚举::文本);
    EXPECT_TRUE(文.取文本().empty());
    EXPECT_EQ(文二.取文本(), U"t");

    值 数 = 值::从数字(5);
    值 数二(std::move(数));
    EXPECT_EQ(数.取数字(), 5);
}

TEST(值, 副本可在多个线程创建与销毁) {
    值 共享 = 新列表({值(U"文本"), 值(1)});
    各线程复制(共享, U"[文本, 1]");
    EXPECT_EQ(共享.取列表().use_count(), 1);
}

// A list or dictionary made in one allocation with its block (值::新列表, 值::新字典) goes as one
// made apart: a shared pointer taken from it keeps the payload after the last value lets go, a
// chain of them mixed with the others is freed without recursion at any depth, and copies come
// and go on several threads.
TEST(值, 同体容器与分开的一样释放) {
    std::shared_ptr<值列表> 留表;
    std::shared_ptr<值字典> 留典;
    {
        值 表 = 值::新列表(size_t{2}, 值(U"甲"));
        值 典 = 值::新字典();
        (*典.取字典())[U"k"] = 表;
        留表 = 表.取列表();
        留典 = 典.取字典();
    }
    ASSERT_EQ(留表->size(), 2u);
    EXPECT_EQ((*留表)[1].取文本(), U"甲");
    EXPECT_EQ(留典->at(U"k").取列表(), 留表);
    留典.reset();
    EXPECT_EQ(留表.use_count(), 1);

    constexpr size_t 深 = 300000;
    值 根 = 值::新列表();
    值 当前 = 根;
    std::shared_ptr<值字典> 中途;
    for (size_t i = 0; i < 深; ++i) {
        值 下一 = i % 3 == 0 ? 值::新字典() : i % 3 == 1 ? 值::新列表() : 新列表();
        if (当前.类型 == 值类型枚举::列表) 当前.取列表()->push_back(下一);
        else (*当前.取字典())[U"k"] = 下一;
        if (i == 深 / 2) 中途 = 下一.取字典();
        当前 = 下一;
    }
    当前 = 值();
    根 = 值();
    // The lower half lives on through the shared pointer, and goes with it.
    ASSERT_NE(中途, nullptr);
    EXPECT_EQ(中途->at(U"k").类型, 值类型枚举::列表);
    中途.reset();

    值 共享 = 值::新字典();
    (*共享.取字典())[U"a"] = 值::新列表(size_t{1}, 值(1));
    各线程复制(共享, U"{a: [1]}");
    EXPECT_EQ(共享.取字典().use_count(), 1);
}

// A dictionary whose entries live in its value's allocation (值::新字典照, 值::新字典留) keeps them
// when it grows past that room, when its table is moved or swapped out and the value then goes,
// and a copy of a table with holes in it reads the same.
TEST(值, 字典的条目与值同体) {
    值字典 原型;
    for (int i = 0; i < 3; ++i) 原型[U"字段名" + std::u32string(1, U"甲乙丙"[i])] = 值(i);
    auto 读 = [](const 值字典& 表, char32_t 尾) -> double {
        const 值* 元 = 表.找(U"字段名" + std::u32string(1, 尾));
        return 元 ? 元->取数字() : -1;
    };

    值字典 移到;
    std::optional<值字典> 移成;
    值字典 换来;
    {
        值 甲 = 值::新字典照(原型);
        值 乙 = 值::新字典照(原型);
        值 丙 = 值::新字典照(原型);
        (*乙.取字典())[U"新"] = 值(7);  // still within the room
        移到 = std::move(*甲.取字典());
        移成.emplace(std::move(*乙.取字典()));
        换来[U"别"] = 值(9);
        丙.取字典()->swap(换来);
        EXPECT_EQ(丙.取字典()->at(U"别").取数字(), 9);
    }
    for (const 值字典* 表 : {&移到, &*移成, &换来}) {
        EXPECT_EQ(读(*表, U'甲'), 0);
        EXPECT_EQ(读(*表, U'丙'), 2);
    }
    EXPECT_EQ(移成->at(U"新").取数字(), 7);
    // The moved tables go on growing in storage of their own.
    for (int i = 0; i < 50; ++i) 移到[U"多" + std::u32string(1, U'a' + i % 26) + std::u32string(1, U'0' + i / 26)] = 值(i);
    EXPECT_EQ(移到.size(), 53u);

    // Growing past the room, erasing and inserting again.
    值 长 = 值::新字典留(2);
    值字典& 表 = *长.取字典();
    for (int i = 0; i < 200; ++i) 表[std::u32string(1, U'一' + i)] = 值(i);
    for (int i = 0; i < 200; i += 2) 表.erase(std::u32string(1, U'一' + i));
    表[U"末"] = 值(-1);
    ASSERT_EQ(表.size(), 101u);
    EXPECT_EQ(表.at(std::u32string(1, U'一' + 199)).取数字(), 199);
    EXPECT_EQ(表.begin()->second.取数字(), 1);

    // A prototype with a hole is copied entry by entry, in order.
    原型.erase(U"字段名乙");
    值 有洞 = 值::新字典照(原型);
    EXPECT_EQ(有洞.取字典()->size(), 2u);
    EXPECT_EQ(读(*有洞.取字典(), U'乙'), -1);
    EXPECT_EQ(有洞.取字典()->begin()->first, U"字段名甲");
    EXPECT_EQ(值::新字典留(0).取字典()->size(), 0u);
}
