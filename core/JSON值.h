// The light JSON value: null, bool, number (always a double), UTF-8 string, array, and object
// with its members in insertion order (a key may repeat; lookups find the first). A value owns
// its whole tree: copies are deep.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class JSON类型枚举 : int32_t {
    空值 = 0,
    布尔 = 1,
    数字 = 2,
    字符串 = 3,
    数组 = 4,
    对象 = 5,
};

struct JSON值 {
    JSON类型枚举 类型 = JSON类型枚举::空值;
    bool 布尔值 = false;
    double 数字值 = 0.0;
    std::string 字符串值;
    std::vector<JSON值> 数组;
    std::vector<std::pair<std::string, JSON值>> 成员;

    JSON值() = default;
    JSON值(const JSON值&) = default;
    JSON值(JSON值&&) noexcept = default;
    JSON值& operator=(const JSON值&) = default;
    JSON值& operator=(JSON值&&) noexcept = default;
    ~JSON值() = default;

    static JSON值 创建空值() { return {}; }
    static JSON值 创建布尔(bool 真假);
    static JSON值 创建数字(double 数);
    static JSON值 创建整数(long long 数);
    static JSON值 创建字符串(const std::string& 字节);
    static JSON值 创建数组();
    static JSON值 创建对象();

    // The first member with the key, or a null value when there is none or this is no object.
    // The null answer of the changeable overload is fresh on every call (a write through an earlier
    // answer is gone) and belongs to the calling thread, so threads never share it.
    JSON值& 查字段(const std::string& 键);
    const JSON值& 查字段(const std::string& 键) const;

    // Replaces the first member with the key in place, or appends one; a non-object becomes an
    // empty object first.
    void 设字段(const std::string& 键, JSON值 新值);
    // Appends an element; a non-array becomes an empty array first.
    void 追加元素(JSON值 元素);
};
