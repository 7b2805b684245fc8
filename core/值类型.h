// The script value: one tag and one field per kind. Texts are shared between copies; lists,
// dictionaries, functions and native objects are shared payloads.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "core/共享文本.h"

class 函数对象;  // the interpreter's callable
class 作用域;    // the interpreter's variable scope

enum class 值类型枚举 : int32_t {
    空值 = 0,
    数字 = 1,
    文本 = 2,
    布尔 = 3,
    列表 = 4,
    字典 = 5,
    函数 = 6,
    对象 = 7,
};

struct 值;
using 值列表 = std::vector<值>;
using 值字典 = std::unordered_map<std::u32string, 值>;

struct 值 {
    值类型枚举 类型 = 值类型枚举::空值;
    double 数字 = 0.0;
    共享文本 文本;
    bool 布尔 = false;
    std::shared_ptr<值列表> 列表;
    std::shared_ptr<值字典> 字典;
    std::shared_ptr<函数对象> 函数;
    std::shared_ptr<void> 对象;
    共享文本 对象类型;

    值() noexcept = default;
    值(int 整数) noexcept : 类型(值类型枚举::数字), 数字(整数) {}
    值(std::u32string 内容) : 类型(值类型枚举::文本), 文本(std::move(内容)) {}
    值(共享文本 内容) noexcept : 类型(值类型枚举::文本), 文本(std::move(内容)) {}
    值(const char32_t* 内容) : 类型(值类型枚举::文本), 文本(内容) {}
    // Copies and moves test once whether any shared field is set: numbers, booleans and nulls,
    // most of what a script moves around, then cost a few scalar stores.
    [[gnu::always_inline]] 值(const 值& 另) : 类型(另.类型), 数字(另.数字), 布尔(另.布尔) {
        if (另.有载荷()) [[unlikely]] 复制载荷(另);
    }
    [[gnu::always_inline]] 值(值&& 另) noexcept : 类型(另.类型), 数字(另.数字), 布尔(另.布尔) {
        if (另.有载荷()) [[unlikely]] 移入载荷(另);
    }
    [[gnu::always_inline]] 值& operator=(const 值& 另) {
        if (有载荷() || 另.有载荷()) [[unlikely]] {
            if (this != &另) 复制载荷(另);
        }
        类型 = 另.类型; 数字 = 另.数字; 布尔 = 另.布尔;
        return *this;
    }
    [[gnu::always_inline]] 值& operator=(值&& 另) noexcept {
        if (有载荷() || 另.有载荷()) [[unlikely]] {
            if (this != &另) 移入载荷(另);
        }
        类型 = 另.类型; 数字 = 另.数字; 布尔 = 另.布尔;
        return *this;
    }
    // A list or dictionary this value holds alone is released through the thread's release queue,
    // so dropping a deeply nested one never recurses on the native stack (pool threads have small
    // stacks); everything else is released by the members' own destructors.
    [[gnu::always_inline]] ~值() {
        if (列表 || 字典) [[unlikely]] 释放容器();
    }

    // Readers. Code reads a value through these, never through the fields: the fields are going
    // away in favour of a compact tagged layout. 取数字 is the number field whatever the kind.
    double 取数字() const noexcept { return 数字; }
    bool 取布尔() const noexcept { return 布尔; }
    const 共享文本& 取文本() const noexcept { return 文本; }
    const std::shared_ptr<值列表>& 取列表() const noexcept { return 列表; }
    const std::shared_ptr<值字典>& 取字典() const noexcept { return 字典; }
    const std::shared_ptr<函数对象>& 取函数() const noexcept { return 函数; }
    const std::shared_ptr<void>& 取对象() const noexcept { return 对象; }
    const 共享文本& 取对象类型() const noexcept { return 对象类型; }

    // Whether any of the shared fields holds something.
    [[gnu::always_inline]] bool 有载荷() const noexcept {
        return 文本.有数据() || 列表 || 字典 || 函数 || 对象 || 对象类型.有数据();
    }

    // Makers for the kinds that have no constructor of their own.
    static 值 从数字(double 数) noexcept { 值 v; v.类型 = 值类型枚举::数字; v.数字 = 数; return v; }
    static 值 从布尔(bool 真假) noexcept { 值 v; v.类型 = 值类型枚举::布尔; v.布尔 = 真假; return v; }
    static 值 从列表(std::shared_ptr<值列表> 表) noexcept { 值 v; v.类型 = 值类型枚举::列表; v.列表 = std::move(表); return v; }
    static 值 从字典(std::shared_ptr<值字典> 表) noexcept { 值 v; v.类型 = 值类型枚举::字典; v.字典 = std::move(表); return v; }
    static 值 从函数(std::shared_ptr<函数对象> f) noexcept { 值 v; v.类型 = 值类型枚举::函数; v.函数 = std::move(f); return v; }
    static 值 从对象(std::shared_ptr<void> 物, std::u32string 类型名) { 值 v; v.类型 = 值类型枚举::对象; v.对象 = std::move(物); v.对象类型 = std::move(类型名); return v; }

    void 释放容器() noexcept;
    bool 转布尔() const noexcept;
    // The shared fields of 另 (copied or moved) replace this value's; scalars are left alone.
    void 复制载荷(const 值& 另);
    void 移入载荷(值& 另) noexcept;
    bool 等于(const 值& 另) const noexcept;
    std::u32string 转文本() const;
};

// The display text of a value; a text is returned by reference (no copy), anything else is
// written into 暂存 first.
inline const std::u32string& 显示文本(const 值& v, std::u32string& 暂存) {
    if (v.类型 == 值类型枚举::文本) return v.文本.串();
    暂存 = v.转文本();
    return 暂存;
}
