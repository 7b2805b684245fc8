// Truth, equality and display text of the script value.
#include "core/值类型.h"
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_set>
#include <vector>
#include "core/数字格式.h"
#include "core/扩展钩子.h"

bool 值::转布尔() const noexcept {
    switch (类型) {
        case 值类型枚举::数字: return 数字_ != 0.0;  // NaN compares unequal to 0, so it is true
        case 值类型枚举::文本: return !文本_.empty();
        case 值类型枚举::布尔: return 布尔_;
        case 值类型枚举::列表: return 取列表() && !取列表()->empty();
        case 值类型枚举::字典: return 取字典() && !取字典()->empty();
        case 值类型枚举::函数: return true;
        default: return false;
    }
}

bool 值::等于(const 值& 另) const noexcept {
    if (类型 == 另.类型) {
        switch (类型) {
            case 值类型枚举::空值: return true;
            case 值类型枚举::数字: return 数字_ == 另.数字_;
            case 值类型枚举::文本: return 文本_ == 另.文本_;
            case 值类型枚举::布尔: return 布尔_ == 另.布尔_;
            case 值类型枚举::列表: return 取列表() == 另.取列表();
            case 值类型枚举::字典: return 取字典() == 另.取字典();
            case 值类型枚举::函数: return 取函数() == 另.取函数();
            default: return false;  // native handles are never equal, not even to themselves
        }
    }
    if (类型 == 值类型枚举::数字 && 另.类型 == 值类型枚举::布尔) return 另.布尔_ == (数字_ != 0.0);
    if (类型 == 值类型枚举::布尔 && 另.类型 == 值类型枚举::数字) return 布尔_ == (另.数字_ != 0.0);
    return false;
}

namespace {

void 追加ASCII(std::u32string& 出, const std::string& 字节) {
    for (char c : 字节) 出.push_back(static_cast<char32_t>(static_cast<unsigned char>(c)));
}

// A number's own text (出 empty, 长 characters) is mostly joined to a short word next
// ("k" + 到文本(i)): room for nine characters costs the heap no more than an exact fit for four or
// more, and spares that join a reallocation.
void 留数字余地(std::u32string& 出, size_t 长) {
    if (出.empty()) 出.reserve(std::max<size_t>(长, 9));
}

void 写数字(std::u32string& 出, double 数) {
    // The cast to int32 is only defined inside its range (and never for NaN).
    if (数 > -2147483649.0 && 数 < 2147483648.0) {
        int32_t 整 = static_cast<int32_t>(数);
        if (static_cast<double>(整) == 数) {
            // Written backwards into a buffer and appended at once: one allocation at most.
            char32_t 缓冲[12];
            char32_t* const 尾 = 缓冲 + std::size(缓冲);
            char32_t* p = 尾;
            uint32_t 绝对 = 整 < 0 ? 0u - static_cast<uint32_t>(整) : static_cast<uint32_t>(整);
            // Two digits per division.
            while (绝对 >= 100) {
                const uint32_t 两位 = 绝对 % 100;
                绝对 /= 100;
                *--p = static_cast<char32_t>(U'0' + 两位 % 10);
                *--p = static_cast<char32_t>(U'0' + 两位 / 10);
            }
            if (绝对 >= 10) {
                *--p = static_cast<char32_t>(U'0' + 绝对 % 10);
                *--p = static_cast<char32_t>(U'0' + 绝对 / 10);
            } else {
                *--p = static_cast<char32_t>(U'0' + 绝对);
            }
            if (整 < 0) *--p = U'-';
            留数字余地(出, static_cast<size_t>(尾 - p));
            出.append(p, static_cast<size_t>(尾 - p));
            return;
        }
    }
    std::string 字节;
    追加通用格式数字(字节, 数);
    留数字余地(出, 字节.size());
    追加ASCII(出, 字节);
}

// Containers nest without limit and may contain themselves (copies share their payloads), so the
// writer walks them with its own stack instead of the native one, and keeps the set of containers
// it is inside: one met again there is a cycle and is written as a fixed mark instead of entered.
class 文本写入器 {
public:
    explicit 文本写入器(std::u32string& 出) : 出_(出) {}

    void 写(const 值& 根) {
        写一个(根);
        while (!栈_.empty()) {
            层& 顶 = 栈_.back();
            if (顶.列表) {
                if (顶.下标 == 顶.列表->size()) { 离开(U']'); continue; }
                if (顶.下标) 出_ += U", ";
                const 值& 元素 = (*顶.列表)[顶.下标++];
                写一个(元素);  // may grow the stack: 顶 is not used after this
            } else {
                if (顶.位置 == 顶.字典->end()) { 离开(U'}'); continue; }
                if (顶.位置 != 顶.字典->begin()) 出_ += U", ";
                const auto& [键, 元素] = *顶.位置++;
                出_ += 键;
                出_ += U": ";
                写一个(元素);
            }
        }
    }

private:
    // A container being written: a list with the index of its next element, or a dictionary with
    // the position of its next entry.
    struct 层 {
        const 值列表* 列表 = nullptr;
        const 值字典* 字典 = nullptr;
        size_t 下标 = 0;
        值字典::const_iterator 位置{};
    };

    // The containers on the stack: the lowest few are found by a scan of the stack, the rest (only
    // deep nesting has any) in a set.
    static constexpr size_t 扫描层数 = 32;
    std::u32string& 出_;
    std::vector<层> 栈_;
    std::unordered_set<const void*> 深层_;

    static const void* 容器(const 层& 层) noexcept {
        return 层.列表 ? static_cast<const void*>(层.列表) : static_cast<const void*>(层.字典);
    }

