// Stages 2 and 3 of a build: content hashes, the selection of changed files and their importers,
// and the compile queue by levels.
#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>
#include "compiler/增量构建器.h"
#include "compiler/构建器内部.h"
#include "core/SM3哈希器.h"

using namespace 构建器内部;

namespace {

// FNV-1a 64 over the raw bytes, returned as 16 zero-padded lowercase hex digits; the buffer holds
// those 16 plus the NUL.
std::string 变更_FNV1a64(const std::string& 字节) {
    uint64_t 值 = 0xcbf29ce484222325ull;
    for (unsigned char c : 字节) {
        值 ^= c;
        值 *= 0x100000001b3ull;
    }
    char 文本[17];
    std::snprintf(文本, sizeof 文本, "%016llx", static_cast<unsigned long long>(值));
    return 文本;
}

}  // namespace

// The binding is read under the lock, and the file is hashed outside it so pollers are not blocked
// during the read. Without a hasher, an unreadable file gives an empty hash.
std::string 增量构建器::计算文件SM3(const std::string& 路径) {
    SM3哈希器* 绑定的;
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        绑定的 = 哈希器;
    }
    if (绑定的) return 绑定的->计算文件哈希(路径);
    std::string 内容;
    if (!平台_读取文件(路径, 内容)) return {};
    return 变更_FNV1a64(内容);
}

// Checks whether the cache file exists, where a link counts even if its target is missing, without
// reading it. Returns true only if the in-memory snapshot is for the same path and its fingerprint
// agrees on the first 定长字段 bytes.
bool 增量构建器::缓存有效(const std::string& 工程路径, const std::string& 工程指纹) {
    if (工程路径.empty()) return false;
    const std::string 缓存 = 连接(输出目录路径(工程路径), 缓存文件名);
    if (平台_路径种类(缓存) == 平台路径种类枚举::不存在 && !平台_是符号链接(缓存)) return false;
    std::lock_guard<std::mutex> 守(互斥锁);
    // The fingerprint as the cache file holds it: cut to its fixed field.
    return 缓存快照.工程路径 == 工程路径 &&
           缓存快照.工程指纹.substr(0, 定长字段) == 工程指纹.substr(0, 定长字段);
}

// Selects each node whose path is not in the cached snapshot or whose hash differs, and clears the
// flag on the rest. It logs after releasing the lock, then spreads the selection to importers.
bool 增量构建器::检测哈希变更(const std::string&) {
    std::vector<std::string> 行;
    std::vector<std::string> 已选;
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        std::unordered_map<std::string, const std::string*> 旧哈希;
        for (const 依赖节点& 节点 : 缓存快照.节点列表) 旧哈希[节点.文件路径] = &节点.哈希值;
        for (依赖节点& 节点 : DAG节点列表) {
            auto 项 = 旧哈希.find(节点.文件路径);
            if (项 != 旧哈希.end() && *项->second == 节点.哈希值) {
                节点.需要编译 = false;
                continue;
            }
            节点.需要编译 = true;
            行.push_back((项 != 旧哈希.end() ? "哈希变更: " : "新增文件: ") + 节点.相对路径);
        }
        for (const 依赖节点& 节点 : DAG节点列表)
            if (节点.需要编译) 已选.push_back(节点.文件路径);
    }
    for (const std::string& l : 行) 追加日志(l);
    // Importers of every selected file, the ones the marking adds included, are selected too.
    for (const std::string& 路径 : 已选) 递归标记下游(路径);
    // This counts only the directly changed files; importers marked by the spread are not
    // included.
    追加日志("哈希检测完成:变更文件 " + std::to_string(行.size()) + " 个");
    return true;
}

// Orders the selected files by levels. Each file waits once for each resolved import line that
// points at a selected file; unselected files impose no wait. For example, if a imports b and both
// are selected, round one queues b and round two queues a.
bool 增量构建器::生成编译队列() {
    bool 有环 = false;
    size_t 任务数;
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        编译任务列表.clear();
        std::unordered_map<std::string, size_t> 首节点;
        for (size_t i = 0; i < DAG节点列表.size(); ++i) 首节点.try_emplace(DAG节点列表[i].文件路径, i);
        // Waiting count of each selected file: its links to other selected files. The map is
        // ordered by the path bytes, which gives each level its order.
        std::map<std::string, int32_t> 等待;
        for (const 依赖节点& 节点 : DAG节点列表)
            if (节点.需要编译) 等待[节点.文件路径] = 0;
        for (const 依赖节点& 节点 : DAG节点列表) {
            if (!节点.需要编译) continue;
            for (const std::string& 导入者 : 节点.被依赖列表) {
                auto 项 = 等待.find(导入者);
                if (项 != 等待.end()) ++项->second;
            }
        }
        while (!等待.empty()) {
            std::vector<std::string> 层;
            for (const auto& [路径, 数] : 等待)
                if (数 == 0) 层.push_back(路径);
            // Files remain but none has a zero wait, so the selected files form a cycle. Tasks
            // queued before this round stay in the list, and false is returned.
            if (层.empty()) { 有环 = true; break; }
            for (const std::string& 路径 : 层) {
                auto 节 = 首节点.find(路径);
                // Each waiting path came from the graph, so its first node is found, and the task
                // takes that node's output path and element.
                if (节 != 首节点.end()) {
                    const 依赖节点& 节点 = DAG节点列表[节->second];
                    编译任务 任务;
                    任务.源文件 = 路径;
                    任务.输出文件 = 节点.输出路径;
                    任务.五行 = 节点.五行归属;
                    任务.序号 = static_cast<int32_t>(编译任务列表.size());
                    编译任务列表.push_back(std::move(任务));
                }
                等待.erase(路径);
            }
            for (const std::string& 路径 : 层) {
                auto 节 = 首节点.find(路径);
                if (节 == 首节点.end()) continue;
                for (const std::string& 导入者 : DAG节点列表[节->second].被依赖列表) {
                    auto 项 = 等待.find(导入者);
                    // Lowering the waits only after the whole round is queued keeps an importer
                    // out of the round that frees it.
                    if (项 != 等待.end()) --项->second;
                }
            }
        }
        任务数 = 编译任务列表.size();
    }
    if (有环) {
        追加日志("检测到循环依赖,无法完成拓扑排序");
        return false;
    }
    追加日志("编译队列生成:待编译 " + std::to_string(任务数) + " 个");
    return true;
}
