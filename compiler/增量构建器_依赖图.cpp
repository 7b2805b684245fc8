// Stage 1 of a build: the project's .zq files become the dependency graph, each node with its
// element, layer, content hash, import names and output path, linked through its import lines.
#include <algorithm>
#include <unordered_map>
#include "compiler/增量构建器.h"
#include "compiler/构建器内部.h"
#include "core/目录遍历.h"

using namespace 构建器内部;

namespace {

// Plain substring test. A keyword matches anywhere, so "数据" also matches inside "大数据层".
bool 依赖图_含(const std::string& 文本, const std::string& 片段) { return 文本.find(片段) != std::string::npos; }

// Calls 每行 for each line of the text (lines end at LF, which is not passed) until it gives false.
template <class F>
void 依赖图_逐行(const std::string& 文本, F&& 每行) {
    size_t 起 = 0;
    while (起 < 文本.size()) {
        size_t 止 = 文本.find('\n', 起);
        // A last line without LF ends at the end of the text. A text ending in LF yields no empty
        // last line, because 起 then equals the size. A CR before LF stays part of the line.
        if (止 == std::string::npos) 止 = 文本.size();
        if (!每行(std::string_view(文本).substr(起, 止 - 起))) return;
        起 = 止 + 1;
    }
}

}  // namespace

// Fills 文件列表 with each .zq file under the folder and skips paths that run through the output
// folder or a 发布产物 folder. If the walk fails, it clears the list and returns false. An empty path
// or a non-folder returns false without logging.
bool 增量构建器::扫描工程源码(const std::string& 工程路径, std::vector<std::string>& 文件列表) {
    文件列表.clear();
    if (工程路径.empty() || 平台_路径种类(工程路径) != 平台路径种类枚举::目录) return false;
    // Each segment is wrapped in separators, so only a whole folder name matches. With the output
    // folder 构建输出, "a/构建输出2/x.zq" is kept and "a/构建输出/x.zq" is skipped.
    const std::string 输出段 = 分隔() + 输出目录副本() + 分隔();
    const std::string 发布段 = 分隔() + "发布产物" + 分隔();
    const bool 完整 = 遍历目录树(工程路径, [&](const std::string& 路径) {
        const std::string 名 = 取文件名(路径);
        const size_t 点 = 名.rfind('.');
        // The extension test runs from the last dot and is case-sensitive. "a.b.zq" is taken,
        // while "a.ZQ" and a name with no dot are skipped.
        if (点 == std::string::npos || 名.compare(点, std::string::npos, ".zq") != 0) return;
        if (依赖图_含(路径, 输出段) || 依赖图_含(路径, 发布段)) return;
        文件列表.push_back(路径);
    });
    if (!完整) {
        追加日志("扫描工程源码异常");
        文件列表.clear();
        return false;
    }
    return true;
}

// Collects the text after 引入 on each line that starts with it after leading blanks. Lines starting
// with # or / are skipped. No blank is needed after the keyword, so "引入工具" gives 工具 just as "引入
// 工具" does. An unreadable file gives an empty list.
std::vector<std::string> 增量构建器::提取文件依赖(const std::string& 路径) {
    std::vector<std::string> 名称;
    std::string 文本;
    if (!平台_读取文件(路径, 文本)) return 名称;
    static const std::string_view 关键字 = "引入";
    依赖图_逐行(文本, [&](std::string_view 行) {
        const size_t 首 = 行.find_first_not_of(" \t");
        if (首 == std::string_view::npos) return true;
        行.remove_prefix(首);
        if (行[0] == '#' || 行[0] == '/') return true;
        if (行.substr(0, 关键字.size()) != 关键字) return true;
        行.remove_prefix(关键字.size());
        const size_t 起 = 行.find_first_not_of(" \t");
        if (起 == std::string_view::npos) return true;
        行.remove_prefix(起);
        // Trailing blanks, CR and LF are cut. If only a CR is left after the keyword (CRLF line
        // endings), 末 is npos and 末 + 1 wraps to 0, so an empty name is recorded.
        const size_t 末 = 行.find_last_not_of(" \t\r\n");
        名称.emplace_back(行.substr(0, 末 + 1));
        return true;
    });
    return 名称;
}

