// A file another program holds open without delete sharing (a delivered program being scanned,
// say) cannot be replaced: the embed and the report write fail and the file keeps its bytes.
#include <gtest/gtest.h>
#include <windows.h>
#include "core/文本转换.h"
#include "ide/tools/时间戳凭证.h"
#include "ide/tools/检测器.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

class 占用文件 : public 工具夹具 {
protected:
    // Opens the file for reading as another program would, sharing reads and writes only.
    static HANDLE 占用(const std::string& 路径) {
        return CreateFileW(utf8转宽字符串(路径).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
};

TEST_F(占用文件, 嵌入与报告失败时文件不变) {
    const std::string 程序 = 写源("程序.exe", "原有的程序字节");
    时间戳凭证服务 服务;
    const 时间戳凭证 c = 服务.生成(程序);
    HANDLE 句柄 = 占用(程序);
    ASSERT_NE(句柄, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(时间戳凭证服务::嵌入文件(程序, c));
    CloseHandle(句柄);
    EXPECT_EQ(读文本(程序), "原有的程序字节");
    EXPECT_TRUE(时间戳凭证服务::嵌入文件(程序, c));  // released: it works

    const std::string 报告 = 写源("工程/构建输出/静态缺陷报告.zqreport", "旧报告");
    检测器 检测;
    句柄 = 占用(报告);
    ASSERT_NE(句柄, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(检测.保存报告(路径("工程")));
    CloseHandle(句柄);
    EXPECT_EQ(读文本(报告), "旧报告");
    std::vector<std::string> 名称;
    平台_列出目录(路径("工程/构建输出"), 名称);
    EXPECT_EQ(名称, std::vector<std::string>{"静态缺陷报告.zqreport"});  // no temporary file left
}

}  // namespace
