// The platform layer: the only place of the portable code that talks to the operating system.
// Paths and texts are UTF-8 on both sides; the Win32 side converts to UTF-16 at each call.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The program's arguments as UTF-8 (on Windows taken from the wide command line, since the
// narrow argv loses every character outside the ANSI code page).
std::vector<std::string> 平台_命令行参数(int argc, char** argv);

// Standard output and error write bytes as given (no CR inserted before LF on Windows).
void 平台_标准输出设为二进制();

// fopen by UTF-8 path; null when the file cannot be opened.
std::FILE* 平台_打开文件(const std::string& utf8路径, const char* 模式);

// Reads a whole file; false when it cannot be opened or read.
bool 平台_读取文件(const std::string& utf8路径, std::string& 内容);

bool 平台_文件存在(const std::string& utf8路径);

// The process's current directory, read anew on every call; empty when it cannot be read.
std::string 平台_当前目录();
// The directory part of a path: everything up to and including its last separator ("\" or "/"
// on Windows, "/" elsewhere), or empty when it has none.
std::string 平台_所在目录(const std::string& utf8路径);
// The separator that joins a directory and a name: "\" on Windows, "/" elsewhere.
char 平台_路径分隔符();
// One spelling per file, for telling whether two paths name the same file: the absolute path with
// "." and ".." resolved; on Windows also with "\" separators and lower-cased, since its names
// compare without case.
std::string 平台_规范化路径(const std::string& utf8路径);

// Process and console set-up of the VM program; on POSIX these do nothing (no equivalent needed).
// Console input and output code pages to UTF-8; standard output and error, where they are a
// console, binary and buffered, so that each flushed print reaches the console whole. Call before
// anything is printed.
void 平台_设置控制台编码();
// System timer resolution to 1 ms, so that sleeps and timers are not rounded to 15.6 ms.
void 平台_提高计时器精度();
// The process to the high priority class.
void 平台_提高进程优先级();
// UTF-8 path of the running executable; empty when it cannot be found.
std::string 平台_自身路径();
// A monotonic high-resolution counter and its ticks per second.
int64_t 平台_性能计数器();
int64_t 平台_性能计数器频率();
// Runs 工作 on a new thread whose stack has 字节数 bytes and waits for it to end (deep recursion
// in a script needs more than a default thread stack). Runs it on the calling thread when no such
// thread can be made.
void 平台_在大栈线程运行(void (*工作)(void*), void* 上下文, size_t 字节数);
// The same for a program whose script may pump a window's messages on that thread: the calling
// (main) thread keeps a message queue while it waits and passes each WM_QUIT posted to it on to the
// script's thread, so a quit sent to the program's main thread ends the script's message loop
// (Windows; elsewhere the same as 平台_在大栈线程运行).
void 平台_在大栈线程运行并转交退出(void (*工作)(void*), void* 上下文, size_t 字节数);
// The calling thread's stack as [低址, 高址); false when the system cannot tell.
bool 平台_当前线程栈范围(std::uintptr_t& 低址, std::uintptr_t& 高址);
// Whether the environment variable (UTF-8 name) is defined, whatever its value.
bool 平台_环境变量已定义(const std::string& utf8名称);

// Replaces the file's content with 内容 as a whole: written beside it first and then renamed over
// it, so a reader never sees it half written. False when it cannot be written.
bool 平台_替换文件(const std::string& utf8路径, const std::string& 内容);
// The same, telling which step failed. On any failure the old file (if any) is left as it was and
// the temporary file is removed: 无法创建 when the file beside the target cannot be made (a missing
// folder, say), 写入失败 when a write, the flush or the close fails, 无法替换 when the rename fails.
enum class 平台替换结果枚举 { 成功, 无法创建, 写入失败, 无法替换 };
平台替换结果枚举 平台_分步替换文件(const std::string& utf8路径, std::string_view 内容);

// Renames 从 to 到, replacing 到 if it exists.
bool 平台_改名覆盖(const std::string& 从, const std::string& 到);
void 平台_删除文件(const std::string& utf8路径);
// The value of an environment variable (UTF-8 name and value); false when it is not defined.
bool 平台_读取环境变量(const std::string& utf8名称, std::string& utf8值);

