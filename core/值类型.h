// The script value: a kind tag and one 8-byte payload. Numbers and truth values sit in the payload;
// a text, list, dictionary, function or native object is one pointer to a reference-counted block
// that copies of the value share (texts are immutable and shared; the others are shared payloads).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "core/共享文本.h"
#include "core/文本键表.h"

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
// Keeps insertion order (see 文本键表).
using 值字典 = 文本键表<值>;

// The block a list, dictionary or function value points at: the count of the values sharing it
// and the payload, held by a shared pointer so the readers can hand out a std::shared_ptr.
template <class T>
struct 值载荷块 : 计数块 {
    explicit 值载荷块(std::shared_ptr<T> p) noexcept : 指针(std::move(p)) {}
    std::shared_ptr<T> 指针;
    // Set when the block lives in one allocation with its payload (值::新列表, 值::新字典): that
    // allocation belongs to the shared pointers, so the last value lets go of 指针 instead of
    // deleting the block.
    bool 同体 = false;
};
// A block and its payload in one allocation.
template <class T>
struct 同体载荷 {
    template <class... A>
    explicit 同体载荷(A&&... 参数) : 头(nullptr), 体(std::forward<A>(参数)...) {}
    值载荷块<T> 头;
    T 体;
};
// A native object's block also keeps its type name, the number reading the handle gives, and
// (only for the alternate build's vector proxies) a list the value also reads as.
struct 值对象块 : 值载荷块<void> {
    值对象块(std::shared_ptr<void> p, 共享文本 名, double 号, std::shared_ptr<值列表> 表 = nullptr) noexcept
        : 值载荷块<void>(std::move(p)), 类型名(std::move(名)), 句柄号(号), 列表(std::move(表)) {}
    共享文本 类型名;
    double 句柄号;
    std::shared_ptr<值列表> 列表;
};

// What the readers give for a kind the value does not hold.
inline const std::shared_ptr<值列表> 值_无列表{};
inline const std::shared_ptr<值字典> 值_无字典{};
inline const std::shared_ptr<函数对象> 值_无函数{};
inline const std::shared_ptr<void> 值_无对象{};
inline const 共享文本 值_无文本{};

struct 值 {
    // The kind; read freely, changed only by assigning a whole value.
    值类型枚举 类型 = 值类型枚举::空值;

    值() noexcept : 位_(0) {}
    值(int 整数) noexcept : 类型(值类型枚举::数字), 数字_(整数) {}
    值(std::u32string 内容) : 类型(值类型枚举::文本), 文本_(std::move(内容)) {}
    值(共享文本 内容) noexcept : 类型(值类型枚举::文本), 文本_(std::move(内容)) {}
    值(const char32_t* 内容) : 类型(值类型枚举::文本), 文本_(内容) {}
    值(const 键文本& 内容) : 类型(值类型枚举::文本), 文本_(内容.串()) {}
    // A copy is the tag and the payload, plus one count when the payload is a block.
    [[gnu::always_inline]] 值(const 值& 另) noexcept : 类型(另.类型), 位_(另.位_) {
        if (有引用()) [[unlikely]] 计数_->加();
    }
    [[gnu::always_inline]] 值(值&& 另) noexcept : 类型(另.类型), 位_(另.位_) {
        if (有引用()) [[unlikely]] 另.位_ = 0;
    }
    [[gnu::always_inline]] 值& operator=(const 值& 另) noexcept {
        const 值类型枚举 旧类型 = 类型;
        const uint64_t 旧位 = 位_;
        if (另.有引用()) [[unlikely]] 另.计数_->加();
        类型 = 另.类型;
        位_ = 另.位_;
        if (是引用类型(旧类型) && 旧位) [[unlikely]] 放开(旧类型, 旧位);
        return *this;
    }
    [[gnu::always_inline]] 值& operator=(值&& 另) noexcept {
        const 值类型枚举 旧类型 = 类型;
        const uint64_t 旧位 = 位_;
        类型 = 另.类型;
        位_ = 另.位_;
        if (&另 != this) {
            if (另.有引用()) [[unlikely]] 另.位_ = 0;
            if (是引用类型(旧类型) && 旧位) [[unlikely]] 放开(旧类型, 旧位);
        }
        return *this;
    }
    // A list or dictionary this value holds alone is released through the thread's release queue,
    // so dropping a deeply nested one never recurses on the native stack (pool threads have small
    // stacks).
    [[gnu::always_inline]] ~值() {
        if (有引用()) [[unlikely]] 放开(类型, 位_);
    }

