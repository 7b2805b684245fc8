// The hook points are process-wide: a test that needs the alternate build fills them and empties
// them again when it ends, so the next test starts from the standard build.
#pragma once
#include <gtest/gtest.h>
#include "bytecode_vm/虚拟机内置.h"
#include "core/扩展钩子.h"
#include "extensions/扩展钩子安装.h"
#include "scene/三D引擎类.h"

struct 扩展构建 {
    扩展构建() { 安装扩展钩子({"ZQ虚拟机"}); }
    ~扩展构建() {
        扩展钩子 = 扩展钩子集{};
        登记虚拟机内置族(虚拟机内置族::扩展, nullptr);
    }
};

// The alternate build with a fresh 3D engine.
class 扩展测试 : public ::testing::Test {
protected:
    void SetUp() override { 三D引擎().重置(); }
    void TearDown() override { 三D引擎().重置(); }
    扩展构建 构建;
};
