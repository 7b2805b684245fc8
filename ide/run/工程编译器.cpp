// F7 and Shift+F7: the scan, the imports, the compile order, the conflict check and both builds.
#include "ide/run/工程编译器.h"
#include <ctime>
#include <deque>
#include <map>
#include <set>
#include "core/平台.h"

namespace {

// True when 文本 ends with 尾 byte for byte; the size test runs first, so compare never starts before
// the text.
bool 编译器_以结尾(const std::string& 文本, std::string_view 尾) {
    return 文本.size() >= 尾.size() && 文本.compare(文本.size() - 尾.size(), 尾.size(), 尾) == 0;
}

// The part after the last "\" or "/" (the whole text without either).
std::string 编译器_末段(const std::string& 路径) {
    const size_t 位 = 路径.find_last_of("\\/");
    return 位 == std::string::npos ? 路径 : 路径.substr(位 + 1);
}

// An import's key: the name after its last ".".
std::string 编译器_引入键(const std::string& 名) {
    // Example: "工具.字符串" gives "字符串"; a name with no dot is its own key.
    const size_t 位 = 名.rfind('.');
    return 位 == std::string::npos ? 名 : 名.substr(位 + 1);
}

// Names that take part in the name and provider tables: at least 4 bytes, ending in ".zq" exactly.
bool 编译器_可引入(const std::string& 文件名) { return 文件名.size() >= 4 && 编译器_以结尾(文件名, ".zq"); }

}  // namespace

// 当前秒 defaults to std::time. 编译错误列表 is bound here, once, to the given list or else to 自有错误列表_, and
// a reference cannot be reseated later.
工程编译器::工程编译器(IDE外壳& 外壳, const 工程配置& 配置, const bool& 工程已打开,
                       std::vector<编译错误记录>* 错误列表)
    : 当前秒([] { return int64_t(std::time(nullptr)); }),
      编译错误列表(错误列表 ? *错误列表 : 自有错误列表_),
      外壳_(外壳),
      配置_(配置),
      工程已打开_(工程已打开) {}

std::string 工程编译器::输出目录() const { return 配置_.工程路径 + 平台_路径分隔符() + 配置_.构建输出路径; }

// Linear search by exact full path. The pointer is good only until 工程源文件列表 is cleared or grows, as
// a rescan does.
工程源文件记录* 工程编译器::查找记录(const std::string& 完整路径) {
    for (工程源文件记录& r : 工程源文件列表)
        if (r.完整路径 == 完整路径) return &r;
    return nullptr;
}

bool 工程编译器::无工程时提示() {
    if (工程已打开_) return false;
    外壳_.交互().消息框("请先新建或打开工程", "提示", 框图标枚举::信息);
    return true;
}

// ---- F7 ---------------------------------------------------------------------------------------------

void 工程编译器::编译整个工程() {
    if (无工程时提示()) return;
    外壳_.追加编译日志("========== 开始工程级批量编译 ==========\n");
    外壳_.刷新状态栏("正在编译整个项目...");
    // The scan clears the lists; 解析模块依赖 then reads the imports and fills 编译顺序, which the loop
    // below follows.
    扫描工程源码();
    if (工程源文件列表.empty()) {
        外壳_.追加编译日志("[编译] 工程中没有找到源码文件\n");
        外壳_.刷新状态栏("编译完成:无源码文件");
        return;
    }
    解析模块依赖();
    外壳_.追加编译日志("[编译] 开始批量编译,共 " + std::to_string(编译顺序.size()) + " 个文件\n");
    平台_创建目录(输出目录());
    编译错误列表.clear();
    // Emptied so the package built below holds only bytes written by this build.
    本次字节码_.clear();
    int32_t 成功 = 0, 失败 = 0;
    for (const std::string& 路径 : 编译顺序) {
        工程源文件记录* 记录 = 查找记录(路径);
        const std::string 模块 = 记录 ? 记录->模块名 : "根";
        外壳_.追加编译日志("[编译] " + 模块 + "模块: " + 路径 + "\n");
        if (编译单个文件(路径, 模块)) {
            ++成功;
            // Only a success sets the flag; a failed file keeps the false that the fresh scan gave
            // it.
            if (记录) 记录->已编译 = true;
        } else {
            ++失败;
        }
    }
    // The package is written only when no file failed; the log file is written either way.
    if (失败 == 0) {
        生成项目字节码包();
        外壳_.追加编译日志("[编译] 全部编译成功,字节码包已输出\n");
    } else {
        外壳_.追加编译日志("[编译] 编译完成:成功 " + std::to_string(成功) + " 个,失败 " + std::to_string(失败) + " 个\n");
    }
    上次编译时间 = 当前秒();
    写编译日志文件();
    外壳_.追加编译日志("========== 工程级批量编译结束 ==========\n");
    外壳_.刷新状态栏("编译完成:成功 " + std::to_string(成功) + " 失败 " + std::to_string(失败));
    if (失败 >= 1 && !编译错误列表.empty()) 显示编译错误面板();
}

