// POSIX side of child processes: posix_spawn with the pipe's write end as standard output and
// error. The pipe is made close-on-exec, so only the child it was made for gets it (the dup2 in
// the spawn actions clears the flag on the child's copies alone). The child leads a process group
// of its own, so ending it ends what it started too.
#include "core/平台.h"
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace {

// The words of a command line: blanks and tabs separate them, double quotes group them.
std::vector<std::string> 子进程_拆分命令行(const std::string& 命令行) {
    std::vector<std::string> 词;
    std::string 当前;
    bool 有词 = false, 引号内 = false;
    for (char c : 命令行) {
        if (c == '"') { 引号内 = !引号内; 有词 = true; continue; }
        if (!引号内 && (c == ' ' || c == '\t')) {
            if (有词) 词.push_back(std::move(当前));
            当前.clear();
            有词 = false;
            continue;
        }
        当前.push_back(c);
        有词 = true;
    }
    if (有词) 词.push_back(std::move(当前));
    return 词;
}

// The words as execve takes them: pointers into 词, ended by a null.
std::vector<char*> 子进程_参数表(std::vector<std::string>& 词) {
    std::vector<char*> 参数;
    for (std::string& w : 词) 参数.push_back(w.data());
    参数.push_back(nullptr);
    return 参数;
}

int64_t 子进程_现在毫秒() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void 子进程_结束进程组(pid_t 进程) {
    ::kill(-进程, SIGKILL);
    ::kill(进程, SIGKILL);  // in case the group could not be made
}

uint32_t 子进程_退出码(int 状况) {
    if (WIFEXITED(状况)) return static_cast<uint32_t>(WEXITSTATUS(状况));
    if (WIFSIGNALED(状况)) return 128u + static_cast<uint32_t>(WTERMSIG(状况));
    return 1;
}

}  // namespace

平台子进程结果 平台_运行子进程(const std::string& utf8命令行, int64_t 时限毫秒,
                             const std::atomic<bool>* 取消, size_t 保留字节数, const std::string& 工作目录) {
    平台子进程结果 结果;
    std::vector<std::string> 词 = 子进程_拆分命令行(utf8命令行);
    if (词.empty()) {
        结果.结局 = 平台子进程结局枚举::无法启动;
        结果.系统错误码 = ENOENT;
        return 结果;
    }
    // A program named by a relative path is the one this process's folder holds, not the child's.
    if (!工作目录.empty() && 词[0].find('/') != std::string::npos && 词[0][0] != '/') 词[0] = 平台_绝对路径(词[0]);
    int 管道[2];
    if (::pipe2(管道, O_CLOEXEC) != 0) {
        结果.结局 = 平台子进程结局枚举::管道失败;
        return 结果;
    }
    std::vector<char*> 参数 = 子进程_参数表(词);

    posix_spawn_file_actions_t 动作;
    posix_spawnattr_t 属性;
    posix_spawn_file_actions_init(&动作);
    posix_spawn_file_actions_addopen(&动作, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&动作, 管道[1], 1);
    posix_spawn_file_actions_adddup2(&动作, 管道[1], 2);
    if (!工作目录.empty()) posix_spawn_file_actions_addchdir_np(&动作, 工作目录.c_str());
    posix_spawnattr_init(&属性);
    posix_spawnattr_setflags(&属性, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&属性, 0);
    const int64_t 起点 = 子进程_现在毫秒();
    pid_t 进程 = 0;
    const int 错 = ::posix_spawnp(&进程, 参数[0], &动作, &属性, 参数.data(), environ);
    posix_spawn_file_actions_destroy(&动作);
    posix_spawnattr_destroy(&属性);
    ::close(管道[1]);
    if (错 != 0) {
        ::close(管道[0]);
        结果.结局 = 平台子进程结局枚举::无法启动;
        结果.系统错误码 = static_cast<uint32_t>(错);
        return 结果;
    }

    // Reads until the pipe ends, then waits for the exit, both within the limit and watching the
    // cancel flag every 50 ms at most.
    auto 该停 = [&](平台子进程结局枚举& 结局) {
        if (取消 && 取消->load()) { 结局 = 平台子进程结局枚举::已取消; return true; }
        if (子进程_现在毫秒() - 起点 >= 时限毫秒) { 结局 = 平台子进程结局枚举::超时; return true; }
        return false;
    };
    平台子进程结局枚举 停因 = 平台子进程结局枚举::已退出;
    bool 停下 = false;
    char 块[4096];
    for (;;) {
        if (该停(停因)) { 停下 = true; break; }
        const int64_t 余 = 时限毫秒 - (子进程_现在毫秒() - 起点);
        pollfd 等 = {管道[0], POLLIN, 0};
        const int 就绪 = ::poll(&等, 1, static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(余, 50))));
        if (就绪 < 0 && errno == EINTR) continue;
        if (就绪 <= 0) continue;
        const ssize_t n = ::read(管道[0], 块, sizeof 块);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the end: every holder of the write end has closed it
        if (结果.输出.size() < 保留字节数)
            结果.输出.append(块, std::min(static_cast<size_t>(n), 保留字节数 - 结果.输出.size()));
    }
    ::close(管道[0]);
    int 状况 = 0;
    for (;;) {
        if (!停下) {
            const pid_t r = ::waitpid(进程, &状况, WNOHANG);
            if (r == 进程) break;
            if (r < 0 && errno != EINTR) { 状况 = 0; break; }
            if (!该停(停因)) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); continue; }
            停下 = true;
        }
        子进程_结束进程组(进程);
        while (::waitpid(进程, &状况, 0) < 0 && errno == EINTR) {}
        结果.结局 = 停因;
        return 结果;
    }
    结果.结局 = 平台子进程结局枚举::已退出;
    结果.退出码 = 子进程_退出码(状况);
    return 结果;
}

