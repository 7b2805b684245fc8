// The generator's driver: resets, translates the tree, serializes both sections and writes the file.
#include "compiler/字节码生成器V2.h"
#include <exception>
#include "compiler/AST序列化器.h"
#include "compiler/ZQE文件读写器.h"
#include "compiler/指令段.h"

// Pushing the line before the instruction keeps 行号列表 and 指令列表 the same length, so entry i of one
// belongs to entry i of the other; the line is whatever the last visited node set in 当前行.
void 字节码生成器V2::发射指令(运行指令 指令) {
    行号列表.push_back(当前行);
    指令列表.push_back(std::move(指令));
}

std::vector<uint8_t> 字节码生成器V2::序列化指令段() const { return ::序列化指令段(指令列表); }

std::vector<uint8_t> 字节码生成器V2::生成元数据段(const 节点& 根) {
    AST序列化器 序列化器;
    return 序列化器.序列化(根);
}

void 字节码生成器V2::重置() {
    指令列表.clear();
    行号列表.clear();
    最后错误.clear();
    当前行 = 0;
    AI指令计数 = 0;
    循环栈_.clear();
    嵌套深度_ = 0;
    遍历序号_ = 0;
}

bool 字节码生成器V2::生成双层字节码(const 节点& 根, std::vector<uint8_t>& 指令段, std::vector<uint8_t>& 元数据段) {
    指令段.clear();
    元数据段.clear();
    // Resetting here also empties 循环栈_ and 嵌套深度_, which an exception thrown mid-translation leaves
    // unbalanced from the previous run.
    重置();
    if (!根) {
        最后错误 = "生成失败:根节点为空";
        return false;
    }
    try {
        生成语句(根);
        发射(运行操作码::结束);
    } catch (const std::exception& e) {
        最后错误 = std::string("指令段生成异常:") + e.what();
        return false;
    }
    // The instruction bytes are stored before the metadata is built, so on a metadata failure 指令段
    // is filled although false is returned; callers use neither output on false.
    指令段 = 序列化指令段();
    try {
        元数据段 = 生成元数据段(根);
    } catch (const std::exception& e) {
        最后错误 = std::string("元数据段生成异常:") + e.what();
        return false;
    }
    return true;
}

bool 字节码生成器V2::生成并写入文件(const std::string& 输出路径, const 节点& 根) {
    std::vector<uint8_t> 指令段, 元数据段;
    if (!生成双层字节码(根, 指令段, 元数据段)) return false;
    ZQE文件读写器 读写器;
    if (!读写器.写入文件(输出路径, 指令段, 元数据段)) {
        最后错误 = "写入ZQE文件失败:" + 读写器.最后错误;
        return false;
    }
    return true;
}
