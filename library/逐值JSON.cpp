#include "library/逐值JSON.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>
#include "core/线程对象.h"
#include "core/轻量JSON生成器.h"
#include "core/轻量JSON解析器.h"

namespace {
namespace 逐值JSON_内部 {

constexpr size_t 最深 = static_cast<size_t>(轻量JSON解析器::最大嵌套层数);

// A character that is neither ASCII nor in the Basic Multilingual Plane, after the trip through
// UTF-8 the texts of the tree path take (utf32转utf8 then utf8转utf32): one with bit 21 set is
// lost, any other keeps its low 21 bits. Returns false when it is lost.
inline bool 平面外字符(char32_t& c) {
    if (c & 0x200000u) return false;
    c &= 0x1FFFFFu;
    return true;
}

// A character of a text that is copied as it is, written or read. Not so: the quote and the
// backslash, U+FEFF (the tree path drops it: utf8转utf32 skips every byte-order mark), characters
// beyond the BMP (平面外字符) and, when writing, the control characters.
// ASCII is decided by a table (one load for the four comparisons): bit 0 when read, bit 1 when
// written.
constexpr auto 原样ASCII = [] {
    std::array<uint8_t, 128> 表{};
    for (char32_t c = 0; c < 128; ++c)
        if (c != U'"' && c != U'\\') 表[c] = c >= 0x20u ? 3 : 1;
    return 表;
}();
inline bool 原样字符(char32_t c) {
    return c < 0x80u ? (原样ASCII[c] & 1) != 0 : c < 0x10000u && c != 0xFEFFu;
}
inline bool 原样写出(char32_t c) {
    return c < 0x80u ? (原样ASCII[c] & 2) != 0 : c < 0x10000u && c != 0xFEFFu;
}

// The text being written: room is made before each piece, which is then written through a pointer.
class 写出缓冲 {
public:
    // Room for n more characters at the end; write them through the pointer, then call 到(end).
    char32_t* 留(size_t n) {
        if (串_.size() - 长_ < n) 串_.resize(std::max(串_.size() * 2, 长_ + n + 256));
        return 串_.data() + 长_;
    }
    void 到(const char32_t* 尾) { 长_ = static_cast<size_t>(尾 - 串_.data()); }
    void 写(std::u32string_view 段) { 到(std::copy(段.begin(), 段.end(), 留(段.size()))); }
    void 写(char32_t c) { char32_t* w = 留(1); *w = c; 到(w + 1); }
    std::u32string 取出() const { return std::u32string(串_.data(), 长_); }
    void 清空() {
        长_ = 0;
        // A huge text's room is not kept for good.
        if (串_.size() > (size_t{1} << 20)) std::u32string().swap(串_);
    }

private:
    std::u32string 串_;
    size_t 长_ = 0;
};

void 写文本(写出缓冲& 出, std::u32string_view 文本) {
    static constexpr char32_t 数码[] = U"0123456789abcdef";
    // Six characters at most for each one ("\u001f"), and the quotes.
    char32_t* w = 出.留(文本.size() * 6 + 2);
    *w++ = U'"';
    for (char32_t c : 文本) {
        if (原样写出(c)) [[likely]] {
            *w++ = c;
            continue;
        }
        switch (c) {
            case U'\b': *w++ = U'\\'; *w++ = U'b'; break;
            case U'\t': *w++ = U'\\'; *w++ = U't'; break;
            case U'\n': *w++ = U'\\'; *w++ = U'n'; break;
            case U'\f': *w++ = U'\\'; *w++ = U'f'; break;
            case U'\r': *w++ = U'\\'; *w++ = U'r'; break;
            case U'"': *w++ = U'\\'; *w++ = U'"'; break;
            case U'\\': *w++ = U'\\'; *w++ = U'\\'; break;
            case 0xFEFFu: break;
            default:
                if (c < 0x20u) {
                    *w++ = U'\\';
                    *w++ = U'u';
                    *w++ = U'0';
                    *w++ = U'0';
                    *w++ = 数码[c >> 4];
                    *w++ = 数码[c & 15];
                } else if (平面外字符(c)) {
                    *w++ = c;  // never escaped: its UTF-8 bytes were all above 0x7F
                }
        }
    }
    *w++ = U'"';
    出.到(w);
}

void 写数(写出缓冲& 出, double 数) {
    char 缓冲[32];
    char* 止 = 轻量JSON生成器::数字文本(数, 缓冲);
    if (!止) { 出.写(U"null"); return; }
    出.到(std::copy(缓冲, 止, 出.留(static_cast<size_t>(止 - 缓冲))));
}

// 路径 holds the containers from the top value down to the one being written: meeting one of them
// again means the value contains itself. Recursion is bounded by 最深.
bool 写值(const 值& v, 写出缓冲& 出, std::vector<const void*>& 路径) {
    switch (v.类型) {
        case 值类型枚举::数字: 写数(出, v.取数字()); return true;
        case 值类型枚举::文本: 写文本(出, v.取文本().串()); return true;
        case 值类型枚举::布尔: 出.写(v.取布尔() ? U"true" : U"false"); return true;
        case 值类型枚举::列表:
        case 值类型枚举::字典: break;
        default: 出.写(U"null"); return true;
    }
    const bool 是列表 = v.类型 == 值类型枚举::列表;
    const void* 容器 = 是列表 ? static_cast<const void*>(v.取列表().get())
                              : static_cast<const void*>(v.取字典().get());
    if (!容器) {
        出.写(路径.size() >= 最深 ? U"null" : 是列表 ? U"[]" : U"{}");
        return true;
    }
    if (路径.size() >= 最深 || std::find(路径.begin(), 路径.end(), 容器) != 路径.end()) return false;
    路径.push_back(容器);
    if (是列表) {
        const 值列表& 表 = *v.取列表();
        出.写(U'[');
        for (size_t i = 0; i < 表.size(); ++i) {
            if (i) 出.写(U',');
            if (!写值(表[i], 出, 路径)) return false;
        }
        出.写(U']');
    } else {
        出.写(U'{');
        bool 首个 = true;
        for (const auto& [键, 元素] : *v.取字典()) {
            if (!首个) 出.写(U',');
            首个 = false;
            写文本(出, 键);
            出.写(U':');
            if (!写值(元素, 出, 路径)) return false;
        }
        出.写(U'}');
    }
    路径.pop_back();
    return true;
}

// Short texts (one to three characters of the BMP) met again while one JSON text is read share one
// block: texts are immutable, so the sharing cannot be seen, and each repeat saves an allocation.
struct 短文本缓存 {
    struct 项 {
        uint64_t 码 = 0;  // the length and the characters; 0 for an empty slot
        共享文本 文本;
    };
    std::array<项, 64> 项表{};
    bool 用过 = false;

