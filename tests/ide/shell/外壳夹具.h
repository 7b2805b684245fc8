// A ZQIDE over controls held in memory, with a scripted interaction, a fixed clock and its own
// folder (run log and debug log land there).
#pragma once
#include "ide/shell/ZQIDE.h"
#include "support/临时目录夹具.h"
#include "tests/ide/support/内存界面控件.h"
#include "tests/ide/support/固定时钟.h"
#include "tests/ide/support/脚本交互服务.h"

class 外壳夹具 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        控件.建全部控件();
        建IDE();
    }
    void TearDown() override {
        控件.选区通知 = nullptr;
        界面.reset();
        临时目录夹具::TearDown();
    }
    void 建IDE() {
        界面.reset();
        ZQIDE依赖 依赖;
        依赖.控件 = &控件;
        依赖.交互 = &交互;
        依赖.时钟 = &时钟;
        依赖.IDE目录 = 根 + 平台_路径分隔符();
        界面 = std::make_unique<ZQIDE>(依赖);
        // What the main window does with the editor's selection reports.
        控件.选区通知 = [this] {
            if (界面) 界面->编辑器选区已变();
        };
        // What WM_CREATE does with the controls: the first tab.
        界面->新建标签页("新文件.zq");
    }
    std::string 文本(控件枚举 c) { return 控件.文本[c]; }
    std::string 读文本(const std::string& 路径) {
        std::string s;
        平台_读取文件(路径, s);
        return s;
    }
    void 写文本(const std::string& 路径, const std::string& s) { ASSERT_TRUE(平台_替换文件(路径, s)); }

    内存界面控件 控件;
    脚本交互服务 交互;
    固定时钟 时钟;
    std::unique_ptr<ZQIDE> 界面;
};
