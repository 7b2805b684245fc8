// A hash map from texts to values that keeps its entries in insertion order: the table behind a
// script dictionary. It has the part of std::unordered_map's interface the code uses, so call sites
// read the same; what differs:
//  - iteration visits the entries in the order they were first inserted (assigning to an existing
//    key keeps its place; erasing and inserting again moves it to the end);
//  - an insertion may move the entries (like a vector's push_back): it invalidates iterators,
//    pointers and references into the table. Erasing invalidates only the erased entry.
// One allocation holds both parts: a dense array of entries (with holes where entries were erased,
// squeezed out when the array is full) and an open-addressing index of twice as many buckets
// (linear probing, so at most half full). A bucket holds the entry's number and the top 32 bits of
// its hash, so a probe touches an entry only when those bits match, and the bucket a hash starts
// at is found from those bits alone (erasing shifts later buckets back without reading entries).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include "core/共享文本.h"
#include "core/键文本.h"

namespace 文本键表细节 {

inline std::u32string_view 视(std::u32string_view 键) noexcept { return 键; }
inline std::u32string_view 视(const std::u32string& 键) noexcept { return 键; }
inline std::u32string_view 视(const 共享文本& 键) noexcept { return 键.串(); }
inline std::u32string_view 视(const 键文本& 键) noexcept { return 键.视(); }
inline std::u32string_view 视(const char32_t* 键) noexcept { return 键; }

// Mixes eight bytes (two characters) at a time, then spreads the bits so that the top ones (the
// bucket number and the tag) depend on every character.
inline uint64_t 散列(std::u32string_view 键) noexcept {
    constexpr uint64_t 乘 = 0x9E3779B97F4A7C15ull;
    const char32_t* p = 键.data();
    size_t n = 键.size();
    uint64_t h = 0x2545F4914F6CDD1Dull ^ (static_cast<uint64_t>(n) * 乘);
    for (; n >= 2; n -= 2, p += 2) {
        uint64_t 字;
        std::memcpy(&字, p, sizeof 字);
        h = (h ^ 字) * 乘;
        h ^= h >> 29;
    }
    if (n) h = (h ^ static_cast<uint64_t>(*p)) * 乘;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    // All ones marks an erased entry: no key hashes to it, so a look-up computes the hash an
    // insert stored.
    return h != ~0ull ? h : h - 1;
}

}  // namespace 文本键表细节

template <class V>
class 文本键表 {
public:
    using key_type = 键文本;
    using mapped_type = V;
    using value_type = std::pair<键文本, V>;
    using size_type = size_t;

private:
    // An entry: the pair (constructed in place while the entry is live) and its full hash; an
    // erased entry's hash is 空洞.
    struct 项 {
        alignas(value_type) unsigned char 存[sizeof(value_type)];
        uint64_t 散列;
        value_type& 对() noexcept { return *std::launder(reinterpret_cast<value_type*>(存)); }
        const value_type& 对() const noexcept { return *std::launder(reinterpret_cast<const value_type*>(存)); }
    };
    static constexpr uint64_t 空洞 = ~0ull;

    template <bool 常>
    class 迭代器模板 {
        using 项指针 = std::conditional_t<常, const 项*, 项*>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = 文本键表::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<常, const value_type*, value_type*>;
        using reference = std::conditional_t<常, const value_type&, value_type&>;

        迭代器模板() noexcept = default;
        // An iterator converts to a const_iterator.
        template <bool 另常, class = std::enable_if_t<常 && !另常>>
        迭代器模板(const 迭代器模板<另常>& 另) noexcept : 处_(另.处_), 末_(另.末_) {}

        reference operator*() const noexcept { return 处_->对(); }
        pointer operator->() const noexcept { return &处_->对(); }
        迭代器模板& operator++() noexcept {
            ++处_;
            跳过空洞();
            return *this;
        }
        迭代器模板 operator++(int) noexcept {
            迭代器模板 旧 = *this;
            ++*this;
            return 旧;
        }
        template <bool 另常>
        bool operator==(const 迭代器模板<另常>& 另) const noexcept { return 处_ == 另.处_; }

