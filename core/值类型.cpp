// Truth, equality and display text of the script value.
#include "core/值类型.h"
#include <algorithm>
#include <cstdint>
#include "core/数字格式.h"

bool 值::转布尔() const noexcept {
    switch (类型) {
        case 值类型枚举::数字: return 数字 != 0.0;  // NaN compares unequal to 0, so it is true
        case 值类型枚举::文本: return !文本.empty();
        case 值类型枚举::布尔: return 布尔;
        case 值类型枚举::列表: return 列表 && !列表->empty();
        case 值类型枚举::字典: return 字典 && !字典->empty();
        case 值类型枚举::函数: return true;
        default: return false;
    }
}

bool 值::等于(const 值& 另) const noexcept {
    if (类型 == 另.类型) {
        switch (类型) {
            case 值类型枚举::空值: return true;
            case 值类型枚举::数字: return 数字 == 另.数字;
            case 值类型枚举::文本: return 文本 == 另.文本;
            case 值类型枚举::布尔: return 布尔 == 另.布尔;
            case 值类型枚举::列表: return 列表 == 另.列表;
            case 值类型枚举::字典: return 字典 == 另.字典;
            case 值类型枚举::函数: return 函数 == 另.函数;
            default: return false;  // native handles are never equal, not even to themselves
        }
    }
    if (类型 == 值类型枚举::数字 && 另.类型 == 值类型枚举::布尔) return 另.布尔 == (数字 != 0.0);
    if (类型 == 值类型枚举::布尔 && 另.类型 == 值类型枚举::数字) return 布尔 == (另.数字 != 0.0);
    return false;
}

namespace {

// Containers nest without limit and may contain themselves (copies share their payloads), so the
// writer keeps the containers it is inside: one met again, or one nested too deep for the stack,
// is written as a fixed mark instead of being entered.
constexpr size_t 最大嵌套 = 512;

void 追加ASCII(std::u32string& 出, const std::string& 字节) {
    for (char c : 字节) 出.push_back(static_cast<char32_t>(static_cast<unsigned char>(c)));
}

void 写数字(std::u32string& 出, double 数) {
    // The cast to int32 is only defined inside its range (and never for NaN).
    if (数 > -2147483649.0 && 数 < 2147483648.0) {
        int32_t 整 = static_cast<int32_t>(数);
        if (static_cast<double>(整) == 数) {
            char 缓冲[12];
            char* p = 缓冲 + sizeof 缓冲;
            uint32_t 绝对 = 整 < 0 ? 0u - static_cast<uint32_t>(整) : static_cast<uint32_t>(整);
            do { *--p = static_cast<char>('0' + 绝对 % 10); 绝对 /= 10; } while (绝对);
            if (整 < 0) *--p = '-';
            for (; p < 缓冲 + sizeof 缓冲; ++p) 出.push_back(static_cast<char32_t>(*p));
            return;
        }
    }
    std::string 字节;
    追加通用格式数字(字节, 数);
    追加ASCII(出, 字节);
}

struct 文本写入器 {
    std::u32string& 出;
    std::vector<const void*> 正在写;

    bool 可进入(const void* 容器) const {
        return 正在写.size() < 最大嵌套 &&
               std::find(正在写.begin(), 正在写.end(), 容器) == 正在写.end();
    }

    void 写(const 值& v) {
        switch (v.类型) {
            case 值类型枚举::空值: 出 += U"空值"; break;
            case 值类型枚举::数字: 写数字(出, v.数字); break;
            case 值类型枚举::文本: 出 += v.文本.串(); break;
            case 值类型枚举::布尔: 出 += v.布尔 ? U"真" : U"假"; break;
            case 值类型枚举::列表: 写列表(v.列表.get()); break;
            case 值类型枚举::字典: 写字典(v.字典.get()); break;
            case 值类型枚举::函数: 出 += U"<函数>"; break;
            default: break;
        }
    }

    void 写列表(const 值列表* 表) {
        if (!表 || 表->empty()) { 出 += U"[]"; return; }
        if (!可进入(表)) { 出 += U"[...]"; return; }
        正在写.push_back(表);
        出.push_back(U'[');
        bool 首个 = true;
        for (const 值& 元素 : *表) {
            if (!首个) 出 += U", ";
            首个 = false;
            写(元素);
        }
        出.push_back(U']');
        正在写.pop_back();
    }

    void 写字典(const 值字典* 表) {
        if (!表 || 表->empty()) { 出 += U"{}"; return; }
        if (!可进入(表)) { 出 += U"{...}"; return; }
        正在写.push_back(表);
        出.push_back(U'{');
        bool 首个 = true;
        for (const auto& [键, 元素] : *表) {
            if (!首个) 出 += U", ";
            首个 = false;
            出 += 键;
            出 += U": ";
            写(元素);
        }
        出.push_back(U'}');
        正在写.pop_back();
    }
};

}  // namespace

void 值::复制载荷(const 值& 另) {
    文本 = 另.文本; 列表 = 另.列表; 字典 = 另.字典;
    函数 = 另.函数; 对象 = 另.对象; 对象类型 = 另.对象类型;
}

void 值::移入载荷(值& 另) noexcept {
    文本 = std::move(另.文本); 列表 = std::move(另.列表); 字典 = std::move(另.字典);
    函数 = std::move(另.函数); 对象 = std::move(另.对象); 对象类型 = std::move(另.对象类型);
}

std::u32string 值::转文本() const {
    if (类型 == 值类型枚举::文本) return 文本.串();
    std::u32string 出;
    文本写入器{出, {}}.写(*this);
    return 出;
}