// Folder keywords are tried first, as separator plus word, in row order 金 to 土. File-name keywords
// follow in table order, and the first hit wins; otherwise the result is 5. For example,
// "src/数据/SM3工具.zq" gives 2 from its folder before the name's SM3 (0) is tried.
int 增量构建器::推断五行归属(const std::string& 路径) {
    static const char* const 目录关键字[5][4] = {
        {"金模块", "安全", "加密", "权限"}, {"木模块", "业务", "学习", "功能"},
        {"水模块", "数据", "持久", "缓存"}, {"火模块", "渲染", "UI", "交互"},
        {"土模块", "线程", "网络", "调度"},
    };
    for (int 行 = 0; 行 < 5; ++行)
        for (const char* 词 : 目录关键字[行])
            if (依赖图_含(路径, 分隔() + 词)) return 行;
    struct 名称关键字 { const char* 词; int 五行; };
    static const 名称关键字 名称表[] = {
        {"SM3", 0}, {"哈希", 0}, {"授权", 0}, {"打包", 0},
        {"词法", 1}, {"语法", 1}, {"解释", 1},
        {"资源", 2}, {"值类型", 2},
        {"IDE", 3}, {"画布", 3}, {"拓扑", 3}, {"架构", 3}, {"剖析", 3},
        {"索引", 4}, {"补全", 4}, {"检测", 4}, {"重构", 4}, {"构建", 4}, {"时间戳", 4},
    };
    const std::string 名 = 取文件名(路径);
    for (const 名称关键字& k : 名称表)
        if (依赖图_含(名, k.词)) return k.五行;
    return 5;
}

// Reads at most the first 200 lines. The earliest line with either marker decides, and 阳层 is
// checked before 阴层, so a line holding both gives 0. No marker or an unreadable file gives 2.
int 增量构建器::推断阴阳分层(const std::string& 路径) {
    std::string 文本;
    if (!平台_读取文件(路径, 文本)) return 2;
    int 结果 = 2, 行数 = 0;
    依赖图_逐行(文本, [&](std::string_view 行) {
        if (++行数 > 200) return false;
        if (行.find("阳层") != std::string_view::npos) { 结果 = 0; return false; }
        if (行.find("阴层") != std::string_view::npos) { 结果 = 1; return false; }
        return true;
    });
    return 结果;
}

// Clears the graph before scanning, so a failed scan leaves it empty. Nodes are built and linked
// outside the lock, and the finished list is then published in one assignment under the lock.
bool 增量构建器::解析依赖树(const std::string& 工程路径) {
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        DAG节点列表.clear();
    }
    std::vector<std::string> 文件;
    if (!扫描工程源码(工程路径, 文件)) {
        追加日志("扫描工程源码失败");
        return false;
    }
    if (文件.empty()) {
        追加日志("工程中未找到.zq源码文件");
        // A project with no .zq files is a success with an empty graph.
        return true;
    }
    追加日志("发现源码文件 " + std::to_string(文件.size()) + " 个");

    const std::string 输出前缀 = 连接(工程路径, 输出目录副本()) + 分隔();
    std::vector<依赖节点> 节点列表;
    节点列表.reserve(文件.size());
    for (const std::string& 路径 : 文件) {
        依赖节点 节点;
        节点.文件路径 = 路径;
        // This is a byte prefix test. A path not under 工程路径 keeps its full text as 相对路径.
        if (路径.compare(0, 工程路径.size(), 工程路径) == 0) {
            节点.相对路径 = 路径.substr(工程路径.size());
            if (!节点.相对路径.empty() && 节点.相对路径[0] == 平台_路径分隔符()) 节点.相对路径.erase(0, 1);
        } else {
            节点.相对路径 = 路径;
        }
        节点.文件名 = 取文件名(路径);
        节点.五行归属 = 推断五行归属(路径);
        节点.阴阳分层 = 推断阴阳分层(路径);
        节点.哈希值 = 计算文件SM3(路径);
        节点.依赖列表 = 提取文件依赖(路径);
        // The output path uses only the file name, so sources with the same name in different
        // folders get the same output path.
        节点.输出路径 = 输出前缀 + 节点.文件名 + ".zqe";
        节点列表.push_back(std::move(节点));
    }

    // Each name (stem and whole file name) to the first two nodes that carry it, in list order:
    // the first one that is not the importer itself is the link.
    std::unordered_map<std::string, std::pair<size_t, size_t>> 按名;
    const size_t 无 = static_cast<size_t>(-1);
    // Keeps the first node index for each name and adds a second index only if it differs. With
    // nodes 0 "a.zq" and 1 "b/a.zq", both "a" and "a.zq" map to (0, 1).
    auto 登记 = [&](const std::string& 名, size_t i) {
        auto [项, 新] = 按名.try_emplace(名, i, 无);
        if (!新 && 项->second.first != i && 项->second.second == 无) 项->second.second = i;
    };
    for (size_t i = 0; i < 节点列表.size(); ++i) {
        const std::string& 名 = 节点列表[i].文件名;
        const size_t 点 = 名.rfind('.');
        if (点 != std::string::npos) 登记(名.substr(0, 点), i);
        登记(名, i);
    }
    for (size_t k = 0; k < 节点列表.size(); ++k) {
        for (const std::string& 模块 : 节点列表[k].依赖列表) {
            // The stem and the whole name may point at different nodes: the earlier one wins.
            size_t 目标 = 无;
            auto 看 = [&](const std::string& 名) {
                auto 项 = 按名.find(名);
                if (项 == 按名.end()) return;
                // A self-import falls back to the second holder. In the example above, node 0
                // importing "a" links to node 1. If there is no second holder, the line is not
                // linked.
                const size_t 候选 = 项->second.first != k ? 项->second.first : 项->second.second;
                if (候选 != 无 && 候选 < 目标) 目标 = 候选;
            };
            看(模块);
            // An import that matches no stem or file name adds no edge and does not count toward
            // 入度.
            if (目标 == 无) continue;
            // The edge is stored on the imported node, which lists the importer. An importer that
            // names the same module twice is listed twice and counted twice.
            节点列表[目标].被依赖列表.push_back(节点列表[k].文件路径);
            ++节点列表[k].入度;
        }
    }
    const size_t 数 = 节点列表.size();
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        // Readers copying under the lock see either the empty graph or the whole new one, never a
        // partial list.
        DAG节点列表 = std::move(节点列表);
    }
    追加日志("DAG构建完成:节点数=" + std::to_string(数));
    return true;
}

