// 工程索引.zqindex: magic, project path, Merkle root, the symbol records, the file records.
// Integers little-endian; texts a u32 byte count and the bytes. The reader distrusts every
// length: past its header a read that would run off the end gives zero or an empty text.
#include <algorithm>
#include "core/SM3哈希器.h"
#include "core/平台.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/追加长度前缀文本.h"

namespace {

// A read position over the image with the bounded reads of the format.
class 索引读取器 {
public:
    explicit 索引读取器(std::string_view 数据) : 数据_(数据) {}

    size_t 剩余() const { return 数据_.size() - 位置_; }
    void 跳到(size_t 位置) { 位置_ = 位置; }
    size_t 位置() const { return 位置_; }

    uint32_t 原始u32(size_t 位置) const {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(数据_[位置 + i]);
        return v;
    }
    uint32_t u32() {
        if (剩余() < 4) return 0;
        const uint32_t v = 原始u32(位置_);
        位置_ += 4;
        return v;
    }
    std::string 文本() {
        if (剩余() < 4) return {};
        const uint32_t n = u32();
        if (剩余() < n) return {};
        std::string t(数据_.substr(位置_, n));
        位置_ += n;
        return t;
    }
    int64_t i64() {
        if (剩余() < 8) return 0;
        const uint64_t 低 = u32();
        const uint64_t 高 = u32();
        return static_cast<int64_t>(低 | (高 << 32));
    }
    bool 标志() {
        if (剩余() < 1) return false;
        return 数据_[位置_++] != 0;
    }

private:
    std::string_view 数据_;
    size_t 位置_ = 0;
};

// The fewest bytes a record can take: a one-byte name and otherwise empty texts and numbers.
constexpr size_t 符号记录最小字节 = 4 + 1 + 4 + 4 + 4 * 5 + 4 + 4 + 4;

void 索引文件_读符号记录(索引读取器& 读, 符号记录& 记录) {
    记录.名称 = 读.文本();
    记录.种类 = static_cast<int32_t>(读.u32());
    记录.文件路径 = 读.文本();
    记录.起始行 = static_cast<int32_t>(读.u32());
    记录.结束行 = static_cast<int32_t>(读.u32());
    记录.模块 = static_cast<int32_t>(读.u32());
    记录.访问 = static_cast<int32_t>(读.u32());
    记录.层 = static_cast<int32_t>(读.u32());
    记录.访问词 = 读.文本();
    记录.文件SM3 = 读.文本();
    记录.签名 = 读.文本();
}

void 索引文件_读文件记录(索引读取器& 读, 文件索引记录& 记录) {
    记录.路径 = 读.文本();
    记录.SM3 = 读.文本();
    记录.索引时间 = 读.i64();
    记录.标志 = 读.标志();
    记录.模块 = static_cast<int32_t>(读.u32());
}

}  // namespace

void 符号索引器::序列化文件记录(std::string& 缓冲, const 文件索引记录& 记录) {
    追加长度前缀文本(缓冲, 记录.路径);
    追加长度前缀文本(缓冲, 记录.SM3);
    追加小端i64(缓冲, 记录.索引时间);
    缓冲.push_back(记录.标志 ? 1 : 0);
    追加小端u32(缓冲, static_cast<uint32_t>(记录.模块));
}

