// Shared helpers of the builder's tests: a project folder per test, sources written by relative
// path, the stand-in child compiler beside the test program, and log lines without their stamps.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>
#include "compiler/增量构建器.h"
#include "core/平台.h"
#include "tests/support/临时目录夹具.h"

class 构建器夹具 : public 临时目录夹具 {
protected:
    static std::string 分() { return std::string(1, 平台_路径分隔符()); }

    // A path of the test folder from parts joined with the platform's separator.
    std::string 路径(std::initializer_list<std::string> 段) const {
        std::string p = 根;
        for (const std::string& s : 段) p += 分() + s;
        return p;
    }

    // Writes a file at a relative path ("/" between folders), making its folders.
    std::string 写源(const std::string& 相对, const std::string& 文本) {
        std::string p = 根;
        size_t 起 = 0;
        for (;;) {
            const size_t 斜 = 相对.find('/', 起);
            p += 分() + 相对.substr(起, 斜 == std::string::npos ? std::string::npos : 斜 - 起);
            if (斜 == std::string::npos) break;
            平台_创建目录(p);
            起 = 斜 + 1;
        }
        写(p, std::vector<uint8_t>(文本.begin(), 文本.end()));
        return p;
    }

    // The stand-in child compiler's command template.
    static std::string 替身模板() {
#ifdef _WIN32
        return "\"" + 平台_所在目录(平台_自身路径()) + "替身编译器.exe\"";
#else
        return "\"" + 平台_所在目录(平台_自身路径()) + "替身编译器\"";
#endif
    }

    // A log line without its "[time] " stamp; the stamp's form is checked on the way.
    static std::string 去时间(const std::string& 行) {
        static const std::regex 戳(R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\] )");
        std::smatch m;
        EXPECT_TRUE(std::regex_search(行, m, 戳)) << 行;
        return m.empty() ? 行 : m.suffix().str();
    }
    static std::vector<std::string> 日志(增量构建器& 构建器) {
        std::vector<std::string> 出;
        for (const std::string& 行 : 构建器.获取构建日志()) 出.push_back(去时间(行));
        return 出;
    }

    static void 配置(增量构建器& 构建器) { 构建器.设置编译命令模板(替身模板()); }
    // One build of the test folder, waited for to its end.
    void 构建到底(增量构建器& 构建器, 构建模式 模式 = 构建模式::全量, const std::string& 指纹 = "指纹") {
        ASSERT_TRUE(构建器.启动构建(根, 指纹, 模式));
        构建器.等待完成(-1);
    }

    // Waits for the build to end (at most a minute).
    static void 等结束(增量构建器& 构建器) { ASSERT_TRUE(构建器.等待完成(60000)); }

    static std::string 文本(const std::vector<uint8_t>& 字节) { return std::string(字节.begin(), 字节.end()); }
};
