// Name numbers: every distinct variable name gets a number of its own, once per process, so that
// the scopes' small tables can tell names apart by comparing one word instead of their texts. A
// node that names a variable keeps its name's number beside the text (filled on the first
// resolution); a definition or a look-up without one passes 0 and is matched by its text.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// The number of 名 (at least 1); 0 once the table has stopped growing (a process that has seen
// millions of distinct names): such names are matched by their texts.
uint32_t 取名号(const std::u32string& 名);

// The number kept in 缓存, worked out and kept there on first use. Threads that race store the
// same number.
inline uint32_t 缓存名号(std::atomic<uint32_t>& 缓存, const std::u32string& 名) {
    uint32_t 号 = 缓存.load(std::memory_order_relaxed);
    if (号 == 0) [[unlikely]] {
        号 = 取名号(名);
        缓存.store(号, std::memory_order_relaxed);
    }
    return 号;
}