// The calendar fields of a moment (seconds since 1970-01-01 UTC) in the local time zone, or in UTC
// when 本地 is false, into the caller's record (safe on any thread); false when the system cannot
// convert it.
#include <ctime>
bool 平台_分解时间(std::time_t 秒, bool 本地, std::tm& 出);

// ---- Files and directories by UTF-8 path (core/平台_文件_*.cpp) ----
#include <string_view>
enum class 平台路径种类枚举 { 不存在, 文件, 目录 };
// What the path names; anything that exists and is not a directory counts as a file.
平台路径种类枚举 平台_路径种类(const std::string& utf8路径);
// Creates one directory level; false when it exists already or its parent is missing.
bool 平台_创建目录(const std::string& utf8路径);
// Creates a directory and its missing parents; true when it exists as a directory afterwards.
bool 平台_创建多级目录(const std::string& utf8路径);
// The names in a directory, "." and ".." left out, in the system's order; false when it cannot
// be listed. An error after the first entries keeps the names read so far and gives true.
bool 平台_列出目录(const std::string& utf8路径, std::vector<std::string>& 名称);
bool 平台_设置当前目录(const std::string& utf8路径);
// Deletes a file (never a directory); true on success.
bool 平台_尝试删除文件(const std::string& utf8路径);
// Removes an empty directory (one that holds entries stays); true on success.
bool 平台_删除空目录(const std::string& utf8路径);
// Copies a file's bytes over 目标, replacing it when it exists; false for a missing source, a
// directory on either side, or a source and target that are one file.
bool 平台_复制文件(const std::string& 源, const std::string& 目标);
// Renames 旧 to 新 without ever replacing: false when 新 exists.
bool 平台_改名不覆盖(const std::string& 旧, const std::string& 新);
// Size in bytes of a file that can be opened for reading; -1 otherwise (directories included).
int64_t 平台_文件大小(const std::string& utf8路径);
// 64-bit seek and tell on an open file (the C library's long is 32 bits on Windows). 起点 is
// SEEK_SET, SEEK_CUR or SEEK_END; false / -1 on failure.
bool 平台_文件定位(std::FILE* 文件, int64_t 偏移, int 起点);
int64_t 平台_文件位置(std::FILE* 文件);
uint32_t 平台_进程号();
// The system's id of the calling thread.
uint32_t 平台_当前线程号();

enum class 平台新建结果枚举 { 成功, 已存在, 失败 };
// Creates 路径 as a new file (never opening an existing one), writes 内容 whole, flushes it to
// disk and closes it. 已存在 when the name is taken; 失败 for any other error, in which case a
// file it created has been removed again.
平台新建结果枚举 平台_新建并写入文件(const std::string& utf8路径, std::string_view 内容);
// Renames 从 over 到 (replacing it) and returns only once the rename is on disk.
bool 平台_落盘改名覆盖(const std::string& 从, const std::string& 到);

// Named cross-process mutexes, shared by the processes of one user. Handles are never closed.
struct 平台命名互斥体;
// Opens the mutex of that name, creating it when no process has; null on failure.
平台命名互斥体* 平台_打开命名互斥体(const std::string& utf8名称);
// True when the calling thread owns the mutex on return (an abandoned one included); false after
// 毫秒 without it, on failure, or for a null mutex.
bool 平台_等待命名互斥体(平台命名互斥体* 互斥体, uint32_t 毫秒);
void 平台_释放命名互斥体(平台命名互斥体* 互斥体);

// The absolute form of a path, resolved against the current directory now; the spelling is kept
// (no case change, links not followed). The path itself when it cannot be resolved.
std::string 平台_绝对路径(const std::string& utf8路径);
// Appends the bytes at the end of the file, creating it when missing. On any failure the file is
// cut back to the length it had, so it never keeps half an append; false then.
bool 平台_追加写入(const std::string& utf8路径, const std::string& 字节);

// Whether the path names a symbolic link (on Windows any reparse point: links and junctions),
// whatever it points to. A missing path gives false.
bool 平台_是符号链接(const std::string& utf8路径);

