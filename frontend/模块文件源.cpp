/*
 * Implements the two module file sources: a disk search and a lookup among a packed program's
 * entries. The disk search tries the importer's folder (or the root folder when there is none),
 * then the root folder or the process's current directory. The packed source keys its entries by a
 * slash-separated, ASCII-lowercased name and spells every entry it finds with 包内前缀. Paths without
 * that prefix are passed to its own 磁盘模块源, so one source serves both kinds of path.
 */
#include "frontend/模块文件源.h"
#include "core/平台.h"

namespace {

bool 文件源_以分隔符结尾(const std::string& 路径) {
    return !路径.empty() && (路径.back() == '/' || 路径.back() == 平台_路径分隔符());
}

bool 文件源_是包内(const std::string& 路径) {
    return 路径.compare(0, std::char_traits<char>::length(包内模块源::包内前缀), 包内模块源::包内前缀) == 0;
}

std::string 文件源_去前缀(const std::string& 路径) {
    return 路径.substr(std::char_traits<char>::length(包内模块源::包内前缀));
}

}  // namespace

磁盘模块源::磁盘模块源(std::string 根目录) : 根目录_(std::move(根目录)) {
    // The separator is appended so that root + relative path concatenates directly: "lib" becomes
    // "lib/".
    if (!根目录_.empty() && !文件源_以分隔符结尾(根目录_)) 根目录_ += 平台_路径分隔符();
}

std::string 磁盘模块源::查找(const std::string& 所在目录, const std::string& 相对路径) const {
    bool 取自根目录 = false;
    return 查找并区分(所在目录, 相对路径, 取自根目录);
}

std::string 磁盘模块源::查找并区分(const std::string& 所在目录, const std::string& 相对路径, bool& 取自根目录) const {
    // A program without a file stands in the root folder.
    std::string 候选 = (所在目录.empty() ? 根目录_ : 所在目录) + 相对路径;
    取自根目录 = false;
    if (平台_文件存在(候选)) return 候选;
    // The flag stays true whenever the first candidate was missing, even if the root search also
    // finds nothing.
    取自根目录 = true;
    std::string 根 = 根目录_;
    if (根.empty()) {
        根 = 平台_当前目录();
        // With no readable current directory, nothing is found.
        if (根.empty()) return {};
        根 += 平台_路径分隔符();
    }
    候选 = 根 + 相对路径;
    return 平台_文件存在(候选) ? 候选 : std::string();
}

std::string 磁盘模块源::规范化(const std::string& 路径) const { return 平台_规范化路径(路径); }

std::string 磁盘模块源::所在目录(const std::string& 规范路径) const { return 平台_所在目录(规范路径); }

bool 磁盘模块源::读取(const std::string& 路径, std::string& 内容) const { return 平台_读取文件(路径, 内容); }

std::string 包内模块源::名称键(const std::string& 名称) {
    std::string 键 = 名称;
    for (char& c : 键) {
        if (c == '\\') c = '/';
        else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return 键;
}

包内模块源::包内模块源(std::map<std::string, std::string> 条目, bool 查磁盘) : 查磁盘_(查磁盘) {
    // Two names of one key: the first entry stands, as the first of two files would be found.
    for (auto& [名, 内容] : 条目) 条目_.emplace(名称键(名), std::move(内容));
}

std::string 包内模块源::查找(const std::string& 所在目录, const std::string& 相对路径) const {
    const std::string 键 = 名称键(相对路径);
    const bool 包内目录 = 所在目录.empty() || 文件源_是包内(所在目录);
    if (包内目录) {
        // Importer folder "包内:金/" with "加密.zq" gives key "金/加密.zq", returned as "包内:金/加密.zq".
        const std::string 旁 = 所在目录.empty() ? 键 : 文件源_去前缀(所在目录) + 键;
        if (条目_.count(旁)) return 包内前缀 + 旁;
    }
    if (条目_.count(键)) return 包内前缀 + 键;
    if (!查磁盘_) return {};
    // On the disk a folder inside the package is a folder below the current directory.
    return 磁盘_.查找(包内目录 && !所在目录.empty() ? 文件源_去前缀(所在目录) : 所在目录, 相对路径);
}

std::string 包内模块源::规范化(const std::string& 路径) const {
    return 文件源_是包内(路径) ? 包内前缀 + 名称键(文件源_去前缀(路径)) : 磁盘_.规范化(路径);
}

std::string 包内模块源::所在目录(const std::string& 规范路径) const {
    if (!文件源_是包内(规范路径)) return 磁盘_.所在目录(规范路径);
    const size_t 斜 = 规范路径.rfind('/');
    const size_t 前缀长 = std::char_traits<char>::length(包内前缀);
    // "包内:金/加密.zq" gives "包内:金/"; a path with no slash after the prefix gives the package root
    // "包内:".
    return 斜 == std::string::npos || 斜 < 前缀长 ? std::string(包内前缀) : 规范路径.substr(0, 斜 + 1);
}

bool 包内模块源::读取(const std::string& 路径, std::string& 内容) const {
    if (!文件源_是包内(路径)) return 磁盘_.读取(路径, 内容);
    auto 处 = 条目_.find(名称键(文件源_去前缀(路径)));
    if (处 == 条目_.end()) return false;
    内容 = 处->second;
    return true;
}
