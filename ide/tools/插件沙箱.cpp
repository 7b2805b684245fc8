/*
 * Manages the bound project's plugin store. Packages are read and validated outside the lock,
 * copied into the store under their stem, and tracked in an installed list that is mirrored into
 * the snapshot list after each change. File-system failures raise 文件系统错误, while ordinary refusals
 * return false. The static helpers derive names from paths and build the snapshot bytes without
 * touching sandbox state.
 */
#include "ide/tools/插件沙箱.h"
#include <algorithm>
#include "core/平台.h"
#include "ide/intel/追加长度前缀文本.h"
#include "ide/tools/工具文件.h"

namespace {

// The file name of a path cut at its first ":" (what the stem and extension are taken from).
std::string_view 插件_文件名(std::string_view 路径) {
    // Either separator counts, so "dir/x.zqplugin:extra" gives "x.zqplugin"; without a separator
    // the cut at ":" still applies, so "C:foo" gives "C".
    const size_t 分隔 = 路径.find_last_of("\\/");
    std::string_view 名 = 分隔 == std::string_view::npos ? 路径 : 路径.substr(分隔 + 1);
    const size_t 冒号 = 名.find(':');
    return 冒号 == std::string_view::npos ? 名 : 名.substr(0, 冒号);
}

// Where the extension starts, or npos: the last "." unless it is the first character; "." and
// ".." have none.
size_t 插件_扩展名位置(std::string_view 名) {
    if (名 == "." || 名 == "..") return std::string_view::npos;
    // "a.b.zqplugin" splits into stem "a.b" and extension ".zqplugin"; ".hidden" is all stem.
    const size_t 点 = 名.rfind('.');
    return 点 == 0 ? std::string_view::npos : 点;
}

bool 插件_追加u16文本(std::string& 字节, const std::string& 文本) {
    // A longer text appends nothing, and the caller discards whatever earlier texts appended.
    if (文本.size() > 0xFFFF) return false;
    追加小端u16(字节, static_cast<uint16_t>(文本.size()));
    字节 += 文本;
    return true;
}

}  // namespace

插件沙箱::~插件沙箱() {
    std::lock_guard<std::mutex> 守(锁);
    停止运行时_已锁();
}

std::string 插件沙箱::路径词干(std::string_view 路径) {
    const std::string_view 名 = 插件_文件名(路径);
    return std::string(名.substr(0, 插件_扩展名位置(名)));
}

std::string 插件沙箱::路径扩展名(std::string_view 路径) {
    const std::string_view 名 = 插件_文件名(路径);
    const size_t 点 = 插件_扩展名位置(名);
    return 点 == std::string_view::npos ? std::string() : std::string(名.substr(点));
}

bool 插件沙箱::是插件包(std::string_view 字节) { return 字节.size() >= 32 && 字节.substr(0, 包魔数.size()) == 包魔数; }

bool 插件沙箱::读取插件包(const std::string& 路径, const SM3哈希器* 哈希器, 插件信息& 信息) {
    std::string 字节;
    if (路径.empty() || 平台_路径种类(路径) != 平台路径种类枚举::文件 || !平台_读取文件(路径, 字节)) return false;
    if (!是插件包(字节)) return false;
    // Reset only after validation, so a rejected package leaves 信息 as it was.
    信息 = {};
    信息.名称 = 路径词干(路径);
    if (哈希器) 信息.包SM3 = 哈希器->计算哈希(字节);
    return true;
}

void 插件沙箱::设置时钟(时钟源* 时钟) {
    std::lock_guard<std::mutex> 守(锁);
    时钟_ = 时钟;
}

void 插件沙箱::绑定索引器(const 符号索引接口* 索引) {
    std::lock_guard<std::mutex> 守(锁);
    索引_ = 索引;
}

void 插件沙箱::绑定SM3哈希器(const SM3哈希器* 哈希器) {
    std::lock_guard<std::mutex> 守(锁);
    哈希器_ = 哈希器;
}

