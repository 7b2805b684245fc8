// The dispatch loop, the five instruction groups below the block and layer operations, and calls
// by name. Opcodes come from the one table the generator emits from (compiler/运行指令.h); a
// number inside a group that the group does not name does nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include "bytecode_vm/虚拟机V2.h"
#include "core/数值转换.h"
#include "core/文本转换.h"
#include "interpreter/函数对象.h"

ZQ_VM_NAMESPACE_BEGIN

namespace {

using 码 = 运行操作码;

// A jump operand as an instruction index. NaN, negative and huge operands lie beyond every
// program, so such a jump ends the run as a jump past the last instruction does.
uint64_t 跳转目标(double 数) noexcept {
    if (!(数 >= 0.0) || 数 >= 18446744073709551616.0) return UINT64_MAX;
    return uint64_t(数);
}

// The argument count of a call; a negative count (NaN included) is refused before anything is popped.
std::size_t 实参个数(double 数) {
    const int32_t n = 饱和i32(数);
    if (n < 0) throw std::length_error("参数个数为负");
    return std::size_t(n);
}

void 写出一行(const 值& v) {
    std::string 文 = utf32转utf8(v.转文本());
    文 += '\n';
    std::fwrite(文.data(), 1, 文.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

bool 虚拟机V2::执行指令列表() {
    if (指令列表.empty()) {
        最后错误 = "指令列表为空,无法执行";
        return false;
    }
    程序计数器 = 0;
    while (程序计数器 < 指令列表.size()) {
        const 运行指令& 指令 = 指令列表[程序计数器];
        if (指令.操作码 == uint8_t(码::结束)) return true;
        ++程序计数器;
        if (!分派(指令)) return false;
    }
    return true;
}

bool 虚拟机V2::分派(const 运行指令& 指令) {
    const uint8_t 操作 = 指令.操作码;
    if (操作 <= 15) 执行加载类指令(指令);
    else if (操作 <= 47) 执行运算类指令(指令);
    else if (操作 <= 63) 执行控制流指令(指令);
    else if (操作 <= 79) 执行函数类指令(指令);
    else if (操作 <= 95) 执行容器类指令(指令);
    else if (操作 >= 240) 执行五行调度指令(指令);
    else {
        char 十六进制[8];
        std::snprintf(十六进制, sizeof 十六进制, "%02X", unsigned(操作));
        最后错误 = std::string("未知操作码:0x") + 十六进制;
        return false;
    }
    return true;
}

void 虚拟机V2::执行加载类指令(const 运行指令& 指令) {
    switch (码(指令.操作码)) {
        case 码::压入数字: 压入栈顶(值::从数字(指令.数值)); break;
        case 码::压入文本: 压入栈顶(值(指令.文本)); break;
        case 码::压入布尔: 压入栈顶(值::从布尔(指令.标志)); break;
        case 码::压入空值: 压入栈顶(值()); break;
        case 码::加载变量: {
            if (运行模式 == 2 && !检查变量访问权限(指令.文本))
                throw 虚拟机异常("变量访问权限违规:" + utf32转utf8(指令.文本));
            值* 找到 = 起始作用域().查找(指令.文本);
            压入栈顶(找到 ? *找到 : 值());
            break;
        }
        case 码::存储变量: {
            值 v = 弹出栈顶();
            if (运行模式 == 2 && !检查变量访问权限(指令.文本))
                throw 虚拟机异常("变量存储权限违规:" + utf32转utf8(指令.文本));
            虚拟机作用域& 域 = 起始作用域();
            if (!域.赋值(指令.文本, v)) 域.变量[指令.文本] = std::move(v);
            break;
        }
        case 码::输出栈顶: 写出一行(弹出栈顶()); break;
        case 码::弹出丢弃: 弹出栈顶(); break;
        default: break;
    }
}

void 虚拟机V2::执行运算类指令(const 运行指令& 指令) {
    const 码 操作 = 码(指令.操作码);
    if (操作 == 码::逻辑非 || 操作 == 码::取负) {
        值 v = 弹出栈顶();
        压入栈顶(操作 == 码::逻辑非 ? 值::从布尔(!v.转布尔()) : 值::从数字(-v.取数字()));
        return;
    }
    if (操作 > 码::逻辑或) return;  // 29..31 and 34..47 name nothing
    值 b = 弹出栈顶();
    值 a = 弹出栈顶();
    // Arithmetic and ordering read the number fields as they stand: 0 for other kinds.
    const double x = a.取数字(), y = b.取数字();
    switch (操作) {
        case 码::加法:
            if (a.类型 == 值类型枚举::数字 && b.类型 == 值类型枚举::数字) {
                压入栈顶(值::从数字(x + y));
            } else {
                std::u32string 暂存甲, 暂存乙;
                std::u32string 文 = 显示文本(a, 暂存甲);
                文 += 显示文本(b, 暂存乙);
                压入栈顶(值(std::move(文)));
            }
            break;
        case 码::减法: 压入栈顶(值::从数字(x - y)); break;
        case 码::乘法: 压入栈顶(值::从数字(x * y)); break;
        case 码::除法:
            if (y == 0.0) throw 虚拟机异常("除零错误");
            压入栈顶(值::从数字(x / y));
            break;
        case 码::取余:
            if (y == 0.0) throw 虚拟机异常("取模零错误");
            压入栈顶(值::从数字(std::fmod(x, y)));
            break;
        case 码::比较相等: 压入栈顶(值::从布尔(a.等于(b))); break;
        case 码::比较不等: 压入栈顶(值::从布尔(!a.等于(b))); break;
        case 码::比较大于: 压入栈顶(值::从布尔(x > y)); break;
        case 码::比较小于: 压入栈顶(值::从布尔(x < y)); break;
        case 码::比较大于等于: 压入栈顶(值::从布尔(x >= y)); break;
        case 码::比较小于等于: 压入栈顶(值::从布尔(x <= y)); break;
        case 码::逻辑与: 压入栈顶(值::从布尔(a.转布尔() && b.转布尔())); break;
        case 码::逻辑或: 压入栈顶(值::从布尔(a.转布尔() || b.转布尔())); break;
        default: break;
    }
}

void 虚拟机V2::执行控制流指令(const 运行指令& 指令) {
    switch (码(指令.操作码)) {
        case 码::跳转: 程序计数器 = 跳转目标(指令.数值); break;
        case 码::为真跳转:
            if (弹出栈顶().转布尔()) 程序计数器 = 跳转目标(指令.数值);
            break;
        case 码::为假跳转:
            if (!弹出栈顶().转布尔()) 程序计数器 = 跳转目标(指令.数值);
            break;
        default: break;  // 中断循环 and 继续循环 among them: loops compile to jumps
    }
}

void 虚拟机V2::执行函数类指令(const 运行指令& 指令) {
    switch (码(指令.操作码)) {
        case 码::调用函数: {
            const std::size_t 个数 = 实参个数(指令.数值);
            // The last value popped is the first argument; a count beyond the stack throws the
            // underflow error once the stack is empty.
            值列表 参数;
            参数.reserve(std::min(个数, 操作数栈.size()));
            for (std::size_t i = 0; i < 个数; ++i) 参数.push_back(弹出栈顶());
            std::reverse(参数.begin(), 参数.end());
            压入栈顶(调用函数(指令.文本, std::move(参数)));
            break;
        }
        case 码::函数返回:
            if constexpr (虚拟机IDE构建) {
                返回槽 = 弹出栈顶();
                返回标志 = true;
            }
            break;
        case 码::定义函数: {
            auto 函数 = std::make_shared<函数对象>();
            函数->名称 = 指令.文本;
            用户函数表[指令.文本] = std::move(函数);
            break;
        }
        default: break;
    }
}

void 虚拟机V2::执行容器类指令(const 运行指令& 指令) {
    switch (码(指令.操作码)) {
        case 码::新建列表: 压入栈顶(值::从列表(std::make_shared<值列表>())); break;
        case 码::列表追加: {
            值 v = 弹出栈顶();
            值 目标 = 弹出栈顶();
            if (目标.类型 == 值类型枚举::列表 && 目标.取列表()) 目标.取列表()->push_back(std::move(v));
            压入栈顶(std::move(目标));
            break;
        }
        case 码::新建字典: 压入栈顶(值::从字典(std::make_shared<值字典>())); break;
        case 码::读取属性:
            弹出栈顶();
            压入栈顶(值());
            break;
        case 码::读取索引: {
            值 i = 弹出栈顶();
            值 目标 = 弹出栈顶();
            const int32_t k = 饱和i32(i.取数字());
            if (目标.类型 == 值类型枚举::列表 && 目标.取列表() && k >= 0 && std::size_t(k) < 目标.取列表()->size())
                压入栈顶((*目标.取列表())[std::size_t(k)]);
            else
                压入栈顶(值());
            break;
        }
        case 码::调用方法: {
            const std::size_t 个数 = 实参个数(指令.数值);
            for (std::size_t i = 0; i < 个数; ++i) 弹出栈顶();
            弹出栈顶();
            压入栈顶(值());
            break;
        }
        default: break;
    }
}

值 虚拟机V2::调用函数(const std::u32string& 名称, 值列表 参数) {
    if (运行模式 == 2 && !检查函数调用权限(名称))
        throw 虚拟机异常("函数调用权限违规(跨五行调用不合规):" + utf32转utf8(名称));
    auto 内置 = 内置函数表.find(名称);
    if (内置 != 内置函数表.end()) return 内置->second(*this, 参数);
    if constexpr (虚拟机IDE构建) {
        auto 带体 = 带体函数表.find(名称);
        if (带体 != 带体函数表.end()) return 调用用户函数(带体->second, std::move(参数));
    }
    // A function registered by 定义函数 has no body in this VM: its call, like the call of an
    // unknown name, gives null.
    return 值();
}

void 虚拟机V2::注册内置函数(std::u32string 名称, 虚拟机内置函数 函数) {
    内置函数表.insert_or_assign(std::move(名称), std::move(函数));
}

ZQ_VM_NAMESPACE_END
