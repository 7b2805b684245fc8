// JSON builtins and the conversions between script values and light JSON values.
#include "library/JSON内置.h"
#include <algorithm>
#include <vector>
#include "core/平台.h"
#include "core/文本转换.h"
#include "core/轻量JSON.h"
#include "library/写入锁.h"
#include "library/逐值JSON.h"

namespace {

// The depth limit is the parser's own nesting limit, so 转JSON refuses anything the reader would
// reject, and 转值 stops at the same depth.
constexpr int 最大层数 = 轻量JSON解析器::最大嵌套层数;

// The containers on the path from the top value down: one met again on that path contains itself.
void 转JSON(const 值& v, JSON值& 出, std::vector<const void*>& 路径, bool& 完整) {
    // Scalars convert directly, with text going from UTF-32 to UTF-8; every other type becomes
    // JSON null without touching 完整.
    switch (v.类型) {
        case 值类型枚举::数字: 出 = JSON值::创建数字(v.取数字()); return;
        case 值类型枚举::文本: 出 = JSON值::创建字符串(utf32转utf8(v.取文本().串())); return;
        case 值类型枚举::布尔: 出 = JSON值::创建布尔(v.取布尔()); return;
        case 值类型枚举::列表:
        case 值类型枚举::字典: break;
        default: 出 = JSON值::创建空值(); return;
    }
    const bool 是列表 = v.类型 == 值类型枚举::列表;
    // The shared storage pointer identifies the container, and it may be null, in which case the
    // nesting check is skipped.
    const void* 容器 = 是列表 ? static_cast<const void*>(v.取列表().get())
                              : static_cast<const void*>(v.取字典().get());
    // Cut short when the path already holds the limit's count of ancestors or this very container.
    // Example: a list holding itself pushes its pointer, the inner call finds it on the path and
    // writes null. A container shared by two siblings is converted twice, because it is popped
    // before the second sibling.
    if (容器 && (路径.size() >= static_cast<size_t>(最大层数) ||
                 std::find(路径.begin(), 路径.end(), 容器) != 路径.end())) {
        完整 = false;
        出 = JSON值::创建空值();
        return;
    }
    // Pushed before the children and popped after them, so 路径 holds only the current chain of
    // ancestors.
    路径.push_back(容器);
    if (是列表) {
        出 = JSON值::创建数组();
        if (v.取列表()) {
            // Slots are made first and filled in place, so element i always lands at index i, even
            // when it is cut short.
            出.数组.resize(v.取列表()->size());
            for (size_t i = 0; i < v.取列表()->size(); ++i) 转JSON((*v.取列表())[i], 出.数组[i], 路径, 完整);
        }
    } else {
        出 = JSON值::创建对象();
        if (v.取字典()) {
            出.成员.reserve(v.取字典()->size());
            for (const auto& [键, 元素] : *v.取字典()) {
                // The member is appended before its value is converted, so back() is that member;
                // keys follow the dictionary's iteration order.
                出.成员.emplace_back(utf32转utf8(键), JSON值());
                转JSON(元素, 出.成员.back().second, 路径, 完整);
            }
        }
    }
    路径.pop_back();
}

值 转值(const JSON值& j, int 层数) {
    switch (j.类型) {
        case JSON类型枚举::布尔: return 值::从布尔(j.布尔值);
        case JSON类型枚举::数字: return 值::从数字(j.数字值);
        case JSON类型枚举::字符串: return 值(utf8转utf32(j.字符串值));
        case JSON类型枚举::数组: {
            值 表 = 扩展_列表值();
            // At the limit an array becomes an empty list; with 扩展_JSON转值 starting at 0, anything
            // nested deeper comes back empty.
            if (层数 >= 最大层数) return 表;
            表.取列表()->reserve(j.数组.size());
            for (const JSON值& 元素 : j.数组) 表.取列表()->push_back(转值(元素, 层数 + 1));
            return 表;
        }
        case JSON类型枚举::对象: {
            auto 表 = std::make_shared<值字典>();
            // Assignment by key means the later of two repeated keys overwrites the earlier one.
            if (层数 < 最大层数)
                for (const auto& [键, 元素] : j.成员) (*表)[utf8转utf32(键)] = 转值(元素, 层数 + 1);
            return 值::从字典(std::move(表));
        }
        default: return {};
    }
}

// Parses JSON text given as a value's display text; a leading byte-order mark is dropped.
bool 解析文本(const 值& 文本值, 值& 出) {
    std::u32string 暂存;
    // 暂存 is the buffer handed to 显示文本, and it stays alive until the parse has finished.
    return JSON文本读成值(显示文本(文本值, 暂存), 出);
}

// The integer inside "[...]": white space, an optional sign, then digits up to the first other
// character (none gives 0). Saturates far beyond any list length instead of overflowing.
long long 读下标(std::u32string_view 段) {
    // White space here is the space and the controls from tab to carriage return.
    size_t i = 0;
    while (i < 段.size() && (段[i] == U' ' || (段[i] >= U'\t' && 段[i] <= U'\r'))) ++i;
    bool 负 = false;
    // Only one sign is taken. Example: " -3x" reads -3, "+12" reads 12, and "" reads 0.
    if (i < 段.size() && (段[i] == U'+' || 段[i] == U'-')) 负 = 段[i++] == U'-';
    long long 数 = 0;
    for (; i < 段.size() && 段[i] >= U'0' && 段[i] <= U'9'; ++i)
        if (数 < (1LL << 40)) 数 = 数 * 10 + (段[i] - U'0');
    return 负 ? -数 : 数;
}

}  // namespace