// ---- The scan -----------------------------------------------------------------------------------------

void 工程编译器::扫描工程源码() {
    if (无工程时提示()) return;
    工程源文件列表.clear();
    编译顺序.clear();
    编译错误列表.clear();
    if (配置_.工程路径.empty()) {
        外壳_.追加编译日志("[错误] 工程路径为空,无法扫描\n");
        return;
    }
    外壳_.追加编译日志("[扫描] 开始扫描工程源码,根目录: " + 配置_.工程路径 + "\n");
    const std::string 前缀 = 配置_.工程路径 + 平台_路径分隔符();
    // The five module folders are scanned before the root. The root pass recurses into them again,
    // but 扫描源码目录 skips paths already recorded, so those files keep their module name instead of
    // "根".
    扫描源码目录(前缀 + 配置_.金模块路径, "金");
    扫描源码目录(前缀 + 配置_.木模块路径, "木");
    扫描源码目录(前缀 + 配置_.水模块路径, "水");
    扫描源码目录(前缀 + 配置_.火模块路径, "火");
    扫描源码目录(前缀 + 配置_.土模块路径, "土");
    扫描源码目录(配置_.工程路径, "根");
    工程已扫描 = true;
    const std::string 数 = std::to_string(工程源文件列表.size());
    外壳_.追加编译日志("[扫描] 扫描完成,共发现 " + 数 + " 个源码文件\n");
    外壳_.刷新状态栏("工程扫描完成: " + 数 + " 个源码文件");
}

void 工程编译器::扫描源码目录(const std::string& 目录, const std::string& 模块) {
    if (目录.empty()) return;
    // A folder whose last segment equals the build output, release, resource or library setting is
    // skipped at any depth; e.g. with 构建输出路径 "build", both root\build and 金\x\build are left out.
    const std::string 末段 = 编译器_末段(目录);
    for (const std::string* 跳过 : {&配置_.构建输出路径, &配置_.发布产物路径, &配置_.资源路径, &配置_.依赖库路径})
        if (末段 == *跳过) return;
    std::vector<std::string> 名称;
    if (!平台_列出目录(目录, 名称)) return;
    // This is the project path's length plus its separator. Example: project "D:\p" and file
    // "D:\p\金\a.zq" give 相对路径 "金\a.zq"; a path no longer than that prefix falls back to the bare
    // name.
    const size_t 工程长 = 配置_.工程路径.size() + 1;
    for (const std::string& 名 : 名称) {
        const std::string 完整 = 目录 + 平台_路径分隔符() + 名;
        // Links and junctions are never followed: one that points back up would never end.
        if (平台_是符号链接(完整)) continue;
        const 平台路径种类枚举 种类 = 平台_路径种类(完整);
        if (种类 == 平台路径种类枚举::目录) {
            扫描源码目录(完整, 模块);
            continue;
        }
        // Names of 3 bytes or more go on. Their last three bytes are lowercased in ASCII, so
        // "a.ZQ" is taken like "a.zq".
        if (种类 != 平台路径种类枚举::文件 || 名.size() <= 2) continue;
        std::string 尾 = 名.substr(名.size() - 3);
        for (char& c : 尾)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (尾 != ".zq" || 查找记录(完整)) continue;
        工程源文件记录 记录;
        记录.完整路径 = 完整;
        记录.相对路径 = 工程长 < 完整.size() ? 完整.substr(工程长) : 名;
        记录.文件名称 = 名;
        记录.模块名 = 模块;
        // A failed time query leaves 修改时间 at 0.
        平台_修改时间(完整, 记录.修改时间);
        工程源文件列表.push_back(std::move(记录));
    }
}

