// zq_dump zqe / zqmap: what the readers of compiled programs make of a file, as JSON. A file the
// reader refuses prints {"错误": the reader's text} and exits 1.
// zq_dump compile: the instructions the one-pass compile generates for a source, with their source
// lines, without writing a file; a compile that fails prints {"错误": its last log line, "日志": the
// log} and exits 1.
// zq_dump compliance: the architecture compliance report of the tree stored in a ZQE file (its
// metadata section, the digest not checked), records in order with the counts and the verdict.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include "compiler/AST序列化器.h"
#include "compiler/ZQE文件读写器.h"
#include "compiler/元数据解析器.h"
#include "compiler/单趟内存编译.h"
#include "compiler/字节码生成器V2.h"
#include "compiler/指令段.h"
#include "compiler/行号映射读写器.h"
#include "core/文本转换.h"
#include "core/轻量JSON生成器.h"
#include "frontend/语法树转储.h"
#include "tools/zq_dump/命令表.h"

namespace {

// Wraps the escaped text in double quotes, giving a complete JSON string literal.
std::string JSON文本(const std::string& utf8) {
    std::string 出 = "\"";
    轻量JSON生成器::生成字符串转义(utf8, 出);
    return 出 + "\"";
}

std::string JSON数(double d) {
    // JSON has no literal for NaN or infinity, so such values print as null.
    if (!std::isfinite(d)) return "null";
    char 缓冲[64];
    // std::to_chars without a format gives the shortest text that reads back as the same double;
    // 64 bytes holds any such form.
    auto 结果 = std::to_chars(缓冲, 缓冲 + sizeof 缓冲, d);
    return std::string(缓冲, 结果.ptr);
}

// Writes the error object to stdout and returns 1, the exit code for a refused file.
int 报错(const std::string& 错误) {
    std::string 出 = "{\"错误\": " + JSON文本(错误) + "}\n";
    std::fwrite(出.data(), 1, 出.size(), stdout);
    return 1;
}

// One instruction as a JSON object; 附加 (a key and its value) goes after the opcode's name.
std::string 指令JSON(const 运行指令& 指令, const std::string& 附加) {
    // An opcode the table does not know prints with the name "未知" instead of failing.
    const 运行操作码信息* 信息 = 查找运行操作码(指令.操作码);
    // 附加 is inserted verbatim, so callers must pass a well-formed "key": value pair.
    return "{\"操作码\": " + std::to_string(指令.操作码) + ", \"名称\": " + JSON文本(信息 ? 信息->名称 : "未知") +
           ", " + 附加 + ", \"数值\": " + JSON数(指令.数值) + ", \"文本\": " + JSON文本(utf32转utf8(指令.文本)) +
           ", \"标志\": " + (指令.标志 ? "true" : "false") + "}";
}

std::vector<uint8_t> 读入(const std::string& 路径) {
    std::string 内容 = 转储_读取输入(路径);
    return std::vector<uint8_t>(内容.begin(), 内容.end());
}

int ZQE命令(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) {
        std::fprintf(stderr, "usage: zq_dump zqe FILE\n");
        return 2;
    }
    const std::vector<uint8_t> 文件 = 读入(参数[0]);
    ZQE文件读写器 读写器;
    std::vector<uint8_t> 指令段, 元数据段;
    // 校验并拆分 must accept the file before anything else is read; on refusal its 最后错误 is the printed
    // error.
    if (!读写器.校验并拆分(文件, 指令段, 元数据段)) return 报错(读写器.最后错误);
    ZQE文件头 头;
    读写器.反序列化文件头(文件, 头);

    std::vector<运行指令> 指令列表;
    std::vector<uint8_t> 种类表;
    std::string 错误;
    // 种类表 is filled with one entry per instruction and read in step with 指令列表 below.
    if (!反序列化指令段(指令段, 指令列表, 错误, &种类表)) return 报错(错误);
    节点 根;
    // The AST deserializer reports failure by throwing; the message becomes the error output with
    // exit 1.
    try {
        AST序列化器 序列化器;
        根 = 序列化器.反序列化(元数据段);
    } catch (const std::exception& e) {
        return 报错(e.what());
    }