    // Readers. A reader of a kind the value does not hold gives that kind's empty value; 取数字 is
    // "the number field" whatever the kind: a number's, an object handle's handle number, else 0.
    [[gnu::always_inline]] double 取数字() const noexcept {
        if (类型 == 值类型枚举::数字) [[likely]] return 数字_;
        return 类型 == 值类型枚举::对象 && 块_ ? static_cast<const 值对象块*>(块_)->句柄号 : 0.0;
    }
    bool 取布尔() const noexcept { return 类型 == 值类型枚举::布尔 && 布尔_; }
    const 共享文本& 取文本() const noexcept { return 类型 == 值类型枚举::文本 ? 文本_ : 值_无文本; }
    // A native object may carry a list as well (see 值对象块).
    const std::shared_ptr<值列表>& 取列表() const noexcept {
        if (类型 == 值类型枚举::列表 && 块_) [[likely]] return static_cast<const 值载荷块<值列表>*>(块_)->指针;
        return 类型 == 值类型枚举::对象 && 块_ ? static_cast<const 值对象块*>(块_)->列表 : 值_无列表;
    }
    // The vector of a value known to be a list (null for a list value that holds none), read
    // without the shared pointer: the element access of the bytecode's inner loops.
    [[gnu::always_inline]] 值列表* 列表本体() const noexcept {
        return 块_ ? static_cast<const 值载荷块<值列表>*>(块_)->指针.get() : nullptr;
    }
    // The table of a dictionary value, else null: the in-place member and key access of the
    // bytecode.
    [[gnu::always_inline]] 值字典* 字典本体() const noexcept {
        return 类型 == 值类型枚举::字典 && 块_ ? static_cast<const 值载荷块<值字典>*>(块_)->指针.get() : nullptr;
    }
    const std::shared_ptr<值字典>& 取字典() const noexcept {
        return 类型 == 值类型枚举::字典 && 块_ ? static_cast<const 值载荷块<值字典>*>(块_)->指针 : 值_无字典;
    }
    const std::shared_ptr<函数对象>& 取函数() const noexcept {
        return 类型 == 值类型枚举::函数 && 块_ ? static_cast<const 值载荷块<函数对象>*>(块_)->指针 : 值_无函数;
    }
    const std::shared_ptr<void>& 取对象() const noexcept {
        return 类型 == 值类型枚举::对象 && 块_ ? static_cast<const 值对象块*>(块_)->指针 : 值_无对象;
    }
    const 共享文本& 取对象类型() const noexcept {
        return 类型 == 值类型枚举::对象 && 块_ ? static_cast<const 值对象块*>(块_)->类型名 : 值_无文本;
    }

    // The text of a text value, to change in place (共享文本 copies the characters first when
    // another value shares them). Only for a value whose kind is 文本.
    共享文本& 改文本() noexcept { return 文本_; }
    // Turns this value into a number or a boolean in place.
    [[gnu::always_inline]] void 置数字(double 数) noexcept {
        if (有引用()) [[unlikely]] 放开(类型, 位_);
        类型 = 值类型枚举::数字;
        数字_ = 数;
    }
    [[gnu::always_inline]] void 置布尔(bool 真假) noexcept {
        if (有引用()) [[unlikely]] 放开(类型, 位_);
        类型 = 值类型枚举::布尔;
        位_ = 真假;
    }

