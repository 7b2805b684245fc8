// Per-path write locks and the atomic whole-file write.
#include "library/写入锁.h"
#include <atomic>
#include <chrono>
#include <unordered_map>
#include "core/平台.h"

namespace {

struct 写锁表类 {
    std::mutex 锁;
    std::unordered_map<std::string, std::shared_ptr<std::mutex>> 表;
};

struct 互斥体表类 {
    std::mutex 锁;
    std::unordered_map<std::string, 平台命名互斥体*> 表;  // null: creation failed, not retried
};

// Never destroyed: writers on other threads may still use them while static objects go away.
写锁表类& 写锁表() {
    static auto* 表 = new 写锁表类;
    return *表;
}

互斥体表类& 互斥体表() {
    static auto* 表 = new 互斥体表类;
    return *表;
}

std::atomic<uint64_t> 原子写序号{0};
std::atomic<uint64_t> 扩展原子写序号{0};

// A temporary name that another writer picked already is skipped for the copy's next number; a
// few collisions in a row mean something else owns those names.
constexpr int 最多换名次数 = 16;

bool 原子写(std::atomic<uint64_t>& 序号, const std::string& 目标, std::string_view 内容) {
    if (目标.empty()) return false;
    const int64_t 毫秒 = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string 前缀 = 目标 + ".tmp" + std::to_string(平台_进程号()) + "_" +
                             std::to_string(毫秒) + "_";
    for (int 次 = 0; 次 < 最多换名次数; ++次) {
        const std::string 临时 = 前缀 + std::to_string(序号.fetch_add(1));
        switch (平台_新建并写入文件(临时, 内容)) {
            case 平台新建结果枚举::已存在: continue;
            case 平台新建结果枚举::失败: return false;  // the temporary file is gone already
            case 平台新建结果枚举::成功: break;
        }
        if (平台_落盘改名覆盖(临时, 目标)) return true;
        平台_尝试删除文件(临时);
        return false;
    }
    return false;
}

}  // namespace

std::shared_ptr<std::mutex> 按路径取写锁(const std::string& utf8路径) {
    auto& t = 写锁表();
    std::lock_guard 守(t.锁);
    auto& 项 = t.表[utf8路径];
    if (!项) 项 = std::make_shared<std::mutex>();
    return 项;
}

平台命名互斥体* 按路径取互斥体(const std::string& utf8路径) {
    auto& t = 互斥体表();
    // Held while the mutex is opened, so this process opens at most one handle per path.
    std::lock_guard 守(t.锁);
    auto 找 = t.表.find(utf8路径);
    if (找 != t.表.end()) return 找->second;
    平台命名互斥体* 体 = 平台_打开命名互斥体(写入互斥体名称(utf8路径));
    t.表.emplace(utf8路径, 体);
    return 体;
}

uint64_t 写入互斥体哈希(std::string_view 字节) noexcept {
    constexpr uint64_t m = 0xc6a4a7935bd1e995ULL;
    constexpr int r = 47;
    constexpr uint64_t 种子 = 0xc70f6907ULL;
    const auto* p = reinterpret_cast<const unsigned char*>(字节.data());
    const size_t n = 字节.size();
    uint64_t h = 种子 ^ (static_cast<uint64_t>(n) * m);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t k = 0;
        for (int j = 7; j >= 0; --j) k = (k << 8) | p[i + j];
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    if (i < n) {
        uint64_t t = 0;
        for (size_t j = n; j > i; --j) t = (t << 8) | p[j - 1];
        h ^= t;
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

std::string 写入互斥体名称(const std::string& utf8路径) {
    return "ZQ写入互斥_" + std::to_string(写入互斥体哈希(utf8路径));
}

bool 加锁执行(const std::string& utf8路径, const std::function<bool()>& 工作, uint32_t 等待毫秒) {
    std::shared_ptr<std::mutex> 写锁 = 按路径取写锁(utf8路径);
    std::lock_guard 守(*写锁);
    平台命名互斥体* 体 = 按路径取互斥体(utf8路径);
    // Writing without the system mutex could lose another process's update: report failure.
    if (!平台_等待命名互斥体(体, 等待毫秒)) return false;
    bool 结果 = false;
    try {
        结果 = 工作();
    } catch (...) {
        平台_释放命名互斥体(体);
        throw;
    }
    平台_释放命名互斥体(体);
    return 结果;
}

bool 原子写文件(const std::string& utf8目标, std::string_view 内容) {
    return 原子写(原子写序号, utf8目标, 内容);
}

bool 扩展_原子写文件(const std::string& utf8目标, std::string_view 内容) {
    return 原子写(扩展原子写序号, utf8目标, 内容);
}

bool 加锁原子写文件(const std::string& utf8目标, std::string_view 内容) {
    return 加锁执行(utf8目标, [&] { return 原子写文件(utf8目标, 内容); });
}
