// The seam between the audio state machines and the system's sound, voice, multimedia and
// process services. The Windows side calls waveOut, PlaySound, Beep, the system voice (COM),
// MCI and CreateProcessW; natively there is no such service and every call fails as on a machine
// without a sound device. Tests install a fake of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "core/文本转换.h"

struct 波形格式 {
    uint16_t 格式标签 = 0, 声道数 = 0;
    uint32_t 采样率 = 0, 平均字节率 = 0;
    uint16_t 块对齐 = 0, 位深 = 0;
};

// A speech process started by 启动进程; 0 means none.
using 音频进程句柄 = std::uintptr_t;

class 音频后端 {
public:
    virtual ~音频后端() = default;

    // Opens the default wave output for the format; 0 or the system's error code.
    virtual uint32_t 波形打开(const 波形格式& 格式, void*& 设备) = 0;
    // Prepares one header over the whole data with endless looping and writes it; the write's
    // result. The data stays alive until 波形关闭.
    virtual uint32_t 波形循环写入(void* 设备, const std::vector<uint8_t>& 数据) = 0;
    // Resets the device, unprepares the header and closes the device.
    virtual void 波形关闭(void* 设备) = 0;

    // Plays a sound file asynchronously; true when the service took the request. 停止声音 asks
    // it, synchronously, to play nothing.
    virtual bool 播放声音文件(const 宽字符串& 路径) = 0;
    virtual void 停止声音() = 0;
    // Sounds a tone, blocking the caller for its length.
    virtual void 蜂鸣(uint32_t 频率, uint32_t 毫秒) = 0;

    // The system voice, used by one speech thread between 语音线程开始 and 语音线程结束.
    virtual void 语音线程开始() = 0;
    virtual void 语音线程结束() = 0;
    // A new voice, or null.
    virtual void* 语音创建() = 0;
    virtual void 语音设置(void* 语音, int 语速, int 音量) = 0;
    // Speaks asynchronously (清除在前: purge what is queued, used with an empty text to silence);
    // 0 or the failure's result code.
    virtual long 语音朗读(void* 语音, const 宽字符串& 文本, bool 清除在前) = 0;
    // 1 when the speech is done, 0 while it runs, -1 when the status cannot be read.
    virtual int 语音状态(void* 语音) = 0;
    virtual void 语音释放(void* 语音) = 0;

    // One MCI command string; 0 or the MCI error code. 回答, when given, receives the answer text.
    virtual uint32_t MCI命令(const 宽字符串& 命令, 宽字符串* 回答) = 0;

    // Starts a process from a whole command line (no window, no inherited handles); false with
    // the system's error code when it cannot start.
    virtual bool 启动进程(const 宽字符串& 命令行, 音频进程句柄& 进程, uint32_t& 错误码) = 0;
    // True when the process ended within the time.
    virtual bool 等待进程(音频进程句柄 进程, uint32_t 毫秒) = 0;
    // The exit code as the system reports it (259 while it still runs).
    virtual uint32_t 进程退出码(音频进程句柄 进程) = 0;
    virtual void 终止进程(音频进程句柄 进程) = 0;
    virtual void 关闭进程(音频进程句柄 进程) = 0;

    // The system's temporary folder, ending with a separator; false when it cannot be read.
    virtual bool 临时目录(宽字符串& 出) = 0;
    virtual uint64_t 毫秒计时() = 0;
    virtual void 休眠(uint32_t 毫秒) = 0;
};

// The backend in use: the system's, unless a test installed another.
音频后端& 当前音频后端();
// Installs a backend (null: the system's again). Only while no audio thread runs.
void 设置音频后端(音频后端* 后端);
// The system's backend.
音频后端& 系统音频后端();
