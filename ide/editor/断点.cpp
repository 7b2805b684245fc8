/*
 * Keeps the breakpoint list as a vector of records keyed by exact path and line. Toggles and bulk
 * changes edit it in place, 行有启用断点 queries it, and the file text and panel text are built from it.
 * A record's module is worked out once, when the record is created, and then stored. The panel
 * groups records by that stored value. An empty path is replaced by 未命名断点路径 both when toggling and
 * when querying, so the two always agree.
 */
#include "ide/editor/断点.h"
#include "ide/base/文本行.h"
#include "core/数值转换.h"
#include <algorithm>
#include <climits>

namespace {

// Keeps what follows the last backslash or slash, so "a/b\c.zq" gives "c.zq"; a path with neither
// is returned whole.
std::string 断点_文件名(const std::string& 路径) {
    const size_t 位 = 路径.find_last_of("\\/");
    return 位 == std::string::npos ? 路径 : 路径.substr(位 + 1);
}

}  // namespace

std::string 归类五行模块(std::string_view 路径) {
    if (路径.empty()) return "根";
    std::string 副本(路径);
    for (char& c : 副本)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    static constexpr const char* 元素[] = {"金", "木", "水", "火", "土"};
    for (const char* 元 : 元素) {
        const std::string 元文(元);
        // The element must sit between two separators, so "src/金/x.zq" gives 金 but "金/x.zq" gives
        // 根; when several match, the first in 金 木 水 火 土 order wins, not the first in the path.
        if (副本.find("\\" + 元文 + "\\") != std::string::npos || 副本.find("/" + 元文 + "/") != std::string::npos)
            return 元文;
    }
    return "根";
}

std::string 切换断点(std::vector<断点记录>& 列表, const std::string& 路径, int32_t 行号) {
    if (行号 <= 0) return {};
    const std::string 实路径 = 路径.empty() ? 未命名断点路径 : 路径;
    const std::string 文件名 = 断点_文件名(实路径);
    const std::string 模块 = 归类五行模块(实路径);
    const std::string 位置 = "[" + 模块 + "] " + 文件名 + ":" + std::to_string(行号) + "\r\n";
    // The full path is compared, so the same file name in two folders makes two records.
    for (断点记录& 记录 : 列表)
        if (记录.文件路径 == 实路径 && 记录.行号 == 行号) {
            // A record is flipped, never removed, so its condition survives toggling off and on.
            记录.启用 = !记录.启用;
            return std::string("断点") + (记录.启用 ? "启用" : "禁用") + ": " + 位置;
        }
    列表.push_back({实路径, 文件名, 行号, 模块, true, ""});
    return "断点已设置: " + 位置;
}

int32_t 设置全部启用(std::vector<断点记录>& 列表, bool 启用) {
    // Records already at the wanted flag are not counted, so a second identical call returns 0.
    int32_t 数 = 0;
    for (断点记录& 记录 : 列表)
        if (记录.启用 != 启用) {
            记录.启用 = 启用;
            ++数;
        }
    return 数;
}

bool 行有启用断点(const std::vector<断点记录>& 列表, const std::string& 路径, int32_t 行号) {
    const std::string_view 实路径 = 路径.empty() ? std::string_view(未命名断点路径) : std::string_view(路径);
    for (const 断点记录& 记录 : 列表)
        if (记录.启用 && 记录.行号 == 行号 && 记录.文件路径 == 实路径) return true;
    return false;
}

std::string 断点文件文本(const std::vector<断点记录>& 列表) {
    std::string 文本 =
        "# ZQ工程断点配置文件 V1.0\n"
        "# 版权所有 (C) 2026 Lumo工具链 保留所有权利\n"
        "# 格式: 文件路径|文件名|行号|所属模块|启用|条件表达式\n"
        "\n";
    for (const 断点记录& 记录 : 列表)
        文本 += 记录.文件路径 + "|" + 记录.文件名 + "|" + std::to_string(记录.行号) + "|" + 记录.所属模块 + "|" +
                (记录.启用 ? "1" : "0") + "|" + 记录.条件表达式 + "\n";
    return 文本;
}

std::vector<断点记录> 解析断点文件(std::string_view 文本) {
    std::vector<断点记录> 列表;
    // A CR LF editor's line end goes with the line: its CR would otherwise end the last field ("1\r"
    // reads disabled).
    逐文本行(文本, true, [&](std::string_view 行) {
        if (行.empty() || 行[0] == '#') return;
        std::vector<std::string_view> 字段;
        size_t 段起 = 0;
        // Splits at every "|": n bars give n+1 fields, so "p|f|3|根|1|" has six fields with an
        // empty condition.
        while (true) {
            const size_t 竖 = 行.find('|', 段起);
            字段.push_back(行.substr(段起, 竖 == std::string_view::npos ? std::string_view::npos : 竖 - 段起));
            if (竖 == std::string_view::npos) break;
            段起 = 竖 + 1;
        }
        if (字段.size() < 5) return;
        断点记录 记录;
        记录.文件路径 = std::string(字段[0]);
        记录.文件名 = std::string(字段[1]);
        记录.行号 = 文本前缀整数(字段[2]);
        记录.所属模块 = std::string(字段[3]);
        // Only exactly "1" enables; "0", "true" or " 1" all read as disabled.
        记录.启用 = 字段[4] == "1";
        // A sixth field is the condition; anything after a sixth "|" is dropped.
        if (字段.size() >= 6) 记录.条件表达式 = std::string(字段[5]);
        列表.push_back(std::move(记录));
    });
    return 列表;
}

std::string 断点面板文本(const std::vector<断点记录>& 列表) {
    size_t 启用数 = 0;
    for (const 断点记录& 记录 : 列表) 启用数 += 记录.启用;
    std::string 文本 = "断点总数: " + std::to_string(列表.size()) + "  启用: " + std::to_string(启用数) +
                       "  禁用: " + std::to_string(列表.size() - 启用数) + "\r\n" + std::string(40, '=') + "\r\n";
    if (列表.empty()) return 文本 + "(暂无断点,在编辑器行号栏点击可添加断点)\r\n";
    // Modules are printed in this fixed order, records in list order within each. A record whose
    // stored module is none of these six is counted in the totals but never listed.
    for (const char* 模块 : {"金", "木", "水", "火", "土", "根"}) {
        bool 有 = false;
        for (const 断点记录& 记录 : 列表) {
            if (记录.所属模块 != 模块) continue;
            // The heading comes before a module's first record only, and the divider follows only
            // modules that had records.
            if (!有) 文本 += std::string("【") + 模块 + "模块】\r\n";
            有 = true;
            文本 += std::string("  ") + (记录.启用 ? "●" : "○") + " " + 记录.文件名 + ":" + std::to_string(记录.行号) +
                    "  [" + (记录.启用 ? "启用" : "禁用") + "]";
            if (!记录.条件表达式.empty()) 文本 += "  条件:" + 记录.条件表达式;
            文本 += "\r\n    路径: " + 记录.文件路径 + "\r\n";
        }
        if (有) 文本 += std::string(40, '-') + "\r\n";
    }
    return 文本;
}
