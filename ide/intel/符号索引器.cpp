/*
 * Keeps a symbol index for the bound project's .zq files. A background scan thread and single-file
 * updates fill it, and 停止并落盘 writes it out. 线程锁 guards starting and joining the scan thread, and
 * 索引器锁 guards the tables, paths and Merkle root; where both are held, 线程锁 is taken first. Each
 * file is read once and hashed with SM3, and it is rescanned only when its hash changed. Its old
 * records are then replaced within one hold of 索引器锁. A project is bound by 绑定工程 before indexing;
 * 停止并落盘, also run by the destructor, writes the index and unbinds.
 */
#include "ide/intel/符号索引器.h"
#include <algorithm>
#include <chrono>
#include <system_error>
#include "core/SM3哈希器.h"
#include "core/平台.h"
#include "core/目录遍历.h"
#include "core/线程对象.h"
#include "ide/intel/判定路径五行模块.h"

namespace {

int64_t 索引器_当前毫秒() {
    using namespace std::chrono;
    // Wall-clock milliseconds since the epoch, stored as each file record's time.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool 索引器_含(const std::string& 文本, std::string_view 片段) { return 文本.find(片段) != std::string::npos; }

}  // namespace

符号索引器::~符号索引器() { 停止并落盘(); }

void 符号索引器::清空表() {
    符号表.clear();
    文件表.clear();
    符号数 = 0;
}

void 符号索引器::停止扫描线程() {
    // The flag is set before the join, and the scan tests it once per file, so the scan ends after
    // the file it is handling.
    停止请求 = true;
    if (扫描线程.joinable()) 扫描线程.join();
    扫描线程 = std::thread();
}

bool 符号索引器::绑定工程(const std::string& 新工程路径) {
    // A scan of the previous binding would go on filling the new tables with the old project's files.
    std::lock_guard<std::mutex> 线程(线程锁);
    停止扫描线程();
    std::lock_guard<std::mutex> 锁(索引器锁);
    清空表();
    默克尔根.clear();
    工程路径 = 新工程路径;
    // For example, "D:\工程" gives "D:\工程\构建输出\工程索引.zqindex", using the platform separator.
    索引路径 = 新工程路径 + 平台_路径分隔符() + "构建输出" + 平台_路径分隔符() + "工程索引.zqindex";
    // A failed load leaves empty tables rather than partial ones, and binding still returns true.
    if (!加载索引文件()) {
        清空表();
        默克尔根.clear();
    }
    return true;
}

bool 符号索引器::应当索引(const std::string& 路径) {
    // Only names ending in ".zq" pass, so ".zqe" is excluded. 构建输出 and 第三方 exclude a path wherever
    // they appear, while 测试 excludes it only as a whole folder, with either separator.
    if (路径.size() < 3 || 路径.compare(路径.size() - 3, 3, ".zq") != 0) return false;
    return !索引器_含(路径, "构建输出") && !索引器_含(路径, "\\测试\\") && !索引器_含(路径, "/测试/") &&
           !索引器_含(路径, "第三方");
}

std::string 符号索引器::读取工程路径() const {
    std::lock_guard<std::mutex> 锁(索引器锁);
    return 工程路径;
}

bool 符号索引器::文件未变(const std::string& 路径, const std::string& SM3) const {
    std::lock_guard<std::mutex> 锁(索引器锁);
    const auto 项 = 文件表.find(路径);
    return 项 != 文件表.end() && 项->second.SM3 == SM3;
}

bool 符号索引器::启动全量索引() {
    const std::string 根 = 读取工程路径();
    if (根.empty()) return false;
    std::vector<std::string> 文件;
    if (!遍历目录树(根, [&](const std::string& 路径) {
            if (应当索引(路径)) 文件.push_back(路径);
        }))
        return false;
    // With no files, the result is true, no thread starts and 索引中 is unchanged.
    if (文件.empty()) return true;

    std::lock_guard<std::mutex> 线程(线程锁);
    // The flag is cleared before the join, so a scan still running finishes all its files.
    停止请求 = false;
    if (扫描线程.joinable()) 扫描线程.join();  // a running scan is not interrupted
    扫描线程 = std::thread();
    {
        // The folder was walked without a lock: a stop or another binding since then has the last word.
        std::lock_guard<std::mutex> 锁(索引器锁);
        if (工程路径 != 根) return false;
    }
    // Set before the thread starts so that readers see the indexing at once. It is cleared here if
    // the thread cannot be created, otherwise at the end of the scan.
    索引中 = true;
    try {
        扫描线程 = std::thread(&符号索引器::执行扫描, this, std::move(文件));
    } catch (const std::system_error&) {
        索引中 = false;
        return false;
    }
    return true;
}

void 符号索引器::等待扫描结束() {
    std::lock_guard<std::mutex> 线程(线程锁);
    if (扫描线程.joinable()) 扫描线程.join();
    扫描线程 = std::thread();
}

void 符号索引器::替换文件符号(const std::string& 路径, const std::string& SM3, std::vector<符号记录> 记录) {
    // Every old record of the path is removed first, so a rescan never leaves duplicates. The
    // caller holds 索引器锁.
    std::erase_if(符号表, [&](const 符号记录& r) { return r.文件路径 == 路径; });
    符号表.insert(符号表.end(), std::make_move_iterator(记录.begin()), std::make_move_iterator(记录.end()));
    文件表.insert_or_assign(路径, 文件索引记录{路径, SM3, 索引器_当前毫秒(), false, 判定路径五行模块(路径)});
    符号数 = 符号表.size();
}

void 符号索引器::执行扫描(std::vector<std::string> 路径列表) {
    std::string 内容;
    for (const std::string& 路径 : 路径列表) {
        if (停止请求) break;
        // One read serves the fingerprint and the scan, so the two always agree.
        if (!平台_读取文件(路径, 内容)) continue;
        const std::string SM3 = SM3哈希器::计算哈希(内容);
        // 文件未变 takes the lock itself, so hashing and scanning run unlocked and the lock is held
        // only for each replacement.
        if (文件未变(路径, SM3)) continue;
        std::vector<符号记录> 记录 = 扫描文本(内容, 路径, SM3);
        std::lock_guard<std::mutex> 锁(索引器锁);
        替换文件符号(路径, SM3, std::move(记录));
    }
    {
        std::lock_guard<std::mutex> 锁(索引器锁);
        // The Merkle root is recomputed only here, including after a stop; 增量索引文件 leaves it as it
        // was.
        默克尔根 = 计算默克尔根(文件表);
    }
    索引中 = false;
    释放本线程对象();
}

bool 符号索引器::增量索引文件(const std::string& 文件路径) {
    const std::string 根 = 读取工程路径();
    if (根.empty()) return false;
    std::string 内容;
    if (!平台_读取文件(文件路径, 内容)) return false;
    const std::string SM3 = SM3哈希器::计算哈希(内容);
    // An unchanged file counts as success.
    if (文件未变(文件路径, SM3)) return true;
    std::vector<符号记录> 记录 = 扫描文本(内容, 文件路径, SM3);
    // Removing the old records and appending the new ones in one hold: a scan of the same file in
    // between could otherwise leave its records twice.
    std::lock_guard<std::mutex> 锁(索引器锁);
    if (工程路径 != 根) return false;  // unbound or bound elsewhere meanwhile
    替换文件符号(文件路径, SM3, std::move(记录));
    return true;
}

std::vector<符号记录> 符号索引器::按名称查找(const std::string& 名称) const {
    std::vector<符号记录> 结果;
    std::lock_guard<std::mutex> 锁(索引器锁);
    for (const 符号记录& r : 符号表)
        if (r.名称 == 名称) 结果.push_back(r);
    return 结果;
}

std::vector<符号记录> 符号索引器::按文件查找(const std::string& 文件路径) const {
    std::vector<符号记录> 结果;
    std::lock_guard<std::mutex> 锁(索引器锁);
    for (const 符号记录& r : 符号表)
        if (r.文件路径 == 文件路径) 结果.push_back(r);
    return 结果;
}

std::vector<符号记录> 符号索引器::查询模块符号(int32_t 模块) const {
    std::vector<符号记录> 结果;
    std::lock_guard<std::mutex> 锁(索引器锁);
    for (const 符号记录& r : 符号表)
        if (r.模块 == 模块 && r.访问 != 1) 结果.push_back(r);
    return 结果;
}

uint64_t 符号索引器::统计模块私有符号(int32_t 模块) const {
    uint64_t 数 = 0;
    std::lock_guard<std::mutex> 锁(索引器锁);
    for (const 符号记录& r : 符号表)
        if (r.模块 == 模块 && r.访问 == 1) ++数;
    return 数;
}

std::vector<符号记录> 符号索引器::查询模块全部符号(int32_t 模块) const {
    std::vector<符号记录> 结果;
    std::lock_guard<std::mutex> 锁(索引器锁);
    for (const 符号记录& r : 符号表)
        if (r.模块 == 模块) 结果.push_back(r);
    return 结果;
}

uint64_t 符号索引器::符号总数() const {
    std::lock_guard<std::mutex> 锁(索引器锁);
    return 符号表.size();
}

符号索引器::状态 符号索引器::读取状态() const {
    std::lock_guard<std::mutex> 锁(索引器锁);
    return {工程路径, 索引路径, 默克尔根, 符号数, 索引SM3};
}

std::vector<符号记录> 符号索引器::全部符号() const {
    std::lock_guard<std::mutex> 锁(索引器锁);
    return 符号表;
}

std::vector<文件索引记录> 符号索引器::全部文件记录() const {
    std::vector<文件索引记录> 结果;
    std::lock_guard<std::mutex> 锁(索引器锁);
    结果.reserve(文件表.size());
    for (const auto& [键, 记录] : 文件表) 结果.push_back(记录);
    return 结果;
}

// The files' SM3 values are joined per module in the map's iteration order. Each of the six joins
// is hashed, an empty one included, and the six digests are joined and hashed again.
std::string 符号索引器::计算默克尔根(const 文件表类型& 文件表) {
    std::string 累积[6];
    for (const auto& [键, 记录] : 文件表)
        if (记录.模块 >= 0 && 记录.模块 < 6) 累积[记录.模块] += 记录.SM3;
    std::string 拼接;
    拼接.reserve(6 * 64);
    for (const std::string& 段 : 累积) 拼接 += SM3哈希器::计算哈希(段);
    return SM3哈希器::计算哈希(拼接);
}

void 符号索引器::停止并落盘() {
    // 线程锁 is held to the end, so no full index started meanwhile can scan into the emptied tables.
    std::lock_guard<std::mutex> 线程(线程锁);
    停止扫描线程();
    std::lock_guard<std::mutex> 锁(索引器锁);
    // The index file is written only while a project is bound; then everything is cleared, leaving
    // the indexer unbound.
    if (!工程路径.empty()) 写入索引文件();
    清空表();
    工程路径.clear();
    索引路径.clear();
    默克尔根.clear();
}
