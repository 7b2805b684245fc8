// The project builder: the one-pass compile of a source text to a ZQE file, and the project build,
// a background thread that finds a folder's .zq sources, links them by their import lines, picks
// the changed ones by content hash, compiles them in parallel child processes and leaves a build
// cache and a product snapshot in the output folder.
//
// Every member a reader can copy (the graph, the queue, the cache snapshot, the result) is written
// under 互斥锁, by the build thread and the workers too, so a host may poll at any time. The log
// takes the lock itself: nothing here logs while holding it.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SM3哈希器;
class 符号索引器;

// One .zq source of the project: a node of the dependency graph.
struct 依赖节点 {
    std::string 文件路径;  // as the scan found it; the node's key
    std::string 相对路径;  // without the project folder and one separator
    std::string 文件名;    // after the last separator, extension included
    int32_t 五行归属 = 5;   // 0 金, 1 木, 2 水, 3 火, 4 土, 5 none of the five
    int32_t 阴阳分层 = 2;   // 0 阳层, 1 阴层, 2 not found
    std::vector<std::string> 依赖列表;    // module names of its import lines, in file order
    std::vector<std::string> 被依赖列表;  // 文件路径 of each importer, one per resolved import line
    std::string 哈希值;     // content hash; empty when the file cannot be read
    std::string 输出路径;
    int32_t 入度 = 0;       // its import lines that resolved to another node
    bool 需要编译 = false;
    bool 已编译 = false;
    bool 编译成功 = false;
    std::string 错误信息;
};

// One entry of the compile queue.
struct 编译任务 {
    std::string 源文件;
    std::string 输出文件;
    int32_t 五行 = 5;
    int32_t 序号 = 0;
    bool 已完成 = false;
    bool 成功 = false;
    std::string 错误信息;
    int64_t 开始时刻 = 0;  // steady clock, nanoseconds
    int64_t 结束时刻 = 0;
};

// Totals of one element in one build.
struct 五行编译统计 {
    int32_t 五行 = 0;
    int32_t 文件数 = 0;
    int32_t 成功数 = 0;
    int32_t 失败数 = 0;
    int32_t 未编译数 = 0;
    int64_t 耗时毫秒 = 0;
};

enum class 构建模式 : int32_t { 全量 = 0, 增量 = 1 };

struct 构建结果 {
    int32_t 状态 = 0;
    构建模式 模式 = 构建模式::全量;
    std::string 工程路径;
    std::string 工程指纹;
    std::string 开始时间;
    std::string 结束时间;
    int64_t 耗时毫秒 = 0;
    int32_t 总文件数 = 0;
    int32_t 成功数 = 0;
    int32_t 跳过数 = 0;
    int32_t 失败数 = 0;
    std::vector<五行编译统计> 五行统计;
    std::vector<编译任务> 失败任务;  // in the order in which they failed
    std::vector<std::string> 日志;
};

// The build cache in memory.
struct 编译缓存快照 {
    std::string 工程路径;
    std::string 工程指纹;
    std::string 时间戳;
    std::vector<依赖节点> 节点列表;
    uint64_t 节点数 = 0;
    std::string 编译器版本;
};

class 增量构建器 {
public:
    增量构建器();
    ~增量构建器();
    增量构建器(const 增量构建器&) = delete;
    增量构建器& operator=(const 增量构建器&) = delete;

    // ---- Settings and binding ----
    void 绑定索引器(符号索引器* 索引器);
    // While a hasher is bound, content hashes are its digests; otherwise FNV-1a 64.
    void 绑定SM3哈希器(SM3哈希器* 哈希器);
    void 解绑();
    void 设置并行线程数(int 数);
    int 获取并行线程数();
    void 设置编译命令模板(const std::string& 模板);
    void 设置输出目录(const std::string& 名称);
    // A child compile still running this long after its start is ended and fails.
    void 设置编译时限毫秒(int64_t 毫秒);
    static std::string 获取编译器版本();
    // The start of every child command line when none is set: this toolchain's VM program beside
    // the running one, in its compile mode.
    static std::string 默认编译命令模板();
    // The worker count for a number of processors: 2 to 8.
    static int 默认并行线程数(unsigned 处理器数);

