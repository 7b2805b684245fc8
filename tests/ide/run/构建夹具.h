// A ZQIDE over controls held in memory with a project folder of its own (工程 below the test
// folder, opened), and helpers to write sources and put stand-ins beside the IDE.
#pragma once
#include <filesystem>
#include "tests/ide/shell/外壳夹具.h"

class 构建夹具 : public 外壳夹具 {
protected:
    void SetUp() override {
        外壳夹具::SetUp();
        工程 = 根 + 平台_路径分隔符() + "工程";
        ASSERT_TRUE(平台_创建目录(工程));
        界面->工程状态.当前工程配置.工程名 = "测试工程";
        界面->工程状态.当前工程配置.工程路径 = 工程;
        界面->工程状态.工程已打开 = true;
        清空日志();  // the theme line of the construction
    }
    // A file below the project ("/" separates folders); missing folders are made.
    std::string 写源(const std::string& 相对, const std::string& 内容) {
        std::string 路径 = 工程;
        size_t 起 = 0;
        for (size_t 斜 = 相对.find('/'); 斜 != std::string::npos; 起 = 斜 + 1, 斜 = 相对.find('/', 起)) {
            路径 += 平台_路径分隔符() + 相对.substr(起, 斜 - 起);
            平台_创建目录(路径);
        }
        路径 += 平台_路径分隔符() + 相对.substr(起);
        EXPECT_TRUE(平台_替换文件(路径, 内容)) << 路径;
        return 路径;
    }
    std::string 源路径(const std::string& 相对) {
        std::string 路径 = 工程 + 平台_路径分隔符() + 相对;
        for (char& c : 路径)
            if (c == '/') c = 平台_路径分隔符();
        return 路径;
    }
    std::string 输出(const std::string& 名) { return 工程 + 平台_路径分隔符() + "构建输出" + 平台_路径分隔符() + 名; }
    // A program copied beside the IDE under a name (permissions kept, so it runs).
    void 放置程序(const char* 源, const std::string& 名) {
        std::error_code 错;
        std::filesystem::copy_file(路径对象(源), 路径对象(根 + 平台_路径分隔符() + 名),
                                   std::filesystem::copy_options::overwrite_existing, 错);
        ASSERT_FALSE(错) << 错.message();
    }
    std::string 编译日志() { return 文本(控件枚举::编译日志框); }
    std::string 报错日志() { return 文本(控件枚举::报错日志框); }
    void 清空日志() { 界面->清空输出面板(); }

    std::string 工程;
};