// Reads 工程路径_, so callers must hold the lock.
std::string 插件沙箱::仓库目录() const { return 连接路径(工程路径_, "插件仓库"); }

std::string 插件沙箱::本地时间文本() const { return 日期时间文本((时钟_ ? *时钟_ : 系统时钟()).本地时间()); }

// Every change to the installed list ends here, which keeps the snapshot list and count in step;
// the caller holds the lock.
void 插件沙箱::刷新快照插件() {
    快照插件_ = 已安装_;
    已安装数_ = static_cast<int32_t>(已安装_.size());
}

bool 插件沙箱::绑定工程(const std::string& 工程路径, const std::string& 工程SM3) {
    if (工程路径.empty()) return false;
    {
        std::lock_guard<std::mutex> 守(锁);
        if (已绑定_) 停止运行时_已锁();
        if (工程路径 != 工程路径_) {
            已安装_.clear();
            刷新快照插件();
        }
        工程路径_ = 快照工程路径_ = 工程路径;
        工程SM3_ = 快照工程SM3_ = 工程SM3;
        已绑定_ = true;
    }
    // Runs after the lock is released, because the scan takes the lock and the mutex is not
    // recursive; the binding stays even if the scan throws.
    扫描插件仓库();
    return true;
}

bool 插件沙箱::扫描插件仓库() {
    std::string 仓库;
    {
        std::lock_guard<std::mutex> 守(锁);
        if (!已绑定_) return false;
        仓库 = 仓库目录();
    }
    // A missing store leaves the installed list as it is.
    if (平台_路径种类(仓库) != 平台路径种类枚举::目录) return true;
    std::lock_guard<std::mutex> 守(锁);
    std::vector<std::string> 名称;
    // The list is cleared only after the folder was read, so a throw keeps the previous plugins.
    if (!平台_列出目录(仓库, 名称)) throw 文件系统错误("directory_iterator::directory_iterator", 仓库);
    std::sort(名称.begin(), 名称.end());
    已安装_.clear();
    for (const std::string& 名 : 名称) {
        if (路径扩展名(名) != ".zqplugin") continue;
        插件信息 信息;
        // No hasher is passed here, so scanned plugins carry no digest; invalid packages are
        // skipped.
        if (读取插件包(连接路径(仓库, 名), nullptr, 信息)) 已安装_.push_back(std::move(信息));
    }
    刷新快照插件();
    return true;
}

bool 插件沙箱::安装插件(const std::string& 包路径) {
    const SM3哈希器* 哈希器 = nullptr;
    {
        std::lock_guard<std::mutex> 守(锁);
        if (包路径.empty() || !已绑定_) return false;
        哈希器 = 哈希器_;
    }
    插件信息 信息;
    if (!读取插件包(包路径, 哈希器, 信息)) return false;
    std::lock_guard<std::mutex> 守(锁);
    // Checked again because the project may have been unbound while the package was being read.
    if (!已绑定_) return false;
    for (const 插件信息& p : 已安装_)
        if (p.名称 == 信息.名称) return false;
    const std::string 仓库 = 仓库目录();
    if (!平台_创建多级目录(仓库)) throw 文件系统错误("create_directories", 仓库);
    // The file is named by the stem whatever the source's extension: "/tmp/foo.bin" becomes
    // "foo.zqplugin" in the store.
    const std::string 目标 = 连接路径(仓库, 信息.名称 + ".zqplugin");
    if (!平台_复制文件(包路径, 目标)) throw 文件系统错误("copy_file", 目标);
    信息.安装时间 = 本地时间文本();
    已安装_.push_back(std::move(信息));
    刷新快照插件();
    return true;
}

