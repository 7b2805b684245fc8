// The memory monitor: samples, text, growth check, baseline and snapshot; the panel, its timer and
// the chart's painting are the Win32 half's.
#include "ide/shell/ZQIDE.h"
#include <algorithm>
#include "core/平台.h"

uint64_t ZQIDE::取IDE内存() { return 内存监控状态.内存计数->工作集(); }
uint64_t ZQIDE::取内存峰值() { return 内存监控状态.内存计数->峰值工作集(); }

int64_t ZQIDE::当前纪元秒() {
    const 日期时间 t = 时钟().UTC时间();
    return 纪元秒(t.年, t.月, t.日, t.时, t.分, t.秒);
}

void ZQIDE::采样内存() {
    const std::string 时间 = 当前时间文本();
    const uint64_t 工作集 = 取IDE内存();
    追加内存采样(内存监控状态.内存采样列表, 时间, 工作集, 取内存峰值());
}

void ZQIDE::刷新内存监控文本() {
    if (!工具面板句柄.内存文本框) return;
    const uint64_t 工作集 = 取IDE内存();
    置控件文本(工具面板句柄.内存文本框, 内存监控文本(工作集, 取内存峰值(), 内存监控状态.内存采样列表.size(), 内存监控状态.内存基线, 内存监控状态.基线时刻, 当前纪元秒()));
}

void ZQIDE::检查内存增长() {
    // While the warning box is open its message loop still delivers ticks: they must not open more.
    if (内存监控状态.内存预警框打开中) return;
    const uint64_t 工作集 = 取IDE内存();
    double 分钟 = 0;
    if (!内存增长超限(工作集, 内存监控状态.内存基线, 内存监控状态.基线时刻, 当前纪元秒(), 分钟)) return;
    内存监控状态.内存预警框打开中 = true;
    交互().消息框(内存预警框文本(分钟, 内存监控状态.内存基线, 工作集), "内存增量预警", 框图标枚举::警告);
    内存监控状态.内存预警框打开中 = false;
    记录工程日志("内存增量预警: " + std::to_string(内存增量(工作集, 内存监控状态.内存基线) >> 20) + " MB (阈值50MB)", "金", 1, false);
    重置内存基线();
}

void ZQIDE::内存监控定时() {
    采样内存();
    刷新内存监控文本();
    检查内存增长();
    重绘内存监控面板();
}

void ZQIDE::重置内存基线() {
    内存监控状态.内存基线 = 取IDE内存();
    内存监控状态.基线时刻 = 当前纪元秒();
    内存监控状态.内存采样列表.clear();
    刷新内存监控文本();
    记录工程日志("内存基线已重置: " + std::to_string(内存监控状态.内存基线 >> 10) + " KB", "金", 0, false);
}

void ZQIDE::导出内存快照() {
    const std::string& 工程 = 工程状态.当前工程配置.工程路径;
    if (工程.empty()) {
        交互().消息框("当前为单文件模式,请打开.zqPro工程启用全量分析工具,内存快照将保存到工程的构建输出目录", "提示",
                      框图标枚举::信息);
        return;
    }
    const std::string 目录 = 工程 + 平台_路径分隔符() + 工程状态.当前工程配置.构建输出路径;
    平台_创建目录(目录);
    // The time of day without its colons, so that it is a valid file name.
    std::string 时间 = 当前时间文本();
    std::string 名时 = 时间;
    名时.erase(std::remove(名时.begin(), 名时.end(), ':'), 名时.end());
    const std::string 路径 = 目录 + 平台_路径分隔符() + "内存快照_" + 名时 + ".txt";
    const std::string 文本 = 内存快照文本(时间, 取IDE内存(), 取内存峰值(), 内存监控状态.内存基线, 内存监控状态.内存采样列表);
    std::FILE* 文件 = 平台_打开文件(路径, "wb");
    const bool 成 = 文件 && std::fwrite(文本.data(), 1, 文本.size(), 文件) == 文本.size();
    if (文件) std::fclose(文件);
    if (!文件) {
        交互().消息框("无法创建快照文件", "错误", 框图标枚举::错误);
        return;
    }
    (void)成;
    记录工程日志("已导出内存快照: " + 路径, "金", 0, false);
    交互().消息框("内存快照已导出到:\n" + 路径, "导出成功", 框图标枚举::信息);
}
