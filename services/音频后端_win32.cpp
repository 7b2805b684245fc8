// The system's audio services: waveOut, PlaySound, Beep, the SAPI voice over COM, MCI command
// strings and CreateProcessW.
#include "services/音频后端.h"
#include <windows.h>
#include <mmsystem.h>
#include <objbase.h>
#include <sapi.h>

namespace {

// SpVoice and ISpVoice as published for SAPI 5.
const CLSID 语音类标识 = {0x96749377, 0x3391, 0x11D2, {0x9E, 0xE3, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
const IID 语音接口标识 = {0x6C44DF74, 0x72B9, 0x4992, {0xA1, 0xEC, 0xEF, 0x99, 0x6E, 0x04, 0x22, 0xD4}};

// Heap-held so the void* handed to callers stays valid, and the WAVEHDR keeps one fixed address
// from prepare through unprepare. 已准备 tells 波形关闭 whether there is a header to unprepare.
struct 波形设备 {
    HWAVEOUT 句柄 = nullptr;
    WAVEHDR 头{};
    bool 已准备 = false;
};

class 系统后端 final : public 音频后端 {
public:
    // Copies the format field by field; cbSize 0 declares no extra format bytes. WAVE_MAPPER lets
    // the system pick the output, and CALLBACK_NULL asks for no notifications. On failure the
    // MMRESULT is returned and 设备 is left as it was.
    uint32_t 波形打开(const 波形格式& 格式, void*& 设备) override {
        WAVEFORMATEX wf{};
        wf.wFormatTag = 格式.格式标签;
        wf.nChannels = 格式.声道数;
        wf.nSamplesPerSec = 格式.采样率;
        wf.nAvgBytesPerSec = 格式.平均字节率;
        wf.nBlockAlign = 格式.块对齐;
        wf.wBitsPerSample = 格式.位深;
        wf.cbSize = 0;
        HWAVEOUT h = nullptr;
        const MMRESULT r = waveOutOpen(&h, WAVE_MAPPER, &wf, 0, 0, CALLBACK_NULL);
        if (r != MMSYSERR_NOERROR) return r;
        auto* d = new 波形设备;
        d->句柄 = h;
        设备 = d;
        return 0;
    }
    // The header points straight into the caller's vector; the const_cast only satisfies the API's
    // non-const pointer. BEGINLOOP and ENDLOOP on the same single buffer, with the largest loop
    // count, repeat the whole buffer.
    uint32_t 波形循环写入(void* 设备, const std::vector<uint8_t>& 数据) override {
        auto* d = static_cast<波形设备*>(设备);
        d->头 = {};
        d->头.lpData = reinterpret_cast<LPSTR>(const_cast<uint8_t*>(数据.data()));
        d->头.dwBufferLength = static_cast<DWORD>(数据.size());
        d->头.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        d->头.dwLoops = 0xFFFFFFFFu;
        // The write is attempted even when prepare failed, and only the write's result is
        // returned. The prepare result is kept so the header is unprepared only if it was
        // prepared.
        d->已准备 = waveOutPrepareHeader(d->句柄, &d->头, sizeof d->头) == MMSYSERR_NOERROR;
        return waveOutWrite(d->句柄, &d->头, sizeof d->头);
    }
    void 波形关闭(void* 设备) override {
        auto* d = static_cast<波形设备*>(设备);
        // Reset comes first: it stops playback and hands the header back, and unprepare requires
        // that before it can succeed.
        waveOutReset(d->句柄);
        if (d->已准备) waveOutUnprepareHeader(d->句柄, &d->头, sizeof d->头);
        waveOutClose(d->句柄);
        delete d;
    }

    bool 播放声音文件(const 宽字符串& 路径) override {
        return PlaySoundW(路径.c_str(), nullptr, SND_FILENAME | SND_ASYNC) != FALSE;
    }
    // A null sound name stops whatever PlaySound is playing; SND_SYNC makes the stop finish before
    // returning.
    void 停止声音() override { PlaySoundW(nullptr, nullptr, SND_SYNC); }
    void 蜂鸣(uint32_t 频率, uint32_t 毫秒) override { Beep(频率, 毫秒); }

    // Each speech thread joins the multithreaded COM apartment, and 语音线程结束 must balance it on the
    // same thread.
    void 语音线程开始() override { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
    void 语音线程结束() override { CoUninitialize(); }
    void* 语音创建() override {
        void* 语音 = nullptr;
        if (FAILED(CoCreateInstance(语音类标识, nullptr, CLSCTX_ALL, 语音接口标识, &语音))) return nullptr;
        return 语音;
    }
    void 语音设置(void* 语音, int 语速, int 音量) override {
        auto* v = static_cast<ISpVoice*>(语音);
        v->SetRate(语速);
        v->SetVolume(static_cast<USHORT>(音量));
    }
    long 语音朗读(void* 语音, const 宽字符串& 文本, bool 清除在前) override {
        auto* v = static_cast<ISpVoice*>(语音);
        const DWORD 标志 = 清除在前 ? SPF_PURGEBEFORESPEAK : SPF_ASYNC;
        // With 清除在前 and an empty text, a null text is passed, so the call only purges what is
        // queued and speaks nothing.
        return v->Speak(清除在前 && 文本.empty() ? nullptr : 文本.c_str(), 标志, nullptr);
    }
    int 语音状态(void* 语音) override {
        SPVOICESTATUS 状态{};
        if (FAILED(static_cast<ISpVoice*>(语音)->GetStatus(&状态, nullptr))) return -1;
        // Any running state other than SPRS_DONE, including one that has not started yet, reports
        // 0.
        return 状态.dwRunningState == SPRS_DONE ? 1 : 0;
    }
    void 语音释放(void* 语音) override { static_cast<ISpVoice*>(语音)->Release(); }

    uint32_t MCI命令(const 宽字符串& 命令, 宽字符串* 回答) override {
        // The answer is limited to the 64-character buffer. When no answer is wanted, no buffer is
        // passed at all.
        wchar_t 缓冲[64] = {};
        const MCIERROR r = mciSendStringW(命令.c_str(), 回答 ? 缓冲 : nullptr, 回答 ? 64 : 0, nullptr);
        if (回答) *回答 = 缓冲;
        return static_cast<uint32_t>(r);
    }

    bool 启动进程(const 宽字符串& 命令行, 音频进程句柄& 进程, uint32_t& 错误码) override {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        // CreateProcessW may write into its command-line argument, so a writable copy is passed
        // instead of the caller's string.
        宽字符串 可写(命令行);
        if (!CreateProcessW(nullptr, 可写.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                            &si, &pi)) {
            错误码 = GetLastError();
            return false;
        }
        // Only the process handle is kept, carried as an integer handle; the thread handle is
        // closed at once.
        CloseHandle(pi.hThread);
        进程 = reinterpret_cast<音频进程句柄>(pi.hProcess);
        return true;
    }
    bool 等待进程(音频进程句柄 进程, uint32_t 毫秒) override {
        // A time-out or a failed wait both report false.
        return WaitForSingleObject(reinterpret_cast<HANDLE>(进程), 毫秒) == WAIT_OBJECT_0;
    }
    uint32_t 进程退出码(音频进程句柄 进程) override {
        DWORD 码 = 0;
        // The call's own success is not checked, so 码 stays 0 if it fails.
        GetExitCodeProcess(reinterpret_cast<HANDLE>(进程), &码);
        return 码;
    }
    void 终止进程(音频进程句柄 进程) override { TerminateProcess(reinterpret_cast<HANDLE>(进程), 1); }
    void 关闭进程(音频进程句柄 进程) override { CloseHandle(reinterpret_cast<HANDLE>(进程)); }

    bool 临时目录(宽字符串& 出) override {
        wchar_t 缓冲[260];
        const DWORD n = GetTempPathW(260, 缓冲);
        // A return of 0 means failure. A value above 259 is the size the folder would need, which
        // does not fit the 260-character buffer with its terminator.
        if (n == 0 || n > 259) return false;
        出.assign(缓冲, n);
        return true;
    }
    uint64_t 毫秒计时() override { return GetTickCount64(); }
    void 休眠(uint32_t 毫秒) override { Sleep(毫秒); }
};

}  // namespace

// Never destroyed: the audio threads are detached and may still call it while exit runs.
音频后端& 系统音频后端() {
    static 系统后端* const 后端 = new 系统后端;
    return *后端;
}