    std::string 出 = "{\n";
    出 += "  \"文件大小\": " + std::to_string(文件.size()) + ",\n";
    出 += "  \"头部\": {\"魔数\": \"ZQEV\", \"版本\": " + std::to_string(头.版本) +
          ", \"保留字段\": " + std::to_string(头.保留字段) + ", \"头部大小\": " + std::to_string(头.头部大小) +
          ", \"指令段大小\": " + std::to_string(头.指令段大小) + ", \"元数据段大小\": " + std::to_string(头.元数据段大小) +
          ", \"指令段偏移\": " + std::to_string(头.指令段偏移) + ", \"元数据段偏移\": " + std::to_string(头.元数据段偏移) +
          ", \"头部CRC32\": " + std::to_string(头.头部CRC32) + "},\n";
    // These two are printed as constant true; this point is only reached once 校验并拆分 has accepted
    // the file.
    出 += "  \"CRC通过\": true,\n  \"摘要通过\": true,\n";
    出 += "  \"指令段大小\": " + std::to_string(指令段.size()) + ",\n";
    出 += "  \"元数据段大小\": " + std::to_string(元数据段.size()) + ",\n";
    出 += "  \"指令\": [";
    for (std::size_t i = 0; i < 指令列表.size(); ++i) {
        // The first element is preceded by a newline and indent, the later ones by a comma as
        // well; an empty list prints as "[]".
        出 += i ? ",\n    " : "\n    ";
        出 += 指令JSON(指令列表[i], "\"种类\": " + std::to_string(种类表[i]));
    }
    出 += 指令列表.empty() ? "],\n" : "\n  ],\n";
    出 += "  \"语法树\": " + 语法树转JSON(根.get());
    出 += "}\n";
    std::fwrite(出.data(), 1, 出.size(), stdout);
    return 0;
}

int ZQMAP命令(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) {
        std::fprintf(stderr, "usage: zq_dump zqmap FILE\n");
        return 2;
    }
    const std::vector<uint8_t> 文件 = 读入(参数[0]);
    行号映射读写器 读写器;
    std::vector<int32_t> 行号;
    std::string 源路径;
    if (!读写器.读取字节(文件, 行号, 源路径)) return 报错(读写器.最后错误);
    // Little-endian fields read from the reader's header bytes: bytes 02 01 at offsets 4 and 5
    // give 0x0102, printed as 258.
    auto u16 = [&](int i) { return std::to_string(读写器.文件头[i] | 读写器.文件头[i + 1] << 8); };
    auto u32 = [&](int i) {
        const uint8_t* p = 读写器.文件头 + i;
        return std::to_string(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    };
    std::string 出 = "{\n";
    // The fields come from fixed offsets 4, 6, 8, 12 and 16; bytes 0 to 3 are not printed.
    出 += "  \"主版本\": " + u16(4) + ",\n  \"次版本\": " + u16(6) + ",\n  \"头部大小\": " + u32(8) + ",\n";
    出 += "  \"行数\": " + u32(12) + ",\n  \"路径大小\": " + u32(16) + ",\n";
    出 += "  \"源文件\": " + JSON文本(源路径) + ",\n  \"行号\": [";
    for (std::size_t i = 0; i < 行号.size(); ++i) 出 += (i ? ", " : "") + std::to_string(行号[i]);
    出 += "]\n}\n";
    std::fwrite(出.data(), 1, 出.size(), stdout);
    return 0;
}

