// Win32 side of the file, directory and named-mutex functions of the platform layer.
#include "core/平台.h"
#include "core/文本转换.h"
#include <windows.h>

namespace {

std::wstring 宽(const std::string& utf8) { return utf8转宽字符串(utf8); }

}  // namespace

// Any failure of GetFileAttributesW, not only a missing entry, is reported as 不存在.
平台路径种类枚举 平台_路径种类(const std::string& utf8路径) {
    DWORD a = GetFileAttributesW(宽(utf8路径).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return 平台路径种类枚举::不存在;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? 平台路径种类枚举::目录 : 平台路径种类枚举::文件;
}

bool 平台_创建目录(const std::string& utf8路径) {
    return CreateDirectoryW(宽(utf8路径).c_str(), nullptr) != 0;
}

bool 平台_列出目录(const std::string& utf8路径, std::vector<std::string>& 名称) {
    // An empty path gives the pattern "\*", which lists the root of the current drive, as the
    // POSIX side does.
    const std::wstring 模式 = 宽(utf8路径) + L"\\*";
    WIN32_FIND_DATAW 项;
    HANDLE 查找 = FindFirstFileW(模式.c_str(), &项);
    if (查找 == INVALID_HANDLE_VALUE) return false;
    do {
        const wchar_t* n = 项.cFileName;
        // Skips the "." and ".." entries so that only real children are listed.
        if ((n[0] == L'.' && n[1] == 0) || (n[0] == L'.' && n[1] == L'.' && n[2] == 0)) continue;
        名称.push_back(宽字符串转utf8(n));
    } while (FindNextFileW(查找, &项));
    // The loop also ends when FindNextFileW fails for a reason other than the end, and the names
    // read so far are kept.
    FindClose(查找);
    return true;
}

bool 平台_设置当前目录(const std::string& utf8路径) {
    return SetCurrentDirectoryW(宽(utf8路径).c_str()) != 0;
}

bool 平台_尝试删除文件(const std::string& utf8路径) { return DeleteFileW(宽(utf8路径).c_str()) != 0; }

bool 平台_删除空目录(const std::string& utf8路径) { return RemoveDirectoryW(宽(utf8路径).c_str()) != 0; }

bool 平台_复制文件(const std::string& 源, const std::string& 目标) {
    // FALSE lets the copy overwrite an existing target.
    return CopyFileW(宽(源).c_str(), 宽(目标).c_str(), FALSE) != 0;
}

bool 平台_改名不覆盖(const std::string& 旧, const std::string& 新) {
    // MoveFileW fails when the target already exists.
    return MoveFileW(宽(旧).c_str(), 宽(新).c_str()) != 0;
}

int64_t 平台_文件大小(const std::string& utf8路径) {
    // Sharing read and write lets a file that another handle is writing still be measured; a
    // directory does not open without backup semantics, so it yields -1.
    HANDLE h = CreateFileW(宽(utf8路径).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    LARGE_INTEGER 大小;
    int64_t 结果 = GetFileSizeEx(h, &大小) ? static_cast<int64_t>(大小.QuadPart) : -1;
    CloseHandle(h);
    return 结果;
}

uint32_t 平台_进程号() { return static_cast<uint32_t>(GetCurrentProcessId()); }
uint32_t 平台_当前线程号() { return static_cast<uint32_t>(GetCurrentThreadId()); }

平台新建结果枚举 平台_新建并写入文件(const std::string& utf8路径, std::string_view 内容) {
    const std::wstring 路径 = 宽(utf8路径);
    // CREATE_NEW fails on an existing name, and share mode 0 keeps other openers out until the
    // handle is closed.
    HANDLE h = CreateFileW(路径.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        return e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS ? 平台新建结果枚举::已存在
                                                                   : 平台新建结果枚举::失败;
    }
    bool 成功 = true;
    const char* p = 内容.data();
    size_t 余 = 内容.size();
    while (成功 && 余 > 0) {
        // WriteFile takes a DWORD count, so large contents go in pieces of at most 1 GiB: 3 GiB is
        // written as three pieces.
        DWORD 块 = 余 > 0x40000000u ? 0x40000000u : static_cast<DWORD>(余);
        DWORD 写出 = 0;
        // A write that reports zero bytes counts as failure, so the loop cannot spin without
        // progress.
        成功 = WriteFile(h, p, 块, &写出, nullptr) && 写出 > 0;
        p += 写出;
        余 -= 写出;
    }
    成功 = 成功 && FlushFileBuffers(h);
    if (!CloseHandle(h)) 成功 = false;
    if (成功) return 平台新建结果枚举::成功;
    // A partly written file is removed, so a retry gets a fresh attempt instead of 已存在.
    DeleteFileW(路径.c_str());
    return 平台新建结果枚举::失败;
}

bool 平台_落盘改名覆盖(const std::string& 从, const std::string& 到) {
    // WRITE_THROUGH makes the call return only after the move has been flushed to disk.
    return MoveFileExW(宽(从).c_str(), 宽(到).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The handle itself stands for the mutex.
struct 平台命名互斥体 {};

平台命名互斥体* 平台_打开命名互斥体(const std::string& utf8名称) {
    // CreateMutexW opens the mutex if the name already exists; a failed call returns null, which
    // becomes a null pointer.
    HANDLE h = CreateMutexW(nullptr, FALSE, 宽(utf8名称).c_str());
    return reinterpret_cast<平台命名互斥体*>(h);
}

bool 平台_等待命名互斥体(平台命名互斥体* 互斥体, uint32_t 毫秒) {
    if (!互斥体) return false;
    // An abandoned mutex is owned all the same; its former owner died mid-write, and the write that
    // follows replaces the file whole.
    DWORD r = WaitForSingleObject(reinterpret_cast<HANDLE>(互斥体), 毫秒);
    return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

void 平台_释放命名互斥体(平台命名互斥体* 互斥体) {
    if (互斥体) ReleaseMutex(reinterpret_cast<HANDLE>(互斥体));
}

// _fseeki64 takes a 64-bit offset, so positions past 2 GiB can be reached.
bool 平台_文件定位(std::FILE* 文件, int64_t 偏移, int 起点) { return 文件 && ::_fseeki64(文件, 偏移, 起点) == 0; }

int64_t 平台_文件位置(std::FILE* 文件) { return 文件 ? ::_ftelli64(文件) : -1; }

bool 平台_是符号链接(const std::string& utf8路径) {
    DWORD a = GetFileAttributesW(宽(utf8路径).c_str());
    // Any reparse point counts here, not only symbolic links.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

namespace {
// FILETIME counts 100 ns from 1601; 11644473600 seconds lie between 1601 and 1970.
constexpr int64_t 文件时间_1970差 = 116444736000000000LL;
}  // namespace

bool 平台_修改时间(const std::string& utf8路径, int64_t& 秒) {
    WIN32_FILE_ATTRIBUTE_DATA 数据;
    if (utf8路径.empty() || !GetFileAttributesExW(宽(utf8路径).c_str(), GetFileExInfoStandard, &数据)) return false;
    const int64_t 值 = int64_t((uint64_t(数据.ftLastWriteTime.dwHighDateTime) << 32) | 数据.ftLastWriteTime.dwLowDateTime);
    // Integer division drops the sub-second part; a FILETIME equal to 文件时间_1970差 gives 0.
    秒 = (值 - 文件时间_1970差) / 10000000;
    return true;
}

bool 平台_设置修改时间(const std::string& utf8路径, int64_t 秒) {
    if (utf8路径.empty()) return false;
    HANDLE 文件 = CreateFileW(宽(utf8路径).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (文件 == INVALID_HANDLE_VALUE) return false;
    const uint64_t 值 = uint64_t(秒 * 10000000 + 文件时间_1970差);
    FILETIME 时刻{DWORD(值 & 0xFFFFFFFFu), DWORD(值 >> 32)};
    // The null creation and access times are left unchanged.
    const bool 成功 = SetFileTime(文件, nullptr, nullptr, &时刻) != 0;
    CloseHandle(文件);
    return 成功;
}
