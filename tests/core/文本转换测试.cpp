#include <gtest/gtest.h>
#include "core/文本转换.h"

TEST(文本转换, 字节序标记在任何字符起点都被丢弃) {
    EXPECT_EQ(utf8转utf32("\xEF\xBB\xBF" "A" "\xEF\xBB\xBF" "B"), U"AB");
}
