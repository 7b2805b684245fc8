// Shared by the code intelligence tests: a project folder per test with sources written by
// relative path, and a full index run to its end.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include "core/平台.h"
#include "ide/intel/符号索引器.h"
#include "tests/support/临时目录夹具.h"

// Bytes of the IDE's binary files, built here apart from the code under test.
inline std::string 测试_u32(uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}
inline std::string 测试_文(const std::string& s) { return 测试_u32(static_cast<uint32_t>(s.size())) + s; }

class 索引夹具 : public 临时目录夹具 {
protected:
    static std::string 分() { return std::string(1, 平台_路径分隔符()); }

    // A path under the test folder; "/" in 相对 becomes the platform's separator.
    std::string 路径(const std::string& 相对) const {
        std::string p = 根 + 分();
        for (const char c : 相对) p += c == '/' ? 平台_路径分隔符() : c;
        return p;
    }

    // Writes a file at a relative path, making its folders; returns its full path.
    std::string 写源(const std::string& 相对, const std::string& 文本) {
        const std::string p = 路径(相对);
        平台_创建多级目录(平台_所在目录(p));
        写(p, std::vector<uint8_t>(文本.begin(), 文本.end()));
        return p;
    }

    static std::string 读文本(const std::string& p) {
        std::string s;
        平台_读取文件(p, s);
        return s;
    }

    // Binds the folder, starts a full index and waits for the scan to end; the start's result.
    static bool 索引到底(符号索引器& 索引器, const std::string& 工程) {
        索引器.绑定工程(工程);
        const bool 启动 = 索引器.启动全量索引();
        等扫描结束(索引器);
        return 启动;
    }
    static void 等扫描结束(const 符号索引器& 索引器) {
        while (索引器.是否索引中()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Names of records in table order.
    static std::vector<std::string> 名称(const std::vector<符号记录>& 表) {
        std::vector<std::string> n;
        for (const 符号记录& r : 表) n.push_back(r.名称);
        return n;
    }
};
