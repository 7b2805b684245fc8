#include "ide/run/运行输出缓冲.h"
#include <algorithm>

namespace {

// Where the kept end of 文本 (longer than 保留) starts: the first line start within its last 保留
// bytes; when the last line alone is longer, the first character that starts there.
size_t 输出_切点(std::string_view 文本, size_t 保留) {
    const size_t 起 = 文本.size() - 保留;
    if (起 > 0 && 文本[起 - 1] == '\n') return 起;
    const size_t 换行 = 文本.find('\n', 起);
    if (换行 != std::string_view::npos && 换行 + 1 < 文本.size()) return 换行 + 1;
    size_t 切 = 起;
    while (切 < 文本.size() && (static_cast<unsigned char>(文本[切]) & 0xC0) == 0x80) ++切;
    return 切;
}

}  // namespace

运行输出缓冲::运行输出缓冲(size_t 保留字节, size_t 保留行数)
    : 保留字节_(std::max<size_t>(保留字节, 1)), 保留行数_(std::max<size_t>(保留行数, 1)) {}

void 运行输出缓冲::写入(std::string_view 文本) {
    std::lock_guard<std::mutex> 守(锁_);
    写入次数_.store(写入次数_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    if (文本.size() > 2 * 保留字节_) {
        // Its end is all that will be kept: the buffer goes, and only that end is copied.
        略去前部(缓冲_.size());
        const size_t 切 = 输出_切点(文本, 保留字节_);
        计入略去(文本.substr(0, 切));
        if (切 > 0) 起于行首_ = 文本[切 - 1] == '\n';
        缓冲_.append(文本.substr(切));
        return;
    }
    缓冲_.append(文本);
    // Cut back to the kept size only once twice that has gathered: each byte is moved at most once.
    if (缓冲_.size() > 2 * 保留字节_) 剪到(保留字节_);
}

运行输出缓冲::尾部 运行输出缓冲::取出() {
    std::lock_guard<std::mutex> 守(锁_);
    剪到(保留字节_);
    剪去残行();
    剪到行数();
    尾部 结果{std::move(缓冲_), 略去行数_, 略去字节数_};
    缓冲_ = std::string();
    起于行首_ = true;
    略去行数_ = 0;
    略去字节数_ = 0;
    return 结果;
}

void 运行输出缓冲::剪到(size_t 保留) {
    if (缓冲_.size() <= 保留) return;
    略去前部(输出_切点(缓冲_, 保留));
}

void 运行输出缓冲::剪到行数() {
    if (缓冲_.size() < 2) return;
    // The line ends before the last byte, counted from the end: the 保留行数_-th one closes the
    // last line left out (a last line without its LF counts as one too).
    size_t 数 = 0;
    for (size_t i = 缓冲_.size() - 1; i-- > 0;)
        if (缓冲_[i] == '\n' && ++数 == 保留行数_) return 略去前部(i + 1);
}

void 运行输出缓冲::剪去残行() {
    if (起于行首_) return;
    const size_t 换行 = 缓冲_.find('\n');
    if (换行 != std::string::npos && 换行 + 1 < 缓冲_.size()) 略去前部(换行 + 1);
}

void 运行输出缓冲::略去前部(size_t 切) {
    if (切 == 0) return;
    起于行首_ = 缓冲_[切 - 1] == '\n';
    计入略去(std::string_view(缓冲_).substr(0, 切));
    缓冲_.erase(0, 切);
}

void 运行输出缓冲::计入略去(std::string_view 前部) {
    略去行数_ += uint64_t(std::count(前部.begin(), 前部.end(), '\n'));
    略去字节数_ += 前部.size();
}