    值 取(std::u32string&& 文本) {
        uint64_t 码 = 文本.size();
        for (size_t i = 0; i < 文本.size(); ++i) {
            if (文本[i] >= 0x10000u) return 值(std::move(文本));
            码 |= static_cast<uint64_t>(文本[i]) << (2 + 16 * i);
        }
        项& 槽 = 项表[(码 * 0x9E3779B97F4A7C15ull) >> 58];
        if (槽.码 != 码) {
            槽.码 = 码;
            槽.文本 = 共享文本(std::move(文本));
            用过 = true;
        }
        return 值(槽.文本);
    }
    void 清空() {
        if (!用过) return;
        for (项& e : 项表) e = 项();
        用过 = false;
    }
};

using 键值对栈 = std::vector<std::pair<键文本, 值>>;

// A hand-written reader over UTF-32 that accepts exactly what 轻量JSON解析器 accepts of the same text
// in UTF-8. Recursion is bounded as there: containers nest at most 最深 deep.
class 读者 {
public:
    读者(const char32_t* 起, const char32_t* 尾, 值列表& 栈, 键值对栈& 对栈, 短文本缓存& 短文本)
        : p_(起), 尾_(尾), 栈_(栈), 对栈_(对栈), 短文本_(短文本) {}

    bool 读全部(值& 出) {
        跳过空白();
        if (!读值(出)) return false;
        跳过空白();
        return p_ == 尾_;
    }

private:
    const char32_t* p_;
    const char32_t* const 尾_;
    size_t 层_ = 0;
    值列表& 栈_;  // the elements of the arrays being read, innermost last
    键值对栈& 对栈_;  // the entries of the objects being read, innermost last
    短文本缓存& 短文本_;
    std::string 数字_;
    std::u32string 键缓冲_;

    void 跳过空白() {
        // Every white-space character is at most ' ': one comparison answers for the rest.
        while (p_ < 尾_ && *p_ <= U' ' && (*p_ == U' ' || *p_ == U'\t' || *p_ == U'\n' || *p_ == U'\r')) ++p_;
    }

    bool 读值(值& 出) {
        跳过空白();
        if (p_ >= 尾_) return false;
        switch (*p_) {
            case U'"': {
                std::u32string 文本;
                if (!读文本(文本)) return false;
                出 = 文本.size() - 1 < 3 ? 短文本_.取(std::move(文本)) : 值(std::move(文本));
                return true;
            }
            case U'[': return 读数组(出);
            case U'{': return 读对象(出);
            case U't': case U'f': case U'n': return 读字面量(出);
            default:
                if (*p_ == U'-' || (*p_ >= U'0' && *p_ <= U'9')) return 读数(出);
                return false;
        }
    }

