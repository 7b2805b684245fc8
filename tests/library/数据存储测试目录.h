// A fresh empty work directory for one test, made the current directory while the test runs
// (the data stores live in the current directory), then removed with everything in it.
#pragma once
#include <gtest/gtest.h>
#include <atomic>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>
#include "core/值类型.h"
#include "core/平台.h"
#include "core/数字格式.h"
#include "core/文本转换.h"

namespace 数据存储测试 {

class 临时工作目录 {
public:
    临时工作目录() : 原目录_(std::filesystem::current_path()) {
        static std::atomic<int> 序号{0};
        目录_ = std::filesystem::temp_directory_path() /
                ("zq_libjson_" + std::to_string(平台_性能计数器()) + "_" + std::to_string(序号++));
        std::filesystem::create_directories(目录_);
        std::filesystem::current_path(目录_);
    }
    ~临时工作目录() {
        std::error_code 错;
        std::filesystem::current_path(原目录_, 错);
        std::filesystem::remove_all(目录_, 错);
    }
    临时工作目录(const 临时工作目录&) = delete;
    临时工作目录& operator=(const 临时工作目录&) = delete;

private:
    std::filesystem::path 原目录_;
    std::filesystem::path 目录_;
};

// The whole file as bytes; "<无>" when it cannot be read.
inline std::string 文件字节(const std::string& 名) {
    std::string 内容;
    return 平台_读取文件(名, 内容) ? 内容 : "<无>";
}

// A value written so that kinds differ: texts in «», numbers bare, 真/假, lists in [], dictionaries
// in {} with their keys sorted (the iteration order of a dictionary is not fixed).
inline std::string 描述值(const 值& v) {
    switch (v.类型) {
        case 值类型枚举::空值: return "空值";
        case 值类型枚举::数字: { std::string s; 追加通用格式数字(s, v.取数字()); return s; }
        case 值类型枚举::文本: return "«" + utf32转utf8(v.取文本().串()) + "»";
        case 值类型枚举::布尔: return v.取布尔() ? "真" : "假";
        case 值类型枚举::列表: {
            std::string s = "[";
            if (v.取列表())
                for (size_t i = 0; i < v.取列表()->size(); ++i) s += (i ? "," : "") + 描述值((*v.取列表())[i]);
            return s + "]";
        }
        case 值类型枚举::字典: {
            std::vector<std::string> 项;
            if (v.取字典())
                for (const auto& [k, e] : *v.取字典()) 项.push_back(utf32转utf8(k) + ":" + 描述值(e));
            std::sort(项.begin(), 项.end());
            std::string s = "{";
            for (size_t i = 0; i < 项.size(); ++i) s += (i ? "," : "") + 项[i];
            return s + "}";
        }
        default: return "<函数或对象>";
    }
}

inline void 写文件字节(const std::string& 名, const std::string& 内容) {
    ASSERT_TRUE(平台_替换文件(名, 内容));
}

}  // namespace 数据存储测试
