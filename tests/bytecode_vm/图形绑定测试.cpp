// The VM's bindings of the graphics names where they differ from the interpreter's builtins.
#include <gtest/gtest.h>
#include "bytecode_vm/虚拟机V2.h"

namespace {

TEST(图形绑定, 余弦无参数为零) {
    虚拟机V2 机;
    EXPECT_EQ(机.调用函数(U"余弦", {}).取数字(), 0.0);
    EXPECT_EQ(机.调用函数(U"余弦", {值::从数字(0)}).取数字(), 1.0);
    EXPECT_EQ(机.调用函数(U"正弦", {}).取数字(), 0.0);
}

}  // namespace
