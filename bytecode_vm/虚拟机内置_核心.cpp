// Core builtins of the bytecode VM: numbers, conversion and output, text, lists, dictionaries,
// arguments, time, the environment, regular expressions and the SM3 digest. Where a builtin
// behaves exactly as the interpreter's of the same name, the library's function is registered.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include "bytecode_vm/虚拟机内置.h"
#include "core/SM3哈希器.h"
#include "core/数值转换.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "library/HTTP请求.h"
#include "library/列表字典.h"
#include "library/参数与环境.h"
#include "library/数学.h"
#include "library/文本.h"
#include "library/时间.h"
#include "library/正则.h"
#include "library/输出与转换.h"
#include "services/网络注册.h"

ZQ_VM_NAMESPACE_BEGIN

namespace {

using 库内置 = 值 (*)(解释器&, 值列表&);

// A library builtin that takes an interpreter it does not use.
虚拟机内置函数 同解释器(库内置 函数) {
    // Every builtin wrapped this way gets the one interpreter from 虚拟机借用解释器, so no interpreter is
    // built per call; the lambda holds only the function pointer.
    return [函数](虚拟机V2&, 值列表& 参数) { return 函数(虚拟机借用解释器(), 参数); };
}

// A library builtin run through a fresh interpreter, made and destroyed for the one call.
虚拟机内置函数 经临时解释器(库内置 函数) {
    return [函数](虚拟机V2&, 值列表& 参数) {
        // Each call builds a new interpreter, and it is destroyed only after the returned value
        // has been moved or copied out. Nothing carries over between calls through it, unlike
        // 同解释器.
        解释器 临时;
        return 函数(临时, 参数);
    };
}

// The null check lets callers dereference 取列表() or 取字典() as soon as the test passes.
bool 核心是列表(const 值& v) { return v.类型 == 值类型枚举::列表 && v.取列表(); }
bool 核心是字典(const 值& v) { return v.类型 == 值类型枚举::字典 && v.取字典(); }
bool 核心是数字(const 值& v) { return v.类型 == 值类型枚举::数字; }
值 真假(bool b) { return 值::从布尔(b); }
值 数(double d) { return 值::从数字(d); }
值 列表值(std::shared_ptr<值列表> 表) { return 值::从列表(std::move(表)); }

// A position or count argument: the whole number when it is a number, else 0; negatives count 0.
std::size_t 非负整数(const 值列表& 参数, std::size_t 位置) {
    // A missing argument, a non-number such as the text "5", and a negative such as -3 all give 0.
    if (位置 >= 参数.size()) return 0;
    const int32_t n = 虚拟机整数(参数[位置]);
    return n < 0 ? 0 : std::size_t(n);
}

// The start is clamped to the text's length, so substr never throws. For "abc" with start 10 the
// start becomes 3 and the result is empty. A count past the end stops at the end; without 有个数 the
// rest of the text is taken.
值 截取(const 值列表& 参数, bool 有个数) {
    const std::u32string 文 = 虚拟机参数文本(参数, 0);
    const std::size_t 起 = std::min(非负整数(参数, 1), 文.size());
    if (!有个数) return 值(文.substr(起));
    return 值(文.substr(起, 非负整数(参数, 2)));
}

值 查找(const 值列表& 参数) {
    // Fewer than two arguments answer -1, as does a needle that is not found.
    if (参数.size() < 2) return 数(-1);
    const std::u32string 文 = 参数[0].转文本(), 子 = 参数[1].转文本();
    if (参数.size() < 3) {
        const std::size_t 处 = 文.find(子);
        return 数(处 == std::u32string::npos ? -1.0 : double(处));
    }
    // The start is taken as an unsigned position: a negative one lies beyond every text.
    const double 起数 = 核心是数字(参数[2]) ? 参数[2].取数字() : 0.0;
    const uint64_t 起 = 起数 < 0 ? UINT64_MAX : 饱和取整<uint64_t>(起数);
    // This test also covers an empty needle. "abc" searched for "" from 3 answers -1, where find
    // would give 3. It also keeps the size_t cast below from truncating a huge start.
    if (起 >= 文.size()) return 数(-1);
    const std::size_t 处 = 文.find(子, std::size_t(起));
    return 数(处 == std::u32string::npos ? -1.0 : double(处));
}

// Only tab, line feed, carriage return and space are trimmed; other whitespace stays.
bool 修剪字符(char32_t c) { return c == 9 || c == 10 || c == 13 || c == 32; }

// The number of v, read without a kind check (0 for other kinds).
double 原数(const 值列表& 参数, std::size_t 位置) { return 位置 < 参数.size() ? 参数[位置].取数字() : 0.0; }

}  // namespace

