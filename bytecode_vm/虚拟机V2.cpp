// Construction, loading, decoding of the instruction section, and the guarded run.
#include "bytecode_vm/虚拟机V2.h"
#include <cstring>
#include "compiler/ZQE文件读写器.h"
#include "interpreter/函数对象.h"

// 虚拟机作用域::赋值 walks outward through 父, and the first scope that holds the name takes the value, so
// an inner variable shadows an outer one of the same name and the outer one stays untouched.
ZQ_VM_NAMESPACE_BEGIN

bool 虚拟机作用域::赋值(const std::u32string& 名, 值 新值) {
    for (虚拟机作用域* 层 = this; 层; 层 = 层->父) {
        auto 项 = 层->变量.find(名);
        if (项 != 层->变量.end()) {
            项->second = std::move(新值);
            return true;
        }
    }
    return false;
}

// The walk is the same as in 赋值. The pointer points into that scope's map and stays usable until
// the entry is erased or its scope is destroyed.
值* 虚拟机作用域::查找(const std::u32string& 名) {
    for (虚拟机作用域* 层 = this; 层; 层 = 层->父) {
        auto 项 = 层->变量.find(名);
        if (项 != 层->变量.end()) return &项->second;
    }
    return nullptr;
}

// The global scope must exist before 初始化内置函数 runs, because that registration stores 圆周率 into it.
虚拟机V2::虚拟机V2() : 当前作用域(std::make_unique<虚拟机作用域>()) { 初始化内置函数(); }

虚拟机V2::~虚拟机V2() = default;

// The top value is moved out, not copied. On an empty stack this throws 虚拟机异常, and 执行 turns that
// into false with the message.
值 虚拟机V2::弹出栈顶() {
    if (操作数栈.empty()) throw 虚拟机异常("操作数栈下溢:栈为空时尝试弹出");
    值 顶 = std::move(操作数栈.back());
    操作数栈.pop_back();
    return 顶;
}

值& 虚拟机V2::栈顶() {
    if (操作数栈.empty()) throw 虚拟机异常("操作数栈为空:无栈顶可访问");
    return 操作数栈.back();
}

namespace {

// The metadata parser reports its own failures in 错误信息 and lets the tree reader's errors through
// as exceptions; a load reports both after the same prefix.
template <class 解析>
bool 载入元数据(解析&& 解, const 元数据解析器& 元数据, std::string& 最后错误) {
    try {
        if (解()) return true;
        最后错误 = "元数据解析失败:" + 元数据.错误信息;
    } catch (const std::exception& e) {
        最后错误 = std::string("元数据解析失败:") + e.what();
    }
    return false;
}

}  // namespace

// Each load starts with no error, no instructions and an empty stack. In mode 1 the instruction
// list stays empty.
bool 虚拟机V2::加载文件(const std::string& utf8路径) {
    最后错误.clear();
    指令列表.clear();
    操作数栈.clear();
    ZQE文件读写器 读写器;
    if (运行模式 == 0) {
        std::vector<uint8_t> 段;
        if (!读写器.剥离指令段(utf8路径, 段)) {
            最后错误 = "剥离指令段失败:" + 读写器.最后错误;
            return false;
        }
        return 反序列化指令段(段);
    }
    // Mode 1 parses the metadata straight from the file, and no instructions are loaded at all.
    if (运行模式 == 1) return 载入元数据([&] { return 元数据.从文件解析(utf8路径); }, 元数据, 最后错误);
    std::vector<uint8_t> 指令段, 元数据段;
    // For mode 2 and any other value, the instruction section is decoded before the metadata is
    // parsed, so a corrupt instruction section fails before 元数据 is touched.
    if (!读写器.读取文件(utf8路径, 指令段, 元数据段)) {
        最后错误 = "读取ZQE文件失败:" + 读写器.最后错误;
        return false;
    }
    if (!反序列化指令段(指令段)) return false;
    return 载入元数据([&] { return 元数据.从缓冲区解析(元数据段); }, 元数据, 最后错误);
}

