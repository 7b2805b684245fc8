// Argument lists of tree-walked calls, reused per thread: a call's list lives until the call
// returns, and calls nest, so a small free list covers any depth that repeats without a heap
// allocation per call.
#pragma once
#include <utility>
#include <vector>
#include "core/值类型.h"
#include "core/线程对象.h"

class 参数表租约 {
public:
    参数表租约() {
        std::vector<值列表>& 池 = 池_();
        if (!池.empty()) {
            表_ = std::move(池.back());
            池.pop_back();
        }
    }
    ~参数表租约() {
        std::vector<值列表>& 池 = 池_();
        if (池.size() >= 上限) return;
        表_.clear();
        池.push_back(std::move(表_));
    }
    参数表租约(const 参数表租约&) = delete;
    参数表租约& operator=(const 参数表租约&) = delete;
    值列表& operator*() noexcept { return 表_; }

private:
    static constexpr size_t 上限 = 64;
    struct 池槽 { std::vector<值列表> 池; };
    static std::vector<值列表>& 池_() { return 本线程对象<池槽>().池; }
    值列表 表_;
};