    private:
        friend class 文本键表;
        template <bool>
        friend class 迭代器模板;
        迭代器模板(项指针 处, 项指针 末) noexcept : 处_(处), 末_(末) { 跳过空洞(); }
        void 跳过空洞() noexcept {
            while (处_ != 末_ && 处_->散列 == 空洞) ++处_;
        }
        项指针 处_ = nullptr;
        项指针 末_ = nullptr;
    };

public:
    using iterator = 迭代器模板<false>;
    using const_iterator = 迭代器模板<true>;

    文本键表() noexcept = default;
    文本键表(std::initializer_list<std::pair<const std::u32string, V>> 项表) {
        reserve(项表.size());
        for (const auto& 对 : 项表) try_emplace(对.first, 对.second);
    }
    文本键表(const 文本键表& 另) { 复制自(另); }
    文本键表(文本键表&& 另) noexcept {
        交换(另);
        自有存储();
    }

    // Storage lent by the owner of the table: the allocation that holds the table object itself
    // holds its entries and index too (值::新字典), so a small dictionary costs one allocation.
    // 处 points at the address, which is read when the table is built (the owner's allocator fills
    // it in first). The table uses the storage until it outgrows it and never frees it; a table
    // moved or swapped out of its owner takes its entries into storage of its own.
    struct 借存 {
        void* const* 处;
    };
    // The bytes a copy of 另 takes in lent storage: 0 when the copy would not use it (a table
    // with holes is copied entry by entry into a table of its own).
    static size_t 借存字节(const 文本键表& 另) noexcept {
        return 另.个数_ == 另.用量_ && 另.容量_ ? 存储字节(另.容量_) : 0;
    }
    // The bytes of an empty table with room for 数 entries.
    static size_t 借存字节(size_t 数) { return 数 ? 存储字节(容量取整(数)) : 0; }
    文本键表(const 文本键表& 另, 借存 存) {
        if (!借存字节(另)) {
            复制自(另);
            return;
        }
        整块复制(另, static_cast<char*>(*存.处));
        借来_ = true;
    }
    文本键表(size_t 数, 借存 存) {
        if (!数) return;
        设存储(static_cast<char*>(*存.处), 容量取整(数));
        借来_ = true;
    }

    文本键表& operator=(const 文本键表& 另) {
        if (this != &另) {
            文本键表 副本(另);
            交换(副本);
        }
        return *this;
    }
    文本键表& operator=(文本键表&& 另) noexcept {
        if (this != &另) {
            文本键表 旧(std::move(*this));
            交换(另);
            自有存储();
        }
        return *this;
    }
    ~文本键表() { 销毁(); }

    size_t size() const noexcept { return 个数_; }
    bool empty() const noexcept { return 个数_ == 0; }

    iterator begin() noexcept { return iterator(项_, 项_ + 用量_); }
    iterator end() noexcept { return iterator(项_ + 用量_, 项_ + 用量_); }
    const_iterator begin() const noexcept { return const_iterator(项_, 项_ + 用量_); }
    const_iterator end() const noexcept { return const_iterator(项_ + 用量_, 项_ + 用量_); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }

    // The look-ups and inserts are out of line: the script runners call them from functions whose
    // stack frames must stay small (every level of script call holds one).
    template <class K>
    [[gnu::noinline]] iterator find(const K& 键) noexcept {
        const size_t 号 = 查找(文本键表细节::视(键));
        return 号 == 无 ? end() : iterator(项_ + 号, 项_ + 用量_);
    }
    template <class K>
    [[gnu::noinline]] const_iterator find(const K& 键) const noexcept {
        const size_t 号 = 查找(文本键表细节::视(键));
        return 号 == 无 ? end() : const_iterator(项_ + 号, 项_ + 用量_);
    }
    // The value of 键, or null: a look-up that builds no iterator.
    template <class K>
    [[gnu::noinline]] const V* 找(const K& 键) const noexcept {
        const size_t 号 = 查找(文本键表细节::视(键));
        return 号 == 无 ? nullptr : &项_[号].对().second;
    }
    template <class K>
    V* 找(const K& 键) noexcept { return const_cast<V*>(std::as_const(*this).找(键)); }

