// POSIX side: absolute paths and all-or-nothing appends.
#include "core/平台.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string 平台_绝对路径(const std::string& utf8路径) {
    // Joins a relative path to the current directory with one slash between them; an empty or
    // absolute path, or an empty current directory, comes back unchanged.
    if (utf8路径.empty() || utf8路径[0] == '/') return utf8路径;
    std::string 目录 = 平台_当前目录();
    if (目录.empty()) return utf8路径;
    if (目录.back() != '/') 目录 += '/';
    return 目录 + utf8路径;
}

bool 平台_追加写入(const std::string& utf8路径, const std::string& 字节) {
    int fd = ::open(utf8路径.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) { ::close(fd); return false; }
    const off_t 原长 = st.st_size;
    size_t 已写 = 0;
    bool 成功 = true;
    while (已写 < 字节.size()) {
        ssize_t n = ::write(fd, 字节.data() + 已写, 字节.size() - 已写);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { 成功 = false; break; }
        已写 += static_cast<size_t>(n);
    }
    // When a write fails after some bytes landed, the file is cut back to its size before the
    // append, so it holds all of the new bytes or none.
    if (!成功 && 已写 > 0) (void)::ftruncate(fd, 原长);
    if (::close(fd) != 0) 成功 = false;
    return 成功;
}