std::u32string 虚拟机参数文本(const 值列表& 参数, std::size_t 位置) {
    return 位置 < 参数.size() ? 参数[位置].转文本() : std::u32string();
}

int32_t 虚拟机整数(const 值& v) { return 核心是数字(v) ? 饱和i32(v.取数字()) : 0; }

解释器& 虚拟机借用解释器() {
    // Built by the first caller and never deleted, so it is still alive during static destruction.
    // Initialising a function-local static is thread-safe.
    static 解释器* 借用 = new 解释器();
    return *借用;
}

void 注册虚拟机核心前段(虚拟机V2& 机) {
    装入网络发送();  // the request builtins' sender, as the VM program's network registration gives it
    机.注册内置函数(U"网络发送请求", 经临时解释器(内置_网络发送请求));
    机.注册内置函数(U"网络发送请求加密", 经临时解释器(内置_网络发送请求加密));
    机.注册内置函数(U"列表求和", 经临时解释器(内置_列表求和));
    注册虚拟机三角与平方根(机);
    // Arguments are joined with no separator: 输出("a", "b") writes "ab" and a newline, as UTF-8.
    // The flush keeps the order with other writers to stdout.
    机.注册内置函数(U"输出", [](虚拟机V2&, 值列表& 参数) {
        std::string 出;
        for (const 值& v : 参数) 出 += utf32转utf8(v.转文本());
        出 += '\n';
        std::fwrite(出.data(), 1, 出.size(), stdout);
        std::fflush(stdout);
        return 值();
    });
    机.注册内置函数(U"输出换行", 同解释器(内置_输出换行));
    // Text length counts UTF-32 code points. A dictionary answers 0 here, whereas 文本长度 counts its
    // entries.
    机.注册内置函数(U"长度", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 数(0);
        if (核心是列表(参数[0])) return 数(double(参数[0].取列表()->size()));
        if (参数[0].类型 == 值类型枚举::文本) return 数(double(参数[0].取文本().串().size()));
        return 数(0);
    });
    机.注册内置函数(U"转文本", [](虚拟机V2&, 值列表& 参数) { return 值(虚拟机参数文本(参数, 0)); });
    // Text is not parsed, so "12" gives 0. 到数字 reads text.
    机.注册内置函数(U"转数字", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 数(0);
        if (核心是数字(参数[0])) return 参数[0];
        if (参数[0].类型 == 值类型枚举::布尔) return 数(参数[0].取布尔() ? 1 : 0);
        return 数(0);
    });
    机.注册内置函数(U"睡眠", [](虚拟机V2&, 值列表& 参数) {
        // Saturated: NaN and negative durations return at once, huge ones wait at most 2^31 - 1 ms.
        const int32_t 毫秒 = 饱和i32(原数(参数, 0));
        if (毫秒 > 0) std::this_thread::sleep_for(std::chrono::milliseconds(毫秒));
        return 值();
    });
}

void 注册虚拟机三角与平方根(虚拟机V2& 机) {
    机.注册内置函数(U"正弦", [](虚拟机V2&, 值列表& 参数) { return 数(std::sin(原数(参数, 0))); });
    // Unlike the interpreter's, 余弦 without an argument answers 0 (not cos 0).
    机.注册内置函数(U"余弦", [](虚拟机V2&, 值列表& 参数) { return 数(参数.empty() ? 0.0 : std::cos(原数(参数, 0))); });
    // The first argument is y and the second x; a missing one reads as 0, and atan2(0, 0) is 0.
    机.注册内置函数(U"反正切", [](虚拟机V2&, 值列表& 参数) { return 数(std::atan2(原数(参数, 0), 原数(参数, 1))); });
    机.注册内置函数(U"平方根", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 数(0);
        // A negative or non-number argument gives 0 rather than NaN, because 取数字 is read without a
        // kind check.
        const double x = 参数[0].取数字();
        return 数(x < 0 ? 0.0 : std::sqrt(x));
    });
}