    // Look-ups for a caller that keeps the key's hash (文本键表细节::散列) and, in 位处, the position
    // where the key was found last (an entry keeps its position, 按序值, while nothing is erased
    // and the table is not squeezed, and tables copied from one prototype share positions), so the
    // entry there is tried first and mostly holds the key. 位处 is a std::atomic or std::atomic_ref
    // of an integer, written with relaxed order: callers on several threads may share it, and a
    // stale position only costs a probe. 记位找 gives null when the key is absent; 记位取或建
    // inserts it with the value V().
    template <class P>
    [[gnu::always_inline]] V* 记位找(std::u32string_view 键, uint64_t h, P&& 位处) noexcept {
        if (V* 元 = 在位(static_cast<size_t>(位处.load(std::memory_order_relaxed)), 键, h)) [[likely]] return 元;
        return 记位找慢路(键, h, 位处);
    }
    template <class P>
    [[gnu::always_inline]] V& 记位取或建(std::u32string_view 键, uint64_t h, P&& 位处) {
        if (V* 元 = 在位(static_cast<size_t>(位处.load(std::memory_order_relaxed)), 键, h)) [[likely]] return *元;
        return 记位取或建慢路(键, h, 位处);
    }

    template <class K>
    bool contains(const K& 键) const noexcept { return 查找(文本键表细节::视(键)) != 无; }
    template <class K>
    size_t count(const K& 键) const noexcept { return contains(键) ? 1 : 0; }

    template <class K>
    V& at(const K& 键) {
        const size_t 号 = 查找(文本键表细节::视(键));
        if (号 == 无) 没有此键();
        return 项_[号].对().second;
    }
    template <class K>
    const V& at(const K& 键) const {
        const size_t 号 = 查找(文本键表细节::视(键));
        if (号 == 无) 没有此键();
        return 项_[号].对().second;
    }

    template <class K>
    [[gnu::noinline]] V& operator[](K&& 键) { return try_emplace(std::forward<K>(键)).first->second; }

    // Inserts (键, V(参数...)) unless 键 is there; the key text is copied only when inserted.
    template <class K, class... A>
    [[gnu::noinline]] std::pair<iterator, bool> try_emplace(K&& 键, A&&... 参数) {
        const std::u32string_view 视 = 文本键表细节::视(键);
        const uint64_t h = 文本键表细节::散列(视);
        const size_t 号 = 查找(视, h);
        if (号 != 无) return {iterator(项_ + 号, 项_ + 用量_), false};
        return {放在末尾(std::forward<K>(键), h, std::forward<A>(参数)...), true};
    }
    template <class K, class... A>
    std::pair<iterator, bool> emplace(K&& 键, A&&... 参数) {
        return try_emplace(std::forward<K>(键), std::forward<A>(参数)...);
    }
    template <class K, class W>
    std::pair<iterator, bool> insert_or_assign(K&& 键, W&& 新值) {
        auto 结果 = try_emplace(std::forward<K>(键), std::forward<W>(新值));
        if (!结果.second) 结果.first->second = std::forward<W>(新值);
        return 结果;
    }
    std::pair<iterator, bool> insert(const value_type& 对) { return try_emplace(对.first, 对.second); }
    std::pair<iterator, bool> insert(value_type&& 对) { return try_emplace(std::move(对.first), std::move(对.second)); }

    // The value of the entry inserted 号-th, in a table nothing was erased from (a copy of a
    // prototype of known layout, filled by position).
    V& 按序值(size_t 号) noexcept { return 项_[号].对().second; }

    // Returns the iterator to the entry after the erased one.
    iterator erase(const_iterator 处) noexcept {
        const size_t 号 = static_cast<size_t>(处.处_ - 项_);
        抹去(号);
        return iterator(项_ + 号 + 1, 项_ + 用量_);
    }
    iterator erase(iterator 处) noexcept { return erase(const_iterator(处)); }
    template <class K>
    size_t erase(const K& 键) noexcept {
        const size_t 号 = 查找(文本键表细节::视(键));
        if (号 == 无) return 0;
        抹去(号);
        return 1;
    }

