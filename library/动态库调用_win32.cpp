// 调用DLL: loads a library once per name, looks a function up and calls it with four integer-sized
// or four floating arguments.
//
// A bare library name is searched for only in the system folder, the program's folder and the
// folders added for the process, never in the current folder first, so a library planted beside
// the script's data cannot run in its place. A name with a folder part loads exactly that file.
// Names go to the wide loader, so non-ASCII names work.
#include "library/动态库调用.h"
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include <windows.h>

namespace {

std::mutex 库表锁;
std::unordered_map<std::string, HMODULE>& 库表() {
    static auto* 表 = new std::unordered_map<std::string, HMODULE>();  // lives until exit
    return *表;
}

HMODULE 加载库(const std::string& utf8名) {
    const std::wstring 宽 = utf8转宽字符串(utf8名);
    if (宽.empty()) return nullptr;
    if (宽.find_first_of(L"\\/:") == std::wstring::npos)
        return LoadLibraryExW(宽.c_str(), nullptr,
                              LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                  LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // An explicit path: made absolute so that its own folder is searched for its dependencies.
    std::wstring 全(1024, L'\0');
    for (;;) {
        DWORD n = GetFullPathNameW(宽.c_str(), static_cast<DWORD>(全.size()), 全.data(), nullptr);
        if (n == 0) return nullptr;
        if (n < 全.size()) { 全.resize(n); break; }
        全.resize(n + 1);
    }
    return LoadLibraryExW(全.c_str(), nullptr,
                          LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

HMODULE 取库(const std::string& utf8名) {
    {
        std::lock_guard 锁(库表锁);
        auto it = 库表().find(utf8名);
        if (it != 库表().end() && it->second) return it->second;
    }
    HMODULE 库 = 加载库(utf8名);  // not under the lock: the loader may run the library's own start-up
    if (库) {
        std::lock_guard 锁(库表锁);
        库表()[utf8名] = 库;
    }
    return 库;
}

// A number part truncated toward zero to a signed 64-bit integer; NaN and out of range give 0.
int64_t 到整数(double d) {
    if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0)) return 0;
    return static_cast<int64_t>(d);
}

using 整数函数 = int64_t (*)(int64_t, int64_t, int64_t, int64_t);
using 小数函数 = double (*)(double, double, double, double);

}  // namespace

值 内置_调用DLL(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值(U"FFI错误:参数不足,用法 调用DLL(库名, 函数名, 返回类型, 参数...)");
    const std::u32string 库名 = 参数[0].转文本();
    const std::u32string 函数名 = 参数[1].转文本();
    const std::u32string 返回类型 = 参数.size() > 2 ? 参数[2].转文本() : U"整数";

    HMODULE 库 = 取库(utf32转utf8(库名));
    if (!库) return 值(U"FFI错误:无法加载动态库 " + 库名);
    FARPROC 地址 = GetProcAddress(库, utf32转utf8(函数名).c_str());
    if (!地址) return 值(U"FFI错误:动态库中找不到函数 " + 函数名);

    const bool 小数调用 = 返回类型 == U"小数";
    const size_t k = 参数.size() > 3 ? std::min<size_t>(参数.size() - 3, 4) : 0;
    int64_t 整[4] = {0, 0, 0, 0};
    double 浮[4] = {0, 0, 0, 0};
    std::vector<std::string> 文本副本;  // live until the call returns
    文本副本.reserve(4);
    for (size_t i = 0; i < k; ++i) {
        const 值& v = 参数[3 + i];
        if (v.类型 == 值类型枚举::文本) {
            // A text's address read as a float is no argument a callee could use.
            if (小数调用)
                return 值(U"FFI错误:小数调用不接受文本参数 (参数" + 值::从数字(static_cast<double>(i + 1)).转文本() + U")");
            文本副本.push_back(utf32转utf8(v.取文本().串()));
            整[i] = static_cast<int64_t>(reinterpret_cast<intptr_t>(文本副本.back().c_str()));
        } else if (v.类型 == 值类型枚举::布尔) {
            整[i] = v.取布尔() ? 1 : 0;
            浮[i] = v.取布尔() ? 1.0 : 0.0;
        } else {
            整[i] = 到整数(v.取数字());
            浮[i] = v.取数字();
        }
    }

    if (小数调用) return 值::从数字(reinterpret_cast<小数函数>(reinterpret_cast<void*>(地址))(浮[0], 浮[1], 浮[2], 浮[3]));
    const int64_t 结果 = reinterpret_cast<整数函数>(reinterpret_cast<void*>(地址))(整[0], 整[1], 整[2], 整[3]);
    if (返回类型 == U"无") return 值();
    if (返回类型 == U"文本") {
        const char* p = reinterpret_cast<const char*>(static_cast<intptr_t>(结果));
        return p ? 值(utf8转utf32(p)) : 值(U"");
    }
    return 值::从数字(static_cast<double>(结果));
}
