// Natively there is no sound device, system voice, multimedia service or speech process: every
// call fails as it does on a Windows machine without them (the codes are the Windows ones for
// "no driver", "invalid device name" and "not supported").
#include "services/音频后端.h"
#include <chrono>
#include <thread>
#include "core/平台.h"

namespace {

constexpr uint32_t 无驱动 = 6;
constexpr uint32_t 无此设备 = 263;
constexpr uint32_t 不支持 = 50;

class 无设备后端 final : public 音频后端 {
public:
    uint32_t 波形打开(const 波形格式&, void*&) override { return 无驱动; }
    uint32_t 波形循环写入(void*, const std::vector<uint8_t>&) override { return 无驱动; }
    void 波形关闭(void*) override {}
    bool 播放声音文件(const 宽字符串&) override { return false; }
    void 停止声音() override {}
    void 蜂鸣(uint32_t, uint32_t) override {}
    void 语音线程开始() override {}
    void 语音线程结束() override {}
    void* 语音创建() override { return nullptr; }
    void 语音设置(void*, int, int) override {}
    long 语音朗读(void*, const 宽字符串&, bool) override { return -1; }
    int 语音状态(void*) override { return -1; }
    void 语音释放(void*) override {}
    uint32_t MCI命令(const 宽字符串&, 宽字符串* 回答) override {
        if (回答) 回答->clear();
        return 无此设备;
    }
    bool 启动进程(const 宽字符串&, 音频进程句柄&, uint32_t& 错误码) override {
        错误码 = 不支持;
        return false;
    }
    bool 等待进程(音频进程句柄, uint32_t) override { return false; }
    uint32_t 进程退出码(音频进程句柄) override { return 0; }
    void 终止进程(音频进程句柄) override {}
    void 关闭进程(音频进程句柄) override {}
    bool 临时目录(宽字符串& 出) override {
        std::string 目录;
        if (!平台_读取环境变量("TMPDIR", 目录) || 目录.empty()) 目录 = "/tmp";
        if (目录.back() != '/') 目录 += '/';
        出 = utf8转宽字符串(目录);
        return true;
    }
    uint64_t 毫秒计时() override {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
    void 休眠(uint32_t 毫秒) override { std::this_thread::sleep_for(std::chrono::milliseconds(毫秒)); }
};

}  // namespace

// Never destroyed: the audio threads are detached and may still call it while exit runs.
音频后端& 系统音频后端() {
    static 无设备后端* const 后端 = new 无设备后端;
    return *后端;
}