// Marks each transitive importer of the node at 路径 as 需要编译, using an explicit stack. This walk
// does not mark the start node, and an unknown path does nothing. When paths are duplicated,
// try_emplace keeps the first node.
void 增量构建器::递归标记下游(const std::string& 路径) {
    std::lock_guard<std::mutex> 守(互斥锁);
    std::unordered_map<std::string, size_t> 按路径;
    for (size_t i = 0; i < DAG节点列表.size(); ++i) 按路径.try_emplace(DAG节点列表[i].文件路径, i);
    auto 起 = 按路径.find(路径);
    if (起 == 按路径.end()) return;
    // Marked as found; a node already marked is not entered again, so an import cycle ends.
    std::vector<size_t> 待看{起->second};
    while (!待看.empty()) {
        const size_t i = 待看.back();
        待看.pop_back();
        for (const std::string& 导入者 : DAG节点列表[i].被依赖列表) {
            auto 项 = 按路径.find(导入者);
            if (项 == 按路径.end() || DAG节点列表[项->second].需要编译) continue;
            DAG节点列表[项->second].需要编译 = true;
            待看.push_back(项->second);
        }
    }
}

// Counts nodes into six slots by element, with out-of-range values going to slot 5. A node counts
// as a success, else as a failure if compiled, else as not compiled. Only slots with files reach
// the result, in element order.
void 增量构建器::聚合五行统计() {
    std::lock_guard<std::mutex> 守(互斥锁);
    五行编译统计 统计[6];
    for (int i = 0; i < 6; ++i) 统计[i].五行 = i;
    auto 槽 = [](int32_t 五行) { return 五行 >= 0 && 五行 <= 5 ? 五行 : 5; };
    for (const 依赖节点& 节点 : DAG节点列表) {
        五行编译统计& s = 统计[槽(节点.五行归属)];
        ++s.文件数;
        if (节点.编译成功) ++s.成功数;
        else if (节点.已编译) ++s.失败数;
        else ++s.未编译数;
    }
    for (const 编译任务& 任务 : 编译任务列表)
        if (任务.已完成) 统计[槽(任务.五行)].耗时毫秒 += (任务.结束时刻 - 任务.开始时刻) / 1000000;
    当前结果.五行统计.clear();
    for (const 五行编译统计& s : 统计)
        if (s.文件数 > 0) 当前结果.五行统计.push_back(s);
}