int 编译命令(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) {
        std::fprintf(stderr, "usage: zq_dump compile FILE.zq\n");
        return 2;
    }
    std::vector<std::string> 日志;
    // Lines from the front end and from the generator collect in one log, in the order they occur.
    auto 记录 = [&](const std::string& 行) { 日志.push_back(行); };
    节点 根 = 单趟编译前端(转储_读取输入(参数[0]), 记录);
    字节码生成器V2 生成器;
    std::vector<uint8_t> 指令段, 元数据段;
    // The generator runs only when the front end produced a tree; a null tree leaves the front
    // end's lines in the log.
    if (根) {
        try {
            if (!生成器.生成双层字节码(根, 指令段, 元数据段)) 记录("单趟编译失败:字节码生成失败 - " + 生成器.最后错误);
        } catch (const std::exception& e) {
            // An exception thrown during generation becomes one log line instead of ending the
            // command.
            记录(单趟编译异常行(e));
        }
    }
    std::string 日志JSON = "[";
    for (std::size_t i = 0; i < 日志.size(); ++i) 日志JSON += (i ? ", " : "") + JSON文本(日志[i]);
    日志JSON += "]";
    if (!根 || !生成器.最后错误.empty()) {
        // The last log line is the one shown as 错误; the whole log follows under "日志".
        std::string 出 = "{\"错误\": " + JSON文本(日志.back()) + ", \"日志\": " + 日志JSON + "}\n";
        std::fwrite(出.data(), 1, 出.size(), stdout);
        return 1;
    }
    std::string 出 = "{\n  \"日志\": " + 日志JSON + ",\n";
    出 += "  \"指令数量\": " + std::to_string(生成器.指令列表.size()) + ",\n";
    出 += "  \"AI指令数量\": " + std::to_string(生成器.AI指令计数) + ",\n";
    出 += "  \"指令段大小\": " + std::to_string(指令段.size()) + ",\n";
    出 += "  \"元数据段大小\": " + std::to_string(元数据段.size()) + ",\n";
    出 += "  \"指令\": [";
    for (std::size_t i = 0; i < 生成器.指令列表.size(); ++i) {
        出 += i ? ",\n    " : "\n    ";
        // 行号列表 is read in step with 指令列表, giving each instruction its source line.
        出 += 指令JSON(生成器.指令列表[i], "\"行\": " + std::to_string(生成器.行号列表[i]));
    }
    出 += "\n  ]\n}\n";
    std::fwrite(出.data(), 1, 出.size(), stdout);
    return 0;
}

int 合规命令(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) {
        std::fprintf(stderr, "usage: zq_dump compliance FILE.zqe\n");
        return 2;
    }
    元数据解析器 解析器;
    try {
        // A false return and a thrown exception both give the error object and exit 1.
        if (!解析器.从文件解析(参数[0])) return 报错(解析器.错误信息);
    } catch (const std::exception& e) {
        return 报错(e.what());
    }
    const 架构合规报告 报告 = 解析器.执行全部合规检测();
    std::string 出 = "{\n  \"是否通过\": " + std::string(报告.是否通过 ? "true" : "false") + ",\n";
    出 += "  \"提示数\": " + std::to_string(报告.提示数) + ", \"警告数\": " + std::to_string(报告.警告数) +
          ", \"错误数\": " + std::to_string(报告.错误数) + ", \"严重数\": " + std::to_string(报告.严重数) + ",\n";
    出 += "  \"违规列表\": [";
    for (std::size_t i = 0; i < 报告.违规列表.size(); ++i) {
        const 架构违规记录& 记 = 报告.违规列表[i];
        出 += i ? ",\n    " : "\n    ";
        出 += "{\"规则编号\": " + JSON文本(记.规则编号) + ", \"描述\": " + JSON文本(记.描述) +
              ", \"节点ID\": " + std::to_string(记.节点ID) + ", \"行号\": " + std::to_string(记.行号) +
              ", \"层级\": " + JSON文本(记.层级) + ", \"板块\": " + JSON文本(记.板块) +
              ", \"严重级别\": " + std::to_string(记.严重级别) + "}";
    }
    // An empty violation list closes as "]" on the same line.
    出 += 报告.违规列表.empty() ? "]\n}\n" : "\n  ]\n}\n";
    std::fwrite(出.data(), 1, 出.size(), stdout);
    return 0;
}

转储命令登记 登记ZQE("zqe", ZQE命令, "zqe FILE");
转储命令登记 登记ZQMAP("zqmap", ZQMAP命令, "zqmap FILE");
转储命令登记 登记编译("compile", 编译命令, "compile FILE.zq");
转储命令登记 登记合规("compliance", 合规命令, "compliance FILE.zqe");

}  // namespace