JSON值 扩展_值转JSON(const 值& v, bool& 完整) {
    JSON值 出;
    std::vector<const void*> 路径;
    // 完整 is only ever cleared, so the caller must start it at true, as the one-argument form does.
    转JSON(v, 出, 路径, 完整);
    return 出;
}

JSON值 扩展_值转JSON(const 值& v) {
    bool 完整 = true;
    return 扩展_值转JSON(v, 完整);
}

值 扩展_JSON转值(const JSON值& j) { return 转值(j, 0); }

值 扩展_列表值() { return 值::从列表(std::make_shared<值列表>()); }

值 扩展_JSON查询(值列表& 参数) {
    if (参数.size() < 2) return {};
    值 当前 = 参数[0];
    const std::u32string 路径 = 参数[1].转文本();
    size_t 位置 = 0;
    // The path is walked left to right. Dots only separate, "[n]" indexes a list, and other text
    // up to the next dot or bracket is a dictionary key. Example: "a.b[2]" on {a:{b:[x,y,z]}}
    // gives z. Any step that does not fit gives null.
    while (位置 < 路径.size()) {
        const char32_t c = 路径[位置];
        if (c == U'.') {
            ++位置;
        } else if (c == U'[') {
            const size_t 右 = 路径.find(U']', 位置);
            // An unclosed bracket gives null.
            if (右 == std::u32string::npos) return {};
            const long long 下标 = 读下标(std::u32string_view(路径).substr(位置 + 1, 右 - 位置 - 1));
            if (当前.类型 != 值类型枚举::列表 || !当前.取列表() || 下标 < 0 ||
                static_cast<unsigned long long>(下标) >= 当前.取列表()->size())
                return {};
            // The element is copied out before 当前 is replaced, because 当前 may hold the only
            // reference to the list that contains it.
            值 元素 = (*当前.取列表())[static_cast<size_t>(下标)];
            当前 = std::move(元素);
            位置 = 右 + 1;
        } else {
            // A key runs to the next '.' or '[', or to the end of the path.
            size_t 止 = 路径.find_first_of(U".[", 位置);
            if (止 == std::u32string::npos) 止 = 路径.size();
            if (当前.类型 != 值类型枚举::字典 || !当前.取字典()) return {};
            auto 命中 = 当前.取字典()->find(路径.substr(位置, 止 - 位置));
            if (命中 == 当前.取字典()->end()) return {};
            // The element is copied first for the same reason as the list step.
            值 元素 = 命中->second;
            当前 = std::move(元素);
            位置 = 止;
        }
    }
    return 当前;
}

值 扩展_JSON路径查询(值列表& 参数) {
    if (参数.size() < 2) return {};
    值 文档;
    // Text that does not parse gives null; otherwise the parsed document is walked like any value.
    if (!解析文本(参数[0], 文档)) return {};
    值列表 查询参数{std::move(文档), 参数[1]};
    return 扩展_JSON查询(查询参数);
}

值 扩展_读取JSON文件(值列表& 参数) {
    if (参数.empty()) return {};
    std::string 内容;
    if (!平台_读取文件(utf32转utf8(参数[0].转文本()), 内容) || 内容.empty()) return {};
    // The bytes are parsed as they are: a file that begins with a byte-order mark does not parse.
    JSON值 文档;
    轻量JSON解析器 解析器;
    if (!解析器.解析(内容, 文档)) return {};
    return 扩展_JSON转值(文档);
}

值 内置_解析JSON(解释器&, 值列表& 参数) {
    if (参数.empty()) return {};
    值 文档;
    if (!解析文本(参数[0], 文档)) return {};
    return 文档;
}

值 内置_生成JSON(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(U"");
    std::u32string 文本;
    // A value that contains itself has no JSON text; half of one would be worse than none.
    if (!值写成JSON文本(参数[0], 文本)) return 值(U"");
    return 值(std::move(文本));
}

值 内置_读取JSON文件(解释器&, 值列表& 参数) { return 扩展_读取JSON文件(参数); }

值 内置_写入JSON文件(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    bool 完整 = true;
    const JSON值 文档 = 扩展_值转JSON(参数[1], 完整);
    // A value that contains itself, or one nested too deep, is refused with false, and the file is
    // left untouched.
    if (!完整) return 值::从布尔(false);
    // No path lock is taken here; the target is replaced whole or not at all.
    return 值::从布尔(扩展_原子写文件(utf32转utf8(参数[0].转文本()), 轻量JSON生成器::生成(文档)));
}

值 内置_JSON查询(解释器&, 值列表& 参数) { return 扩展_JSON查询(参数); }

值 内置_JSON路径查询(解释器&, 值列表& 参数) { return 扩展_JSON路径查询(参数); }

值 内置_JSON类型(解释器&, 值列表& 参数) {
    if (参数.empty()) return 值(U"空值");
    switch (参数[0].类型) {
        case 值类型枚举::数字: return 值(U"数字");
        case 值类型枚举::文本: return 值(U"文本");
        case 值类型枚举::布尔: return 值(U"布尔");
        case 值类型枚举::列表: return 值(U"数组");
        case 值类型枚举::字典: return 值(U"对象");
        default: return 值(U"空值");
    }
}
