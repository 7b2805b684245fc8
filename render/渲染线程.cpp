// The render thread: recorded frames are published into a double buffer of frame packages, the
// thread takes the newest, flushes and post-processes it with the software raster, composes it,
// replays the recorded 2D commands and presents. Effect settings reach it through a pending copy.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "core/平台.h"
#include "core/数字格式.h"
#include "render/GPU冲洗.h"
#include "render/渲染管理器.h"

namespace {
// Diagnostics of the render thread (process-wide, like the raster's counters).
std::atomic<int32_t> 发布诊断计数{0}, 回放诊断计数{0}, 渲染线程帧计数{0}, 结束失败计数{0};
int64_t 累计清缓冲微秒 = 0, 累计冲洗微秒 = 0, 累计SSAO微秒 = 0, 累计轮廓微秒 = 0, 累计泛光微秒 = 0,
        累计FXAA微秒 = 0, 累计上屏微秒 = 0;

// Times one step of the render thread's frame into its accumulator of microseconds.
struct 步骤计时 {
    int64_t& 累计;
    int64_t 频率;
    int64_t 起 = 平台_性能计数器();
    ~步骤计时() { 累计 += (平台_性能计数器() - 起) * 1000000 / 频率; }
};
}  // namespace

std::string 渲染管理器::UI诊断路径() const {
    if (诊断日志路径.empty()) return {};
    const size_t 斜 = 诊断日志路径.find_last_of("/\\");
    return (斜 == std::string::npos ? std::string() : 诊断日志路径.substr(0, 斜 + 1)) + "vm_ui_diag.txt";
}

效果设置 渲染管理器::读取待同步设置() {
    渲染锁守卫 守(参数锁);
    return 待同步设置;
}

void 渲染管理器::设置上屏替身(std::function<void(const 帧包&)> 替身) { 上屏替身 = std::move(替身); }

bool 渲染管理器::回收滞留线程() {
    if (!线程滞留) return true;
    if (!渲染线程->等待结束(0)) return false;
    渲染线程.reset();
    线程滞留 = false;
    return true;
}

bool 渲染管理器::启动渲染线程() {
    if (!回收滞留线程()) return false;  // the old thread still runs on the packages
    if (渲染线程) return true;
    if (!同步就绪) return false;
    // The thread only presents into an existing Direct2D target: without one it would draw for no
    // one, so it is not started (a stand-in present step takes the target's place in tests).
    if (!上屏替身 && (!已初始化 || 模式 != 1 || !确保D2D就绪())) return false;
    {
        渲染锁守卫 守(参数锁);
        // The reflections, the sky and the Direct3D switch keep their pending values.
        效果设置 快照 = *this;
        快照.SSR启用 = 待同步设置.SSR启用;
        快照.SSR强度 = 待同步设置.SSR强度;
        快照.SSR最大距离 = 待同步设置.SSR最大距离;
        快照.SSR步数 = 待同步设置.SSR步数;
        快照.天空启用 = 待同步设置.天空启用;
        快照.天空 = 待同步设置.天空;
        快照.星空密度 = 待同步设置.星空密度;
        快照.GPU加速开关 = 待同步设置.GPU加速开关;
        待同步设置 = std::move(快照);
    }
    停止渲染 = false;
    渲染线程 = 渲染线程句柄::启动(&渲染管理器::渲染线程入口, this);
    if (!渲染线程) return false;
    录制模式 = true;
    return true;
}

void 渲染管理器::停止渲染线程() {
    if (!回收滞留线程() || !渲染线程) return;
    停止渲染 = true;
    帧事件.设置();
    if (渲染线程->等待结束(停止等待毫秒)) {
        渲染线程.reset();
        return;
    }
    // Still running: the handle is kept so that release can tell when it has ended.
    线程滞留 = true;
}

void 渲染管理器::发布帧() {
    if (!同步就绪) return;
    帧包* 包 = nullptr;
    {
        渲染锁守卫 守(帧锁);
        for (int32_t 要 : {帧包::空闲, 帧包::就绪}) {
            for (帧包& p : 帧包组) {
                if (p.状态.load() == 要) {
                    包 = &p;
                    break;
                }
            }
            if (包) break;
        }
        if (!包) return;  // both busy: the recorded lists stay
        if (发布诊断计数.fetch_add(1) % 30 == 0) {
            const std::string 路径 = UI诊断路径();
            if (!路径.empty()) {
                std::string 行 = "发布帧命令数:";
                追加整数(行, static_cast<long long>(录制命令.size()));
                行 += " 挂起:";
                追加整数(行, static_cast<long long>(录制三角形.size()));
                行 += "\n";
                平台_追加写入(路径, 行);
            }
        }
        包->三角形.swap(录制三角形);
        包->命令.swap(录制命令);
        包->场景参数 = 录制场景参数;
        包->状态.exchange(帧包::就绪);
    }
    录制三角形.clear();
    录制命令.clear();
    帧事件.设置();
}

void 渲染管理器::帧首同步渲染参数() {
    if (!同步就绪) return;
    渲染锁守卫 守(参数锁);
    static_cast<效果设置&>(*this) = 待同步设置;
}

void 渲染管理器::渲染线程入口(void* 实例) { static_cast<渲染管理器*>(实例)->渲染线程主循环(); }