bool 平台_启动控制台进程(const std::string& utf8命令行, bool 保留句柄, 平台独立进程& 进程, uint32_t& 系统错误码,
                        const std::string& 工作目录) {
    (void)保留句柄;  // there is no handle to keep natively
    std::vector<std::string> 词 = 子进程_拆分命令行(utf8命令行);
    if (词.empty()) {
        系统错误码 = ENOENT;
        return false;
    }
    std::vector<char*> 参数 = 子进程_参数表(词);
    posix_spawn_file_actions_t 动作;
    posix_spawnattr_t 属性;
    posix_spawn_file_actions_init(&动作);
    for (int 流 = 0; 流 < 3; ++流) posix_spawn_file_actions_addopen(&动作, 流, "/dev/null", 流 ? O_WRONLY : O_RDONLY, 0);
    if (!工作目录.empty()) posix_spawn_file_actions_addchdir_np(&动作, 工作目录.c_str());
    posix_spawnattr_init(&属性);
    posix_spawnattr_setflags(&属性, POSIX_SPAWN_SETSID);
    pid_t 子 = 0;
    const int 错 = ::posix_spawnp(&子, 参数[0], &动作, &属性, 参数.data(), environ);
    posix_spawn_file_actions_destroy(&动作);
    posix_spawnattr_destroy(&属性);
    if (错 != 0) {
        系统错误码 = static_cast<uint32_t>(错);
        return false;
    }
    // Nobody waits for it, so a thread of its own reaps it when it ends.
    std::thread([子] {
        int 状况 = 0;
        while (::waitpid(子, &状况, 0) < 0 && errno == EINTR) {}
    }).detach();
    进程.句柄 = nullptr;
    进程.进程号 = static_cast<uint32_t>(子);
    进程.主线程号 = 0;
    系统错误码 = 0;
    return true;
}

void 平台_关闭进程句柄(void*) {}

// ---- A child with two pipes ------------------------------------------------------------------
// Both pipes are made close-on-exec, so only the child they were made for gets them (the dup2 in
// the spawn actions clears the flag on the child's copies alone).
struct 平台对话子进程 {
    pid_t 进程 = 0;
    int 写端 = -1;  // the child's standard input
    int 读端 = -1;  // its standard output and error
    bool 已回收 = false;
};

namespace {

void 对话_关闭(int& 描述符) {
    if (描述符 >= 0) ::close(描述符);
    描述符 = -1;
}

bool 对话_回收(平台对话子进程* 子, bool 等待) {
    if (子->已回收) return true;
    int 状况 = 0;
    pid_t r;
    do { r = ::waitpid(子->进程, &状况, 等待 ? 0 : WNOHANG); } while (r < 0 && errno == EINTR);
    if (r == 子->进程 || r < 0) 子->已回收 = true;
    return 子->已回收;
}

}  // namespace

