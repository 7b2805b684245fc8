// Shared by the analysis service tests: a folder per test whose path holds no word the detector
// skips, a fixed symbol table, a fixed clock and zone, and little-endian readers of the bytes
// the services write.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "ide/base/时区源.h"
#include "ide/tools/固定符号索引.h"
#include "ide/tools/工具文件.h"
#include "tests/ide/intel/索引测试辅助.h"
#include "tests/ide/support/固定时钟.h"

class 工具夹具 : public 索引夹具 {
protected:
    void SetUp() override {
        索引夹具::SetUp();
        // The detector passes over every path that holds 测试, and the base folder's name does.
        std::error_code 错;
        std::filesystem::remove_all(路径对象(根), 错);
        根.replace(根.rfind("zq测试_"), std::string("zq测试_").size(), "zq工具_");
        std::filesystem::remove_all(路径对象(根), 错);
        ASSERT_TRUE(平台_创建目录(根)) << 根;
    }
};

class 固定时区 : public 时区源 {
public:
    int32_t 分钟 = 480;
    int32_t 标准时区偏移分钟() override { return 分钟; }
};

// The operation a file-system error of 动作 names; empty when it raises none.
template <class F>
std::string 文件系统错误操作(F&& 动作) {
    try {
        动作();
    } catch (const 文件系统错误& e) {
        return e.操作;
    }
    return {};
}

inline 符号记录 测试符号(const std::string& 名称, int32_t 模块, int32_t 访问 = 2) {
    符号记录 r;
    r.名称 = 名称;
    r.模块 = 模块;
    r.访问 = 访问;
    return r;
}

// Reads little-endian fields from the front of a byte string.
class 字节读者 {
public:
    explicit 字节读者(std::string 字节) : 字节_(std::move(字节)) {}
    size_t 剩余() const { return 字节_.size() - 位置_; }
    std::string 取(size_t n) {
        std::string r = 字节_.substr(位置_, n);
        位置_ += std::min(n, 剩余());
        return r;
    }
    uint64_t 无符号(size_t n) {
        uint64_t v = 0;
        const std::string b = 取(n);
        for (size_t i = b.size(); i-- > 0;) v = (v << 8) | static_cast<uint8_t>(b[i]);
        return v;
    }
    uint32_t u32() { return static_cast<uint32_t>(无符号(4)); }
    int32_t i32() { return static_cast<int32_t>(无符号(4)); }
    int64_t i64() { return static_cast<int64_t>(无符号(8)); }
    float f32() {
        const uint32_t 位 = u32();
        float f;
        std::memcpy(&f, &位, 4);
        return f;
    }
    std::string 文本() { return 取(u32()); }
    std::string 短文本() { return 取(无符号(2)); }

private:
    std::string 字节_;
    size_t 位置_ = 0;
};
