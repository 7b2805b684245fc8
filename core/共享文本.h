// An immutable UTF-32 text shared between copies: copying a value that holds a text costs one
// reference-count increment instead of an allocation and a copy of the characters. It reads like a
// const std::u32string (it converts to one implicitly); every change makes a new text unless this
// object holds the only reference. One pointer wide, so a script value can hold it in its payload.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

// The reference count at the head of every block a script value points at. Copies on any thread
// share a block, so the count is atomic: the last one to let go frees the block.
struct 计数块 {
    mutable std::atomic<intptr_t> 计数{1};
    void 加() const noexcept { 计数.fetch_add(1, std::memory_order_relaxed); }
    // Whether this was the last reference (the caller then frees the block).
    bool 减() const noexcept { return 计数.fetch_sub(1, std::memory_order_acq_rel) == 1; }
    bool 独占() const noexcept { return 计数.load(std::memory_order_acquire) == 1; }
};

class 共享文本 {
public:
    using size_type = std::u32string::size_type;
    using value_type = char32_t;
    using const_iterator = std::u32string::const_iterator;
    static constexpr size_type npos = std::u32string::npos;

    constexpr 共享文本() noexcept = default;
    共享文本(std::u32string 文本) { if (!文本.empty()) 数据_ = new 块(std::move(文本)); }
    共享文本(const char32_t* 文本) : 共享文本(std::u32string(文本)) {}
    共享文本(std::u32string_view 文本) : 共享文本(std::u32string(文本)) {}
    共享文本(const 共享文本& 另) noexcept : 数据_(另.数据_) { if (数据_) 数据_->加(); }
    共享文本(共享文本&& 另) noexcept : 数据_(另.数据_) { 另.数据_ = nullptr; }
    ~共享文本() { 放开(数据_); }
    共享文本& operator=(const 共享文本& 另) noexcept {
        块* 旧 = 数据_;
        数据_ = 另.数据_;
        if (数据_) 数据_->加();
        放开(旧);
        return *this;
    }
    共享文本& operator=(共享文本&& 另) noexcept {
        if (this != &另) {
            块* 旧 = 数据_;
            数据_ = 另.数据_;
            另.数据_ = nullptr;
            放开(旧);
        }
        return *this;
    }
    共享文本& operator=(std::u32string 文本) { *this = 共享文本(std::move(文本)); return *this; }
    共享文本& operator=(const char32_t* 文本) { *this = 共享文本(文本); return *this; }

    const std::u32string& 串() const noexcept { return 数据_ ? 数据_->串 : 空串(); }
    operator const std::u32string&() const noexcept { return 串(); }
    operator std::u32string_view() const noexcept { return 串(); }

    // The text to change in place; copied first when another value shares it.
    std::u32string& 可写() {
        if (!数据_) {
            数据_ = new 块(std::u32string());
        } else if (!数据_->独占()) {
            块* 新 = new 块(数据_->串);
            放开(数据_);
            数据_ = 新;
        }
        return 数据_->串;
    }

    size_type size() const noexcept { return 数据_ ? 数据_->串.size() : 0; }
    size_type length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    const char32_t* c_str() const noexcept { return 串().c_str(); }
    const char32_t* data() const noexcept { return 串().data(); }
    const_iterator begin() const noexcept { return 串().begin(); }
    const_iterator end() const noexcept { return 串().end(); }
    char32_t operator[](size_type i) const noexcept { return 串()[i]; }
    char32_t front() const noexcept { return 串().front(); }
    char32_t back() const noexcept { return 串().back(); }
    std::u32string substr(size_type 起, size_type 长 = npos) const { return 串().substr(起, 长); }
    size_type find(std::u32string_view s, size_type 起 = 0) const noexcept { return 串().find(s, 起); }
    size_type find(char32_t c, size_type 起 = 0) const noexcept { return 串().find(c, 起); }
    size_type rfind(std::u32string_view s, size_type 起 = npos) const noexcept { return 串().rfind(s, 起); }
    int compare(std::u32string_view s) const noexcept { return std::u32string_view(串()).compare(s); }
    void clear() noexcept { 放开(数据_); 数据_ = nullptr; }
    // Whether any text is held (an empty text may hold none).
    bool 有数据() const noexcept { return 数据_ != nullptr; }
    // Whether characters are held and by nothing else (a change then needs no copy).
    bool 独占() const noexcept { return 数据_ && 数据_->独占(); }

    共享文本& operator+=(std::u32string_view s) { if (!s.empty()) 可写().append(s); return *this; }
    共享文本& operator+=(char32_t c) { 可写().push_back(c); return *this; }

    friend bool operator==(const 共享文本& a, const 共享文本& b) noexcept {
        return a.数据_ == b.数据_ || a.串() == b.串();
    }
    friend bool operator==(const 共享文本& a, std::u32string_view b) noexcept { return std::u32string_view(a.串()) == b; }
    friend bool operator==(const 共享文本& a, const char32_t* b) noexcept { return std::u32string_view(a.串()) == b; }
    friend bool operator==(const 共享文本& a, const std::u32string& b) noexcept { return a.串() == b; }
    friend auto operator<=>(const 共享文本& a, const 共享文本& b) noexcept { return a.串() <=> b.串(); }
    friend std::u32string operator+(const 共享文本& a, std::u32string_view b) { std::u32string r(a.串()); r += b; return r; }
    friend std::u32string operator+(std::u32string_view a, const 共享文本& b) { std::u32string r(a); r += b.串(); return r; }
    friend std::u32string operator+(const 共享文本& a, const 共享文本& b) { std::u32string r(a.串()); r += b.串(); return r; }

private:
    friend struct 值;  // keeps a text in its payload and counts its references itself
    struct 块 : 计数块 {
        explicit 块(std::u32string s) noexcept : 串(std::move(s)) {}
        std::u32string 串;
    };
    static void 放开(块* b) noexcept { if (b && b->减()) delete b; }
    static const std::u32string& 空串() noexcept { static const std::u32string 空; return 空; }
    块* 数据_ = nullptr;
};