void 注册虚拟机字典内置(虚拟机V2& 机) {
    机.注册内置函数(U"字典查询", [](虚拟机V2&, 值列表& 参数) {
        if (参数.size() < 2 || !核心是字典(参数[0])) return 值();
        // The key is turned to text first, so a number key looks up its text form. A missing key
        // gives the null value.
        auto 项 = 参数[0].取字典()->find(参数[1].转文本());
        return 项 == 参数[0].取字典()->end() ? 值() : 项->second;
    });
    机.注册内置函数(U"字典长度", [](虚拟机V2&, 值列表& 参数) {
        return 数(!参数.empty() && 核心是字典(参数[0]) ? double(参数[0].取字典()->size()) : 0.0);
    });
    机.注册内置函数(U"字典包含", [](虚拟机V2&, 值列表& 参数) {
        return 真假(参数.size() >= 2 && 核心是字典(参数[0]) && 参数[0].取字典()->count(参数[1].转文本()) != 0);
    });
    // The first argument is returned whatever its kind, and the dictionary is changed in place.
    // Removing an absent key does nothing.
    机.注册内置函数(U"字典移除", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 值();
        if (参数.size() >= 2 && 核心是字典(参数[0])) 参数[0].取字典()->erase(参数[1].转文本());
        return 参数[0];
    });
    机.注册内置函数(U"字典设置", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 值();
        // insert_or_assign overwrites an existing key's value.
        if (参数.size() >= 3 && 核心是字典(参数[0])) 参数[0].取字典()->insert_or_assign(参数[1].转文本(), 参数[2]);
        return 参数[0];
    });
    机.注册内置函数(U"字典键列表", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty() || !核心是字典(参数[0])) return 值();
        auto 表 = std::make_shared<值列表>();
        表->reserve(参数[0].取字典()->size());
        // Keys come in the dictionary's iteration order. 字典值列表 walks that same order, so both
        // lists line up position by position if the dictionary is unchanged between the calls.
        for (const auto& 项 : *参数[0].取字典()) 表->push_back(值(项.first));
        return 列表值(std::move(表));
    });
    机.注册内置函数(U"字典值列表", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty() || !核心是字典(参数[0])) return 值();
        auto 表 = std::make_shared<值列表>();
        表->reserve(参数[0].取字典()->size());
        for (const auto& 项 : *参数[0].取字典()) 表->push_back(项.second);
        return 列表值(std::move(表));
    });
    机.注册内置函数(U"字典清空", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 值();
        if (核心是字典(参数[0])) 参数[0].取字典()->clear();
        return 参数[0];
    });
}