void 渲染管理器::渲染线程主循环() {
    while (!停止渲染) {
        帧事件.等待(100);
        if (停止渲染) break;
        帧包* 包 = nullptr;
        {
            渲染锁守卫 守(帧锁);
            for (帧包& p : 帧包组) {
                if (p.状态.load() == 帧包::就绪) {
                    包 = &p;
                    break;
                }
            }
            if (!包) continue;
            包->状态.exchange(帧包::占用);
        }
        渲染线程执行帧(*包);
        包->三角形.clear();
        包->命令.clear();
        包->状态.exchange(帧包::空闲);
        记帧统计();
        if (截图请求) {
            std::string 路径;
            {
                渲染锁守卫 守(截图锁);
                路径 = 截图路径;
            }
            截图结果 = 保存窗口合成画面(路径);
            截图请求 = false;
            截图事件.设置();
        }
    }
}

void 渲染管理器::渲染线程执行帧(帧包& 包) {
    static const int64_t 频率 = std::max<int64_t>(1, 平台_性能计数器频率());
    挂起列表.swap(包.三角形);
    const 场景参数组& 参 = 包.场景参数;
    主光方向[0] = 参[0]; 主光方向[1] = 参[1]; 主光方向[2] = 参[2];
    主光强度 = 参[3];
    相机位置[0] = 参[4]; 相机位置[1] = 参[5]; 相机位置[2] = 参[6];
    视距 = 参[7];
    相机偏航 = 参[8];
    相机俯仰 = 参[9];
    if (!挂起列表.empty()) 图元计算::排序挂起列表(挂起列表);
    帧首同步渲染参数();
    确保光栅缓冲();
    if (光栅像素 && !深度缓冲.empty()) {
        光栅诊断 = {};
        for (const 挂起三角形& t : 挂起列表) 光栅诊断.三角形 += t.类别 == 0;
        {
            步骤计时 计{累计清缓冲微秒, 频率};
            std::fill(光栅像素, 光栅像素 + 光栅像素数(), 0u);
            std::fill(深度缓冲.begin(), 深度缓冲.end(), 0.0f);
        }
        确保色调表();
        {
            步骤计时 计{累计冲洗微秒, 频率};
            并行冲洗挂起列表();
        }
        if (SSAO启用 && 光栅宽 > 3 && 光栅高 > 3) {
            步骤计时 计{累计SSAO微秒, 频率};
            应用SSAO();
        }
        if (轮廓启用) {
            步骤计时 计{累计轮廓微秒, 频率};
            应用轮廓发光();
        }
        if (光束启用) 应用体积光束();
        if (湿路启用 && 光栅宽 > 3 && 光栅高 > 3) 应用湿路反射();
        if (SSR启用 && !GPU已做SSR()) 应用SSR();
        // Bloom and anti-aliasing done on the card are not done twice.
        if (泛光启用 && !GPU已做后处理()) {
            步骤计时 计{累计泛光微秒, 频率};
            应用泛光();
        }
        if (!GPU已做后处理()) {
            步骤计时 计{累计FXAA微秒, 频率};
            应用抗锯齿();
        }
        const int32_t 帧 = ++渲染线程帧计数;
        if (帧 % 60 == 1) {
            std::string 行;
            auto 均 = [&](int64_t 微秒) { 追加通用格式数字(行, double(微秒) / 60000.0); };
            行 += "帧:";
            追加整数(行, 帧);
            行 += " 模式:渲染线程";
            追加光栅计数(行);
            行 += " 毫秒[清缓冲:"; 均(累计清缓冲微秒);
            行 += " 冲洗:"; 均(累计冲洗微秒);
            行 += " SSAO:"; 均(累计SSAO微秒);
            行 += " 轮廓:"; 均(累计轮廓微秒);
            行 += " 泛光:"; 均(累计泛光微秒);
            行 += " FXAA:"; 均(累计FXAA微秒);
            行 += " 上屏:"; 均(累计上屏微秒);
            行 += "]\n";
            累计清缓冲微秒 = 累计冲洗微秒 = 累计SSAO微秒 = 累计轮廓微秒 = 累计泛光微秒 = 累计FXAA微秒 = 累计上屏微秒 = 0;
            if (!诊断日志路径.empty()) 平台_追加写入(诊断日志路径, 行);
        }
        {
            步骤计时 计{累计上屏微秒, 频率};
            if (上屏替身) 上屏替身(包);
            else 渲染线程上屏(包);
        }
    }
    挂起列表.clear();
}

void 渲染管理器::记录回放诊断(size_t 命令数) {
    if (回放诊断计数.fetch_add(1) % 30 != 0) return;
    const std::string 路径 = UI诊断路径();
    if (路径.empty()) return;
    std::string 行 = "回放命令数:";
    追加整数(行, static_cast<long long>(命令数));
    行 += "\n";
    平台_追加写入(路径, 行);
}

void 渲染管理器::记录结束失败(uint32_t 结果) {
    if (++结束失败计数 > 4) return;
    const std::string 路径 = UI诊断路径();
    if (路径.empty()) return;
    char 十六[24];
    std::snprintf(十六, sizeof 十六, "%x", static_cast<unsigned>(结果));
    平台_追加写入(路径, std::string("EndDraw失败 HR:0x") + 十六 + "\n");
}

bool 渲染管理器::请求异步截图(const std::string& utf8路径) {
    if (!录制模式 || !渲染线程 || 线程滞留) return 保存帧缓冲到位图文件(utf8路径);
    if (截图请求) return false;
    截图事件.重置();
    {
        渲染锁守卫 守(截图锁);
        截图路径 = utf8路径;
    }
    截图结果 = false;
    截图请求 = true;
    if (截图事件.等待(2000)) return 截图结果;
    截图请求 = false;
    return false;
}

void 渲染管理器::改为单线程渲染() {
    if (!录制模式) return;
    停止渲染线程();
    录制模式 = false;
    录制命令.clear();
    录制三角形.clear();
}