平台对话子进程* 平台_启动对话子进程(const std::string& utf8命令行, 平台对话启动结局枚举& 结局,
                                     uint32_t& 系统错误码) {
    系统错误码 = 0;
    int 出[2], 入[2];
    if (::pipe2(出, O_CLOEXEC) != 0) {
        结局 = 平台对话启动结局枚举::输出管道失败;
        return nullptr;
    }
    if (::pipe2(入, O_CLOEXEC) != 0) {
        ::close(出[0]);
        ::close(出[1]);
        结局 = 平台对话启动结局枚举::输入管道失败;
        return nullptr;
    }
    std::vector<std::string> 词 = 子进程_拆分命令行(utf8命令行);
    int 错 = ENOENT;
    pid_t 进程 = 0;
    if (!词.empty()) {
        std::vector<char*> 参数 = 子进程_参数表(词);
        posix_spawn_file_actions_t 动作;
        posix_spawn_file_actions_init(&动作);
        posix_spawn_file_actions_adddup2(&动作, 入[0], 0);
        posix_spawn_file_actions_adddup2(&动作, 出[1], 1);
        posix_spawn_file_actions_adddup2(&动作, 出[1], 2);
        错 = ::posix_spawn(&进程, 参数[0], &动作, nullptr, 参数.data(), environ);
        posix_spawn_file_actions_destroy(&动作);
    }
    ::close(入[0]);
    ::close(出[1]);
    if (错 != 0) {
        ::close(入[1]);
        ::close(出[0]);
        结局 = 平台对话启动结局枚举::无法启动;
        系统错误码 = static_cast<uint32_t>(错);
        return nullptr;
    }
    auto* 子 = new 平台对话子进程;
    子->进程 = 进程;
    子->写端 = 入[1];
    子->读端 = 出[0];
    结局 = 平台对话启动结局枚举::成功;
    return 子;
}

bool 平台_对话子进程写入(平台对话子进程* 子, const char* 字节, size_t 长度) {
    if (!子 || 子->写端 < 0) return false;
    // A child that closed its input would raise SIGPIPE and end this process: hold the signal on
    // this thread for the write and take a pending one back before unblocking.
    sigset_t 管道信号, 旧;
    sigemptyset(&管道信号);
    sigaddset(&管道信号, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &管道信号, &旧);
    bool 成 = true;
    bool 断 = false;
    while (长度 > 0) {
        const ssize_t n = ::write(子->写端, 字节, 长度);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            成 = false;
            断 = errno == EPIPE;
            break;
        }
        字节 += n;
        长度 -= static_cast<size_t>(n);
    }
    if (断 && !sigismember(&旧, SIGPIPE)) {
        const timespec 零 = {0, 0};
        while (::sigtimedwait(&管道信号, nullptr, &零) < 0 && errno == EINTR) {}
    }
    pthread_sigmask(SIG_SETMASK, &旧, nullptr);
    return 成;
}

平台对话读取结局枚举 平台_对话子进程读取(平台对话子进程* 子, char* 缓冲, size_t 容量, int64_t 时限毫秒,
                                         size_t& 读到) {
    读到 = 0;
    if (!子 || 子->读端 < 0 || 容量 == 0) return 平台对话读取结局枚举::已结束;
    const int64_t 终点 = 子进程_现在毫秒() + std::max<int64_t>(0, 时限毫秒);
    for (;;) {
        const int64_t 余 = 终点 - 子进程_现在毫秒();
        pollfd 等 = {子->读端, POLLIN, 0};
        const int 就绪 = ::poll(&等, 1, static_cast<int>(std::clamp<int64_t>(余, 0, 1 << 30)));
        if (就绪 < 0 && errno == EINTR) continue;
        if (就绪 < 0) return 平台对话读取结局枚举::已结束;
        if (就绪 == 0) return 平台对话读取结局枚举::超时;
        const ssize_t n = ::read(子->读端, 缓冲, 容量);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 平台对话读取结局枚举::已结束;
        读到 = static_cast<size_t>(n);
        return 平台对话读取结局枚举::有数据;
    }
}

bool 平台_对话子进程已结束(平台对话子进程* 子) { return !子 || 对话_回收(子, false); }

void 平台_结束对话子进程(平台对话子进程* 子, int64_t 等待毫秒) {
    if (!子) return;
    对话_关闭(子->写端);
    const int64_t 终点 = 子进程_现在毫秒() + std::max<int64_t>(0, 等待毫秒);
    while (!对话_回收(子, false) && 子进程_现在毫秒() < 终点)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!子->已回收) {
        ::kill(子->进程, SIGKILL);
        对话_回收(子, true);
    }
    对话_关闭(子->读端);
    delete 子;
}
