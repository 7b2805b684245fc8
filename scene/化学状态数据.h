// The bookkeeping of the electrolysis experiment: the power switch, the gas collected from popped
// bubbles, and the gas of every bubble and gas molecule by object number. One instance for the
// process, shared by both script engines; take 锁 for every read or change.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

struct 化学状态数据 {
    bool 通电 = false;
    double 氢气收集量 = 0.0;
    double 氧气收集量 = 0.0;
    // Ordered by object number, so a walk of the table is the same on every run.
    std::map<int32_t, std::u32string> 气体表;
    std::mutex 锁;
};

化学状态数据& 化学状态();
