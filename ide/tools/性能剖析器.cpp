/*
 * Runs a sampler thread that appends synthetic samples at the configured rate, then turns the
 * collected samples into per-module rows and a flat call tree of index-linked nodes. Aggregation
 * copies the working rows, samples and tree into saved copies, which the report getters and the
 * export read. Export writes only the header fields and the module rows, with doubles as
 * fixed-point text and integers as little-endian fields.
 */
#include "ide/tools/性能剖析器.h"
#include <chrono>
#include <cstdio>
#include "core/平台.h"
#include "ide/intel/追加长度前缀文本.h"
#include "ide/tools/工具文件.h"

namespace {

std::string 剖析_百分f(double v) {
    char 文本[512];
    std::snprintf(文本, sizeof 文本, "%f", v);
    return 文本;
}

// The heat colour of a CPU share m (percent): green below a third, orange to two thirds, red.
void 剖析_热力色(double m, 模块性能汇总& 行) {
    // m=20 gives red 140, green 200; m=50 gives red 231, green 166; m=80 gives red 255, green 78.
    if (m < 33) {
        行.红 = static_cast<int32_t>(m * 7);
        行.绿 = 200;
    } else if (m < 66) {
        行.红 = 231;
        行.绿 = static_cast<int32_t>(200 - (m - 33) * 2);
    } else {
        行.红 = 255;
        行.绿 = std::max(0, static_cast<int32_t>(134 - (m - 66) * 4));
    }
    行.蓝 = 0;
}

}  // namespace

性能剖析器::~性能剖析器() { 停止(); }

void 性能剖析器::设置时钟(时钟源* 时钟) {
    std::lock_guard<std::mutex> 守(锁);
    时钟_ = 时钟;
}

void 性能剖析器::绑定索引器(const 符号索引接口* 索引) {
    std::lock_guard<std::mutex> 守(锁);
    索引_ = 索引;
}

std::string_view 性能剖析器::模块名称(int32_t 模块) {
    static constexpr std::string_view 名称[6] = {"金模块(安全)", "木模块(业务)", "水模块(数据)",
                                                 "火模块(渲染)", "土模块(线程)", "根目录"};
    return 模块 >= 0 && 模块 < 6 ? 名称[模块] : "未知";
}

bool 性能剖析器::启动(int32_t 模式, uint32_t 秒数, uint32_t 频率) {
    std::lock_guard<std::mutex> 守(锁);
    if (运行中_ || 秒数 < 1 || 秒数 > 3600 || 频率 < 1 || 频率 > 1000) return false;
    实时采样_.clear();
    模式_ = 模式;
    采样数_ = 0;
    CPU总时间_ = 0;
    频率_ = static_cast<int32_t>(频率);
    运行中_ = true;
    // Passed to the thread so that its loop ends once the generation moves on, even when 运行中_ is
    // true again.
    ++代_;
    try {
        // The lock is still held here, so the new thread waits on its first lock until 启动 returns;
        // on failure the flag is rolled back but the generation stays advanced.
        采样线程_ = std::thread(&性能剖析器::采样线程主循环, this, 代_);
    } catch (const std::system_error&) {
        运行中_ = false;
        return false;
    }
    return true;
}

void 性能剖析器::采样线程主循环(uint64_t 代) {
    std::unique_lock<std::mutex> 守(锁);
    // A sampler whose 停止 is still joining it must not take a new start for its own.
    auto 继续 = [&] { return 运行中_ && 代_ == 代; };
    // Rate 100 gives 10 ms, rate 300 gives 3 ms by integer division, and rate 1000 gives 1 ms.
    const auto 间隔 = std::chrono::milliseconds(std::max(1, 1000 / 频率_));
    const double CPU = static_cast<double>(间隔.count()) * 1000.0;
    const uint32_t 线程号 = 平台_当前线程号();
    while (继续()) {
        守.unlock();
        // Built outside the lock, so the critical section is only the append.
        性能采样 s;
        s.时间 = std::chrono::duration_cast<std::chrono::microseconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
        s.线程号 = 线程号;
        s.函数名 = "主线程函数";
        s.模块 = 3;
        s.CPU时间 = CPU;
        s.调用栈 = {"主程序入口", "主线程函数"};
        守.lock();
        // 停止 may have run while the lock was released; checking again keeps a sample from landing
        // after it.
        if (!继续()) break;
        实时采样_.push_back(std::move(s));
        ++采样数_;
        CPU总时间_ += CPU;
        // Waits without the lock and wakes early when 停止 clears the flag and notifies.
        唤醒.wait_for(守, 间隔, [&] { return !继续(); });
    }
}