    // ---- State, progress, result and log (readable at any time) ----
    bool 是否构建中() const { return 构建中.load(); }
    int 获取构建状态() const { return 状态.load(); }
    int 获取构建进度() const { return 进度.load(); }
    // Gives true when the copied state is 4 (completed).
    bool 获取构建结果(构建结果& 结果);
    std::vector<std::string> 获取构建日志();
    // Appends "[time] " + 行 under the lock; never called with the lock held.
    void 追加日志(const std::string& 行);
    std::vector<五行编译统计> 获取五行统计();
    std::vector<依赖节点> 获取DAG节点列表();
    std::vector<编译任务> 获取编译任务列表();
    std::vector<std::string> 获取待编译文件();
    编译缓存快照 获取缓存快照();

    // ---- Dependency graph ----
    bool 扫描工程源码(const std::string& 工程路径, std::vector<std::string>& 文件列表);
    static std::vector<std::string> 提取文件依赖(const std::string& 路径);
    static int 推断五行归属(const std::string& 路径);
    static int 推断阴阳分层(const std::string& 路径);
    bool 解析依赖树(const std::string& 工程路径);
    void 递归标记下游(const std::string& 路径);
    void 聚合五行统计();

    // ---- Change detection and queue ----
    std::string 计算文件SM3(const std::string& 路径);
    bool 缓存有效(const std::string& 工程路径, const std::string& 工程指纹);
    bool 检测哈希变更(const std::string& 工程路径);
    bool 生成编译队列();

    // ---- Cache and snapshot files ----
    static std::string 获取当前时间戳();
    static void 序列化缓存(const 编译缓存快照& 快照, std::vector<uint8_t>& 字节);
    bool 反序列化缓存(编译缓存快照& 快照, const uint8_t* 数据, size_t 长度);
    bool 保存缓存(const std::string& 工程路径, const std::string& 工程指纹);
    bool 加载缓存(const std::string& 工程路径, const std::string& 工程指纹);
    bool 生成产物快照(const std::string& 工程路径, const std::string& 工程指纹);
    bool 清理缓存(const std::string& 工程路径);

    // ---- Child compiles ----
    bool 编译单文件(const std::string& 源文件, const std::string& 输出文件, std::string& 错误);
    bool 并行执行编译(const std::string& 工程路径);

    // ---- Build run ----
    bool 启动构建(const std::string& 工程路径, const std::string& 工程指纹, 构建模式 模式);
    void 执行构建(const std::string& 工程路径, const std::string& 工程指纹, 构建模式 模式);
    bool 取消构建();
    bool 等待完成(int64_t 超时毫秒);

    // ---- One-pass compile ----
    // Compiles the UTF-8 source and writes the ZQE file; false with the reason as the last log line.
    bool 单趟内存编译(const std::string& 源码, const std::string& 输出路径);

    int64_t 单趟编译耗时 = 0;  // milliseconds of the last successful one-pass compile

private:
    // Copies of the settings, taken under the lock.
    std::string 输出目录副本();
    std::string 输出目录路径(const std::string& 工程路径);
    void 编译工作者(size_t 任务数, std::atomic<int32_t>& 下一个, std::atomic<int32_t>& 成功计数,
                   std::atomic<int32_t>& 失败计数);

    符号索引器* 索引器 = nullptr;
    SM3哈希器* 哈希器 = nullptr;
    std::mutex 互斥锁;
    std::atomic<bool> 构建中{false};
    std::atomic<bool> 取消请求{false};
    std::atomic<int32_t> 进度{0};
    std::atomic<int32_t> 状态{0};
    std::thread 构建线程;
    编译缓存快照 缓存快照;
    构建结果 当前结果;
    std::vector<依赖节点> DAG节点列表;
    std::vector<编译任务> 编译任务列表;
    int32_t 并行线程数 = 2;
    std::string 编译命令模板;
    std::string 输出目录 = "构建输出";
    int64_t 编译时限毫秒 = 60000;
};