// ---- Imports, order and conflicts -----------------------------------------------------------------

void 工程编译器::解析模块依赖() {
    if (!工程已扫描) {
        外壳_.追加编译日志("[依赖] 工程尚未扫描,请先执行扫描\n");
        return;
    }
    外壳_.追加编译日志("[依赖] 开始解析模块依赖关系\n");
    for (工程源文件记录& r : 工程源文件列表) {
        std::string 内容;
        // An unreadable file keeps the import list it had (empty right after a scan), so it gets
        // no edges.
        if (!平台_读取文件(r.完整路径, 内容)) {
            外壳_.追加编译日志("[依赖] 无法读取文件: " + r.相对路径 + "\n");
            continue;
        }
        r.引入列表 = 提取引入模块(内容);
        if (r.引入列表.empty()) continue;
        外壳_.追加编译日志("[依赖] " + r.文件名称 + " 依赖: ");
        for (const std::string& 名 : r.引入列表) 外壳_.追加编译日志(名 + " ");
        外壳_.追加编译日志("\n");
    }
    外壳_.追加编译日志("[依赖] 依赖解析完成\n");
    拓扑排序编译顺序();
    检测依赖冲突();
}

// A keyword counts only at the text's start or after a space, tab, CR or LF. The name is the run
// of bytes after any spaces or tabs, up to the next whitespace. Example: "引入 工具.字符串\n" yields
// "工具.字符串", "x引入 y" yields nothing, and a name starting with '/' or '#' is dropped.
std::vector<std::string> 工程编译器::提取引入模块(const std::string& 文本) {
    static const std::string 关键字 = "引入";
    std::vector<std::string> 名单;
    size_t 位 = 0;
    while ((位 = 文本.find(关键字, 位)) != std::string::npos) {
        const size_t 起 = 位;
        // 位 advances before the checks below, so a rejected match does not loop on the same spot.
        位 += 关键字.size();
        if (起 > 0) {
            const char 前 = 文本[起 - 1];
            if (前 != '\n' && 前 != '\r' && 前 != '\t' && 前 != ' ') continue;
        }
        size_t i = 位;
        while (i < 文本.size() && (文本[i] == ' ' || 文本[i] == '\t')) ++i;
        size_t 止 = i;
        while (止 < 文本.size() && 文本[止] != '\n' && 文本[止] != '\r' && 文本[止] != ' ' && 文本[止] != '\t') ++止;
        if (止 == i || 文本[i] == '/' || 文本[i] == '#') continue;
        名单.push_back(文本.substr(i, 止 - i));
    }
    return 名单;
}

