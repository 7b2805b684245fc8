// The project's symbol index: the functions, variables and constants declared in the project's
// .zq files, found line by line by their keywords, with the file table of SM3 fingerprints that
// lets a full index re-scan only changed files; persisted in 构建输出/工程索引.zqindex.
//
// Threads: the UI thread binds, starts full indexes, re-indexes saved files and unbinds; the scan
// thread fills the tables file by file; the language server and the automation thread query and
// start indexes. 索引器锁 guards the tables and texts and is held only for table steps (hashing
// and scanning a file happen without it); 线程锁 guards starting, joining and forgetting the scan
// thread, which never takes it. Lock order: 线程锁, then 索引器锁; callers that hold a lock of
// their own (the completer, the refactoring engine) take it before 索引器锁.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include "ide/intel/符号索引接口.h"
#include "ide/intel/符号记录.h"

class 符号索引器 final : public 符号索引接口 {
public:
    // Keyed by path; walked in path byte order (Merkle root, file records of the index file).
    using 文件表类型 = std::map<std::string, 文件索引记录>;

    // The texts and count that status views show together, copied in one hold of the lock.
    struct 状态 {
        std::string 工程路径;
        std::string 索引路径;
        std::string 默克尔根;
        uint64_t 符号数 = 0;
        std::string 索引SM3;
    };

    // What the index file holds, as its reader parses it.
    struct 索引内容 {
        std::string 工程路径;
        std::string 默克尔根;
        std::vector<符号记录> 符号表;
        文件表类型 文件表;
    };

    符号索引器() = default;
    ~符号索引器() override;
    符号索引器(const 符号索引器&) = delete;
    符号索引器& operator=(const 符号索引器&) = delete;

    // Binds the project folder and takes over its saved index when that index was written for
    // exactly this folder. A scan of an earlier binding still running is stopped first. True.
    bool 绑定工程(const std::string& 工程路径);
    // Walks the project and starts the scan thread over its source files; returns without
    // waiting for the scan (but after a scan still running has ended). False when unbound, when
    // the walk fails or the thread cannot start.
    bool 启动全量索引();
    // Waits for a running scan to end and joins its thread; writes nothing. A program that ends
    // without destroying the indexer calls this first: a thread still on its way out when the
    // process ends can take the whole process down with it on some platforms.
    void 等待扫描结束();
    // Re-indexes one saved file when its content changed. False when unbound or unreadable.
    bool 增量索引文件(const std::string& 文件路径);

    // Copies of the matching records, in index order.
    std::vector<符号记录> 按名称查找(const std::string& 名称) const override;
    std::vector<符号记录> 按文件查找(const std::string& 文件路径) const;
    // The module's records that are not private.
    std::vector<符号记录> 查询模块符号(int32_t 模块) const override;
    // How many of the module's records are private (the topology's violating edges).
    uint64_t 统计模块私有符号(int32_t 模块) const override;
    // The module's records, private ones included (the completer's module-private group).
    std::vector<符号记录> 查询模块全部符号(int32_t 模块) const;
    uint64_t 符号总数() const;
    bool 是否索引中() const { return 索引中.load(); }
    状态 读取状态() const;
    std::vector<符号记录> 全部符号() const;
    std::vector<文件索引记录> 全部文件记录() const;

    // Runs 读者(const std::vector<符号记录>&) on the symbol table under the lock, for a caller
    // that would otherwise copy most of it; 读者 must not call back into the indexer.
    template <class F>
    void 读取符号表(F&& 读者) const {
        std::lock_guard<std::mutex> 锁(索引器锁);
        读者(static_cast<const std::vector<符号记录>&>(符号表));
    }

    // Stops and joins the scan, writes the index file, and empties the indexer (unbound).
    void 停止并落盘();

    // ---- The line scanner (no indexer state) ----
    // The records of a file, scanned from its text; nothing unless the path ends in ".zq".
    static std::vector<符号记录> 扫描文件(const std::string& 路径, const std::string& 文件SM3);
    static std::vector<符号记录> 扫描文本(std::string_view 文本, const std::string& 路径,
                                          const std::string& 文件SM3);
    // One declaration line; false (no record) when it names nothing. The layer is left at 2.
    static bool 解析函数行(std::string_view 行, int32_t 行号, const std::string& 路径, int32_t 模块,
                           const std::string& 文件SM3, 符号记录& 记录);
    static bool 解析变量行(std::string_view 行, int32_t 行号, const std::string& 路径, int32_t 模块,
                           const std::string& 文件SM3, 符号记录& 记录);
    // A file's lines without their LF or CR LF; none when it cannot be read.
    static std::vector<std::string> 读取文本行(const std::string& 路径);
    // Whether the full index takes the file: ".zq" at the end, outside 构建输出, 测试 and 第三方.
    static bool 应当索引(const std::string& 路径);
    static std::string 计算默克尔根(const 文件表类型& 文件表);

    // ---- The index file ----
    static constexpr std::string_view 索引文件魔数{"CalvostraZQ\xE7\xAC\xA6\xE5\x8F", 16};
    static std::string 序列化索引(const std::string& 工程路径, const std::string& 默克尔根,
                                  const std::vector<符号记录>& 符号表, const 文件表类型& 文件表);
    static void 序列化文件记录(std::string& 缓冲, const 文件索引记录& 记录);
    // Parses an image with bounded reads; false for a bad magic, a header past the end or a
    // symbol record without a name. What it fills never holds more than the bytes.
    static bool 解析索引数据(std::string_view 数据, 索引内容& 内容);

private:
    void 执行扫描(std::vector<std::string> 路径列表);
    // Each takes 索引器锁 for its own short look.
    std::string 读取工程路径() const;
    bool 文件未变(const std::string& 路径, const std::string& SM3) const;
    // Table steps, inside the caller's hold of 索引器锁.
    void 替换文件符号(const std::string& 路径, const std::string& SM3, std::vector<符号记录> 记录);
    bool 写入索引文件();
    bool 加载索引文件();
    void 清空表();
    // Stops and joins the scan thread; inside the caller's hold of 线程锁.
    void 停止扫描线程();

    mutable std::mutex 索引器锁;
    std::string 工程路径;
    std::string 索引路径;
    std::string 默克尔根;
    uint64_t 符号数 = 0;
    std::string 索引SM3;
    std::vector<符号记录> 符号表;
    文件表类型 文件表;

    std::atomic<bool> 索引中{false};
    std::atomic<bool> 停止请求{false};
    std::mutex 线程锁;
    std::thread 扫描线程;
};
