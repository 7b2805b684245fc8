/*
 * Scores the bound detector's defect list per module and overall, derives a heat colour per
 * module, and renders the stored result as a CR LF compliance report. 执行分析 builds six score rows
 * and totals them. It stamps the UTC time and only then replaces 结果_ and its heat rows. 获取分析结果 and
 * 导出合规报告 read that stored result until 解绑 resets it.
 */
#include "ide/tools/架构分析中心.h"
#include <algorithm>
#include "core/平台.h"
#include "ide/tools/工具文件.h"
#include "ide/tools/检测器.h"

架构分析中心::~架构分析中心() { 解绑(); }

void 架构分析中心::设置时钟(时钟源* 时钟) {
    std::lock_guard<std::mutex> 守(锁);
    时钟_ = 时钟;
}

void 架构分析中心::绑定检测器(检测器* 检测) {
    std::lock_guard<std::mutex> 守(锁);
    检测器_ = 检测;
}

std::string_view 架构分析中心::模块标签(int32_t 模块) {
    static constexpr std::string_view 标签[6] = {"金模块(安全/加密)", "木模块(业务/学习)", "水模块(数据/持久层)",
                                                 "火模块(渲染/UI)",   "土模块(线程/IO)",   "根目录(未明确)"};
    return 模块 >= 0 && 模块 < 6 ? 标签[模块] : "未知模块";
}

热力图数据 架构分析中心::热力行(const 模块评分& 行) {
    热力图数据 h;
    h.模块 = 行.模块;
    // Density is ten per defect, capped at 100 from ten defects on. Four defects give density 40,
    // red 40 + 198 = 238 and green 2 × 60 = 120. No defects give red 0, green 200; ten or more
    // give red 255, green 0.
    h.密度 = 行.总数 >= 10 ? 100 : std::max(0, 10 * 行.总数);
    if (h.密度 <= 33) h.红 = 7 * h.密度;
    else if (h.密度 <= 66) h.红 = std::min(255, h.密度 + 198);
    else h.红 = 255;
    h.绿 = std::max(0, 2 * (100 - h.密度));
    h.蓝 = 0;
    h.标签 = 行.名称 + " 缺陷数:" + std::to_string(行.总数) + " 评分:" + std::to_string(行.评分);
    return h;
}

bool 架构分析中心::执行分析() {
    std::lock_guard<std::mutex> 守(锁);
    if (!检测器_) return false;
    // A copy of the list, so the scoring below does not keep the detector's mutex.
    const std::vector<缺陷记录> 缺陷 = 检测器_->获取缺陷列表();
    架构分析结果 r;
    for (int32_t m = 0; m < 6; ++m) {
        模块评分 行;
        行.模块 = m;
        行.名称 = std::string(模块标签(m));
        r.评分行.push_back(std::move(行));
    }
    for (const 缺陷记录& d : 缺陷) {
        if (d.模块 < 0 || d.模块 > 5) continue;  // counted in the total only
        模块评分& 行 = r.评分行[static_cast<size_t>(d.模块)];
        ++行.总数;
        if (d.严重度 == 0) ++行.致命数;
        else if (d.严重度 == 1) ++行.架构违规数;
        else if (d.严重度 == 2) ++行.异味数;
    }
    // Counts every defect, including those of unknown modules, clamped to the largest int32.
    r.缺陷总数 = static_cast<int32_t>(std::min<size_t>(缺陷.size(), INT32_MAX));
    int64_t 分和 = 0, 计入行 = 0;
    for (模块评分& 行 : r.评分行) {
        // A fatal defect costs 10, a violation 5 and a smell 1, floored at 0. One fatal and two
        // violations score 80.
        const int64_t 分 = 100 - 10 * int64_t(行.致命数) - 5 * int64_t(行.架构违规数) - int64_t(行.异味数);
        行.评分 = static_cast<int32_t>(std::max<int64_t>(0, 分));
        r.致命总数 += 行.致命数;
        r.架构违规总数 += 行.架构违规数;
        r.异味总数 += 行.异味数;
        // Rows without defects stay out of the average. Rows scoring 80 and 97 give (80 + 97) / 2
        // = 88 by integer division; with no defect anywhere the global score is 100.
        if (行.总数 > 0 || 行.评分 < 100) {
            分和 += 行.评分;
            ++计入行;
        }
    }
    r.全局评分 = 计入行 > 0 ? static_cast<int32_t>(分和 / 计入行) : 100;
    r.报告时间 = 日期时间文本((时钟_ ? *时钟_ : 系统时钟()).UTC时间());
    结果_ = std::move(r);
    // 生成热力图 takes no lock itself and relies on the one held here.
    生成热力图();
    已分析_ = true;
    return true;
}