void 注册虚拟机文本列表内置(虚拟机V2& 机) {
    // Unlike 长度, this also counts a dictionary's entries.
    机.注册内置函数(U"文本长度", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 数(0);
        const 值& v = 参数[0];
        if (v.类型 == 值类型枚举::文本) return 数(double(v.取文本().串().size()));
        if (核心是列表(v)) return 数(double(v.取列表()->size()));
        if (核心是字典(v)) return 数(double(v.取字典()->size()));
        return 数(0);
    });
    机.注册内置函数(U"文本连接", [](虚拟机V2&, 值列表& 参数) {
        std::u32string 文;
        for (const 值& v : 参数) 文 += v.转文本();
        return 值(std::move(文));
    });
    机.注册内置函数(U"文本连接列表", [](虚拟机V2&, 值列表& 参数) { return 扩展_文本连接列表(参数); });
    // One function object serves both names, 到文本 and 文本.
    const 虚拟机内置函数 到文本 = [](虚拟机V2&, 值列表& 参数) { return 值(虚拟机参数文本(参数, 0)); };
    机.注册内置函数(U"到文本", 到文本);
    机.注册内置函数(U"文本", 到文本);
    机.注册内置函数(U"到数字", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 数(0);
        if (核心是数字(参数[0])) return 参数[0];
        if (参数[0].类型 == 值类型枚举::布尔) return 数(参数[0].取布尔() ? 1 : 0);
        // Any other kind is read as text; a failed read gives whatever 文本读数字 returns.
        return 数(文本读数字(参数[0].转文本(), false));
    });
    机.注册内置函数(U"整数转换", [](虚拟机V2&, 值列表& 参数) {
        return 数(参数.empty() ? 0 : 虚拟机整数(参数[0]));
    });
    机.注册内置函数(U"列表长度", [](虚拟机V2&, 值列表& 参数) {
        return 数(!参数.empty() && 核心是列表(参数[0]) ? double(参数[0].取列表()->size()) : 0.0);
    });
    机.注册内置函数(U"列表追加", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 值();
        // The list is shared, so every value holding it sees the appended item.
        if (参数.size() >= 2 && 核心是列表(参数[0])) 参数[0].取列表()->push_back(参数[1]);
        return 参数[0];
    });
    机.注册内置函数(U"列表查询", [](虚拟机V2&, 值列表& 参数) {
        if (参数.size() < 2 || !核心是列表(参数[0])) return 值();
        // An index that is not a number counts as 0, so a text "1" fetches the first item.
        // Out-of-range indices give the null value.
        const int32_t i = 虚拟机整数(参数[1]);
        if (i < 0 || std::size_t(i) >= 参数[0].取列表()->size()) return 值();
        return (*参数[0].取列表())[std::size_t(i)];
    });
    机.注册内置函数(U"列表移除", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 值();
        if (参数.size() >= 2 && 核心是列表(参数[0])) {
            const int32_t i = 虚拟机整数(参数[1]);
            值列表& 表 = *参数[0].取列表();
            // An index out of range leaves the list unchanged; the list itself is still returned.
            if (i >= 0 && std::size_t(i) < 表.size()) 表.erase(表.begin() + i);
        }
        return 参数[0];
    });
    机.注册内置函数(U"文本截取左侧", [](虚拟机V2&, 值列表& 参数) {
        if (参数.size() < 2) return 值(std::u32string());
        // A count beyond the length takes the whole text.
        return 值(参数[0].转文本().substr(0, 非负整数(参数, 1)));
    });
    机.注册内置函数(U"文本截取", [](虚拟机V2&, 值列表& 参数) {
        if (参数.size() < 2) return 值(std::u32string());
        // Two arguments take the rest of the text from the start; three take at most that many
        // characters.
        return 截取(参数, 参数.size() >= 3);
    });
    机.注册内置函数(U"文本截取中间", [](虚拟机V2&, 值列表& 参数) {
        if (参数.size() < 3) return 值(std::u32string());
        return 截取(参数, true);
    });
    机.注册内置函数(U"文本查找", [](虚拟机V2&, 值列表& 参数) { return 查找(参数); });
    机.注册内置函数(U"文本查找从", 同解释器(内置_文本查找从));
    机.注册内置函数(U"按行拆分", [](虚拟机V2&, 值列表& 参数) { return 扩展_按行拆分(参数); });
    机.注册内置函数(U"文本修剪", [](虚拟机V2&, 值列表& 参数) {
        const std::u32string 文 = 虚拟机参数文本(参数, 0);
        std::size_t 头 = 0, 尾 = 文.size();
        while (头 < 尾 && 修剪字符(文[头])) ++头;
        while (尾 > 头 && 修剪字符(文[尾 - 1])) --尾;
        return 值(文.substr(头, 尾 - 头));
    });
    机.注册内置函数(U"文本分割净字段", [](虚拟机V2&, 值列表& 参数) { return 扩展_文本分割净字段(参数); });
    机.注册内置函数(U"以开始", [](虚拟机V2&, 值列表& 参数) {
        if (参数.size() < 2) return 真假(false);
        const std::u32string 文 = 参数[0].转文本(), 头 = 参数[1].转文本();
        // An empty prefix always answers true.
        return 真假(文.compare(0, 头.size(), 头) == 0 && 文.size() >= 头.size());
    });
    机.注册内置函数(U"以结束", [](虚拟机V2&, 值列表& 参数) {
        if (参数.size() < 2) return 真假(false);
        const std::u32string 文 = 参数[0].转文本(), 尾 = 参数[1].转文本();
        // The size test comes first so that 文.size() - 尾.size() cannot wrap around.
        return 真假(文.size() >= 尾.size() && 文.compare(文.size() - 尾.size(), 尾.size(), 尾) == 0);
    });
    机.注册内置函数(U"字符编码值", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 数(0);
        // A number argument returns its saturated whole number. Text returns its first code point,
        // or 0 when it is empty.
        if (核心是数字(参数[0])) return 数(虚拟机整数(参数[0]));
        const std::u32string 文 = 参数[0].转文本();
        return 数(文.empty() ? 0.0 : double(文[0]));
    });
    机.注册内置函数(U"从编码生成字符", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 值(std::u32string());
        const int32_t 码 = 虚拟机整数(参数[0]);
        // Values outside 0..0x10FFFF, or a non-number that counts as 0 only if in range, give the
        // empty text when out of range.
        if (码 < 0 || 码 > 0x10FFFF) return 值(std::u32string());
        return 值(std::u32string(1, char32_t(码)));
    });
    机.注册内置函数(U"文本替换", [](虚拟机V2&, 值列表& 参数) { return 扩展_文本替换(参数); });
    机.注册内置函数(U"文本分割", [](虚拟机V2&, 值列表& 参数) { return 扩展_文本分割(参数); });
    机.注册内置函数(U"文本包含", 同解释器(内置_文本包含));
    机.注册内置函数(U"文本转大写", 同解释器(内置_文本转大写));
    机.注册内置函数(U"文本转小写", 同解释器(内置_文本转小写));
    机.注册内置函数(U"文本反转", 同解释器(内置_文本反转));
    机.注册内置函数(U"文本重复", 同解释器(内置_文本重复));
}

