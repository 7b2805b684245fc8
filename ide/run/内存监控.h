// The memory monitor's logic: samples of the IDE process's working set and peak (at most 720, one
// hour at 5 s), the panel's text, the 30-minute growth check against a baseline, the snapshot
// file's text and the chart's geometry. The counters come through a seam (the system's on
// Windows, a fake in tests).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class 内存计数源 {
public:
    virtual ~内存计数源() = default;
    // Bytes of the working set and of its peak; 0 when the query fails.
    virtual uint64_t 工作集() = 0;
    virtual uint64_t 峰值工作集() = 0;
};

// The process's own counters (natively none: 0).
内存计数源& 系统内存计数();

struct 内存采样 {
    std::string 时间;
    uint64_t IDE内存 = 0;
    uint64_t 虚拟机峰值 = 0;
    uint64_t 总量 = 0;
};

inline constexpr size_t 内存采样上限 = 720;
inline constexpr uint64_t 内存增长阈值 = 52428800;  // 50 MB

// Appends a sample (总量 = the two counters' sum) and drops the oldest beyond the cap.
void 追加内存采样(std::vector<内存采样>& 列表, const std::string& 时间, uint64_t 工作集, uint64_t 峰值);

// The panel's text; the baseline block only with a baseline, its status line only from 30 minutes on.
std::string 内存监控文本(uint64_t 工作集, uint64_t 峰值, size_t 采样数, uint64_t 基线, int64_t 基线时刻, int64_t 现在秒);

// The growth over the baseline (0 when not above it).
inline uint64_t 内存增量(uint64_t 工作集, uint64_t 基线) { return 工作集 > 基线 ? 工作集 - 基线 : 0; }
// Whether a warning is due: a baseline and its time set, at least 30 minutes since, growth above
// the threshold. 分钟 gets the minutes with their fraction.
bool 内存增长超限(uint64_t 工作集, uint64_t 基线, int64_t 基线时刻, int64_t 现在秒, double& 分钟);
std::string 内存预警框文本(double 分钟, uint64_t 基线, uint64_t 工作集);

// The snapshot file's bytes (LF lines).
std::string 内存快照文本(const std::string& 导出时间, uint64_t 工作集, uint64_t 峰值, uint64_t 基线,
                        const std::vector<内存采样>& 采样);

// What the chart draws inside the rectangle (left, top, right, bottom).
struct 内存曲线几何 {
    std::vector<int32_t> 竖线x;  // 11 grid lines
    std::vector<int32_t> 横线y;  // 6 grid lines
    bool 等待采样 = true;        // fewer than 2 samples: the waiting text instead of a curve
    uint64_t 最大 = 1;
    std::vector<std::pair<int32_t, int32_t>> 点;
    bool 有基线 = false;
    int32_t 基线y = 0;
    std::string 标注;            // "最大: … KB  采样点: n"
};
内存曲线几何 计算内存曲线(int32_t 左, int32_t 上, int32_t 右, int32_t 下, const std::vector<内存采样>& 采样,
                          uint64_t 基线);

// Seconds since 1970 (UTC) of a civil date and time.
int64_t 纪元秒(int32_t 年, int32_t 月, int32_t 日, int32_t 时, int32_t 分, int32_t 秒);
