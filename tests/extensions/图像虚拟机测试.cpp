// The bytecode VM's image, clip and text-width entries of the alternate build: without a canvas,
// or with too few arguments, each answers its neutral result (on every platform).
#include <gtest/gtest.h>
#include "bytecode_vm/虚拟机V2.h"
#include "bytecode_vm/虚拟机内置_模拟.h"
#include "core/文本转换.h"
#include "扩展测试辅助.h"

TEST(图像虚拟机入口, 无画布或缺参数时给中性结果) {
    扩展构建 构建;
    登记虚拟机外部内置族();
    虚拟机V2 机;
    struct 例 { const char32_t* 名; 值列表 参数; 值类型枚举 类型; };
    const 例 表[] = {
        {U"加载图片", {值(U"没有.png")}, 值类型枚举::布尔},
        {U"加载图片", {}, 值类型枚举::布尔},
        {U"图片宽", {值(U"没有.png")}, 值类型枚举::数字},
        {U"图片高", {}, 值类型枚举::数字},
        {U"文本宽度", {}, 值类型枚举::数字},
        {U"文本宽度", {值(U"")}, 值类型枚举::数字},
        {U"画布_画图片", {值(), 值::从数字(0), 值::从数字(0), 值(U"没有.png")}, 值类型枚举::空值},
        {U"画布_画图片缩放", {值(), 值::从数字(0), 值::从数字(0), 值::从数字(1), 值::从数字(1), 值(U"x.png")},
         值类型枚举::空值},
        {U"画布_画图片区域", {值()}, 值类型枚举::空值},
        {U"设置裁剪", {值::从数字(0)}, 值类型枚举::空值},
        {U"清除裁剪", {}, 值类型枚举::空值},
        {U"画布_设置裁剪", {值()}, 值类型枚举::空值},
        {U"画布_清除裁剪", {}, 值类型枚举::空值},
        {U"画布_画填充圆", {值(), 值::从数字(1), 值::从数字(1), 值::从数字(1), 值::从数字(0)}, 值类型枚举::空值},
    };
    for (const 例& e : 表) {
        const auto 项 = 机.内置表().find(e.名);
        ASSERT_NE(项, 机.内置表().end()) << utf32转utf8(e.名);
        值列表 参数 = e.参数;
        const 值 结果 = 项->second(机, 参数);
        EXPECT_EQ(结果.类型, e.类型) << utf32转utf8(e.名);
        if (e.类型 == 值类型枚举::数字) {
            EXPECT_EQ(结果.取数字(), 0) << utf32转utf8(e.名);
        }
        if (e.类型 == 值类型枚举::布尔) {
            EXPECT_FALSE(结果.取布尔()) << utf32转utf8(e.名);
        }
    }
}

#ifdef _WIN32
#include "render/渲染管理器.h"
#include "window/图像内置.h"
#include "window/图形状态.h"
#include "window/窗口内置.h"

// With a canvas, an image that does not load: the interpreter's 画布_画图片 says so, the VM's is silent.
TEST(图像虚拟机入口, 画图片加载失败时只有解释器打印) {
    扩展构建 构建;
    登记虚拟机外部内置族();
    虚拟机V2 机;
    解释器& 解 = 虚拟机借用解释器();
    值列表 尺寸{值::从数字(20), 值::从数字(10)};
    ASSERT_EQ(内置_创建离屏画布(解, 尺寸).类型, 值类型枚举::对象);
    值列表 参数{值(), 值::从数字(0), 值::从数字(0), 值(U"没有.png")};
    testing::internal::CaptureStdout();
    机.内置表().at(U"画布_画图片")(机, 参数);
    const std::string 虚拟机输出 = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    内置_画布画图片(解, 参数);
    const std::string 解释器输出 = testing::internal::GetCapturedStdout();
    {
        图形锁守卫 守(图形状态().图形锁);
        图形状态().画布对象.reset();
        图形状态().离屏模式 = false;
    }
    渲染管理器::获取实例().释放();
    EXPECT_EQ(虚拟机输出, "");
    EXPECT_EQ(解释器输出, "[画图片] 加载失败: 没有.png\n");
}
#endif