void 架构分析中心::生成热力图() {
    结果_.热力行.clear();
    for (const 模块评分& 行 : 结果_.评分行) 结果_.热力行.push_back(热力行(行));
}

bool 架构分析中心::获取分析结果(架构分析结果& 结果) const {
    std::lock_guard<std::mutex> 守(锁);
    if (!已分析_) return false;
    结果 = 结果_;
    return true;
}

std::string 架构分析中心::报告文本(const 架构分析结果& r, const std::string& 工程路径, const std::string& 指纹) {
    const std::string 等号线(40, '='), 短线(40, '-');
    std::string t;
    auto 行 = [&](const std::string& s) { t += s; t += "\r\n"; };
    auto 数 = [](int32_t n) { return std::to_string(n); };
    行(等号线);
    行("ZQLumo工程架构合规报告");
    行(std::string(签发机构));
    行(等号线);
    行("工程路径: " + 工程路径);
    行("工程SM3指纹: " + 指纹);
    行("生成时间: " + r.报告时间);
    行(等号线);
    行("");
    行("【全局架构评分】");
    行("全局评分: " + 数(r.全局评分) + "/100");
    行("总缺陷数: " + 数(r.缺陷总数));
    行("致命错误: " + 数(r.致命总数));
    行("架构违规: " + 数(r.架构违规总数));
    行("代码异味: " + 数(r.异味总数));
    行("");
    行("【五行模块缺陷明细】");
    行(短线);
    for (const 模块评分& m : r.评分行) {
        行("模块: " + m.名称);
        行("  评分: " + 数(m.评分) + "/100");
        行("  致命: " + 数(m.致命数) + " 架构违规: " + 数(m.架构违规数) + " 异味: " + 数(m.异味数) + " 总数: " + 数(m.总数));
        行(短线);
    }
    行("");
    行("【五行热力图数据】");
    for (const 热力图数据& h : r.热力行)
        行(std::string(模块标签(h.模块)) + " 密度:" + 数(h.密度) + " RGB(" + 数(h.红) + "," + 数(h.绿) + "," + 数(h.蓝) + ")");
    行("");
    行(等号线);
    行("报告结束 - 可单独SM3校验防篡改");
    return t;
}

bool 架构分析中心::导出合规报告(const std::string& 工程路径, const std::string& 指纹) {
    std::lock_guard<std::mutex> 守(锁);
    // Writes what the last 执行分析 stored, in the folder 准备构建输出目录 returns for the project.
    if (!已分析_ || 工程路径.empty()) return false;
    const std::string 文件 = 连接路径(准备构建输出目录(工程路径), "工程架构合规报告.zqarch");
    return 平台_替换文件(文件, 报告文本(结果_, 工程路径, 指纹));
}

void 架构分析中心::解绑() {
    std::lock_guard<std::mutex> 守(锁);
    检测器_ = nullptr;
    已分析_ = false;
    结果_.评分行.clear();
    结果_.热力行.clear();
    // Back to the no-analysis state: 获取分析结果 and 导出合规报告 fail until the next 执行分析.
    结果_.全局评分 = 100;
    结果_.缺陷总数 = 0;
}