    bool 读数组(值& 出) {
        if (层_ >= 最深) return false;
        ++p_;
        跳过空白();
        if (p_ < 尾_ && *p_ == U']') {
            ++p_;
            出 = 值::新列表();
            return true;
        }
        ++层_;
        // The elements wait on the shared stack, so the list is made once at its final size.
        const size_t 起点 = 栈_.size();
        while (p_ < 尾_) {
            值 元素;
            if (!读值(元素)) return false;
            栈_.push_back(std::move(元素));
            跳过空白();
            if (p_ >= 尾_) return false;
            const char32_t c = *p_++;
            if (c == U',') continue;
            if (c != U']') return false;
            --层_;
            const auto 首 = 栈_.begin() + static_cast<std::ptrdiff_t>(起点);
            出 = 值::新列表(std::make_move_iterator(首), std::make_move_iterator(栈_.end()));
            栈_.erase(首, 栈_.end());
            return true;
        }
        return false;
    }

    bool 读对象(值& 出) {
        if (层_ >= 最深) return false;
        ++p_;
        跳过空白();
        if (p_ >= 尾_) return false;
        if (*p_ == U'}') {
            ++p_;
            出 = 值::新字典();
            return true;
        }
        ++层_;
        // The entries wait on the shared stack, so the table is made once at its final size.
        const size_t 起点 = 对栈_.size();
        for (;;) {
            跳过空白();
            // The key is read into one reused buffer: a short key then costs no allocation.
            键缓冲_.clear();
            if (!读文本(键缓冲_)) return false;
            键文本 键(键缓冲_);
            跳过空白();
            if (p_ >= 尾_ || *p_ != U':') return false;
            ++p_;
            值 元素;
            if (!读值(元素)) return false;
            对栈_.emplace_back(std::move(键), std::move(元素));
            跳过空白();
            if (p_ >= 尾_) return false;
            const char32_t c = *p_++;
            if (c == U',') {
                if (p_ >= 尾_) return false;
                continue;
            }
            if (c == U'}') break;
            return false;
        }
        --层_;
        const auto 首 = 对栈_.begin() + static_cast<std::ptrdiff_t>(起点);
        值 结果 = 值::新字典留(static_cast<size_t>(对栈_.end() - 首));
        值字典& 表 = *结果.取字典();
        // A repeated key keeps its first place and takes the last value, as the tree path does.
        for (auto 对 = 首; 对 != 对栈_.end(); ++对) {
            auto [处, 新] = 表.try_emplace(std::move(对->first), std::move(对->second));
            if (!新) 处->second = std::move(对->second);
        }
        对栈_.erase(首, 对栈_.end());
        出 = std::move(结果);
        return true;
    }

    static int 十六进制位(char32_t c) {
        if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
        if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
        if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
        return -1;
    }
    // The value of the four hexadecimal digits at q, or -1.
    static long 四位十六进制(const char32_t* q) {
        long v = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = 十六进制位(q[i]);
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    }

    bool 读文本(std::u32string& 出) {
        if (p_ >= 尾_ || *p_ != U'"') return false;
        ++p_;
        while (p_ < 尾_) {
            const char32_t* 起 = p_;
            while (p_ < 尾_ && 原样字符(*p_)) ++p_;
            出.append(起, p_);
            if (p_ >= 尾_) break;
            char32_t c = *p_++;
            if (c == U'"') return true;
            if (c != U'\\') {
                if (c != 0xFEFFu && 平面外字符(c)) 出.push_back(c);
                continue;
            }
            if (p_ >= 尾_) return false;
            switch (*p_++) {
                case U'"': 出.push_back(U'"'); break;
                case U'\\': 出.push_back(U'\\'); break;
                case U'/': 出.push_back(U'/'); break;
                case U'b': 出.push_back(U'\b'); break;
                case U'f': 出.push_back(U'\f'); break;
                case U'n': 出.push_back(U'\n'); break;
                case U'r': 出.push_back(U'\r'); break;
                case U't': 出.push_back(U'\t'); break;
                case U'u':
                    if (!读Unicode转义(出)) return false;
                    break;
                default: return false;
            }
        }
        return false;
    }

    // After "\u": a high surrogate directly followed by the escape of a low one is the pair's one
    // character; a surrogate without its partner stays on its own; U+FEFF is dropped.
    bool 读Unicode转义(std::u32string& 出) {
        if (尾_ - p_ < 4) return false;
        const long 单元 = 四位十六进制(p_);
        if (单元 < 0) return false;
        p_ += 4;
        if (单元 >= 0xD800 && 单元 <= 0xDBFF && 尾_ - p_ >= 6 && p_[0] == U'\\' && p_[1] == U'u') {
            const long 低 = 四位十六进制(p_ + 2);
            if (低 >= 0xDC00 && 低 <= 0xDFFF) {
                p_ += 6;
                出.push_back(static_cast<char32_t>(0x10000 + ((单元 - 0xD800) << 10) + (低 - 0xDC00)));
                return true;
            }
        }
        if (单元 != 0xFEFF) 出.push_back(static_cast<char32_t>(单元));
        return true;
    }