    // Whether 表 is being written already; if not, it is recorded as being written from now on.
    bool 进入(const void* 表) {
        const size_t 浅 = std::min(栈_.size(), 扫描层数);
        for (size_t i = 0; i < 浅; ++i)
            if (容器(栈_[i]) == 表) return false;
        if (栈_.size() < 扫描层数) return true;
        return 深层_.insert(表).second;
    }

    // Writes a scalar whole, or opens a container (the loop in 写 writes its elements).
    void 写一个(const 值& v) {
        switch (v.类型) {
            case 值类型枚举::空值: 出_ += U"空值"; break;
            case 值类型枚举::数字: 写数字(出_, v.取数字()); break;
            case 值类型枚举::文本: 出_ += v.取文本().串(); break;
            case 值类型枚举::布尔: 出_ += v.取布尔() ? U"真" : U"假"; break;
            case 值类型枚举::列表: {
                const 值列表* 表 = v.取列表().get();
                if (!表 || 表->empty()) { 出_ += U"[]"; break; }
                if (!进入(表)) { 出_ += U"[...]"; break; }
                出_.push_back(U'[');
                栈_.push_back(层{表, nullptr, 0, {}});
                break;
            }
            case 值类型枚举::字典: {
                const 值字典* 表 = v.取字典().get();
                if (!表 || 表->empty()) { 出_ += U"{}"; break; }
                if (!进入(表)) { 出_ += U"{...}"; break; }
                出_.push_back(U'{');
                栈_.push_back(层{nullptr, 表, 0, 表->begin()});
                break;
            }
            case 值类型枚举::函数: 出_ += U"<函数>"; break;
            case 值类型枚举::对象: {
                if (!扩展钩子.对象显示类型名) break;
                const 值列表* 表 = v.取列表().get();
                if (!表) {
                    出_ += U'<';
                    出_ += v.取对象类型().串();
                    出_ += U'>';
                    break;
                }
                // Shown exactly as a list of the same elements.
                if (表->empty()) { 出_ += U"[]"; break; }
                if (!进入(表)) { 出_ += U"[...]"; break; }
                出_.push_back(U'[');
                栈_.push_back(层{表, nullptr, 0, {}});
                break;
            }
            default: break;
        }
    }

    void 离开(char32_t 收尾) {
        if (栈_.size() > 扫描层数) 深层_.erase(容器(栈_.back()));
        出_.push_back(收尾);
        栈_.pop_back();
    }
};

}  // namespace

namespace {

// The containers waiting to be freed by the release under way on this thread; null when none is.
// A plain pointer, so nothing has to be destroyed at thread end before the thread's last values.
struct 释放队列 {
    std::vector<std::shared_ptr<值列表>> 列表;
    std::vector<std::shared_ptr<值字典>> 字典;
};
thread_local 释放队列* t释放队列 = nullptr;

// Moves the payload into the queue; when memory runs out it stays and is freed in place.
template <class T>
void 排入(std::vector<std::shared_ptr<T>>& 队列, std::shared_ptr<T>& 载荷) noexcept {
    // Only the sole holder frees the container; anyone else just drops a reference. (Another thread
    // dropping its reference at the same moment may leave both seeing 2: then the container is
    // freed in place, one level, and its elements come back here.)
    if (载荷.use_count() != 1) return;
    try {
        队列.push_back(std::move(载荷));
    } catch (...) {
    }
}

// Lets go of a list's or dictionary's block that no value points at any more: deleted, or, when it
// shares one allocation with its payload, its reference to that allocation dropped (a local takes
// it first: the allocation, the block included, goes when that reference was the last).
template <class T>
void 放开载荷块(值载荷块<T>* 块) noexcept {
    if (!块) return;
    if (!块->同体) {
        delete 块;
        return;
    }
    std::shared_ptr<T> 末 = std::move(块->指针);
}

}  // namespace

void 值::释放块(值类型枚举 t, const 计数块* 块) noexcept {
    计数块* 可改 = const_cast<计数块*>(块);
    switch (t) {
        case 值类型枚举::文本: delete static_cast<共享文本::块*>(可改); return;
        case 值类型枚举::函数: delete static_cast<值载荷块<函数对象>*>(可改); return;
        case 值类型枚举::对象: delete static_cast<值对象块*>(可改); return;
        default: break;
    }
    auto* 列表块 = t == 值类型枚举::列表 ? static_cast<值载荷块<值列表>*>(可改) : nullptr;
    auto* 字典块 = t == 值类型枚举::字典 ? static_cast<值载荷块<值字典>*>(可改) : nullptr;
    if (t释放队列) {
        // Inside a release: the outermost one frees the container after this destructor returns.
        if (列表块) 排入(t释放队列->列表, 列表块->指针);
        if (字典块) 排入(t释放队列->字典, 字典块->指针);
        放开载荷块(列表块);
        放开载荷块(字典块);
        return;
    }
    释放队列 队列;
    t释放队列 = &队列;
    放开载荷块(列表块);
    放开载荷块(字典块);
    // Freeing one container destroys its elements, which queue the containers they held alone.
    while (!队列.列表.empty() || !队列.字典.empty()) {
        if (!队列.列表.empty()) {
            std::shared_ptr<值列表> 末 = std::move(队列.列表.back());
            队列.列表.pop_back();
            末.reset();
        } else {
            std::shared_ptr<值字典> 末 = std::move(队列.字典.back());
            队列.字典.pop_back();
            末.reset();
        }
    }
    t释放队列 = nullptr;
}

std::u32string 值::转文本() const {
    if (类型 == 值类型枚举::文本) return 文本_.串();
    std::u32string 出;
    // A number needs none of the writer's bookkeeping for containers.
    if (类型 == 值类型枚举::数字) 写数字(出, 数字_);
    else 文本写入器(出).写(*this);
    return 出;
}
