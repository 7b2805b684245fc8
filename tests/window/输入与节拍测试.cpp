// The input queue's drain and the logic loop's pacing, on the test's own thread with a fake clock.
#include <gtest/gtest.h>
#include <cmath>
#include "window/窗口测试辅助.h"

namespace {

class 假时钟 final : public 逻辑时钟 {
public:
    double 现在 = 0;
    std::vector<int32_t> 睡眠记录;
    int32_t 自旋次数 = 0;
    double 毫秒() override { return 现在; }
    void 睡眠(int32_t 毫秒) override {
        睡眠记录.push_back(毫秒);
        现在 += 毫秒;
    }
    void 自旋() override {
        ++自旋次数;
        现在 += 0.25;
    }
};

struct 输入夹具 : ::testing::Test {
    解释器 解;
    std::vector<std::string> 记录;
    void SetUp() override {
        重置图形状态(&解);
        注册图形运行时(解);
        // Each callback records its name, its arguments and the state it sees.
        auto 登记 = [&](const char32_t* 名) {
            std::u32string 名称 = 名;
            解.注册内置函数(名称, 内置可调用([this, 名称](解释器& 解, 值列表& 参数) {
                std::string 行 = utf32转utf8(名称);
                for (const 值& v : 参数) 行 += " " + utf32转utf8(v.转文本());
                值列表 键{值::从数字(65)};
                值列表 无;
                行 += 解.调用函数(U"按键按下", 键).取布尔() ? " 按" : " 松";
                行 += " 鼠标" + utf32转utf8(解.调用函数(U"鼠标横", 无).转文本()) + "," +
                      utf32转utf8(解.调用函数(U"鼠标纵", 无).转文本());
                行 += 解.调用函数(U"鼠标左键按下", 无).取布尔() ? " 左下" : " 左上";
                记录.push_back(行);
                return 值();
            }));
        };
        for (auto* 名 : {U"键", U"字", U"移", U"按", U"放", U"滴答"}) 登记(名);
    }
    void TearDown() override { 重置图形状态(); }
    void 设置(const char32_t* 设置器, const char32_t* 回调) {
        值列表 参数{值::从函数(解.查找函数(回调))};
        解.调用函数(设置器, 参数);
    }
    void 全部设置() {
        设置(U"设置按键函数", U"键");
        设置(U"设置字符输入函数", U"字");
        设置(U"设置鼠标移动函数", U"移");
        设置(U"设置鼠标按下函数", U"按");
        设置(U"设置鼠标释放函数", U"放");
    }
};

TEST_F(输入夹具, 事件按序更新状态并调用回调) {
    全部设置();
    封送输入事件(1, 65, 0);
    封送输入事件(2, 30, 40);
    封送输入事件(3, 5, 6);
    封送输入事件(4, 7, 8);
    封送输入事件(6, 65, 0);
    封送输入事件(5, 0x4E2D, 0);
    封送输入事件(9, 1, 2);
    封送输入事件(5, 0xD83D, 0);
    封送输入事件(5, 0xDE00, 0);
    消费输入队列();
    const std::vector<std::string> 期望 = {
        "键 65 按 鼠标0,0 左上",  "移 30 40 按 鼠标30,40 左上",
        "按 5 6 按 鼠标30,40 左下", "放 7 8 按 鼠标30,40 左上",
        "键 65 松 鼠标30,40 左上", "字 中 松 鼠标30,40 左上",
    };
    ASSERT_GE(记录.size(), 期望.size());
    for (size_t i = 0; i < 期望.size(); ++i) EXPECT_EQ(记录[i], 期望[i]) << i;
    // A character outside the basic plane arrives as two calls, one per UTF-16 unit.
    ASSERT_EQ(记录.size(), 期望.size() + 2);
    const 图形状态记录& 状态 = 图形状态();
    EXPECT_EQ(状态.点击次数, 1);
    EXPECT_EQ(状态.点击横坐标, 5);
    EXPECT_EQ(状态.点击纵坐标, 6);
}

TEST_F(输入夹具, 无回调或无所属解释器时只更新状态) {
    设置(U"设置按键函数", U"键");
    封送输入事件(5, 'a', 0);  // no character callback: skipped
    封送输入事件(3, 1, 2);
    消费输入队列();
    EXPECT_TRUE(记录.empty());
    EXPECT_EQ(图形状态().点击次数, 1);
    图形状态().所属解释器 = nullptr;
    封送输入事件(1, 66, 0);
    消费输入队列();
    EXPECT_TRUE(记录.empty());
    EXPECT_TRUE(图形状态().按键状态.at(66));
    // Setters ignore what is not a function.
    值列表 文本参数{值(U"键")};
    解.调用函数(U"设置按键函数", 文本参数);
    EXPECT_EQ(图形状态().按键回调, U"键");
}

TEST_F(输入夹具, 回调中到达的事件留到下一次取队列) {
    解.注册内置函数(U"键", 内置可调用([this](解释器&, 值列表& 参数) {
        记录.push_back("键" + utf32转utf8(参数[0].转文本()));
        if (参数[0].取数字() == 1) 封送输入事件(1, 2, 0);
        return 值();
    }));
    设置(U"设置按键函数", U"键");
    封送输入事件(1, 1, 0);
    消费输入队列();
    EXPECT_EQ(记录, std::vector<std::string>{"键1"});
    消费输入队列();
    EXPECT_EQ(记录, (std::vector<std::string>{"键1", "键2"}));
}

TEST_F(输入夹具, 定时器间隔与设置规则) {
    struct 用例 {
        double 毫秒;
        int32_t 间隔;
    };
    for (const 用例 例 : {用例{5, 10}, 用例{16.9, 16}, 用例{-3, 10}, 用例{std::nan(""), 10}, 用例{1e12, 10}, 用例{100, 100}}) {
        值列表 参数{值::从数字(例.毫秒), 值::从函数(解.查找函数(U"滴答"))};
        解.调用函数(U"设置定时器", 参数);
        EXPECT_EQ(图形状态().定时间隔.load(), 例.间隔) << 例.毫秒;
    }
    EXPECT_EQ(图形状态().定时回调, U"滴答");
    // A text in place of the function changes the interval and keeps the callback.
    值列表 文本参数{值::从数字(40), 值(U"键")};
    解.调用函数(U"设置定时器", 文本参数);
    EXPECT_EQ(图形状态().定时间隔.load(), 40);
    EXPECT_EQ(图形状态().定时回调, U"滴答");
    值列表 一个{值::从数字(70)};
    解.调用函数(U"设置定时器", 一个);
    EXPECT_EQ(图形状态().定时间隔.load(), 40);
    值列表 无;
    解.调用函数(U"销毁定时器", 无);
    EXPECT_EQ(图形状态().定时间隔.load(), 33);
    EXPECT_EQ(图形状态().定时回调, U"");
}

// Runs the loop with a fake clock until the timer callback has run 次数 times; the callback takes
// 耗时 milliseconds. Gives the times at which the ticks started.
std::vector<double> 节拍(解释器& 解, 假时钟& 钟, int32_t 间隔, double 耗时, int 次数) {
    std::vector<double> 时刻;
    解.注册内置函数(U"滴答", 内置可调用([&](解释器&, 值列表&) {
        时刻.push_back(钟.现在);
        钟.现在 += 耗时;
        if (static_cast<int>(时刻.size()) == 次数) 图形状态().逻辑停止 = true;
        return 值();
    }));
    图形状态().定时回调 = U"滴答";
    图形状态().定时间隔 = 间隔;
    图形状态().逻辑停止 = false;
    逻辑线程主循环(钟);
    return 时刻;
}

TEST_F(输入夹具, 节拍从上一拍开始计且不补拍) {
    {
        假时钟 钟;
        EXPECT_EQ(节拍(解, 钟, 16, 0, 3), (std::vector<double>{16, 32, 48}));
        // Sleeps until 2 ms before the deadline, spins for the rest.
        EXPECT_EQ(钟.睡眠记录, (std::vector<int32_t>{14, 14, 14}));
        EXPECT_EQ(钟.自旋次数, 24);
    }
    {
        假时钟 钟;  // a callback longer than the interval: the next tick follows at once
        EXPECT_EQ(节拍(解, 钟, 16, 50, 3), (std::vector<double>{16, 66, 116}));
    }
    {
        假时钟 钟;
        EXPECT_EQ(节拍(解, 钟, 10, 3, 3), (std::vector<double>{10, 20, 30}));
        EXPECT_EQ(钟.睡眠记录, (std::vector<int32_t>{8, 5, 5}));
    }
}

TEST_F(输入夹具, 输入在每一轮取出包括自旋时) {
    假时钟 钟;
    设置(U"设置按键函数", U"键");
    封送输入事件(1, 7, 0);
    int32_t 取时 = -1;
    解.注册内置函数(U"键", 内置可调用([&](解释器&, 值列表&) {
        取时 = static_cast<int32_t>(钟.现在);
        return 值();
    }));
    节拍(解, 钟, 16, 0, 1);
    EXPECT_EQ(取时, 0);  // the first round, before any sleep
    // Without a timer callback the loop still drains input at the interval.
    图形状态().定时回调.clear();
}

}  // namespace
