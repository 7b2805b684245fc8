/*
 * Builds refactoring previews from the symbol index and from a file's lines. Each operation turns
 * the records or lines it finds into change entries, lets 汇总结果 count files and changes, then sets
 * its own risk and permission, where a risk of 3 refuses. One mutex, 引擎锁, serialises every
 * operation and guards the bound indexer and the snapshots. A lookup takes the indexer's lock
 * while 引擎锁 is held, so the lock order is engine, then indexer; the engine only forgets the
 * indexer and never deletes it.
 */
#include "ide/intel/重构引擎.h"
#include <algorithm>
#include <climits>
#include "core/平台.h"
#include "ide/base/文本行.h"
#include "ide/intel/符号索引器.h"

namespace {

// A refused preview: not allowed, with the message when there is one; the changes and counts
// stay as the caller passed them.
bool 重构_拒绝(重构预览结果& 结果, std::string_view 消息 = {}) {
    结果.允许 = false;
    if (!消息.empty()) 结果.消息.emplace_back(消息);
    return false;
}

}  // namespace

重构引擎::~重构引擎() {
    std::lock_guard<std::mutex> 锁(引擎锁);
    索引器_ = nullptr;
    快照_.clear();
}

void 重构引擎::绑定索引器(符号索引器* 索引器) {
    std::lock_guard<std::mutex> 锁(引擎锁);
    索引器_ = 索引器;
}

void 重构引擎::解绑() {
    std::lock_guard<std::mutex> 锁(引擎锁);
    索引器_ = nullptr;
    快照_.clear();
}

std::vector<重构快照> 重构引擎::获取快照列表() const {
    std::lock_guard<std::mutex> 锁(引擎锁);
    return 快照_;
}

bool 重构引擎::读取文件行(const std::string& 路径, std::vector<std::string>& 行) {
    行.clear();
    std::string 文本;
    // A folder is refused before any read; an empty file still succeeds, with no lines.
    if (平台_路径种类(路径) == 平台路径种类枚举::目录 || !平台_读取文件(路径, 文本)) return false;
    逐文本行(文本, false, [&](std::string_view 一行) { 行.emplace_back(一行); });
    return true;
}

// Files are counted by distinct path: changes in a.zq, a.zq and b.zq give 2 files and 3 changes.
// The highest change risk becomes the risk and only 3 forbids, but every caller in this file
// overwrites both afterwards.
void 重构引擎::汇总结果(std::vector<重构变更> 变更, 重构预览结果& 结果) {
    std::vector<const std::string*> 文件;
    int32_t 最高 = 0;
    for (const 重构变更& c : 变更) {
        if (std::none_of(文件.begin(), 文件.end(), [&](const std::string* f) { return *f == c.文件; }))
            文件.push_back(&c.文件);
        最高 = std::max(最高, c.风险);
    }
    结果.影响文件数 = static_cast<int32_t>(文件.size());
    结果.变更数 = static_cast<int32_t>(变更.size());
    结果.风险 = 最高;
    结果.允许 = 最高 != 3;
    结果.变更 = std::move(变更);
}

bool 重构引擎::安全重命名(const std::string& 旧名, const std::string& 新名, 重构预览结果& 结果) {
    std::lock_guard<std::mutex> 锁(引擎锁);
    // Only in this method does an unbound engine also set the risk to 3.
    if (!索引器_) {
        结果.风险 = 3;
        return 重构_拒绝(结果, "索引器未绑定,无法重命名");
    }
    if (旧名.empty() || 新名.empty())
        return 重构_拒绝(结果);
    const std::vector<符号记录> 记录 = 索引器_->按名称查找(旧名);
    if (记录.empty())
        return 重构_拒绝(结果, "符号 '" + 旧名 + "' 在工程中未找到");
    int32_t 风险 = 0;
    std::vector<重构变更> 变更;
    变更.reserve(记录.size());
    // Each record becomes one change at its declaration line. When 私有作用域熔断 is set, a private
    // record forbids the whole rename and adds one message per record. When 局部符号告警 is set, a local
    // record raises the risk to 2 unless it is already 3.
    for (const 符号记录& r : 记录) {
        重构变更 c{r.文件路径, r.起始行, r.起始行, 旧名, 新名, r.模块, r.访问, 0, 1};
        if (私有作用域熔断 && r.访问 == 1) {
            c.风险 = 3;
            结果.消息.push_back("跨五行私有访问:符号 '" + 旧名 + "' 在 " + r.文件路径 + " 属于私有作用域");
            风险 = 3;
        } else if (局部符号告警 && r.访问 == 0) {
            c.风险 = 2;
            风险 = std::max(风险, 2);
        }
        变更.push_back(std::move(c));
    }
    汇总结果(std::move(变更), 结果);
    结果.风险 = 风险;
    结果.允许 = 风险 != 3;
    return 结果.允许;
}

