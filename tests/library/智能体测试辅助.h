// Shared by the agent-state builtin tests: calls by name through a fresh interpreter, the exact
// text of a script exception, and a working directory of its own (memories and world models
// reach the data store in the current directory).
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "core/平台.h"
#include "core/文本转换.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"
#include "tests/interpreter/库测试辅助.h"
#include "文件测试辅助.h"

namespace 智能体测试 {

using 库测试::数;
using 库测试::文;
using 库测试::表;

// The message of the script exception the call raises; "(无异常)" when it returns.
inline std::string 异常消息(const std::function<void()>& 调用) {
    try {
        调用();
    } catch (const Lumo异常& e) {
        EXPECT_EQ(e.行号, 0);
        return utf32转utf8(e.值对象.转文本());
    }
    return "(无异常)";
}

// Runs each test in a fresh directory that is also the current directory.
class 工作目录夹具 : public 文件测试::文件夹具 {
protected:
    void SetUp() override {
        文件测试::文件夹具::SetUp();
        原目录 = 平台_当前目录();
        ASSERT_TRUE(平台_设置当前目录(根));
    }
    void TearDown() override {
        平台_设置当前目录(原目录);
        文件测试::文件夹具::TearDown();
    }
    std::string 调文(const char32_t* 名称, 值列表 参数) { return utf32转utf8(调(名称, std::move(参数)).转文本()); }
    std::string 原目录;
};

}  // namespace 智能体测试
