// The output builtins write exactly the display texts, one blank between arguments, one line feed.
#include <gtest/gtest.h>
#include "interpreter/解释器.h"
#include "library/输出与转换.h"

TEST(输出, 参数以空格相隔并以换行结束) {
    解释器 解;
    struct 用例 { const char* 说明; 值列表 参数; std::string 期望; };
    // A null shows as 空值 and the empty text as nothing, but the blank before it is still written,
    // giving "空值 \n". True shows as 真.
    const std::vector<用例> 表格 = {
        {"三种类型", {值::从数字(1), 值(U"a"), 值::从布尔(true)}, "1 a 真\n"},
        {"小数", {值::从数字(2.5)}, "2.5\n"},
        {"三分之一", {值::从数字(1.0 / 3)}, "0.333333\n"},
        {"大数", {值::从数字(1e10)}, "1e+10\n"},
        {"无参数只换行", {}, "\n"},
        {"空值与空文本", {值(), 值(U"")}, "空值 \n"},
    };
    for (const 用例& c : 表格) {
        值列表 参数 = c.参数;
        testing::internal::CaptureStdout();
        值 结果 = 内置_输出(解, 参数);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.期望) << c.说明;
        EXPECT_EQ(结果.类型, 值类型枚举::空值) << c.说明;
    }
    // 内置_输出换行 ignores its arguments: given x, it writes only the line feed.
    值列表 参数 = {值(U"x")};
    testing::internal::CaptureStdout();
    内置_输出换行(解, 参数);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
}
