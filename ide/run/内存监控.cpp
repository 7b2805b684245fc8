/*
 * Builds the memory monitor's texts and chart geometry from byte counts. Samples go into a list
 * capped at 内存采样上限, and the panel, warning and snapshot texts show bytes shifted down to KB and
 * MB. The growth check compares the working set with a baseline once 30 minutes have passed, and a
 * baseline of 0 means none is set.
 */
#include "ide/run/内存监控.h"
#include <algorithm>
#include <limits>

namespace {

std::string 内存_数(uint64_t v) { return std::to_string(v); }

// Scales H · v / 最大 in 64 bits: both are shifted down together until the product fits.
int64_t 内存_比例(int64_t 高, uint64_t 值, uint64_t 最大) {
    // A negative height gives multiplier 0 and so a result of 0; shifting value and maximum alike
    // keeps their ratio while making the product fit in 64 bits, and a maximum shifted down to 0
    // gives 0.
    const uint64_t 乘数 = uint64_t(std::max<int64_t>(高, 0));
    while (乘数 && 值 > std::numeric_limits<uint64_t>::max() / 乘数) {
        值 >>= 1;
        最大 >>= 1;
    }
    return 最大 ? int64_t(乘数 * 值 / 最大) : 0;
}

}  // namespace

void 追加内存采样(std::vector<内存采样>& 列表, const std::string& 时间, uint64_t 工作集, uint64_t 峰值) {
    列表.push_back({时间, 工作集, 峰值, 工作集 + 峰值});
    // Erasing the front shifts the rest down, so the list stays oldest first.
    if (列表.size() > 内存采样上限) 列表.erase(列表.begin());
}

std::string 内存监控文本(uint64_t 工作集, uint64_t 峰值, size_t 采样数, uint64_t 基线, int64_t 基线时刻, int64_t 现在秒) {
    std::string 文本 = "=== 实时内存占用 ===\r\nIDE进程内存: " + 内存_数(工作集 >> 10) + " KB (" + 内存_数(工作集 >> 20) +
                       " MB)\r\n虚拟机峰值: " + 内存_数(峰值 >> 10) + " KB (" + 内存_数(峰值 >> 20) + " MB)\r\n采样点数: " +
                       std::to_string(采样数) + "\r\n";
    if (基线 == 0) return 文本;
    const uint64_t 增量 = 内存增量(工作集, 基线);
    // The 30-minute check uses the fractional minutes, while the line above shows whole minutes by
    // integer division.
    const double 分钟 = double(现在秒 - 基线时刻) / 60.0;
    文本 += "内存基线: " + 内存_数(基线 >> 10) + " KB\r\n增量: " + 内存_数(增量 >> 10) + " KB (" + 内存_数(增量 >> 20) +
            " MB)\r\n已运行: " + std::to_string((现在秒 - 基线时刻) / 60) + " 分钟\r\n";
    if (分钟 >= 30.0)
        文本 += 增量 > 内存增长阈值 ? "[警告] 30分钟内存增量超过50MB阈值!\r\n" : "[正常] 30分钟内存增量在阈值范围内\r\n";
    return 文本;
}

bool 内存增长超限(uint64_t 工作集, uint64_t 基线, int64_t 基线时刻, int64_t 现在秒, double& 分钟) {
    // Without both a baseline and its time, 分钟 is left unchanged.
    if (基线 == 0 || 基线时刻 == 0) return false;
    分钟 = double(现在秒 - 基线时刻) / 60.0;
    return 分钟 >= 30.0 && 内存增量(工作集, 基线) > 内存增长阈值;
}

std::string 内存预警框文本(double 分钟, uint64_t 基线, uint64_t 工作集) {
    return "内存增量预警!\n\n运行时长: " + std::to_string(int64_t(分钟)) + " 分钟\n内存基线: " + 内存_数(基线 >> 20) +
           " MB\n当前内存: " + 内存_数(工作集 >> 20) + " MB\n增量: " + 内存_数(内存增量(工作集, 基线) >> 20) +
           " MB\n阈值: 50 MB (30分钟)\n\n建议:检查是否存在内存泄漏,或重置内存基线重新统计";
}

