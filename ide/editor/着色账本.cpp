#include "ide/editor/着色账本.h"
#include <algorithm>
#include <cstring>

namespace {

// Long equal stretches are passed over a block at a time.
constexpr size_t 比较块 = 1024;

size_t 账本_共同前缀(宽视图 甲, 宽视图 乙) {
    const size_t n = std::min(甲.size(), 乙.size());
    size_t i = 0;
    while (i + 比较块 <= n && std::memcmp(甲.data() + i, 乙.data() + i, 比较块 * sizeof(宽字符)) == 0) i += 比较块;
    while (i < n && 甲[i] == 乙[i]) ++i;
    return i;
}

// The equal units at both ends' tails, at most 上限.
size_t 账本_共同后缀(宽视图 甲, 宽视图 乙, size_t 上限) {
    size_t i = 0;
    while (i + 比较块 <= 上限 &&
           std::memcmp(甲.data() + 甲.size() - i - 比较块, 乙.data() + 乙.size() - i - 比较块, 比较块 * sizeof(宽字符)) == 0)
        i += 比较块;
    while (i < 上限 && 甲[甲.size() - 1 - i] == 乙[乙.size() - 1 - i]) ++i;
    return i;
}

}  // namespace

着色账本::着色账本() : 行首_{0}, 入口_{行入口::头部}, 已着色_{0} {}

int64_t 着色账本::行止(int32_t 行) const {
    return 行 + 1 < 行数() ? 行首_[size_t(行) + 1] : int64_t(文本_.size());
}

int32_t 着色账本::所在行(int64_t 位置) const {
    const auto 后 = std::upper_bound(行首_.begin(), 行首_.end(), 位置);
    return 后 == 行首_.begin() ? 0 : int32_t(后 - 行首_.begin()) - 1;
}

行入口 着色账本::扫描行(int32_t 行, 行入口 入口) {
    const size_t 起 = size_t(行首(行)), 止 = size_t(行止(行));
    已扫描_ += 止 - 起;
    return 计算行着色区段(文本_, 起, 止, 入口, nullptr);
}

行范围 着色账本::同步(宽视图 新) {
    const 宽视图 旧(文本_);
    const size_t 前 = 账本_共同前缀(旧, 新);
    if (前 == 旧.size() && 前 == 新.size()) return {};
    const size_t 后 = 账本_共同后缀(旧, 新, std::min(旧.size(), 新.size()) - 前);
    // Old lines 甲 .. 乙 hold the changed span: 乙 is the line of the first unit after it, whose
    // text now follows other text. The lines after 乙 are unchanged, only moved.
    const int32_t 甲 = 所在行(int64_t(前));
    const int32_t 乙 = 所在行(int64_t(旧.size() - 后));
    const int64_t 移 = int64_t(新.size()) - int64_t(旧.size());
    const bool 有后续 = 乙 + 1 < 行数();
    const size_t 区止 = 有后续 ? size_t(行首_[size_t(乙) + 1] + 移) : 新.size();
    // Starts of the new lines after 甲 in the span's lines; the line end that closes the region
    // starts the first unchanged line, which keeps its record.
    std::vector<int64_t> 新首;
    for (size_t i = size_t(行首_[size_t(甲)]); i < 区止; ++i)
        if (是行尾(新[i]) && (!有后续 || i + 1 < 区止)) 新首.push_back(int64_t(i) + 1);
    const auto 替 = [&](auto& 表, auto 值) {
        表.erase(表.begin() + 甲 + 1, 表.begin() + 乙 + 1);
        表.insert(表.begin() + 甲 + 1, 新首.size(), 值);
    };
    替(入口_, 行入口::普通);
    替(已着色_, uint8_t(0));
    行首_.erase(行首_.begin() + 甲 + 1, 行首_.begin() + 乙 + 1);
    行首_.insert(行首_.begin() + 甲 + 1, 新首.begin(), 新首.end());
    const int32_t 区末 = 甲 + int32_t(新首.size()) + 1;
    for (size_t i = size_t(区末); i < 行首_.size(); ++i) 行首_[i] += 移;
    文本_.assign(新);

    // The span's lines from the state the first of them starts in (the lines before decide it),
    // then on while a line starts in another state than it did.
    行入口 态 = 入口_[size_t(甲)];
    int32_t 行 = 甲;
    for (; 行 < 区末; ++行) {
        入口_[size_t(行)] = 态;
        已着色_[size_t(行)] = 0;
        态 = 扫描行(行, 态);
    }
    for (; 行 < 行数() && 入口_[size_t(行)] != 态; ++行) {
        入口_[size_t(行)] = 态;
        已着色_[size_t(行)] = 0;
        态 = 扫描行(行, 态);
    }
    return {甲, 行};
}

void 着色账本::全部作废() { std::fill(已着色_.begin(), 已着色_.end(), uint8_t(0)); }

void 着色账本::作废区间(int64_t 起点, int64_t 终点) {
    const int32_t 首 = 所在行(起点), 末 = 终点 > 起点 ? 所在行(终点 - 1) : 首;
    for (int32_t 行 = 首; 行 <= 末; ++行) 已着色_[size_t(行)] = 0;
}

std::vector<行范围> 着色账本::领取待着色(int32_t 首行, int32_t 末行) {
    std::vector<行范围> 出;
    首行 = std::clamp(首行, 0, 行数());
    末行 = std::clamp(末行, 首行, 行数());
    for (int32_t 行 = 首行; 行 < 末行; ++行) {
        if (已着色_[size_t(行)]) continue;
        已着色_[size_t(行)] = 1;
        if (!出.empty() && 出.back().末 == 行) ++出.back().末;
        else 出.push_back({行, 行 + 1});
    }
    return 出;
}

void 着色账本::行着色段(int32_t 行, std::vector<着色区段>& 出, int32_t 主题) const {
    thread_local std::vector<着色区段> 区段;
    区段.clear();
    const size_t 起 = size_t(行首(行)), 止 = size_t(行止(行));
    计算行着色区段(文本_, 起, 止, 入口_[size_t(行)], &区段);
    合并行区段(起, 止, 区段, 出, 主题);
}