void 工程编译器::拓扑排序编译顺序() {
    编译顺序.clear();
    if (工程源文件列表.empty()) {
        外壳_.追加编译日志("[拓扑] 无源码文件,跳过排序\n");
        return;
    }
    const size_t 数 = 工程源文件列表.size();
    std::unordered_map<std::string, size_t> 名表;
    for (size_t i = 0; i < 数; ++i) {
        const std::string& 名 = 工程源文件列表[i].文件名称;
        // The key is the file name minus ".zq". A later file of the same name overwrites an
        // earlier one, so importers link to the last one listed.
        if (编译器_可引入(名)) 名表[名.substr(0, 名.size() - 3)] = i;
    }
    std::vector<std::vector<size_t>> 依赖者(数);
    std::vector<int64_t> 入度(数, 0);
    for (size_t x = 0; x < 数; ++x)
        for (const std::string& 引入 : 工程源文件列表[x].引入列表) {
            const auto 找 = 名表.find(编译器_引入键(引入));
            // An import with no file in the table adds no edge, and neither does a file that
            // imports itself.
            if (找 == 名表.end() || 找->second == x) continue;
            // The edge runs from provider to importer. Example: a.zq (index 0) imports "b" and
            // b.zq is index 1, giving 依赖者[1] = {0} and 入度[0] = 1, so the queue starts with b and a
            // follows.
            依赖者[找->second].push_back(x);
            ++入度[x];
        }
    std::deque<size_t> 队列;
    for (size_t i = 0; i < 数; ++i)
        if (入度[i] == 0) 队列.push_back(i);
    while (!队列.empty()) {
        const size_t i = 队列.front();
        队列.pop_front();
        编译顺序.push_back(工程源文件列表[i].完整路径);
        for (size_t d : 依赖者[i])
            if (--入度[d] == 0) 队列.push_back(d);
    }
    // Files caught in a cycle still hold a positive in-degree; they are appended in scan order so
    // that every file still gets compiled.
    if (编译顺序.size() < 数) {
        外壳_.追加编译日志("[拓扑] 警告:检测到循环依赖,未排序文件将追加到末尾\n");
        for (size_t i = 0; i < 数; ++i) {
            if (入度[i] <= 0) continue;
            编译顺序.push_back(工程源文件列表[i].完整路径);
            外壳_.追加编译日志("[拓扑] 循环依赖文件: " + 工程源文件列表[i].文件名称 + "\n");
        }
    }
    外壳_.追加编译日志("[拓扑] 编译顺序排序完成,共 " + std::to_string(编译顺序.size()) + " 个文件\n");
}

void 工程编译器::检测依赖冲突() {
    std::map<std::string, std::vector<std::string>> 提供者;
    for (const 工程源文件记录& r : 工程源文件列表)
        if (编译器_可引入(r.文件名称)) 提供者[r.文件名称.substr(0, r.文件名称.size() - 3)].push_back(r.相对路径);
    bool 有冲突 = false;
    for (const auto& [名, 路径们] : 提供者) {
        if (路径们.size() < 2) continue;
        有冲突 = true;
        std::string 文本 = "[冲突] 模块 \"" + 名 + "\" 被多个文件提供:\n";
        for (const std::string& p : 路径们) 文本 += "  - " + p + "\n";
        外壳_.追加编译日志(文本);
        外壳_.交互().消息框("检测到模块命名冲突:\n\n" + 文本 + "\n请重命名其中一个文件以解决冲突。", "依赖冲突警告",
                             框图标枚举::警告);
    }
    for (const 工程源文件记录& r : 工程源文件列表)
        for (const std::string& 引入 : r.引入列表)
            if (!提供者.count(编译器_引入键(引入)) && 引入.compare(0, 7, "标准.") != 0)
                外壳_.追加编译日志("[警告] " + r.文件名称 + " 引入了不存在的模块: " + 引入 + "\n");
    if (!有冲突) 外壳_.追加编译日志("[冲突] 依赖冲突检测完成,无冲突\n");
}

// ---- Shift+F7 -------------------------------------------------------------------------------------------

