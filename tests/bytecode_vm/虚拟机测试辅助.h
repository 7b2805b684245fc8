// Shared helpers of the bytecode VM's tests: instruction lists by hand, runs with their output
// captured, and sources compiled the way the VM program's -compile does.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "bytecode_vm/虚拟机V2.h"
#include "compiler/单趟内存编译.h"
#include "compiler/字节码生成器V2.h"

namespace 虚拟机测试 {

using 操 = 运行操作码;

inline 运行指令 指(操 码, double 数 = 0.0, std::u32string 文 = {}, bool 旗 = false) {
    return 运行指令(码, 数, std::move(文), 旗);
}
inline 运行指令 原码(uint8_t 码, double 数 = 0.0, std::u32string 文 = {}) {
    运行指令 i;
    i.操作码 = 码;
    i.数值 = 数;
    i.文本 = std::move(文);
    return i;
}

struct 运行结果 {
    bool 成功 = false;
    std::string 输出;
    std::string 错误;
};

// Runs a hand-made program in the given mode, capturing what it prints.
inline 运行结果 运行(虚拟机V2& 机, std::vector<运行指令> 程序, int32_t 模式 = 0) {
    机.运行模式 = 模式;
    机.指令列表 = std::move(程序);
    testing::internal::CaptureStdout();
    运行结果 r;
    r.成功 = 机.执行();
    r.输出 = testing::internal::GetCapturedStdout();
    r.错误 = 机.最后错误;
    return r;
}

// Both sections of a source compiled by the one-pass compile; fails the test when it does not compile.
inline void 编译(const std::string& 源码, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段) {
    节点 根 = 单趟编译前端(源码, [](const std::string&) {});
    ASSERT_TRUE(根) << 源码;
    字节码生成器V2 生成器;
    ASSERT_TRUE(生成器.生成双层字节码(根, 指令段, 元数据段)) << 生成器.最后错误;
}

}  // namespace 虚拟机测试
