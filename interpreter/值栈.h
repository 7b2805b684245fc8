// The operand stack of a bytecode frame: values constructed in place on raw storage, so a push
// is one copy or move into a slot known to be free and a pop one destruction. A std::vector
// would check its capacity out of line on every push and assign over live values; here the
// capacity check is one compare, and growth (never needed when the translator's depth count
// holds) moves the values to a bigger block.
#pragma once
#include <cstddef>
#include <new>
#include <utility>
#include "core/值类型.h"

class 值栈 {
public:
    值栈() noexcept = default;
    ~值栈() {
        清空();
        ::operator delete(底_);
    }
    值栈(const 值栈&) = delete;
    值栈& operator=(const 值栈&) = delete;

    // Room for at least 个数 more values without growing.
    void 预留(size_t 个数) {
        if (static_cast<size_t>(尾_ - 顶_) < 个数) 扩容(大小() + 个数);
    }

    [[gnu::always_inline]] void 压(const 值& v) {
        if (顶_ == 尾_) [[unlikely]] 扩容(大小() * 2 + 8);
        ::new (static_cast<void*>(顶_)) 值(v);
        ++顶_;
    }
    [[gnu::always_inline]] void 压(值&& v) {
        if (顶_ == 尾_) [[unlikely]] 扩容(大小() * 2 + 8);
        ::new (static_cast<void*>(顶_)) 值(std::move(v));
        ++顶_;
    }
    [[gnu::always_inline]] void 压数字(double 数) {
        if (顶_ == 尾_) [[unlikely]] 扩容(大小() * 2 + 8);
        ::new (static_cast<void*>(顶_)) 值(值::从数字(数));
        ++顶_;
    }
    [[gnu::always_inline]] void 压空() {
        if (顶_ == 尾_) [[unlikely]] 扩容(大小() * 2 + 8);
        ::new (static_cast<void*>(顶_)) 值();
        ++顶_;
    }

    [[gnu::always_inline]] 值& 顶() noexcept { return 顶_[-1]; }
    // The value 距离 places below the top (0 is the top).
    [[gnu::always_inline]] 值& 下(size_t 距离) noexcept { return 顶_[-1 - static_cast<std::ptrdiff_t>(距离)]; }
    // The first of the top 个数 values (in push order).
    [[gnu::always_inline]] 值* 顶部起点(size_t 个数) noexcept { return 顶_ - 个数; }

    [[gnu::always_inline]] void 弹() noexcept {
        --顶_;
        顶_->~值();
    }
    void 弹(size_t 个数) noexcept {
        for (; 个数 > 0; --个数) 弹();
    }
    [[gnu::always_inline]] 值 取出() {
        值 v(std::move(顶_[-1]));
        弹();
        return v;
    }
    void 清空() noexcept {
        while (顶_ != 底_) 弹();
    }
    size_t 大小() const noexcept { return static_cast<size_t>(顶_ - 底_); }
    bool 空() const noexcept { return 顶_ == 底_; }

private:
    void 扩容(size_t 新容量) {
        值* 新底 = static_cast<值*>(::operator new(新容量 * sizeof(值)));
        const size_t n = 大小();
        for (size_t i = 0; i < n; ++i) {
            ::new (static_cast<void*>(新底 + i)) 值(std::move(底_[i]));
            底_[i].~值();
        }
        ::operator delete(底_);
        底_ = 新底;
        顶_ = 新底 + n;
        尾_ = 新底 + 新容量;
    }

    值* 底_ = nullptr;
    值* 顶_ = nullptr;
    值* 尾_ = nullptr;
};