std::string 符号索引器::序列化索引(const std::string& 工程路径, const std::string& 默克尔根,
                                   const std::vector<符号记录>& 符号表, const 文件表类型& 文件表) {
    std::string 缓冲;
    缓冲.reserve(64 + 工程路径.size() + 符号表.size() * 160 + 文件表.size() * 160);
    缓冲.append(索引文件魔数);
    追加长度前缀文本(缓冲, 工程路径);
    追加长度前缀文本(缓冲, 默克尔根);
    追加小端u32(缓冲, static_cast<uint32_t>(符号表.size()));
    for (const 符号记录& r : 符号表) {
        追加长度前缀文本(缓冲, r.名称);
        追加小端u32(缓冲, static_cast<uint32_t>(r.种类));
        追加长度前缀文本(缓冲, r.文件路径);
        追加小端u32(缓冲, static_cast<uint32_t>(r.起始行));
        追加小端u32(缓冲, static_cast<uint32_t>(r.结束行));
        追加小端u32(缓冲, static_cast<uint32_t>(r.模块));
        追加小端u32(缓冲, static_cast<uint32_t>(r.访问));
        追加小端u32(缓冲, static_cast<uint32_t>(r.层));
        追加长度前缀文本(缓冲, r.访问词);
        追加长度前缀文本(缓冲, r.文件SM3);
        追加长度前缀文本(缓冲, r.签名);
    }
    追加小端u32(缓冲, static_cast<uint32_t>(文件表.size()));
    for (const auto& [键, 记录] : 文件表) 序列化文件记录(缓冲, 记录);
    return 缓冲;
}

bool 符号索引器::解析索引数据(std::string_view 数据, 索引内容& 内容) {
    内容 = 索引内容{};
    if (数据.size() < 16 || 数据.substr(0, 16) != 索引文件魔数) return false;
    索引读取器 读(数据);
    // The two header texts are checked whole: a header cut short is no index.
    if (数据.size() < 20) return false;
    const uint32_t P = 读.原始u32(16);
    if (数据.size() - 20 < P) return false;
    内容.工程路径.assign(数据.substr(20, P));
    读.跳到(20 + P);
    if (读.剩余() < 4) return false;
    const uint32_t M = 读.原始u32(读.位置());
    if (读.剩余() - 4 < M) return false;
    内容.默克尔根.assign(数据.substr(读.位置() + 4, M));
    读.跳到(读.位置() + 4 + M);

    const uint32_t S = 读.u32();
    内容.符号表.reserve(std::min<size_t>(S, 读.剩余() / 符号记录最小字节));
    for (uint32_t i = 0; i < S; ++i) {
        符号记录 记录;
        索引文件_读符号记录(读, 记录);
        if (记录.名称.empty()) {
            内容.符号表.clear();
            return false;
        }
        内容.符号表.push_back(std::move(记录));
    }
    const uint32_t F = 读.u32();
    // Once the bytes are used up every further record reads as empty and is skipped.
    for (uint32_t i = 0; i < F && 读.剩余() > 0; ++i) {
        文件索引记录 记录;
        索引文件_读文件记录(读, 记录);
        if (记录.路径.empty()) continue;
        std::string 键 = 记录.路径;
        内容.文件表.insert_or_assign(std::move(键), std::move(记录));
    }
    return true;
}

bool 符号索引器::写入索引文件() {
    if (索引路径.empty()) return false;
    if (!平台_创建多级目录(工程路径 + 平台_路径分隔符() + "构建输出")) return false;
    const std::string 映像 = 序列化索引(工程路径, 默克尔根, 符号表, 文件表);
    索引SM3 = SM3哈希器::计算哈希(映像);
    // Written beside the old file and renamed over it: a failed write keeps the last index.
    return 平台_替换文件(索引路径, 映像);
}

bool 符号索引器::加载索引文件() {
    if (索引路径.empty()) return false;
    std::string 字节;
    if (!平台_读取文件(索引路径, 字节) || 字节.empty()) return false;
    索引内容 内容;
    if (!解析索引数据(字节, 内容)) return false;
    if (!索引SM3.empty() && SM3哈希器::计算哈希(字节) != 索引SM3) return false;
    // An index written for another folder (a copied or crafted project) is not taken over: its
    // paths would lead the walk, the next write and the cache deletion elsewhere.
    if (内容.工程路径 != 工程路径) return false;
    默克尔根 = std::move(内容.默克尔根);
    符号表 = std::move(内容.符号表);
    文件表 = std::move(内容.文件表);
    符号数 = 符号表.size();
    return true;
}
