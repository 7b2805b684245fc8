// Whole-file writes that a reader never sees half done, and the per-path write locks that keep
// writers of one path apart: an in-process mutex per path text (all threads) and a named system
// mutex per path text (all processes of the same user).
//
// Paths are UTF-8 and are used as given: no normalisation, so two spellings of one file get two
// locks. Entries of both tables live until the process exits.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct 平台命名互斥体;

// Longest wait for another process's writer of the same path.
inline constexpr uint32_t 写锁等待毫秒 = 30000;

// The in-process mutex of a path; the caller locks it.
std::shared_ptr<std::mutex> 按路径取写锁(const std::string& utf8路径);
// The named system mutex of a path, opened once per process; null when it cannot be made.
平台命名互斥体* 按路径取互斥体(const std::string& utf8路径);

// MurmurHash64A with the seed 0xc70f6907. Fixed: every process must derive the same mutex name.
uint64_t 写入互斥体哈希(std::string_view 字节) noexcept;
// "ZQ写入互斥_" + the unsigned decimal hash of the path's bytes.
std::string 写入互斥体名称(const std::string& utf8路径);

// Runs 工作 holding the path's in-process mutex and then its system mutex, released in reverse.
// When the system mutex is not owned within 等待毫秒 (held elsewhere, or it could not be made),
// 工作 does not run and the result is false; otherwise the result is 工作's.
bool 加锁执行(const std::string& utf8路径, const std::function<bool()>& 工作,
              uint32_t 等待毫秒 = 写锁等待毫秒);

// Replaces the file 目标 with 内容 (raw bytes, no newline translation, no byte-order mark): the
// bytes go to a new temporary file beside the target, which is flushed to disk and renamed over
// the target in one step. True when the target was replaced; false when nothing was replaced (the
// temporary file is then removed and the target keeps its old content). Takes no lock.
// The two functions are the library's and the shared extension layer's copies; each counts its
// own temporary names.
bool 原子写文件(const std::string& utf8目标, std::string_view 内容);
bool 扩展_原子写文件(const std::string& utf8目标, std::string_view 内容);

// 原子写文件 under the path's locks (the form the locked file builtins use).
bool 加锁原子写文件(const std::string& utf8目标, std::string_view 内容);