std::string 内存快照文本(const std::string& 导出时间, uint64_t 工作集, uint64_t 峰值, uint64_t 基线,
                        const std::vector<内存采样>& 采样) {
    auto 三量 = [](uint64_t v) {
        return 内存_数(v) + " 字节 (" + 内存_数(v >> 10) + " KB / " + 内存_数(v >> 20) + " MB)\n";
    };
    std::string 文本 = "# ZQ工程内存快照\n# 本文件由ZQIDE内存监控导出,版权归系统开发者所有\n# 导出时间: " + 导出时间 +
                       "\n\n=== 实时内存状态 ===\nIDE进程内存: " + 三量(工作集) + "虚拟机峰值: " + 三量(峰值) +
                       "内存基线: " + 内存_数(基线) + " 字节 (" + 内存_数(基线 >> 10) + " KB)\n";
    if (基线 != 0 && 基线 < 工作集) 文本 += "增量: " + 三量(工作集 - 基线);
    文本 += "\n=== 采样历史(共 " + std::to_string(采样.size()) + " 个点) ===\n";
    for (const 内存采样& s : 采样)
        文本 += "[" + s.时间 + "] IDE: " + 内存_数(s.IDE内存 >> 10) + " KB  VM: " + 内存_数(s.虚拟机峰值 >> 10) +
                " KB  总: " + 内存_数(s.总量 >> 10) + " KB\n";
    return 文本;
}

内存曲线几何 计算内存曲线(int32_t 左, int32_t 上, int32_t 右, int32_t 下, const std::vector<内存采样>& 采样,
                          uint64_t 基线) {
    内存曲线几何 几何;
    const int64_t W = int64_t(右) - 左, H = int64_t(下) - 上;
    // The grid is computed even with fewer than two samples, so an empty chart still has its
    // lines.
    for (int64_t i = 0; i <= 10; ++i) 几何.竖线x.push_back(int32_t(左 + (i * W) / 10));
    for (int64_t j = 0; j <= 5; ++j) 几何.横线y.push_back(int32_t(上 + (j * H) / 5));
    const size_t n = 采样.size();
    if (n < 2) return 几何;
    几何.等待采样 = false;
    uint64_t 最大 = 0;
    for (const 内存采样& s : 采样) 最大 = std::max(最大, s.总量);
    // An all-zero history still gets a divisor of 1.
    if (最大 == 0) 最大 = 1;
    几何.最大 = 最大;
    for (size_t i = 0; i < n; ++i)
        几何.点.push_back({int32_t(左 + (W * int64_t(i)) / int64_t(n - 1)), int32_t(下 - 内存_比例(H, 采样[i].总量, 最大))});
    // A baseline above the largest sample would lie above the chart's top, so it is not drawn.
    if (基线 != 0 && 基线 <= 最大) {
        几何.有基线 = true;
        几何.基线y = int32_t(下 - 内存_比例(H, 基线, 最大));
    }
    几何.标注 = "最大: " + 内存_数(最大 >> 10) + " KB  采样点: " + std::to_string(n);
    return 几何;
}

int64_t 纪元秒(int32_t 年, int32_t 月, int32_t 日, int32_t 时, int32_t 分, int32_t 秒) {
    // Days from the civil date (proleptic Gregorian), counted from 1970-01-01.
    const int64_t y = int64_t(年) - (月 <= 2);
    // Subtracting 399 for negative years makes the division round toward minus infinity.
    const int64_t 纪 = (y >= 0 ? y : y - 399) / 400;
    const int64_t 年内 = y - 纪 * 400;
    const int64_t 日序 = (153 * (月 + (月 > 2 ? -3 : 9)) + 2) / 5 + 日 - 1;
    const int64_t 纪内日 = 年内 * 365 + 年内 / 4 - 年内 / 100 + 日序;
    const int64_t 天 = 纪 * 146097 + 纪内日 - 719468;
    return 天 * 86400 + int64_t(时) * 3600 + int64_t(分) * 60 + 秒;
}