    // Whether the payload is a block (a text, list, dictionary, function or object that holds one).
    [[gnu::always_inline]] bool 有载荷() const noexcept { return 有引用(); }
    // Lets go of the payload and becomes null, in place.
    [[gnu::always_inline]] void 置空() noexcept {
        if (有引用()) [[unlikely]] 放开(类型, 位_);
        类型 = 值类型枚举::空值;
        位_ = 0;
    }

    // The mark of a bytecode frame's slot whose variable is not defined yet: a null whose payload
    // is 1. Only the runner writes and tests it (a slot read goes by name while it is there); were
    // it ever to escape, it would read as null everywhere.
    static 值 未定义标记() noexcept { 值 v; v.位_ = 1; return v; }
    [[gnu::always_inline]] bool 是未定义标记() const noexcept {
        return 类型 == 值类型枚举::空值 && 位_ == 1;
    }

    // Makers for the kinds that have no constructor of their own.
    static 值 从数字(double 数) noexcept { 值 v; v.类型 = 值类型枚举::数字; v.数字_ = 数; return v; }
    static 值 从布尔(bool 真假) noexcept { 值 v; v.类型 = 值类型枚举::布尔; v.位_ = 真假; return v; }
    static 值 从列表(std::shared_ptr<值列表> 表) { return 从块(值类型枚举::列表, 表 ? new 值载荷块<值列表>(std::move(表)) : nullptr); }
    static 值 从字典(std::shared_ptr<值字典> 表) { return 从块(值类型枚举::字典, 表 ? new 值载荷块<值字典>(std::move(表)) : nullptr); }
    // A new list or dictionary (made from 参数 as its constructor takes them) in one allocation with
    // the value's block: one allocation less than 从列表 and 从字典, and the block beside the payload.
    template <class... A>
    static 值 新列表(A&&... 参数);
    template <class... A>
    static 值 新字典(A&&... 参数);
    // A dictionary copied from 原型, or an empty one with room for 数 entries, whose entries share
    // that one allocation too (until it outgrows the room): a struct instance or a literal.
    static 值 新字典照(const 值字典& 原型);
    static 值 新字典留(size_t 数);
    static 值 从函数(std::shared_ptr<函数对象> f) { return 从块(值类型枚举::函数, f ? new 值载荷块<函数对象>(std::move(f)) : nullptr); }
    // 句柄号 is what reading the number of the handle gives.
    static 值 从对象(std::shared_ptr<void> 物, std::u32string 类型名, double 句柄号 = 0) {
        return 从块(值类型枚举::对象, new 值对象块(std::move(物), 共享文本(std::move(类型名)), 句柄号));
    }
    // A native object that also reads as the list 表.
    static 值 从对象带列表(std::shared_ptr<void> 物, std::u32string 类型名, double 句柄号, std::shared_ptr<值列表> 表) {
        return 从块(值类型枚举::对象, new 值对象块(std::move(物), 共享文本(std::move(类型名)), 句柄号, std::move(表)));
    }

    bool 转布尔() const noexcept;
    bool 等于(const 值& 另) const noexcept;
    std::u32string 转文本() const;

private:
    union {
        double 数字_;
        bool 布尔_;
        共享文本 文本_;
        const 计数块* 块_;  // the block of any kind that has one (a text's too)
        const 计数块* 计数_;
        uint64_t 位_;
    };

    [[gnu::always_inline]] static constexpr bool 是引用类型(值类型枚举 t) noexcept {
        // Every kind is below 32: the mask keeps the shift defined and compiles to one bit test.
        const uint32_t 号 = static_cast<uint32_t>(t) & 31u;
        return (0xF4u >> 号) & 1u;  // 文本, 列表, 字典, 函数, 对象
    }
    [[gnu::always_inline]] bool 有引用() const noexcept { return 是引用类型(类型) && 位_ != 0; }
    static 值 从块(值类型枚举 t, const 计数块* 块) noexcept {
        值 v;
        v.类型 = t;
        v.块_ = 块;
        return v;
    }
    // Drops one reference to the block of a value of kind t (payload bits 位).
    static void 放开(值类型枚举 t, uint64_t 位) noexcept {
        const 计数块* 块 = reinterpret_cast<const 计数块*>(static_cast<uintptr_t>(位));
        if (块->减()) [[unlikely]] 释放块(t, 块);
    }
    static void 释放块(值类型枚举 t, const 计数块* 块) noexcept;
};
static_assert(sizeof(值) == 16, "a value is a tag and one 8-byte payload");

