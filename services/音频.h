// Sound for scripts: background music (a looping WAV), tones, sound files and speech (an outside
// neural speech script with the system voice as fallback), and the builtins that reach them.
// Every device call goes through the backend of 音频后端.h.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>
#include "core/值类型.h"
#include "core/文本转换.h"
#include "services/音频后端.h"

class 解释器;

// ---- Paths and output (音频路径.cpp) ----
// An absolute path (drive letter, colon, separator; natively also a leading "/") unchanged;
// otherwise the first existing of current folder + path and executable's folder + path, else
// the current folder's candidate.
宽字符串 音频_解析路径(const 宽字符串& 路径);
// The same with the two folders given (empty: not available).
宽字符串 音频_解析路径于(const 宽字符串& 路径, const 宽字符串& 当前目录, const 宽字符串& 程序目录);
// The path beside the executable only.
宽字符串 音频_程序旁路径(const 宽字符串& 名称);
std::string 音频_宽转UTF8(const 宽字符串& 文本);
bool 音频_路径存在(const 宽字符串& 路径);
// One diagnostic line to standard output, flushed.
void 音频_输出行(const std::string& 行);

// ---- WAV files (WAV解析.cpp) ----
// Walks the RIFF chunks of a whole file; false unless "RIFF"/"WAVE", a format chunk of at least
// 16 bytes, a data chunk and a non-zero block alignment were found. Later chunks of a kind win;
// a chunk that runs past the end is not used.
bool 音频_解析WAV(const std::string& 文件, 波形格式& 格式, std::vector<uint8_t>& 数据);

// ---- Background music (背景音乐.cpp) ----
extern std::atomic<bool> g_音频_背景音乐循环中;
void 音频_背景音乐循环函数(宽字符串 路径, uint64_t 代);
// Stops the music and waits until its loop has closed the device.
void 音频_停止背景音乐线程();
// Loop threads that have not yet ended (each one has closed or never opened its device).
int 音频_背景音乐活动数();
// Device opens tried by all loops so far (each one is followed by its log line).
uint64_t 音频_背景音乐设备尝试数();
值 音频_内置_播放背景音乐(解释器& 解, 值列表& 参数);
值 音频_内置_停止背景音乐(解释器& 解, 值列表& 参数);

// ---- Tones and sound files (音效.cpp) ----
// Frequency and duration as the tone builtin clamps them.
uint32_t 音频_音调频率(const 值& v);
uint32_t 音频_音调时长(const 值& v);
// Queues a tone for the one tone worker; false when the queue is full (the tone is dropped).
bool 音频_排队音调(uint32_t 频率, uint32_t 毫秒);
inline constexpr size_t 音频_音调队列上限 = 16;
// True when no tone is queued or sounding.
bool 音频_音调空闲();
值 音频_内置_播放音效(解释器& 解, 值列表& 参数);
值 音频_内置_播放音效文件(解释器& 解, 值列表& 参数);

// ---- System voice (系统语音.cpp) ----
// System-voice speech threads that have not yet ended; 朗读中 reads it.
extern std::atomic<int> g_音频_朗读线程数;
// Consecutive status failures after which a speech counts as finished.
inline constexpr int 音频_语音状态失败上限 = 5;
void 音频_朗读文本(const 宽字符串& 文本, int 语速, int 音量);
void 音频_静音系统语音();

// ---- Neural speech (自然朗读.cpp) ----
extern std::atomic<bool> g_自然朗读播放中;
extern std::atomic<bool> g_自然朗读活动中;
// How long a speech process may run (tests lower it).
extern std::atomic<uint32_t> g_自然朗读等待毫秒;
bool 音频_自然朗读文本(const 宽字符串& 文本, int 语速, int 音量);
宽字符串 音频_查找Python路径();
void 音频_自然朗读日志(const 宽字符串& 消息);
宽字符串 音频_语速文本(int 语速);
// Neural speech threads started and not yet ended.
extern std::atomic<int> g_自然朗读线程数;
// True when no speech thread of either kind runs and none is pending.
bool 音频_朗读空闲();
值 音频_内置_朗读(解释器& 解, 值列表& 参数);
值 音频_内置_自然朗读(解释器& 解, 值列表& 参数);
值 音频_内置_朗读中(解释器& 解, 值列表& 参数);
值 音频_内置_停止朗读(解释器& 解, 值列表& 参数);

// Registers the eight audio builtins; calling it again leaves the same entries.
void 注册音频函数(解释器& 解);
