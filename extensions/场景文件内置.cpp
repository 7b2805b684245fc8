// 保存场景 and 加载场景. A save replaces the file in one step, so a failed save leaves the old file
// as it was.
#include <cstdio>
#include <istream>
#include <memory>
#include <mutex>
#include <streambuf>
#include "core/平台.h"
#include "extensions/场景扩展内置.h"
#include "extensions/场景文件.h"
#include "library/写入锁.h"

namespace {

// Reads a C stream through an istream, so the path can go through the platform's UTF-8 opener.
class 文件读缓冲 : public std::streambuf {
public:
    explicit 文件读缓冲(std::FILE* f) : 文件_(f) {}

protected:
    int_type underflow() override {
        const size_t n = std::fread(缓冲_, 1, sizeof 缓冲_, 文件_);
        if (n == 0) return traits_type::eof();
        setg(缓冲_, 缓冲_, 缓冲_ + n);
        return traits_type::to_int_type(缓冲_[0]);
    }

private:
    std::FILE* 文件_;
    char 缓冲_[1 << 14];
};

}  // namespace

值 内置_保存场景(解释器&, 值列表& a) {
    if (a.size() < 2) return 值::从布尔(false);
    std::string 文本;
    {
        std::lock_guard<std::recursive_mutex> 守(三D互斥());
        const 三D场景* s = 三D引擎().找场景(参数整数(a, 0));
        if (!s) return 值::从布尔(false);
        文本 = 场景写成文本(*s);
    }
    const std::string 路径 = 参数文本UTF8(a, 1);
    return 值::从布尔(!路径.empty() && 扩展_原子写文件(路径, 文本));
}

值 内置_加载场景(解释器&, 值列表& a) {
    if (a.empty()) return 值::从数字(0);
    const std::string 路径 = 参数文本UTF8(a, 0);
    if (路径.empty()) return 值::从数字(0);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(平台_打开文件(路径, "rb"), std::fclose);
    if (!f) return 值::从数字(0);
    文件读缓冲 缓冲(f.get());
    std::istream 入(&缓冲);
    int32_t 场景号 = 0;
    {
        std::lock_guard<std::recursive_mutex> 守(三D互斥());
        场景号 = 从文本加载场景(三D引擎(), 入);
    }
    return 值::从数字(场景号);
}