    // Keeps the allocation for what follows.
    void clear() noexcept {
        for (size_t i = 0; i < 用量_; ++i) {
            if (项_[i].散列 == 空洞) continue;
            项_[i].对().~value_type();
            项_[i].散列 = 空洞;
        }
        if (桶_) std::memset(桶_, 0, 桶数() * sizeof(uint64_t));
        用量_ = 0;
        个数_ = 0;
    }

    void reserve(size_t 数) {
        if (数 > 容量_) 重排(容量取整(数));
    }

    void swap(文本键表& 另) noexcept {
        交换(另);
        自有存储();
        另.自有存储();
    }

private:
    static constexpr size_t 无 = ~size_t{0};
    [[noreturn, gnu::noinline]] static void 没有此键() { throw std::out_of_range("文本键表::at"); }
    static constexpr size_t 最小容量 = 4;

    size_t 桶数() const noexcept { return 容量_ * 2; }
    static size_t 容量取整(size_t 数) {
        if (数 > (size_t{1} << 30)) throw std::length_error("文本键表 too large");
        size_t 容 = 最小容量;
        while (容 < 数) 容 *= 2;
        return 容;
    }
    // The bucket a hash starts probing at: the top bits, the same ones the tag keeps.
    size_t 起桶(uint64_t 标签) const noexcept { return static_cast<size_t>(标签 >> (32 - 桶位_)); }

