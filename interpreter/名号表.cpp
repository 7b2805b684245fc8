#include "interpreter/名号表.h"
#include <mutex>
#include <unordered_map>

namespace {
// Bounds the table: names come from parsed programs, and an editor session parses many.
constexpr size_t 名号上限 = size_t{1} << 22;

struct 名号存储 {
    std::mutex 锁;
    std::unordered_map<std::u32string, uint32_t> 表;
};

名号存储& 名号存储实例() {
    // Never destroyed: threads still running at exit may look names up.
    static 名号存储* 存储 = new 名号存储;
    return *存储;
}
}  // namespace

uint32_t 取名号(const std::u32string& 名) {
    名号存储& 存 = 名号存储实例();
    std::lock_guard<std::mutex> 锁(存.锁);
    if (auto 位置 = 存.表.find(名); 位置 != 存.表.end()) return 位置->second;
    if (存.表.size() >= 名号上限) return 0;
    const uint32_t 号 = static_cast<uint32_t>(存.表.size() + 1);
    存.表.emplace(名, 号);
    return 号;
}