bool 重构引擎::移动符号(const std::string& 名称, int32_t 目标模块, 重构预览结果& 结果) {
    std::lock_guard<std::mutex> 锁(引擎锁);
    if (!索引器_ || 名称.empty())
        return 重构_拒绝(结果);
    const std::vector<符号记录> 记录 = 索引器_->按名称查找(名称);
    if (记录.empty())
        return 重构_拒绝(结果);
    int32_t 风险 = 0;
    std::vector<重构变更> 变更;
    变更.reserve(记录.size());
    const std::string 目标 = std::to_string(目标模块);
    // Each change spans the record's lines and carries the target module. Only a private record
    // leaving its own module forbids the move, for example from module 1 to 3; a private record
    // that stays put is fine.
    for (const 符号记录& r : 记录) {
        const std::string 原 = std::to_string(r.模块);
        重构变更 c{r.文件路径, r.起始行, r.结束行, "符号 " + 名称 + " 在 " + 原 + " 模块",
                   "符号 " + 名称 + " 迁移至 " + 目标 + " 模块", 目标模块, r.访问, 3, 1};
        if (r.访问 == 1 && r.模块 != 目标模块) {
            c.风险 = 3;
            结果.消息.push_back("私有符号 '" + 名称 + "' 从 " + 原 + " 模块迁移至 " + 目标 + " 模块会导致私有暴露");
            风险 = 3;
        }
        变更.push_back(std::move(c));
    }
    汇总结果(std::move(变更), 结果);
    结果.风险 = 风险;
    结果.允许 = 风险 != 3;
    return 结果.允许;
}

bool 重构引擎::内联函数(const std::string& 名称, 重构预览结果& 结果) {
    std::lock_guard<std::mutex> 锁(引擎锁);
    if (!索引器_ || 名称.empty())
        return 重构_拒绝(结果);
    const std::vector<符号记录> 记录 = 索引器_->按名称查找(名称);
    if (记录.empty())
        return 重构_拒绝(结果, "函数 '" + 名称 + "' 未找到");
    std::vector<重构变更> 变更;
    变更.reserve(记录.size());
    // Every record with the name, whatever its kind, gives a change over its lines, and the risk
    // is fixed at 1.
    for (const 符号记录& r : 记录)
        变更.push_back({r.文件路径, r.起始行, r.结束行, "函数 " + 名称 + "(...) { ... }",
                        "// 已内联:函数体已展开到调用处", r.模块, r.访问, 2, 1});
    汇总结果(std::move(变更), 结果);
    结果.风险 = 1;
    结果.允许 = true;
    return true;
}

bool 重构引擎::提取函数(const std::string& 文件路径, int32_t 首行, int32_t 末行, const std::string& 新函数名,
                       重构预览结果& 结果) {
    std::lock_guard<std::mutex> 锁(引擎锁);
    // The indexer must be bound even though extraction reads only the file.
    if (!索引器_ || 文件路径.empty() || 新函数名.empty() || 首行 < 1 || 末行 < 首行)
        return 重构_拒绝(结果);
    std::vector<std::string> 行;
    if (!读取文件行(文件路径, 行))
        return 重构_拒绝(结果, "无法读取文件: " + 文件路径);
    if (行.size() < static_cast<size_t>(末行))
        return 重构_拒绝(结果);
    std::string 函数体;
    for (int32_t n = 首行; n <= 末行; ++n) 函数体.append(行[n - 1]).push_back('\n');
    // The first line naming an element decides, whatever the naming (a comment counts too).
    int32_t 模块 = 5;
    static constexpr std::string_view 元素[5] = {"金", "木", "水", "火", "土"};
    // Within the deciding line the element tested first wins: a line with 木 and 火 but no 金 gives
    // 1, and a file naming none gives 5.
    for (const std::string& 一行 : 行) {
        for (int32_t m = 0; m < 5 && 模块 == 5; ++m)
            if (一行.find(元素[m]) != std::string::npos) 模块 = m;
        if (模块 != 5) break;
    }
    汇总结果({{文件路径, 首行, 末行, std::move(函数体), 新函数名 + "()  // 已提取为函数", 模块, 1, 1, 1}}, 结果);
    结果.风险 = 1;
    结果.允许 = true;
    return true;
}

bool 重构引擎::提取常量(const std::string& 文件路径, const std::string& 字面量, const std::string& 常量名,
                       重构预览结果& 结果) {
    std::lock_guard<std::mutex> 锁(引擎锁);
    std::vector<std::string> 行;
    if (文件路径.empty() || 字面量.empty() || 常量名.empty() || !读取文件行(文件路径, 行))
        return 重构_拒绝(结果);
    std::vector<重构变更> 变更;
    // Each line containing the literal as a substring gives one change at module 5. With no match
    // there are no changes, yet the preview is still allowed, with 0 files.
    for (size_t i = 0; i < 行.size(); ++i) {
        if (行[i].find(字面量) == std::string::npos) continue;
        const int32_t 行号 = static_cast<int32_t>(std::min<size_t>(i + 1, INT32_MAX));
        变更.push_back({文件路径, 行号, 行号, 行[i],
                        "常量 " + 常量名 + " = " + 字面量 + "  // 已提取常量,原行: " + 行[i], 5, 2, 4, 0});
    }
    汇总结果(std::move(变更), 结果);
    结果.风险 = 0;
    结果.允许 = true;
    return true;
}