void 工程编译器::增量编译() {
    if (无工程时提示()) return;
    外壳_.追加编译日志("========== 开始增量编译 ==========\n");
    外壳_.刷新状态栏("正在执行增量编译...");
    const std::string 配置文件 =
        配置_.工程路径.empty() ? std::string() : 配置_.工程路径 + 平台_路径分隔符() + "项目配置文件.zqpro";
    int64_t 配置时间 = 0;
    // A project config file newer than the last build forces a full build; 上次编译时间 at 0 means no
    // build has run yet.
    if (!配置文件.empty() && 上次编译时间 != 0 && 平台_修改时间(配置文件, 配置时间) && 配置时间 > 上次编译时间) {
        外壳_.追加编译日志("[增量] 检测到工程配置变更,触发全量重新编译\n");
        编译整个工程();
        return;
    }
    if (上次编译时间 == 0 || !工程已扫描) {
        外壳_.追加编译日志("[增量] 首次编译或未扫描,执行全量编译\n");
        编译整个工程();
        return;
    }
    外壳_.追加编译日志("[增量] 重新扫描文件时间戳...\n");
    std::unordered_map<std::string, int64_t> 旧时间;
    // The times are copied out before the rescan, because the rescan replaces every record.
    for (const 工程源文件记录& r : 工程源文件列表) 旧时间.emplace(r.完整路径, r.修改时间);
    扫描工程源码();
    解析模块依赖();
    std::set<std::string> 变更;
    for (const 工程源文件记录& r : 工程源文件列表) {
        const auto 旧 = 旧时间.find(r.完整路径);
        if (旧 == 旧时间.end()) {
            变更.insert(r.完整路径);
            外壳_.追加编译日志("[增量] 新增文件: " + r.文件名称 + "\n");
        } else if (旧->second < r.修改时间) {
            变更.insert(r.完整路径);
            外壳_.追加编译日志("[增量] 修改文件: " + r.文件名称 + "\n");
        }
    }
    if (变更.empty()) {
        外壳_.追加编译日志("[增量] 无文件变更,复用上次编译缓存\n");
        外壳_.刷新状态栏("增量编译完成:无文件变更");
        外壳_.追加编译日志("========== 增量编译结束 ==========\n");
        return;
    }
    // Maps a provider's path to its importers' paths by matching the file name minus ".zq" exactly
    // against the import key. Unlike the compile order, every file of that name counts as a
    // provider here.
    std::unordered_map<std::string, std::vector<std::string>> 依赖者;
    for (const 工程源文件记录& a : 工程源文件列表)
        for (const std::string& 引入 : a.引入列表) {
            const std::string 键 = 编译器_引入键(引入);
            for (const 工程源文件记录& b : 工程源文件列表)
                if (b.文件名称.size() > 3 && b.文件名称.compare(0, b.文件名称.size() - 3, 键) == 0 &&
                    b.文件名称.size() - 3 == 键.size() && b.完整路径 != a.完整路径)
                    依赖者[b.完整路径].push_back(a.完整路径);
        }
    // A breadth-first closure over importers. insert returns false for a file already present,
    // which stops it being queued twice, so cycles end.
    std::deque<std::string> 队列(变更.begin(), 变更.end());
    while (!队列.empty()) {
        const std::string 路径 = 队列.front();
        队列.pop_front();
        const auto 找 = 依赖者.find(路径);
        if (找 == 依赖者.end()) continue;
        for (const std::string& d : 找->second) {
            if (!变更.insert(d).second) continue;
            队列.push_back(d);
            外壳_.追加编译日志("[增量] 依赖链重编译: " + 编译器_末段(d) + "\n");
        }
    }
    外壳_.追加编译日志("[增量] 需重编译文件数: " + std::to_string(变更.size()) + "\n");
    编译错误列表.clear();
    本次字节码_.clear();
    int32_t 重编 = 0, 失败 = 0, 复用 = 0;
    // Walks 编译顺序 so dependencies still build first. Changed files recompile and the rest are
    // marked compiled.
    for (const std::string& 路径 : 编译顺序) {
        工程源文件记录* 记录 = 查找记录(路径);
        if (!记录) continue;
        if (变更.count(路径)) {
            外壳_.追加编译日志("[增量] 重编译: " + 记录->文件名称 + "\n");
            const std::string 模块 = 记录->模块名;
            const bool 成 = 编译单个文件(路径, 模块);
            记录 = 查找记录(路径);
            (成 ? 重编 : 失败)++;
            if (记录) 记录->已编译 = 成;
        } else {
            ++复用;
            // A reused file has no bytes in 本次字节码_, so 生成项目字节码包 leaves it out of the package.
            记录->已编译 = true;
            外壳_.追加编译日志("[增量] 复用缓存: " + 记录->文件名称 + "\n");
        }
    }
    if (失败 == 0) 生成项目字节码包();
    上次编译时间 = 当前秒();
    写编译日志文件();
    // 重编 + 失败 is the number of files attempted.
    外壳_.追加编译日志("[增量] 增量编译完成: 重编译 " + std::to_string(重编 + 失败) + " 复用 " + std::to_string(复用) +
                       " 失败 " + std::to_string(失败) + "\n");
    外壳_.刷新状态栏("增量编译: 重编译" + std::to_string(重编 + 失败) + " 复用" + std::to_string(复用));
    外壳_.追加编译日志("========== 增量编译结束 ==========\n");
    if (失败 >= 1 && !编译错误列表.empty()) 显示编译错误面板();
}
