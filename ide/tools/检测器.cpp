/*
 * Runs the detection rules over a project's source files or over one file, keeps the resulting
 * defect list, and serializes it as the binary report. A project scan shares one 检测规则上下文 across
 * every file, so index answers stay cached for the whole scan. A single-file scan uses a fresh
 * one.
 */
#include "ide/tools/检测器.h"
#include <algorithm>
#include "core/目录遍历.h"
#include "core/平台.h"
#include "ide/intel/追加长度前缀文本.h"
#include "ide/tools/工具文件.h"
#include "ide/tools/检测规则.h"

namespace {

bool 检测器_含(const std::string& 路径, std::string_view 片段) { return 路径.find(片段) != std::string::npos; }

// Plain substring tests on the whole path: a name that merely contains a word is skipped too.
bool 检测器_应扫描(const std::string& 路径) {
    return 路径.size() >= 3 && 路径.compare(路径.size() - 3, 3, ".zq") == 0 && !检测器_含(路径, "构建输出") &&
           !检测器_含(路径, "测试") && !检测器_含(路径, "第三方");
}

}  // namespace

检测器::~检测器() { 解绑(); }

void 检测器::绑定索引器(const 符号索引接口* 索引) {
    std::lock_guard<std::mutex> 守(锁);
    索引_ = 索引;
}

bool 检测器::扫描工程(const std::string& 工程路径) {
    std::lock_guard<std::mutex> 守(锁);
    // The list is cleared before any check, so a failed scan leaves it empty and a thrown one
    // leaves it empty or partial.
    缺陷_.clear();
    if (!索引_ || 工程路径.empty()) return false;
    const 平台路径种类枚举 种类 = 平台_路径种类(工程路径);
    if (种类 == 平台路径种类枚举::不存在) return false;
    if (种类 != 平台路径种类枚举::目录) throw 文件系统错误("directory_iterator::directory_iterator", 工程路径);
    检测规则上下文 上下文(索引_);
    std::string 内容;
    const bool 完整 = 遍历目录树(
        工程路径,
        [&](const std::string& 路径) {
            // Files that fail the filter or cannot be read are skipped silently.
            if (!检测器_应扫描(路径) || !平台_读取文件(路径, 内容)) return;
            上下文.检测(内容, 路径, 缺陷_);
        },
        true);
    // An incomplete walk throws after the defects found so far are already in the list.
    if (!完整) throw 文件系统错误("directory_iterator::directory_iterator", 工程路径);
    return true;
}

std::vector<缺陷记录> 检测器::扫描文件(const std::string& 文件路径) {
    std::lock_guard<std::mutex> 守(锁);
    std::vector<缺陷记录> 新缺陷;
    std::string 内容;
    if (!索引_ || 文件路径.empty() || !平台_读取文件(文件路径, 内容)) return 新缺陷;
    检测规则上下文(索引_).检测(内容, 文件路径, 新缺陷);
    // Old entries are matched by exact path text, so the same file under another spelling keeps
    // its old defects.
    std::erase_if(缺陷_, [&](const 缺陷记录& d) { return d.文件 == 文件路径; });
    缺陷_.insert(缺陷_.end(), 新缺陷.begin(), 新缺陷.end());
    return 新缺陷;
}

std::string 检测器::序列化报告(const std::vector<缺陷记录>& 缺陷) {
    std::string 字节(报告魔数);
    // Layout: the magic, a u32 count, then for each defect its file, four i32, four texts and the
    // module, in this order.
    追加小端u32(字节, static_cast<uint32_t>(缺陷.size()));
    for (const 缺陷记录& d : 缺陷) {
        追加长度前缀文本(字节, d.文件);
        追加小端i32(字节, d.行);
        追加小端i32(字节, d.列);
        追加小端i32(字节, d.严重度);
        追加小端i32(字节, d.类别);
        追加长度前缀文本(字节, d.消息);
        追加长度前缀文本(字节, d.类别名称);
        追加长度前缀文本(字节, d.修复建议);
        追加长度前缀文本(字节, d.附加);
        追加小端i32(字节, d.模块);
    }
    return 字节;
}

// Callers hold the mutex.
bool 检测器::写报告(const std::string& 文件路径) const {
    return 平台_替换文件(文件路径, 序列化报告(缺陷_));
}

bool 检测器::保存报告(const std::string& 工程路径) {
    std::lock_guard<std::mutex> 守(锁);
    if (工程路径.empty()) return false;
    return 写报告(连接路径(准备构建输出目录(工程路径), "静态缺陷报告.zqreport"));
}

bool 检测器::保存报告到文件(const std::string& 文件路径) {
    std::lock_guard<std::mutex> 守(锁);
    return !文件路径.empty() && 写报告(文件路径);
}

std::vector<缺陷记录> 检测器::获取缺陷列表() const {
    std::lock_guard<std::mutex> 守(锁);
    return 缺陷_;
}

uint64_t 检测器::缺陷总数() const {
    std::lock_guard<std::mutex> 守(锁);
    return 缺陷_.size();
}

void 检测器::解绑() {
    std::lock_guard<std::mutex> 守(锁);
    索引_ = nullptr;
    缺陷_.clear();
    // Also releases the vector's memory.
    缺陷_.shrink_to_fit();
}