void 注册虚拟机程序与时间内置(虚拟机V2& 机) {
    机.注册内置函数(U"参数数量", 同解释器(内置_参数数量));
    机.注册内置函数(U"取参数", 同解释器(内置_取参数));
    机.注册内置函数(U"全部参数", 同解释器(内置_全部参数));
    机.注册内置函数(U"程序路径", [](虚拟机V2&, 值列表& 参数) { return 扩展_程序路径(参数); });
    机.注册内置函数(U"当前时间毫秒", 同解释器(内置_当前时间毫秒));
    机.注册内置函数(U"当前时间戳秒", 同解释器(内置_当前时间戳秒));
    机.注册内置函数(U"当前日期", 同解释器(内置_当前日期));
    机.注册内置函数(U"当前时间文本", 同解释器(内置_当前时间文本));
    机.注册内置函数(U"格式化时间", 同解释器(内置_格式化时间));
    机.注册内置函数(U"取环境变量", [](虚拟机V2&, 值列表& 参数) { return 扩展_取环境变量(参数); });
    机.注册内置函数(U"正则匹配", 同解释器(内置_正则匹配));
    机.注册内置函数(U"正则查找", [](虚拟机V2&, 值列表& 参数) { return 扩展_正则查找(参数); });
    机.注册内置函数(U"正则替换", [](虚拟机V2&, 值列表& 参数) { return 扩展_正则替换(参数); });
}

void 注册虚拟机数值内置(虚拟机V2& 机) {
    机.注册内置函数(U"绝对值", [](虚拟机V2&, 值列表& 参数) {
        return 数(!参数.empty() && 核心是数字(参数[0]) ? std::fabs(参数[0].取数字()) : 0.0);
    });
    机.注册内置函数(U"四舍五入", [](虚拟机V2&, 值列表& 参数) {
        // Halves round upward: 2.5 becomes 3 and -2.5 becomes -2.
        return 数(!参数.empty() && 核心是数字(参数[0]) ? std::floor(参数[0].取数字() + 0.5) : 0.0);
    });
    机.注册内置函数(U"钳制", [](虚拟机V2&, 值列表& 参数) {
        if (参数.size() < 3) return 值();
        const auto 取 = [&](std::size_t i) { return 核心是数字(参数[i]) ? 参数[i].取数字() : 0.0; };
        double x = 取(0), 下 = 取(1), 上 = 取(2);
        // Reversed bounds are swapped, so 钳制(5, 10, 0) answers 5 and 钳制(-1, 10, 0) answers 0.
        if (下 > 上) std::swap(下, 上);
        // A NaN x fails both comparisons, so std::min returns the upper bound.
        return 数(下 > x ? 下 : std::min(上, x));
    });
    机.注册内置函数(U"最大值", [](虚拟机V2&, 值列表& 参数) { return 列表极值(参数, true); });
    机.注册内置函数(U"最小值", [](虚拟机V2&, 值列表& 参数) { return 列表极值(参数, false); });
    机.注册内置函数(U"SM3哈希", [](虚拟机V2&, 值列表& 参数) {
        if (参数.empty()) return 值(std::u32string());
        // The digest is taken over the UTF-8 bytes of the argument's text form, and the result is
        // turned back to UTF-32.
        return 值(utf8转utf32(SM3哈希器::计算哈希(utf32转utf8(参数[0].转文本()))));
    });
    机.注册内置函数(U"列表删除", 同解释器(内置_列表删除));
    // 列表添加 is bound to the interpreter's 内置_列表追加, not to the VM's own 列表追加.
    机.注册内置函数(U"列表添加", 同解释器(内置_列表追加));
    机.注册内置函数(U"列表创建", 同解释器(内置_列表创建));
    // Each call returns a new, empty dictionary that nothing else shares.
    机.注册内置函数(U"字典创建", [](虚拟机V2&, 值列表&) { return 值::从字典(std::make_shared<值字典>()); });
    机.注册内置函数(U"文本转数字", 同解释器(内置_文本转数字));
    机.注册内置函数(U"数字转文本", 同解释器(内置_数字转文本));
}

ZQ_VM_NAMESPACE_END
