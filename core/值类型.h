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
    // The kind; read freely, changed only by assigning a whole value.
    值类型枚举 类型 = 值类型枚举::空值;

    值() noexcept = default;
    值(int 整数) noexcept : 类型(值类型枚举::数字), 数字_(整数) {}
    值(std::u32string 内容) : 类型(值类型枚举::文本), 文本_(std::move(内容)) {}
    值(共享文本 内容) noexcept : 类型(值类型枚举::文本), 文本_(std::move(内容)) {}
    值(const char32_t* 内容) : 类型(值类型枚举::文本), 文本_(内容) {}
    // Copies and moves test once whether any shared field is set: numbers, booleans and nulls,
    // most of what a script moves around, then cost a few scalar stores.
    [[gnu::always_inline]] 值(const 值& 另) : 类型(另.类型), 数字_(另.数字_), 布尔_(另.布尔_) {
        if (另.有载荷()) [[unlikely]] 复制载荷(另);
    }
    [[gnu::always_inline]] 值(值&& 另) noexcept : 类型(另.类型), 数字_(另.数字_), 布尔_(另.布尔_) {
        if (另.有载荷()) [[unlikely]] 移入载荷(另);
    }
    [[gnu::always_inline]] 值& operator=(const 值& 另) {
        if (有载荷() || 另.有载荷()) [[unlikely]] {
            if (this != &另) 复制载荷(另);
        }
        类型 = 另.类型; 数字_ = 另.数字_; 布尔_ = 另.布尔_;
        return *this;
    }
    [[gnu::always_inline]] 值& operator=(值&& 另) noexcept {
        if (有载荷() || 另.有载荷()) [[unlikely]] {
            if (this != &另) 移入载荷(另);
        }
        类型 = 另.类型; 数字_ = 另.数字_; 布尔_ = 另.布尔_;
        return *this;
    }
    // A list or dictionary this value holds alone is released through the thread's release queue,
    // so dropping a deeply nested one never recurses on the native stack (pool threads have small
    // stacks); everything else is released by the members' own destructors.
    [[gnu::always_inline]] ~值() {
        if (列表_ || 字典_) [[unlikely]] 释放容器();
    }

    // Readers. 取数字 is the number field whatever the kind.
    double 取数字() const noexcept { return 数字_; }
    bool 取布尔() const noexcept { return 布尔_; }
    const 共享文本& 取文本() const noexcept { return 文本_; }
    const std::shared_ptr<值列表>& 取列表() const noexcept { return 列表_; }
    const std::shared_ptr<值字典>& 取字典() const noexcept { return 字典_; }
    const std::shared_ptr<函数对象>& 取函数() const noexcept { return 函数_; }
    const std::shared_ptr<void>& 取对象() const noexcept { return 对象_; }
    const 共享文本& 取对象类型() const noexcept { return 对象类型_; }

    // The text of a text value, to change in place (共享文本 copies the characters first when
    // another value shares them). Only for a value whose kind is 文本.
    共享文本& 改文本() noexcept { return 文本_; }
    // Turns this value into a number or a boolean in place.
    [[gnu::always_inline]] void 置数字(double 数) noexcept {
        if (有载荷()) [[unlikely]] *this = 值();
        类型 = 值类型枚举::数字; 数字_ = 数; 布尔_ = false;
    }
    [[gnu::always_inline]] void 置布尔(bool 真假) noexcept {
        if (有载荷()) [[unlikely]] *this = 值();
        类型 = 值类型枚举::布尔; 数字_ = 0.0; 布尔_ = 真假;
    }

    // Whether any of the shared fields holds something.
    [[gnu::always_inline]] bool 有载荷() const noexcept {
        return 文本_.有数据() || 列表_ || 字典_ || 函数_ || 对象_ || 对象类型_.有数据();
    }

    // Makers for the kinds that have no constructor of their own.
    static 值 从数字(double 数) noexcept { 值 v; v.类型 = 值类型枚举::数字; v.数字_ = 数; return v; }
    static 值 从布尔(bool 真假) noexcept { 值 v; v.类型 = 值类型枚举::布尔; v.布尔_ = 真假; return v; }
    static 值 从列表(std::shared_ptr<值列表> 表) noexcept { 值 v; v.类型 = 值类型枚举::列表; v.列表_ = std::move(表); return v; }
    static 值 从字典(std::shared_ptr<值字典> 表) noexcept { 值 v; v.类型 = 值类型枚举::字典; v.字典_ = std::move(表); return v; }
    static 值 从函数(std::shared_ptr<函数对象> f) noexcept { 值 v; v.类型 = 值类型枚举::函数; v.函数_ = std::move(f); return v; }
    // 句柄号 is what reading the number of the handle gives.
    static 值 从对象(std::shared_ptr<void> 物, std::u32string 类型名, double 句柄号 = 0) {
        值 v; v.类型 = 值类型枚举::对象; v.数字_ = 句柄号; v.对象_ = std::move(物); v.对象类型_ = std::move(类型名); return v;
    }

    bool 转布尔() const noexcept;
    bool 等于(const 值& 另) const noexcept;
    std::u32string 转文本() const;

private:
    double 数字_ = 0.0;
    共享文本 文本_;
    bool 布尔_ = false;
    std::shared_ptr<值列表> 列表_;
    std::shared_ptr<值字典> 字典_;
    std::shared_ptr<函数对象> 函数_;
    std::shared_ptr<void> 对象_;
    共享文本 对象类型_;

    void 释放容器() noexcept;
    // The shared fields of 另 (copied or moved) replace this value's; scalars are left alone.
    void 复制载荷(const 值& 另);
    void 移入载荷(值& 另) noexcept;
};

// The display text of a value; a text is returned by reference (no copy), anything else is
// written into 暂存 first.
inline const std::u32string& 显示文本(const 值& v, std::u32string& 暂存) {
    if (v.类型 == 值类型枚举::文本) return v.取文本().串();
    暂存 = v.转文本();
    return 暂存;
}
