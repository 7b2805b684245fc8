// POSIX side of the file, directory and named-mutex functions of the platform layer.
#include "core/平台.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Retries a call that a signal interrupted.
template <class F>
auto 不被打断(F f) {
    decltype(f()) r;
    do r = f(); while (r == -1 && errno == EINTR);
    return r;
}

bool 全部写出(int fd, std::string_view 内容) {
    const char* p = 内容.data();
    size_t 余 = 内容.size();
    while (余 > 0) {
        ssize_t n = ::write(fd, p, 余);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        p += n;
        余 -= static_cast<size_t>(n);
    }
    return true;
}

// The directory that holds a path's entry, for flushing a rename to disk.
std::string 所在目录或点(const std::string& 路径) {
    size_t i = 路径.rfind('/');
    if (i == std::string::npos) return ".";
    return i == 0 ? "/" : 路径.substr(0, i);
}

}  // namespace

平台路径种类枚举 平台_路径种类(const std::string& utf8路径) {
    struct stat st;
    if (utf8路径.empty() || ::stat(utf8路径.c_str(), &st) != 0) return 平台路径种类枚举::不存在;
    return S_ISDIR(st.st_mode) ? 平台路径种类枚举::目录 : 平台路径种类枚举::文件;
}

bool 平台_创建目录(const std::string& utf8路径) {
    return !utf8路径.empty() && ::mkdir(utf8路径.c_str(), 0777) == 0;
}

bool 平台_列出目录(const std::string& utf8路径, std::vector<std::string>& 名称) {
    // The name with a separator after it, so that a file's path never lists (an empty path then
    // names the root, as it does on the Windows side).
    DIR* 目录 = ::opendir((utf8路径 + "/").c_str());
    if (!目录) return false;
    for (;;) {
        errno = 0;
        const dirent* 项 = ::readdir(目录);
        if (!项) break;  // the end, or an error: keep what was read
        std::string_view 名(项->d_name);
        if (名 == "." || 名 == "..") continue;
        名称.emplace_back(名);
    }
    ::closedir(目录);
    return true;
}

bool 平台_设置当前目录(const std::string& utf8路径) {
    return !utf8路径.empty() && ::chdir(utf8路径.c_str()) == 0;
}

bool 平台_尝试删除文件(const std::string& utf8路径) {
    return !utf8路径.empty() && ::unlink(utf8路径.c_str()) == 0;
}

bool 平台_删除空目录(const std::string& utf8路径) { return !utf8路径.empty() && ::rmdir(utf8路径.c_str()) == 0; }

bool 平台_复制文件(const std::string& 源, const std::string& 目标) {
    int 入 = 不被打断([&] { return ::open(源.c_str(), O_RDONLY | O_CLOEXEC); });
    if (入 < 0) return false;
    struct stat 源信息;
    if (::fstat(入, &源信息) != 0 || S_ISDIR(源信息.st_mode)) { ::close(入); return false; }
    // Opened without truncation first: a target that is the source itself must not be emptied.
    int 出 = 不被打断([&] {
        return ::open(目标.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 源信息.st_mode & 0777);
    });
    if (出 < 0) { ::close(入); return false; }
    struct stat 目标信息;
    bool 成功 = ::fstat(出, &目标信息) == 0 && !S_ISDIR(目标信息.st_mode) &&
                !(目标信息.st_dev == 源信息.st_dev && 目标信息.st_ino == 源信息.st_ino) &&
                ::ftruncate(出, 0) == 0;
    char 块[65536];
    while (成功) {
        ssize_t n = ::read(入, 块, sizeof 块);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) 成功 = false;
        if (n <= 0) break;
        成功 = 全部写出(出, std::string_view(块, static_cast<size_t>(n)));
    }
    ::close(入);
    if (::close(出) != 0) 成功 = false;
    return 成功;
}

bool 平台_改名不覆盖(const std::string& 旧, const std::string& 新) {
    if (旧.empty() || 新.empty()) return false;
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, 旧.c_str(), AT_FDCWD, 新.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the no-replace rename: test first (another writer may slip in between).
    struct stat st;
    if (::lstat(新.c_str(), &st) == 0 || errno != ENOENT) return false;
    return ::rename(旧.c_str(), 新.c_str()) == 0;
}