namespace 值细节 {
// The block of a payload made in one allocation with it: the shared pointer owns the whole
// allocation, and the block's own reference to it keeps it alive while values point at the block.
template <class T>
const 计数块* 同体块(std::shared_ptr<同体载荷<T>> 整体) noexcept {
    值载荷块<T>& 头 = 整体->头;
    T* const 体 = &整体->体;
    头.指针 = std::shared_ptr<T>(std::move(整体), 体);
    头.同体 = true;
    return &头;
}
template <class T, class... A>
const 计数块* 造同体块(A&&... 参数) {
    return 同体块(std::make_shared<同体载荷<T>>(std::forward<A>(参数)...));
}

// An allocator that adds 尾字节 bytes after the object it allocates and writes their address to
// *尾处: allocate_shared then puts the control block, the payload and the payload's own storage
// in one allocation.
template <class T>
struct 带尾分配器 {
    using value_type = T;
    size_t 尾字节;
    void** 尾处;
    带尾分配器(size_t 字节, void** 处) noexcept : 尾字节(字节), 尾处(处) {}
    template <class U>
    带尾分配器(const 带尾分配器<U>& 另) noexcept : 尾字节(另.尾字节), 尾处(另.尾处) {}
    static size_t 主字节(size_t n) noexcept {
        constexpr size_t 齐 = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
        return (sizeof(T) * n + 齐 - 1) / 齐 * 齐;
    }
    T* allocate(size_t n) {
        const size_t 主 = 主字节(n);
        char* 块 = static_cast<char*>(::operator new(主 + 尾字节));
        *尾处 = 块 + 主;
        return reinterpret_cast<T*>(块);
    }
    // The block's size is known again here (the control block keeps this allocator): freed with
    // it, the block needs no look-up of its size.
#if defined(__cpp_sized_deallocation)
    void deallocate(T* p, size_t n) noexcept { ::operator delete(static_cast<void*>(p), 主字节(n) + 尾字节); }
#else
    void deallocate(T* p, size_t) noexcept { ::operator delete(static_cast<void*>(p)); }
#endif
    template <class U>
    bool operator==(const 带尾分配器<U>&) const noexcept { return true; }
};

// 造同体块 for a dictionary whose storage (字节 bytes) follows it in the same allocation.
template <class... A>
const 计数块* 造借存字典块(size_t 字节, A&&... 参数) {
    void* 尾 = nullptr;
    return 同体块(std::allocate_shared<同体载荷<值字典>>(带尾分配器<同体载荷<值字典>>(字节, &尾),
                                                         std::forward<A>(参数)..., 值字典::借存{&尾}));
}
}  // namespace 值细节

inline 值 值::新字典照(const 值字典& 原型) {
    return 从块(值类型枚举::字典, 值细节::造借存字典块(值字典::借存字节(原型), 原型));
}
inline 值 值::新字典留(size_t 数) {
    return 从块(值类型枚举::字典, 值细节::造借存字典块(值字典::借存字节(数), 数));
}

template <class... A>
值 值::新列表(A&&... 参数) {
    return 从块(值类型枚举::列表, 值细节::造同体块<值列表>(std::forward<A>(参数)...));
}
template <class... A>
值 值::新字典(A&&... 参数) {
    return 从块(值类型枚举::字典, 值细节::造同体块<值字典>(std::forward<A>(参数)...));
}

// The display text of a value; a text is returned by reference (no copy), anything else is
// written into 暂存 first.
inline const std::u32string& 显示文本(const 值& v, std::u32string& 暂存) {
    if (v.类型 == 值类型枚举::文本) return v.取文本().串();
    暂存 = v.转文本();
    return 暂存;
}
