// The performance profiler: a sampler thread appends one sample per interval until 停止, then
// aggregation builds the module rows (CPU share, heat colour, label) and the call tree, and the
// export writes 构建输出/工程性能报告.zqperf. The samples are synthetic: each records the sampler's
// own clock and thread and fixed values otherwise.
//
// One mutex guards every field; the sampler holds it only to test the running flag and to
// append. 停止 and destruction wake the sampler through a condition variable and join it, so it
// never outlives the profiler.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include "ide/base/时钟源.h"
#include "ide/intel/符号索引接口.h"

struct 性能采样 {
    int64_t 时间 = 0;        // microseconds since 1970-01-01 UTC
    uint32_t 线程号 = 0;
    std::string 函数名;
    int32_t 模块 = 5;
    double CPU时间 = 0;      // microseconds
    int64_t 内存字节 = 0;
    bool 分配 = false;       // true: allocated, false: freed
    std::vector<std::string> 调用栈;  // outermost first

    bool operator==(const 性能采样&) const = default;
};

struct 模块性能汇总 {
    int32_t 模块 = 0;
    double CPU = 0;          // the CPU sum while aggregating, then the percentage of the total
    int64_t 峰值内存 = 0;
    int64_t 泄漏字节 = 0;
    int32_t 采样数 = 0;
    int32_t 红 = 0, 绿 = 0, 蓝 = 0;
    std::string 标签;

    bool operator==(const 模块性能汇总&) const = default;
};

struct 调用树节点 {
    std::string 名称;
    int32_t 模块 = 5;
    double 占比 = 0;         // hits over the parent's hits; 1.0 at the root
    int32_t 深度 = 0;
    int32_t 命中 = 0;
    double CPU时间 = 0;
    std::vector<int32_t> 子节点;  // indexes into the node list
    int32_t 父节点 = -1;

    bool operator==(const 调用树节点&) const = default;
};

using 泄漏记录 = 性能采样;

struct 性能报告 {
    std::string 工程路径, 工程指纹, 报告时间;
    int32_t 模式 = 0;
    int32_t 采样数 = 0;
    double CPU总时间 = 0;
    int64_t 分配总量 = 0, 释放总量 = 0, 泄漏字节 = 0;
    std::vector<模块性能汇总> 模块行;
    std::vector<调用树节点> 调用树;
    std::vector<性能采样> 采样;
};

class 性能剖析器 {
public:
    性能剖析器() = default;
    ~性能剖析器();
    性能剖析器(const 性能剖析器&) = delete;
    性能剖析器& operator=(const 性能剖析器&) = delete;

    // The clock of report times (the system's when not set).
    void 设置时钟(时钟源* 时钟);
    void 绑定索引器(const 符号索引接口* 索引);
    // Starts the sampler. False, nothing changed, while sampling, for seconds outside 1..3600 or
    // a rate outside 1..1000, or when the thread cannot start. The seconds bound nothing else.
    bool 启动(int32_t 模式, uint32_t 秒数, uint32_t 频率);
    // Ends sampling and joins the sampler. Always true.
    bool 停止();
    bool 是否运行中() const;
    uint32_t 采样数() const;
    // Module rows, totals and call tree from the live samples; false, results kept, with none.
    bool 聚合分析();
    // Writes the report whole, through a file beside it. False for an empty path or a failed
    // write; a folder that cannot be made raises 文件系统错误.
    bool 导出报告(const std::string& 工程路径, const std::string& 指纹);
    bool 获取报告(性能报告& 报告) const;
    std::vector<模块性能汇总> 获取模块汇总() const;
    std::vector<性能采样> 获取泄漏列表() const;
    // Forgets the index and empties the live samples, the working rows and tree and the leaks;
    // a running sampler keeps running (the IDE stops it first).
    void 解绑();

    static std::string_view 模块名称(int32_t 模块);
    // The report file's bytes from a report's header fields and rows.
    static std::string 序列化报告(const 性能报告& 报告);

    static constexpr std::string_view 报告魔数{"CalvostraZQ性能报告V1.0"};

private:
    void 采样线程主循环(uint64_t 代);
    void 构建调用树();
    // The header fields and the saved rows, inside the caller's hold of the lock.
    性能报告 报告头() const;

    mutable std::mutex 锁;
    std::condition_variable 唤醒;
    时钟源* 时钟_ = nullptr;
    const 符号索引接口* 索引_ = nullptr;
    std::string 工程路径_, 工程指纹_, 报告时间_;
    int32_t 模式_ = 0;
    int32_t 采样数_ = 0;
    double CPU总时间_ = 0;
    int64_t 分配总量_ = 0, 释放总量_ = 0, 泄漏字节_ = 0;
    std::vector<模块性能汇总> 保存模块行_;
    std::vector<调用树节点> 保存调用树_;
    std::vector<性能采样> 保存采样_;
    std::vector<性能采样> 实时采样_;
    std::vector<调用树节点> 工作调用树_;
    std::vector<模块性能汇总> 工作模块行_;
    std::vector<泄漏记录> 泄漏_;
    bool 运行中_ = false;
    uint64_t 代_ = 0;  // one more per start
    int32_t 频率_ = 100;
    std::thread 采样线程_;
};