    static bool 是数字(char32_t c) { return c >= U'0' && c <= U'9'; }

    bool 读数(值& 出) {
        const char32_t* const 起 = p_;
        const char32_t* q = p_;
        if (q < 尾_ && *q == U'-') ++q;
        const char32_t* const 整数起 = q;
        while (q < 尾_ && 是数字(*q)) ++q;
        const char32_t* const 整数止 = q;
        if (q < 尾_ && *q == U'.') {
            ++q;
            while (q < 尾_ && 是数字(*q)) ++q;
        }
        if (q < 尾_ && (*q == U'e' || *q == U'E')) {
            ++q;
            if (q < 尾_ && (*q == U'+' || *q == U'-')) ++q;
            while (q < 尾_ && 是数字(*q)) ++q;
        }
        p_ = q;
        // Plain integers of up to 15 digits are exact in a double: from_chars would give the same.
        if (q == 整数止 && 整数止 > 整数起 && 整数止 - 整数起 <= 15) {
            long long 数 = 0;
            for (const char32_t* d = 整数起; d < 整数止; ++d) 数 = 数 * 10 + static_cast<long long>(*d - U'0');
            const double 值数 = static_cast<double>(数);
            出 = 值::从数字(整数起 != 起 ? -值数 : 值数);
            return true;
        }
        // Only ASCII was scanned. from_chars reads the longest valid prefix, as the tree path does.
        数字_.assign(起, q);
        double 数 = 0;
        const auto r = std::from_chars(数字_.data(), 数字_.data() + 数字_.size(), 数);
        if (r.ec != std::errc()) return false;
        出 = 值::从数字(数);
        return true;
    }

    bool 读字面量(值& 出) {
        const auto 剩余 = 尾_ - p_;
        auto 是 = [&](std::u32string_view 词) {
            return static_cast<size_t>(剩余) >= 词.size() && std::u32string_view(p_, 词.size()) == 词;
        };
        if (是(U"true")) {
            p_ += 4;
            出 = 值::从布尔(true);
        } else if (是(U"false")) {
            p_ += 5;
            出 = 值::从布尔(false);
        } else if (是(U"null")) {
            p_ += 4;
            出 = 值();
        } else {
            return false;
        }
        return true;
    }
};

// The reader's element and entry stacks, kept by the thread between texts so that they grow only once.
struct 读者栈 {
    值列表 栈;
    键值对栈 对栈;
    短文本缓存 短文本;
};

}  // namespace 逐值JSON_内部
}  // namespace

bool 值写成JSON文本(const 值& v, std::u32string& 出) {
    逐值JSON_内部::写出缓冲& 缓冲 = 本线程对象<逐值JSON_内部::写出缓冲>();
    std::vector<const void*> 路径;
    const bool 成功 = 逐值JSON_内部::写值(v, 缓冲, 路径);
    if (成功) 出 = 缓冲.取出();
    缓冲.清空();
    return 成功;
}

bool JSON文本读成值(std::u32string_view 文本, 值& 出) {
    const char32_t* 起 = 文本.data();
    const char32_t* 尾 = 起 + 文本.size();
    if (起 < 尾 && *起 == 0xFEFFu) ++起;
    逐值JSON_内部::读者栈& 线程 = 本线程对象<逐值JSON_内部::读者栈>();
    值列表& 栈 = 线程.栈;
    逐值JSON_内部::键值对栈& 对栈 = 线程.对栈;
    // Not 0 only if a text is being read further up on this thread.
    const size_t 底 = 栈.size();
    const size_t 对底 = 对栈.size();
    值 结果;
    const bool 成功 = 逐值JSON_内部::读者(起, 尾, 栈, 对栈, 线程.短文本).读全部(结果);
    栈.erase(栈.begin() + static_cast<std::ptrdiff_t>(底), 栈.end());
    对栈.erase(对栈.begin() + static_cast<std::ptrdiff_t>(对底), 对栈.end());
    if (底 == 0 && 对底 == 0) {
        // A huge container's room is not kept for good, nor the texts of this one.
        if (栈.capacity() > (size_t{1} << 16)) 值列表().swap(栈);
        if (对栈.capacity() > (size_t{1} << 16)) 逐值JSON_内部::键值对栈().swap(对栈);
        线程.短文本.清空();
    }
    if (!成功) return false;
    出 = std::move(结果);
    return true;
}
