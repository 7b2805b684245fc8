// The platform layer: the only place of the portable code that talks to the operating system.
// Paths and texts are UTF-8 on both sides; the Win32 side converts to UTF-16 at each call.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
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
// Console input and output code pages to UTF-8.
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
// The calling thread's stack as [低址, 高址); false when the system cannot tell.
bool 平台_当前线程栈范围(std::uintptr_t& 低址, std::uintptr_t& 高址);
// Whether the environment variable (UTF-8 name) is defined, whatever its value.
bool 平台_环境变量已定义(const std::string& utf8名称);

// Replaces the file's content with 内容 as a whole: written beside it first and then renamed over
// it, so a reader never sees it half written. False when it cannot be written.
bool 平台_替换文件(const std::string& utf8路径, const std::string& 内容);

// Renames 从 to 到, replacing 到 if it exists.
bool 平台_改名覆盖(const std::string& 从, const std::string& 到);
void 平台_删除文件(const std::string& utf8路径);
// The value of an environment variable (UTF-8 name and value); false when it is not defined.
bool 平台_读取环境变量(const std::string& utf8名称, std::string& utf8值);