bool 插件沙箱::卸载插件(const std::string& 名称) {
    if (名称.empty()) return false;
    std::lock_guard<std::mutex> 守(锁);
    // Matching runtimes are stopped and joined even when no installed entry turns out to match.
    for (const std::unique_ptr<插件运行时>& r : 运行时_) {
        if (r->信息.名称 != 名称) continue;
        r->状态 = 5;
        if (r->线程.joinable()) r->线程.join();
    }
    const size_t 删去 = std::erase_if(已安装_, [&](const 插件信息& p) { return p.名称 == 名称; });
    if (删去 == 0) return false;
    // Without a bound project there is no store to delete from (the path would start at the root).
    if (!工程路径_.empty()) {
        const std::string 文件 = 连接路径(仓库目录(), 名称 + ".zqplugin");
        // A store file that is already gone is fine; only a failed delete of an existing one
        // raises.
        if (平台_路径种类(文件) != 平台路径种类枚举::不存在 && !平台_尝试删除文件(文件))
            throw 文件系统错误("remove", 文件);
    }
    刷新快照插件();
    return true;
}

std::vector<插件信息> 插件沙箱::获取已安装插件() const {
    std::lock_guard<std::mutex> 守(锁);
    return 已安装_;
}

std::vector<插件违规记录> 插件沙箱::获取违规日志() const {
    std::lock_guard<std::mutex> 守(锁);
    return 违规_;
}

bool 插件沙箱::序列化快照(const std::string& 工程路径, const std::string& 工程SM3, const std::string& 时间,
                          int32_t 已安装数, int32_t 运行时数, std::string& 字节) {
    字节.assign(快照魔数);
    if (!插件_追加u16文本(字节, 工程路径) || !插件_追加u16文本(字节, 工程SM3) || !插件_追加u16文本(字节, 时间)) {
        字节.clear();
        return false;
    }
    追加小端i32(字节, 已安装数);
    追加小端i32(字节, 运行时数);
    return true;
}

bool 插件沙箱::导出快照(const std::string& 工程路径, const std::string& 工程SM3) {
    if (工程路径.empty()) return false;
    std::lock_guard<std::mutex> 守(锁);
    const std::string 时间 = 本地时间文本();
    const int32_t 已安装数 = static_cast<int32_t>(已安装_.size());
    const int32_t 运行时数 = static_cast<int32_t>(运行时_.size());
    std::string 字节;
    // A serialization failure returns before any snapshot field changes.
    if (!序列化快照(工程路径, 工程SM3, 时间, 已安装数, 运行时数, 字节)) return false;
    快照工程路径_ = 工程路径;
    快照工程SM3_ = 工程SM3;
    快照时间_ = 时间;
    快照插件_ = 已安装_;
    快照违规_ = 违规_;
    已安装数_ = 已安装数;
    运行时数_ = 运行时数;
    // The snapshot fields are already set, so they stay updated when the folder or the write
    // fails.
    const std::string 文件 = 连接路径(准备构建输出目录(工程路径), "插件配置快照.zqplugin");
    return 平台_替换文件(文件, 字节);
}

void 插件沙箱::停止运行时_已锁() {
    for (std::unique_ptr<插件运行时>& r : 运行时_) {
        r->状态 = 5;
        if (r->线程.joinable()) r->线程.join();  // the calling thread's own raises resource_deadlock
    }
    运行时_.clear();
}

void 插件沙箱::停止全部运行时() {
    std::lock_guard<std::mutex> 守(锁);
    停止运行时_已锁();
}

void 插件沙箱::解绑工程() {
    std::lock_guard<std::mutex> 守(锁);
    停止运行时_已锁();
    已绑定_ = false;
    工程路径_.clear();
    // The installed list and the snapshots stay; only the binding and the running plugins go.
    工程SM3_.clear();
}

void 插件沙箱::解绑() {
    std::lock_guard<std::mutex> 守(锁);
    索引_ = nullptr;
    哈希器_ = nullptr;
    已安装_.clear();
    违规_.clear();
    快照插件_.clear();
    快照违规_.clear();
    已安装数_ = 0;
    运行时数_ = 0;
}
