// The bytecode VM's JSON data store. Every call reads the whole file; a store rewrites it whole
// through the atomic write, holding the path's write lock for the whole read-modify-write so that
// two writers (threads or processes) cannot drop each other's member.
#include "library/JSON数据存储.h"
#include "core/平台.h"
#include "core/文本转换.h"
#include "core/轻量JSON.h"
#include "library/JSON内置.h"
#include "library/写入锁.h"

std::string 扩展_数据存储路径() {
    std::string 目录 = 平台_当前目录();
    if (目录.empty()) 目录 = ".";
    if (目录.back() != 平台_路径分隔符() && 目录.back() != '/') 目录 += 平台_路径分隔符();
    return 目录 + "ZQ数据存储.json";
}

bool 扩展_读取JSON值文件(const std::string& utf8路径, JSON值& 结果) {
    std::string 内容;
    if (!平台_读取文件(utf8路径, 内容) || 内容.empty()) return false;
    轻量JSON解析器 解析器;
    return 解析器.解析(内容, 结果);
}

namespace {

enum class 存储状态 { 无内容, 已读, 不可读 };

// Reads the store file. A leading byte-order mark is skipped (editors add one). A missing or empty
// file has no content; a file whose content does not parse is unreadable, and a writer must not
// replace it: that would wipe every key it still holds.
存储状态 读取数据存储(const std::string& 路径, JSON值& 根) {
    std::string 内容;
    if (!平台_读取文件(路径, 内容) || 内容.empty()) return 存储状态::无内容;
    std::string_view 文本(内容);
    if (文本.substr(0, 3) == "\xEF\xBB\xBF") 文本.remove_prefix(3);
    轻量JSON解析器 解析器;
    return 解析器.解析(std::string(文本), 根) ? 存储状态::已读 : 存储状态::不可读;
}

}  // namespace

值 扩展_取数据(值列表& 参数) {
    if (参数.empty()) return {};
    JSON值 根;
    if (读取数据存储(扩展_数据存储路径(), 根) != 存储状态::已读 || 根.类型 != JSON类型枚举::对象) return {};
    return 扩展_JSON转值(根.查字段(utf32转utf8(参数[0].转文本())));
}

值 扩展_存数据(值列表& 参数) {
    if (参数.size() < 2) return 值::从布尔(false);
    bool 完整 = true;
    JSON值 新值 = 扩展_值转JSON(参数[1], 完整);
    // A value that contains itself would be stored cut short; refusing keeps the store faithful.
    if (!完整) return 值::从布尔(false);
    const std::string 键 = utf32转utf8(参数[0].转文本());
    const std::string 路径 = 扩展_数据存储路径();
    return 值::从布尔(加锁执行(路径, [&] {
        JSON值 根;
        if (读取数据存储(路径, 根) == 存储状态::不可读) return false;
        if (根.类型 != JSON类型枚举::对象) 根 = JSON值::创建对象();
        根.设字段(键, std::move(新值));
        return 扩展_原子写文件(路径, 轻量JSON生成器::生成(根));
    }));
}

值 扩展_数据键列表(值列表&) {
    值 表 = 扩展_列表值();
    JSON值 根;
    if (读取数据存储(扩展_数据存储路径(), 根) != 存储状态::已读 || 根.类型 != JSON类型枚举::对象) return 表;
    表.取列表()->reserve(根.成员.size());
    for (const auto& [键, 元素] : 根.成员) 表.取列表()->push_back(值(utf8转utf32(键)));
    return 表;
}

值 扩展_删数据(值列表& 参数) {
    if (参数.empty()) return 值::从布尔(false);
    const std::string 键 = utf32转utf8(参数[0].转文本());
    const std::string 路径 = 扩展_数据存储路径();
    return 值::从布尔(加锁执行(路径, [&] {
        JSON值 根 = JSON值::创建对象();
        if (读取数据存储(路径, 根) == 存储状态::不可读 || 根.类型 != JSON类型枚举::对象) return false;
        const std::size_t 原有 = 根.成员.size();
        std::erase_if(根.成员, [&](const auto& 成员) { return 成员.first == 键; });
        if (根.成员.size() == 原有) return false;
        return 扩展_原子写文件(路径, 轻量JSON生成器::生成(根));
    }));
}