bool 性能剖析器::停止() {
    std::thread 线程;
    {
        std::lock_guard<std::mutex> 守(锁);
        if (!运行中_) return true;
        运行中_ = false;
        // The thread is taken out under the lock but joined outside it, because the sampler needs
        // the lock to see the cleared flag.
        线程 = std::move(采样线程_);
    }
    唤醒.notify_all();
    if (线程.joinable()) 线程.join();
    return true;
}

bool 性能剖析器::是否运行中() const {
    std::lock_guard<std::mutex> 守(锁);
    return 运行中_;
}

uint32_t 性能剖析器::采样数() const {
    std::lock_guard<std::mutex> 守(锁);
    return static_cast<uint32_t>(实时采样_.size());
}

bool 性能剖析器::聚合分析() {
    std::lock_guard<std::mutex> 守(锁);
    if (实时采样_.empty()) return false;
    工作模块行_.assign(6, {});
    for (int32_t m = 0; m < 6; ++m) 工作模块行_[m].模块 = m;
    int64_t 分配 = 0, 释放 = 0;
    for (const 性能采样& s : 实时采样_) {
        if (s.模块 < 0 || s.模块 > 5) continue;
        模块性能汇总& 行 = 工作模块行_[static_cast<size_t>(s.模块)];
        ++行.采样数;
        行.CPU += s.CPU时间;
        if (s.分配) {
            行.峰值内存 += s.内存字节;
            分配 += s.内存字节;
        } else {
            释放 += s.内存字节;
        }
    }
    // With a zero total the rows keep their raw CPU sums and get no colour or label.
    if (CPU总时间_ > 0) {
        for (模块性能汇总& 行 : 工作模块行_) {
            // Three samples of 10000 in module 3 against a 30000 total give 100, so that row is
            // red 255, green 0, labelled "火模块(渲染) CPU:100% 采样:3".
            const double m = 行.CPU / CPU总时间_ * 100;
            行.CPU = m;
            剖析_热力色(m, 行);
            行.标签 = std::string(模块名称(行.模块)) + " CPU:" + std::to_string(static_cast<int64_t>(m)) +
                      "% 采样:" + std::to_string(行.采样数);
        }
    }
    // Leak bytes come from 泄漏_, not from the samples; a leak whose module is outside 0..5 counts
    // only in the total.
    int64_t 泄漏 = 0;
    for (const 泄漏记录& r : 泄漏_) {
        泄漏 += r.内存字节;
        if (r.模块 >= 0 && r.模块 < 6) 工作模块行_[static_cast<size_t>(r.模块)].泄漏字节 += r.内存字节;
    }
    分配总量_ = 分配;
    释放总量_ = 释放;
    泄漏字节_ = 泄漏;
    保存模块行_ = 工作模块行_;
    保存采样_ = 实时采样_;
    报告时间_ = 日期时间文本((时钟_ ? *时钟_ : 系统时钟()).UTC时间());
    构建调用树();
    保存模块行_ = 工作模块行_;
    return true;
}

void 性能剖析器::构建调用树() {
    工作调用树_.clear();
    if (实时采样_.empty()) return;
    调用树节点 根;
    根.名称 = "根";
    根.模块 = 5;
    根.占比 = 1.0;
    根.命中 = static_cast<int32_t>(std::min<size_t>(实时采样_.size(), INT32_MAX));
    根.CPU时间 = CPU总时间_;
    工作调用树_.push_back(std::move(根));
    for (const 性能采样& s : 实时采样_) {
        size_t 当前 = 0;
        for (size_t i = 0; i < s.调用栈.size(); ++i) {
            const std::string& 名 = s.调用栈[i];
            size_t 找到 = SIZE_MAX;
            // Children match by name alone, so a node keeps the module of the sample that created
            // it.
            for (int32_t c : 工作调用树_[当前].子节点)
                if (工作调用树_[static_cast<size_t>(c)].名称 == 名) {
                    找到 = static_cast<size_t>(c);
                    break;
                }
            if (找到 != SIZE_MAX) {
                ++工作调用树_[找到].命中;
                工作调用树_[找到].CPU时间 += s.CPU时间;
                当前 = 找到;
                continue;
            }
            调用树节点 n;
            n.名称 = 名;
            n.模块 = s.模块;
            n.深度 = static_cast<int32_t>(i + 1);
            n.命中 = 1;
            n.CPU时间 = s.CPU时间;
            n.父节点 = static_cast<int32_t>(当前);
            工作调用树_.push_back(std::move(n));
            const size_t 新 = 工作调用树_.size() - 1;
            工作调用树_[当前].子节点.push_back(static_cast<int32_t>(新));
            当前 = 新;
        }
    }
    // Shares use the final counts: two samples with the same two-frame stack give the root and
    // both levels 2 hits, and each level a share of 1.0.
    for (调用树节点& n : 工作调用树_) {
        if (n.父节点 < 0) continue;
        const 调用树节点& 父 = 工作调用树_[static_cast<size_t>(n.父节点)];
        if (父.命中 > 0) n.占比 = static_cast<double>(n.命中) / 父.命中;
    }
    保存调用树_ = 工作调用树_;
}

