// POSIX side of child processes: posix_spawn with the pipe's write end as standard output and
// error. The pipe is made close-on-exec, so only the child it was made for gets it (the dup2 in
// the spawn actions clears the flag on the child's copies alone). The child leads a process group
// of its own, so ending it ends what it started too.
#include "core/平台.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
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
                             const std::atomic<bool>* 取消, size_t 保留字节数) {
    平台子进程结果 结果;
    std::vector<std::string> 词 = 子进程_拆分命令行(utf8命令行);
    if (词.empty()) {
        结果.结局 = 平台子进程结局枚举::无法启动;
        结果.系统错误码 = ENOENT;
        return 结果;
    }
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

bool 平台_启动控制台进程(const std::string& utf8命令行, bool 保留句柄, 平台独立进程& 进程, uint32_t& 系统错误码) {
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