// A file's or directory's last write time in whole seconds since 1970-01-01 UTC; false when it
// cannot be read (a missing path). The setter moves it (tests make a change in a past second).
bool 平台_修改时间(const std::string& utf8路径, int64_t& 秒);
bool 平台_设置修改时间(const std::string& utf8路径, int64_t 秒);

// ---- Child processes (core/平台_子进程_*.cpp) ----
#include <atomic>
// How a child run ended.
enum class 平台子进程结局枚举 {
    已退出,    // the child ended within the limit; 退出码 holds its exit code
    管道失败,  // its output pipe could not be made
    无法启动,  // it could not be started; 系统错误码 holds the system's code
    超时,      // it was still running at the limit and has been ended
    已取消,    // the cancel flag was set while it ran and it has been ended
};
struct 平台子进程结果 {
    平台子进程结局枚举 结局 = 平台子进程结局枚举::无法启动;
    uint32_t 系统错误码 = 0;
    uint32_t 退出码 = 0;
    std::string 输出;  // the first bytes of what it wrote to standard output and error
};
// Runs a command line (the program first; blanks separate the words, double quotes group them)
// with no standard input and standard output and error into one pipe of its own: the child gets
// no other handle of this process, so children started at the same time never hold each other's
// pipes. Everything the child writes is read; the first 保留字节数 bytes are kept. A child still
// running 时限毫秒 after its start, or when *取消 becomes true, is ended together with the
// processes it started. On Windows the command line goes to the system as it stands (wide). The
// child runs in 工作目录 when one is given, else in this process's current directory.
平台子进程结果 平台_运行子进程(const std::string& utf8命令行, int64_t 时限毫秒,
                             const std::atomic<bool>* 取消, size_t 保留字节数,
                             const std::string& 工作目录 = {});

// A child left running on its own: started in a console window of its own (Windows; natively in a
// session of its own with no standard streams), given no handle of this process, not waited for.
struct 平台独立进程 {
    void* 句柄 = nullptr;  // the process handle when asked to keep it (Windows), else null
    uint32_t 进程号 = 0;
    uint32_t 主线程号 = 0;
};
// False when it could not be started (系统错误码 then holds the system's code). Without 保留句柄
// every handle of the child is closed at once. The child runs in 工作目录 when one is given, else in
// this process's current directory.
bool 平台_启动控制台进程(const std::string& utf8命令行, bool 保留句柄, 平台独立进程& 进程, uint32_t& 系统错误码,
                        const std::string& 工作目录 = {});
// Closes a process handle kept by 平台_启动控制台进程 (null does nothing).
void 平台_关闭进程句柄(void* 句柄);

// A child that talks over two pipes: its standard input, and its standard output and error
// together. It gets its own two pipe ends and no other handle of this process, so a child started
// meanwhile by another thread never holds them (its reader would otherwise wait for that child).
struct 平台对话子进程;
enum class 平台对话启动结局枚举 { 成功, 输出管道失败, 输入管道失败, 无法启动 };
// Starts a command line (words as 平台_运行子进程 takes them) without a console window, in this
// process's environment and folder; null on failure, 结局 says which step failed and 系统错误码
// holds the system's code when it could not be started.
平台对话子进程* 平台_启动对话子进程(const std::string& utf8命令行, 平台对话启动结局枚举& 结局,
                                     uint32_t& 系统错误码);
// Writes every byte to the child's standard input; false when the child has closed it or ended.
bool 平台_对话子进程写入(平台对话子进程* 子, const char* 字节, size_t 长度);
enum class 平台对话读取结局枚举 { 有数据, 超时, 已结束 };
// Reads what the child has written, up to 容量 bytes, waiting at most 时限毫秒 for the first byte.
// 已结束: the pipe's end (the child and everything holding its output have closed it) or an error.
平台对话读取结局枚举 平台_对话子进程读取(平台对话子进程* 子, char* 缓冲, size_t 容量, int64_t 时限毫秒,
                                         size_t& 读到);
// Closes the child's standard input, waits up to 等待毫秒 for it to end, ends it when it has not,
// and frees everything (null does nothing).
void 平台_结束对话子进程(平台对话子进程* 子, int64_t 等待毫秒);
// Whether the child has ended (without waiting).
bool 平台_对话子进程已结束(平台对话子进程* 子);
