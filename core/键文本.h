// The key of a dictionary entry: an immutable UTF-32 text that holds up to 内长 characters in the
// object itself. Struct fields, JSON names and most keys a script builds are that short, so making
// a dictionary from a prototype (every struct construction) or reading an object costs no
// allocation per key. Longer keys keep their characters on the heap. It reads like a const
// std::u32string and converts to a view, or (copying) to a std::u32string.
#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

class 键文本 {
public:
    using size_type = size_t;
    using value_type = char32_t;
    using const_iterator = const char32_t*;
    static constexpr size_t 内长 = 8;

    键文本() noexcept : 长_(0) {}
    键文本(std::u32string_view 文本) { 设(文本.data(), 文本.size()); }
    键文本(const std::u32string& 文本) { 设(文本.data(), 文本.size()); }
    键文本(const char32_t* 文本) : 键文本(std::u32string_view(文本)) {}
    键文本(const 键文本& 另) : 长_(另.长_) {
        // A short key is copied as the whole fixed-size buffer: no call, no loop.
        if (长_ <= 内长) [[likely]] std::memcpy(内_, 另.内_, sizeof 内_);
        else 设(另.堆_, 长_);
    }
    键文本(键文本&& 另) noexcept : 长_(另.长_) {
        std::memcpy(内_, 另.内_, sizeof 内_);
        另.长_ = 0;
    }
    键文本& operator=(const 键文本& 另) {
        if (this != &另) 键文本(另).交换(*this);
        return *this;
    }
    键文本& operator=(键文本&& 另) noexcept {
        if (this != &另) {
            键文本 旧(std::move(*this));
            交换(另);
        }
        return *this;
    }
    ~键文本() {
        if (长_ > 内长) ::operator delete(堆_);
    }

    size_t size() const noexcept { return 长_; }
    size_t length() const noexcept { return 长_; }
    bool empty() const noexcept { return 长_ == 0; }
    const char32_t* data() const noexcept { return 长_ <= 内长 ? 内_ : 堆_; }
    const char32_t* begin() const noexcept { return data(); }
    const char32_t* end() const noexcept { return data() + 长_; }
    char32_t operator[](size_t i) const noexcept { return data()[i]; }

    std::u32string_view 视() const noexcept { return {data(), 长_}; }
    std::u32string 串() const { return std::u32string(data(), 长_); }
    operator std::u32string_view() const noexcept { return 视(); }
    explicit operator std::u32string() const { return 串(); }

    friend bool operator==(const 键文本& a, const 键文本& b) noexcept { return a.视() == b.视(); }
    friend bool operator==(const 键文本& a, std::u32string_view b) noexcept { return a.视() == b; }
    friend bool operator==(const 键文本& a, const std::u32string& b) noexcept { return a.视() == std::u32string_view(b); }
    friend bool operator==(const 键文本& a, const char32_t* b) noexcept { return a.视() == std::u32string_view(b); }
    friend auto operator<=>(const 键文本& a, const 键文本& b) noexcept { return a.视() <=> b.视(); }
    friend auto operator<=>(const 键文本& a, std::u32string_view b) noexcept { return a.视() <=> b; }
    friend std::u32string operator+(const 键文本& a, std::u32string_view b) { return a.串().append(b); }
    friend std::u32string operator+(std::u32string_view a, const 键文本& b) { return std::u32string(a).append(b.视()); }

private:
    void 设(const char32_t* 源, size_t 长) {
        if (长 > UINT32_MAX) throw std::length_error("键文本 too long");
        长_ = static_cast<uint32_t>(长);
        if (长 <= 内长) {
            // Two fixed-size copies that meet or overlap in the middle: no call for a few bytes.
            if (长 >= 4) {
                std::memcpy(内_, 源, 16);
                std::memcpy(内_ + 长 - 4, 源 + 长 - 4, 16);
            } else if (长 >= 2) {
                std::memcpy(内_, 源, 8);
                std::memcpy(内_ + 长 - 2, 源 + 长 - 2, 8);
            } else if (长) {
                内_[0] = 源[0];
            }
            return;
        }
        堆_ = static_cast<char32_t*>(::operator new(长 * sizeof(char32_t)));
        std::memcpy(堆_, 源, 长 * sizeof(char32_t));
    }
    void 交换(键文本& 另) noexcept {
        char32_t 临[内长];
        std::memcpy(临, 内_, sizeof 内_);
        std::memcpy(内_, 另.内_, sizeof 内_);
        std::memcpy(另.内_, 临, sizeof 内_);
        std::swap(长_, 另.长_);
    }

    union {
        char32_t 内_[内长];
        char32_t* 堆_;
    };
    uint32_t 长_;
};
static_assert(sizeof(键文本) == 40);