    size_t 查找(std::u32string_view 键) const noexcept {
        return 容量_ ? 查找(键, 文本键表细节::散列(键)) : 无;
    }
    size_t 查找(std::u32string_view 键, uint64_t h) const noexcept {
        if (!容量_) return 无;
        const uint64_t 标签 = h >> 32;
        const size_t 掩码 = 桶数() - 1;
        for (size_t b = 起桶(标签);; b = (b + 1) & 掩码) {
            const uint64_t 桶 = 桶_[b];
            if (!桶) return 无;
            if ((桶 >> 32) == 标签) {
                const size_t 号 = static_cast<size_t>(桶 & 0xFFFFFFFFu) - 1;
                if (项_[号].散列 == h && 视等(项_[号].对().first, 键)) return 号;
            }
        }
    }
    // Keys are short and a full hash matched already: a plain loop, no call.
    [[gnu::always_inline]] static bool 视等(const 键文本& a, std::u32string_view b) noexcept {
        const size_t n = a.size();
        if (n != b.size()) return false;
        const char32_t* const x = a.data();
        const char32_t* const y = b.data();
        for (size_t i = 0; i < n; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }

    // The value at position 位 when that entry holds 键 (hash h), else null.
    [[gnu::always_inline]] V* 在位(size_t 位, std::u32string_view 键, uint64_t h) noexcept {
        if (位 < 用量_ && 项_[位].散列 == h && 视等(项_[位].对().first, 键)) [[likely]]
            return &项_[位].对().second;
        return nullptr;
    }
    template <class P>
    [[gnu::noinline]] V* 记位找慢路(std::u32string_view 键, uint64_t h, P& 位处) noexcept {
        const size_t 号 = 查找(键, h);
        if (号 == 无) return nullptr;
        位处.store(static_cast<std::remove_cvref_t<decltype(位处.load())>>(号), std::memory_order_relaxed);
        return &项_[号].对().second;
    }
    template <class P>
    [[gnu::noinline]] V& 记位取或建慢路(std::u32string_view 键, uint64_t h, P& 位处) {
        size_t 号 = 查找(键, h);
        if (号 == 无) {
            放在末尾(键, h);
            号 = 用量_ - 1;
        }
        位处.store(static_cast<std::remove_cvref_t<decltype(位处.load())>>(号), std::memory_order_relaxed);
        return 项_[号].对().second;
    }

    template <class K>
    static 键文本 造键(K&& 键) {
        if constexpr (std::is_same_v<std::remove_cvref_t<K>, 键文本>) return 键文本(std::forward<K>(键));
        else return 键文本(文本键表细节::视(键));
    }

    // Appends an entry with a key that is not in the table yet.
    template <class K, class... A>
    [[gnu::noinline]] iterator 放在末尾(K&& 键, uint64_t h, A&&... 参数) {
        项* 新;
        if (用量_ == 容量_) [[unlikely]] {
            // The pair is made before the entries move: the arguments may refer into this table.
            value_type 对(std::piecewise_construct, std::forward_as_tuple(造键(std::forward<K>(键))),
                          std::forward_as_tuple(std::forward<A>(参数)...));
            重排(个数_ * 2 <= 容量_ && 容量_ ? 容量_ : 容量取整(容量_ + 1));
            新 = &项_[用量_];
            ::new (static_cast<void*>(新->存)) value_type(std::move(对));
        } else {
            新 = &项_[用量_];
            ::new (static_cast<void*>(新->存)) value_type(std::piecewise_construct, std::forward_as_tuple(造键(std::forward<K>(键))),
                                                         std::forward_as_tuple(std::forward<A>(参数)...));
        }
        项& 新项 = *新;
        新项.散列 = h;
        放入桶(h >> 32, 用量_);
        ++用量_;
        ++个数_;
        return iterator(&新项, 项_ + 用量_);
    }

    void 放入桶(uint64_t 标签, size_t 号) noexcept {
        const size_t 掩码 = 桶数() - 1;
        size_t b = 起桶(标签);
        while (桶_[b]) b = (b + 1) & 掩码;
        桶_[b] = (标签 << 32) | static_cast<uint64_t>(号 + 1);
    }

    // The copy constructor's work.
    void 复制自(const 文本键表& 另) {
        // A table without holes (a struct's prototype, most dictionaries) is copied whole.
        if (另.个数_ == 另.用量_ && 另.容量_) {
            char* 块 = static_cast<char*>(::operator new(存储字节(另.容量_)));
            try {
                整块复制(另, 块);
            } catch (...) {
                ::operator delete(static_cast<void*>(块));
                throw;
            }
            return;
        }
        reserve(另.个数_);
        for (size_t i = 0; i < 另.用量_; ++i) {
            const 项& 源 = 另.项_[i];
            if (源.散列 != 空洞) 放在末尾(源.对().first, 源.散列, 源.对().second);
        }
    }
    // The bytes of the index and entries for a capacity.
    static size_t 存储字节(size_t 容量) noexcept { return 容量 * 2 * sizeof(uint64_t) + 容量 * sizeof(项); }
    // Points the index and the entries at 块 (存储字节(容量) bytes), all buckets empty: the caller
    // fills the entries and owns or frees what the table used before.
    void 设存储(char* 块, size_t 容量) noexcept {
        static_assert(alignof(项) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        unsigned 位 = 0;
        while ((size_t{1} << 位) < 容量 * 2) ++位;
        std::memset(块, 0, 容量 * 2 * sizeof(uint64_t));
        桶_ = reinterpret_cast<uint64_t*>(块);
        项_ = reinterpret_cast<项*>(块 + 容量 * 2 * sizeof(uint64_t));
        容量_ = 容量;
        桶位_ = 位;
    }

    // Copies a table without holes into this empty one, in 块 (存储字节(另.容量_) bytes, which the
    // caller frees if this throws): the same capacity, the index as it stands (the entries keep
    // their numbers), each entry copied in place; no key is hashed or probed.
    void 整块复制(const 文本键表& 另, char* 块) {
        const size_t 桶字节 = 另.桶数() * sizeof(uint64_t);
        项* 新项 = reinterpret_cast<项*>(块 + 桶字节);
        size_t 已 = 0;
        try {
            for (; 已 < 另.用量_; ++已) {
                ::new (static_cast<void*>(新项[已].存)) value_type(另.项_[已].对());
                新项[已].散列 = 另.项_[已].散列;
            }
        } catch (...) {
            while (已) 新项[--已].对().~value_type();
            throw;
        }
        std::memcpy(块, 另.桶_, 桶字节);
        桶_ = reinterpret_cast<uint64_t*>(块);
        项_ = 新项;
        容量_ = 另.容量_;
        桶位_ = 另.桶位_;
        用量_ = 另.用量_;
        个数_ = 另.个数_;
    }
    // A table that took lent storage from another object moves its entries into its own.
    void 自有存储() noexcept {
        if (借来_) [[unlikely]] 重排(容量_);
    }

    // Removes entry 号: its bucket is emptied and the buckets after it in the same run are shifted
    // back where their probe allows, so no probe ever stops early at the new gap.
    [[gnu::noinline]] void 抹去(size_t 号) noexcept {
        项& 目 = 项_[号];
        const size_t 掩码 = 桶数() - 1;
        size_t b = 起桶(目.散列 >> 32);
        while ((桶_[b] & 0xFFFFFFFFu) != 号 + 1) b = (b + 1) & 掩码;
        for (size_t j = (b + 1) & 掩码; 桶_[j]; j = (j + 1) & 掩码) {
            const size_t 家 = 起桶(桶_[j] >> 32);
            // Bucket j may move into the gap at b unless its home lies cyclically in (b, j].
            const bool 留 = b <= j ? (b < 家 && 家 <= j) : (b < 家 || 家 <= j);
            if (留) continue;
            桶_[b] = 桶_[j];
            b = j;
        }
        桶_[b] = 0;
        // The value is destroyed last, with the table already consistent.
        value_type 旧 = std::move(目.对());
        目.对().~value_type();
        目.散列 = 空洞;
        --个数_;
        // 用量_ stays: end() and the iterators of the other entries stay valid.
    }

    // Moves the live entries, in order, into a new allocation of 新容量 entries (which may be the
    // present size: that squeezes the holes out) and rebuilds the index.
    [[gnu::noinline]] void 重排(size_t 新容量) {
        char* 块 = static_cast<char*>(::operator new(存储字节(新容量)));
        uint64_t* const 旧块 = 桶_;
        项* const 旧项 = 项_;
        const size_t 旧用量 = 用量_;
        const bool 旧借来 = 借来_;
        设存储(块, 新容量);
        size_t 新用量 = 0;
        for (size_t i = 0; i < 旧用量; ++i) {
            项& 旧 = 旧项[i];
            if (旧.散列 == 空洞) continue;
            ::new (static_cast<void*>(项_[新用量].存)) value_type(std::move(旧.对()));
            旧.对().~value_type();
            项_[新用量].散列 = 旧.散列;
            ++新用量;
        }
        if (旧块 && !旧借来) ::operator delete(static_cast<void*>(旧块));
        借来_ = false;
        用量_ = 新用量;
        for (size_t i = 0; i < 用量_; ++i) 放入桶(项_[i].散列 >> 32, i);
    }

    void 销毁() noexcept {
        for (size_t i = 0; i < 用量_; ++i)
            if (项_[i].散列 != 空洞) 项_[i].对().~value_type();
        释放块();
        借来_ = false;
        桶_ = nullptr;
        项_ = nullptr;
        容量_ = 用量_ = 个数_ = 0;
        桶位_ = 0;
    }
    void 释放块() noexcept {
        if (桶_ && !借来_) ::operator delete(static_cast<void*>(桶_));
    }
    void 交换(文本键表& 另) noexcept {
        std::swap(桶_, 另.桶_);
        std::swap(项_, 另.项_);
        std::swap(容量_, 另.容量_);
        std::swap(用量_, 另.用量_);
        std::swap(个数_, 另.个数_);
        std::swap(桶位_, 另.桶位_);
        std::swap(借来_, 另.借来_);
    }

    uint64_t* 桶_ = nullptr;  // start of the allocation; 容量_ * 2 buckets
    项* 项_ = nullptr;        // right after the buckets; 容量_ entries, the first 用量_ in use
    size_t 容量_ = 0;
    size_t 用量_ = 0;  // entries in use, live or erased
    size_t 个数_ = 0;  // live entries
    unsigned 桶位_ = 0;  // log2 of the bucket count
    bool 借来_ = false;  // the storage was lent (借存): never freed here
};