std::string 性能剖析器::序列化报告(const 性能报告& r) {
    std::string b(报告魔数);
    追加长度前缀文本(b, r.工程路径);
    追加长度前缀文本(b, r.工程指纹);
    追加长度前缀文本(b, r.报告时间);
    追加小端i64(b, r.模式);
    追加小端i64(b, r.采样数);
    追加长度前缀文本(b, 剖析_百分f(r.CPU总时间));
    追加小端i64(b, r.分配总量);
    追加小端i64(b, r.释放总量);
    追加小端i64(b, r.泄漏字节);
    追加小端u32(b, static_cast<uint32_t>(r.模块行.size()));
    for (const 模块性能汇总& 行 : r.模块行) {
        追加小端i64(b, 行.模块);
        追加长度前缀文本(b, 剖析_百分f(行.CPU));
        追加小端i64(b, 行.峰值内存);
        追加小端i64(b, 行.泄漏字节);
        追加小端i64(b, 行.采样数);
        追加小端i64(b, 行.红);
        追加小端i64(b, 行.绿);
        追加小端i64(b, 行.蓝);
        追加长度前缀文本(b, 行.标签);
    }
    return b;
}

bool 性能剖析器::导出报告(const std::string& 工程路径, const std::string& 指纹) {
    std::lock_guard<std::mutex> 守(锁);
    if (工程路径.empty()) return false;
    // A folder failure throws here, before any report field changes.
    const std::string 文件 = 连接路径(准备构建输出目录(工程路径), "工程性能报告.zqperf");
    工程路径_ = 工程路径;
    工程指纹_ = 指纹;
    报告时间_ = 日期时间文本((时钟_ ? *时钟_ : 系统时钟()).UTC时间());
    // The path, fingerprint and time stay recorded even when the write fails.
    return 平台_替换文件(文件, 序列化报告(报告头()));
}

性能报告 性能剖析器::报告头() const {
    性能报告 r;
    r.工程路径 = 工程路径_;
    r.工程指纹 = 工程指纹_;
    r.报告时间 = 报告时间_;
    r.模式 = 模式_;
    r.采样数 = 采样数_;
    r.CPU总时间 = CPU总时间_;
    r.分配总量 = 分配总量_;
    r.释放总量 = 释放总量_;
    r.泄漏字节 = 泄漏字节_;
    r.模块行 = 保存模块行_;
    return r;
}

bool 性能剖析器::获取报告(性能报告& r) const {
    std::lock_guard<std::mutex> 守(锁);
    r = 报告头();
    r.调用树 = 保存调用树_;
    r.采样 = 保存采样_;
    return true;
}

std::vector<模块性能汇总> 性能剖析器::获取模块汇总() const {
    std::lock_guard<std::mutex> 守(锁);
    return 工作模块行_;
}

std::vector<性能采样> 性能剖析器::获取泄漏列表() const {
    std::lock_guard<std::mutex> 守(锁);
    return 泄漏_;
}

// The saved rows, tree, samples and report fields stay, so 获取报告 still returns the last
// aggregation.
void 性能剖析器::解绑() {
    std::lock_guard<std::mutex> 守(锁);
    索引_ = nullptr;
    实时采样_.clear();
    工作调用树_.clear();
    工作模块行_.clear();
    泄漏_.clear();
}
