#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "window/UI组件.h"

namespace {

// Records every drawing call as one line.
class 记录画笔 final : public UI画笔 {
public:
    std::vector<std::string> 调用;
    void 填充矩形(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c) override { 记("填", x, y, w, h, c); }
    void 矩形(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c) override { 记("框", x, y, w, h, c); }
    void 文本(int32_t x, int32_t y, const std::u32string& t, uint32_t c, int32_t 字号) override {
        调用.push_back("字 " + std::to_string(x) + "," + std::to_string(y) + " " + utf32转utf8(t) + " " +
                       std::to_string(c) + " " + std::to_string(字号));
    }

private:
    void 记(const char* 名, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c) {
        调用.push_back(std::string(名) + " " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                       "," + std::to_string(h) + " " + std::to_string(c));
    }
};

UI组件数据 按钮(int32_t x, int32_t y, int32_t w, int32_t h, std::u32string 标签 = U"") {
    UI组件数据 组;
    组.种类 = 1;
    组.标签 = std::move(标签);
    组.横 = x; 组.纵 = y; 组.宽 = w; 组.高 = h;
    return 组;
}

UI组件数据 滑块(int32_t x, int32_t y, int32_t w, double 低, double 高, double 值) {
    UI组件数据 组;
    组.种类 = 0;
    组.横 = x; 组.纵 = y; 组.宽 = w;
    组.最小值 = 低; 组.最大值 = 高; 组.当前值 = 值;
    return 组;
}

// One draw of a single widget with the given mouse state.
void 画一次(UI组件数据& 组, const UI鼠标快照& 鼠标, 记录画笔* 笔出 = nullptr) {
    std::vector<UI组件数据> 表{组};
    记录画笔 笔;
    更新并绘制UI组件(表, 鼠标, 笔);
    组 = 表[0];
    if (笔出) *笔出 = 笔;
}

UI鼠标快照 鼠标(int32_t x, int32_t y, bool 左键, int32_t 次数 = 0, int32_t 点x = 0, int32_t 点y = 0) {
    return UI鼠标快照{x, y, 左键, 次数, 点x, 点y};
}

TEST(UI组件, 按钮只报首次绘制之后最后一次点击且按按下位置判定) {
    struct 用例 {
        const char* 说明;
        UI鼠标快照 第二次;
        bool 期望;
    };
    // The button covers [10, 110] × [20, 60], bounds included. The first draw saw 0 clicks.
    const 用例 表[] = {
        {"点在按钮上", 鼠标(0, 0, false, 1, 50, 40), true},
        {"点在右下角边界上", 鼠标(0, 0, false, 1, 110, 60), true},
        {"点在按钮外一像素", 鼠标(0, 0, false, 1, 111, 40), false},
        {"两次点击后一次在旁边", 鼠标(50, 40, false, 2, 200, 40), false},
        {"按下后拖离按钮", 鼠标(300, 300, true, 1, 50, 40), true},
        {"没有新点击", 鼠标(50, 40, false, 0, 50, 40), false},
    };
    for (const auto& 例 : 表) {
        UI组件数据 组 = 按钮(10, 20, 100, 40);
        画一次(组, 鼠标(0, 0, false, 0, 50, 40));
        画一次(组, 例.第二次);
        EXPECT_EQ(组.被点击, 例.期望) << 例.说明;
    }
    // Clicks made before the first draw are never reported.
    UI组件数据 组 = 按钮(10, 20, 100, 40);
    画一次(组, 鼠标(0, 0, false, 5, 50, 40));
    EXPECT_FALSE(组.被点击);
    EXPECT_EQ(组.已见点击, 5);
}

TEST(UI组件, 按钮颜色与标签居中) {
    记录画笔 笔;
    UI组件数据 组 = 按钮(10, 20, 100, 40, U"OK");
    画一次(组, 鼠标(50, 40, true), &笔);
    ASSERT_EQ(笔.调用.size(), 3u);
    EXPECT_EQ(笔.调用[0], "填 10,20,100,40 " + std::to_string(0xAA7850));
    EXPECT_EQ(笔.调用[1], "框 10,20,100,40 " + std::to_string(0xA0948C));
    // 2 ASCII characters: 14 pixels wide, so x = 10 + 43; y = 20 + 13.
    EXPECT_EQ(笔.调用[2], "字 53,33 OK " + std::to_string(0xF5EEEB) + " 14");
    UI组件数据 中 = 按钮(0, 0, 41, 15, U"确定");  // 28 pixels: (41 - 28) / 2 = 6, (15 - 14) / 2 = 0
    画一次(中, 鼠标(100, 100, true), &笔);
    EXPECT_EQ(笔.调用[0], "填 0,0,41,15 " + std::to_string(0x825A3C));
    EXPECT_EQ(笔.调用[2], "字 6,0 确定 " + std::to_string(0xF5EEEB) + " 14");
    UI组件数据 窄 = 按钮(0, 0, 10, 10, U"长长长");  // wider than the button: a negative half truncates
    画一次(窄, 鼠标(100, 100, false), &笔);
    EXPECT_EQ(笔.调用[2], "字 -16,-2 长长长 " + std::to_string(0xF5EEEB) + " 14");
}

TEST(UI组件, 滑块拖动夹取与跟随) {
    // Track 0..100 at x 10, width 114 (L = 100); hit box x 5..129, y 19..43 (slider at y 0).
    UI组件数据 组 = 滑块(10, 0, 114, 0, 100, 50);
    画一次(组, 鼠标(67, 30, true));
    EXPECT_TRUE(组.拖动中);
    EXPECT_DOUBLE_EQ(组.当前值, 50);  // (67 - 10 - 7) / 100
    画一次(组, 鼠标(500, 300, true));  // dragged far off the box to the right: clamped, still dragging
    EXPECT_TRUE(组.拖动中);
    EXPECT_DOUBLE_EQ(组.当前值, 100);
    画一次(组, 鼠标(-500, 300, true));
    EXPECT_DOUBLE_EQ(组.当前值, 0);
    画一次(组, 鼠标(-500, 300, false));  // released outside
    EXPECT_FALSE(组.拖动中);
    画一次(组, 鼠标(80, 30, false));  // hovering with the button up changes nothing
    EXPECT_DOUBLE_EQ(组.当前值, 0);
    EXPECT_FALSE(组.拖动中);

    // Pressed beside the slider, then moved onto it with the button held: the drag starts there.
    UI组件数据 旁 = 滑块(10, 0, 114, 0, 100, 50);
    画一次(旁, 鼠标(200, 30, true));
    EXPECT_FALSE(旁.拖动中);
    画一次(旁, 鼠标(37, 30, true));
    EXPECT_TRUE(旁.拖动中);
    EXPECT_DOUBLE_EQ(旁.当前值, 20);
}

TEST(UI组件, 滑块绘制顺序与旋钮位置) {
    记录画笔 笔;
    UI组件数据 组 = 滑块(10, 0, 114, 0, 100, 25);
    画一次(组, 鼠标(0, 0, false), &笔);
    ASSERT_EQ(笔.调用.size(), 5u);
    EXPECT_EQ(笔.调用[0], "字 10,0  = 25 " + std::to_string(0xF5EEEB) + " 14");
    EXPECT_EQ(笔.调用[1], "填 10,28,114,6 " + std::to_string(0x463A34));
    EXPECT_EQ(笔.调用[2], "填 10,28,32,6 " + std::to_string(0xDCA05A));  // knob 35: 35 - 10 + 7
    EXPECT_EQ(笔.调用[3], "填 35,24,14,18 " + std::to_string(0xDCD0C8));
    EXPECT_EQ(笔.调用[4], "框 35,24,14,18 " + std::to_string(0xA0948C));
}

TEST(UI组件, 无宽度的滑块保持其值且旋钮在左端) {
    struct 用例 {
        const char* 说明;
        int32_t 宽;
        double 低, 高, 值;
        bool 在内;  // the press lands in the hit box
    };
    const 用例 表[] = {
        {"最小等于最大", 114, 5, 5, 5, true},
        {"宽14", 14, 0, 10, 3, true},
        {"宽为负", -20, 0, 10, 3, false},
    };
    for (const auto& 例 : 表) {
        UI组件数据 组 = 滑块(10, 0, 例.宽, 例.低, 例.高, 例.值);
        记录画笔 笔;
        画一次(组, 鼠标(12, 30, true), &笔);
        EXPECT_DOUBLE_EQ(组.当前值, 例.值) << 例.说明;
        EXPECT_EQ(组.拖动中, 例.在内) << 例.说明;
        ASSERT_EQ(笔.调用.size(), 5u);
        EXPECT_EQ(笔.调用[3], "填 10,24,14,18 " + std::to_string(例.在内 ? 0xF8F0EB : 0xDCD0C8)) << 例.说明;
    }
}

TEST(UI组件, 添加读取与清空) {
    解释器 解;
    注册UI组件函数(解);
    auto 调 = [&](const char32_t* 名, 值列表 参数) { return 解.调用函数(名, std::move(参数)); };
    auto 数 = [](double d) { return 值::从数字(d); };
    调(U"清空UI组件", {});
    EXPECT_EQ(调(U"添加滑块", {值(U"音量"), 数(0), 数(0), 数(100), 数(10), 数(5), 数(20)}).取数字(), 0);
    EXPECT_EQ(调(U"读取滑块", {数(0)}).取数字(), 11);  // range 10..11, value clamped
    EXPECT_EQ(调(U"添加按钮", {数(3), 数(0), 数(0), 数(10), 数(10)}).取数字(), 1);
    EXPECT_EQ(调(U"添加按钮", {数(3), 数(0), 数(0), 数(10)}).取数字(), 0);  // too few: none added
    EXPECT_EQ(调(U"读取滑块", {数(1)}).取数字(), 0);                      // a button
    EXPECT_FALSE(调(U"按钮被点", {数(0)}).取布尔());                       // a slider
    EXPECT_FALSE(调(U"按钮被点", {数(-1)}).取布尔());
    EXPECT_EQ(调(U"读取滑块", {数(2)}).取数字(), 0);
    EXPECT_EQ(调(U"读取滑块", {}).取数字(), 0);
    // Without a canvas nothing is drawn and no state changes.
    EXPECT_EQ(调(U"绘制UI组件", {}).类型, 值类型枚举::空值);
    EXPECT_EQ(UI组件表()[1].已见点击, -1);
    EXPECT_EQ(UI组件表()[1].标签, U"");  // a number label is empty
    调(U"清空UI组件", {});
    EXPECT_EQ(调(U"添加按钮", {值(U"A"), 数(0), 数(0), 数(10), 数(10)}).取数字(), 0);
    调(U"清空UI组件", {});
}

}  // namespace