int64_t 平台_文件大小(const std::string& utf8路径) {
    int fd = 不被打断([&] { return ::open(utf8路径.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return -1;
    struct stat st;
    int64_t 大小 = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) ? static_cast<int64_t>(st.st_size) : -1;
    ::close(fd);
    return 大小;
}

uint32_t 平台_进程号() { return static_cast<uint32_t>(::getpid()); }
uint32_t 平台_当前线程号() { return static_cast<uint32_t>(::gettid()); }

平台新建结果枚举 平台_新建并写入文件(const std::string& utf8路径, std::string_view 内容) {
    // O_EXCL also refuses a link planted under the name, so the bytes never land elsewhere.
    int fd = 不被打断([&] {
        return ::open(utf8路径.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    if (fd < 0) return errno == EEXIST ? 平台新建结果枚举::已存在 : 平台新建结果枚举::失败;
    bool 成功 = 全部写出(fd, 内容);
    成功 = 成功 && 不被打断([&] { return ::fsync(fd); }) == 0;
    if (::close(fd) != 0) 成功 = false;
    if (成功) return 平台新建结果枚举::成功;
    ::unlink(utf8路径.c_str());
    return 平台新建结果枚举::失败;
}

bool 平台_落盘改名覆盖(const std::string& 从, const std::string& 到) {
    if (::rename(从.c_str(), 到.c_str()) != 0) return false;
    // The rename lives in the directory: flush it too, as the Win32 side's write-through does.
    int 目录 = ::open(所在目录或点(到).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (目录 >= 0) {
        不被打断([&] { return ::fsync(目录); });
        ::close(目录);
    }
    return true;
}

// A lock file per name in /tmp, held with flock. The user id is part of the file name, so only
// processes of one user share a mutex (as named mutexes of one logon do on Windows), and another
// user cannot plant the file.
struct 平台命名互斥体 {
    int fd = -1;
};

平台命名互斥体* 平台_打开命名互斥体(const std::string& utf8名称) {
    if (utf8名称.empty() || utf8名称.find('/') != std::string::npos) return nullptr;
    const uid_t 用户 = ::geteuid();
    const std::string 路径 = "/tmp/" + utf8名称 + ".u" + std::to_string(用户) + ".lock";
    int fd = 不被打断([&] {
        return ::open(路径.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    });
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != 用户) {
        ::close(fd);
        return nullptr;
    }
    return new 平台命名互斥体{fd};
}

bool 平台_等待命名互斥体(平台命名互斥体* 互斥体, uint32_t 毫秒) {
    if (!互斥体) return false;
    // flock has no time-out of its own: poll with a short sleep until the deadline.
    const auto 截止 = std::chrono::steady_clock::now() + std::chrono::milliseconds(毫秒);
    for (;;) {
        if (::flock(互斥体->fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= 截止) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void 平台_释放命名互斥体(平台命名互斥体* 互斥体) {
    if (互斥体) ::flock(互斥体->fd, LOCK_UN);
}

bool 平台_文件定位(std::FILE* 文件, int64_t 偏移, int 起点) {
    return 文件 && ::fseeko(文件, static_cast<off_t>(偏移), 起点) == 0;
}

int64_t 平台_文件位置(std::FILE* 文件) { return 文件 ? static_cast<int64_t>(::ftello(文件)) : -1; }

bool 平台_是符号链接(const std::string& utf8路径) {
    struct stat st;
    return !utf8路径.empty() && ::lstat(utf8路径.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool 平台_修改时间(const std::string& utf8路径, int64_t& 秒) {
    struct stat st;
    if (utf8路径.empty() || ::stat(utf8路径.c_str(), &st) != 0) return false;
    秒 = int64_t(st.st_mtime);
    return true;
}

bool 平台_设置修改时间(const std::string& utf8路径, int64_t 秒) {
    struct timeval 时刻[2] = {};
    时刻[0].tv_sec = 时刻[1].tv_sec = time_t(秒);
    return !utf8路径.empty() && ::utimes(utf8路径.c_str(), 时刻) == 0;
}
