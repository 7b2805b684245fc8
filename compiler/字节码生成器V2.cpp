#include "compiler/字节码生成器V2.h"
#include "compiler/指令段.h"

void 字节码生成器V2::发射指令(运行指令 指令) {
    行号列表.push_back(当前行);
    指令列表.push_back(std::move(指令));
}

std::vector<uint8_t> 字节码生成器V2::序列化指令段() const { return ::序列化指令段(指令列表); }