namespace {

// The four bytes are read little-endian: 01 00 00 00 gives 1 and 00 01 00 00 gives 256. The caller
// has already checked that four bytes remain.
uint32_t 读四字节(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The bytes are assembled little-endian from the last one down, and the bit pattern is copied into
// a double through memcpy rather than by a pointer cast.
double 读双精度(const uint8_t* p) {
    uint64_t 位 = 0;
    for (int i = 7; i >= 0; --i) 位 = 位 << 8 | p[i];
    double d;
    std::memcpy(&d, &位, sizeof d);
    return d;
}

// A length-prefixed UTF-32 text at 位置; every count is checked against the bytes left before
// anything is sized.
bool 读文本操作数(const std::vector<uint8_t>& 字节, std::size_t& 位置, std::u32string& 文本,
                  const char* 长度错误, const char* 内容错误, std::string& 错误) {
    // The callers never let 位置 pass the end of the bytes, so this subtraction cannot wrap.
    if (字节.size() - 位置 < 4) {
        错误 = 长度错误;
        return false;
    }
    const uint64_t 个数 = 读四字节(&字节[位置]);
    位置 += 4;
    // The count is checked against the bytes left divided by four, so a forged count is never
    // multiplied. For example, with 10 bytes left, 10/4 = 2: a count of 3 fails before any resize,
    // and a count of 2 reads 8 bytes.
    if (个数 > (字节.size() - 位置) / 4) {
        错误 = 内容错误;
        return false;
    }
    文本.resize(std::size_t(个数));
    // Each character is stored as the raw 32-bit value, with no check that it is a valid code
    // point.
    for (std::size_t i = 0; i < 个数; ++i, 位置 += 4) 文本[i] = char32_t(读四字节(&字节[位置]));
    return true;
}

}  // namespace

// The section holds a four-byte instruction count, then for each instruction an opcode byte, an
// operand-kind byte and the operand. Kind 1 is an eight-byte double, 2 is a text, 3 is one flag
// byte, 4 is a double followed by a text, and any other kind has no operand. After a failure, 指令列表
// keeps the instructions decoded before the fault.
bool 虚拟机V2::反序列化指令段(const std::vector<uint8_t>& 字节) {
    指令列表.clear();
    if (字节.size() < 4) {
        最后错误 = "指令段二进制过短:不足4字节";
        return false;
    }
    const uint32_t 个数 = 读四字节(字节.data());
    // Each instruction takes at least two bytes: a count beyond what the section can hold is not
    // reserved for, so a forged count cannot make the loader allocate.
    指令列表.reserve(std::min<std::size_t>(个数, (字节.size() - 4) / 2));
    std::size_t 位置 = 4;
    for (uint32_t i = 0; i < 个数; ++i) {
        // For example, a count of 2 followed by only two bytes decodes instruction 0 with kind 0;
        // instruction 1 then finds no bytes left and fails.
        if (字节.size() - 位置 < 2) {
            最后错误 = "指令段二进制损坏:指令" + std::to_string(i) + "越界";
            return false;
        }
        运行指令 指令;
        指令.操作码 = 字节[位置];
        const uint8_t 种类 = 字节[位置 + 1];
        位置 += 2;
        const std::size_t 剩余 = 字节.size() - 位置;
        switch (种类) {
            case 1:
                if (剩余 < 8) { 最后错误 = "指令段二进制损坏:数字操作数越界"; return false; }
                指令.数值 = 读双精度(&字节[位置]);
                位置 += 8;
                break;
            case 2:
                if (!读文本操作数(字节, 位置, 指令.文本, "指令段二进制损坏:文本长度越界",
                                  "指令段二进制损坏:文本内容越界", 最后错误))
                    return false;
                break;
            case 3:
                if (剩余 < 1) { 最后错误 = "指令段二进制损坏:布尔操作数越界"; return false; }
                // Any nonzero byte counts as true.
                指令.标志 = 字节[位置] != 0;
                位置 += 1;
                break;
            case 4:
                if (剩余 < 8) { 最后错误 = "指令段二进制损坏:数字+文本的数字越界"; return false; }
                指令.数值 = 读双精度(&字节[位置]);
                位置 += 8;
                if (!读文本操作数(字节, 位置, 指令.文本, "指令段二进制损坏:数字+文本的文本长度越界",
                                  "指令段二进制损坏:数字+文本的文本内容越界", 最后错误))
                    return false;
                break;
            default:
                break;  // no operand bytes
        }
        // Bytes that follow the last counted instruction are ignored.
        指令列表.push_back(std::move(指令));
    }
    return true;
}

// 虚拟机异常 derives from std::runtime_error, so its catch must come first to keep its own prefix. Any
// exception thrown by any pass ends the run with false.
bool 虚拟机V2::执行() {
    最后错误.clear();
    try {
        if (运行模式 == 0) return 执行指令列表();
        if (运行模式 == 1) return 执行架构合规检测();
        // The verdict is discarded, but 合规报告 still receives the new report.
        执行架构合规检测();
        执行板块隔离检测();
        执行层级校验();
        执行注解调度();
        return 执行指令列表();
    } catch (const 虚拟机异常& e) {
        最后错误 = std::string("虚拟机执行异常:") + e.what();
    } catch (const std::exception& e) {
        最后错误 = std::string("执行异常:") + e.what();
    }
    return false;
}

// 执行 runs only when the load succeeded, so 最后错误 holds the message of whichever step failed.
bool 虚拟机V2::加载并执行(const std::string& utf8路径) { return 加载文件(utf8路径) && 执行(); }

ZQ_VM_NAMESPACE_END
