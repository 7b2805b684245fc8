// zq_dump subcommands for the IDE's code intelligence: the line scanner, the symbol indexer and
// its index file, the completer with the atom knowledge base, the refactoring previews.
//
// An indexer writes its index into the project when it is destroyed; the commands leave the
// project as they found it unless --write asks for the write, so they end the process without
// destroying it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include "core/JSON值.h"
#include "core/SM3哈希器.h"
#include "core/平台.h"
#include "ide/intel/判定路径五行模块.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/补全器.h"
#include "ide/intel/重构引擎.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

// Returns the text as a JSON string value; used so that every text field of the output goes
// through one place.
JSON值 索引命令_文本(const std::string& s) { return JSON值::创建字符串(s); }
JSON值 索引命令_整数(long long n) { return JSON值::创建整数(n); }

// Copies every field of one symbol record under a short English key; the kind, module, access and
// layer fields are printed as their stored integers, not as names.
JSON值 索引命令_符号(const 符号记录& r) {
    JSON值 o = JSON值::创建对象();
    o.设字段("name", 索引命令_文本(r.名称));
    o.设字段("kind", 索引命令_整数(r.种类));
    o.设字段("file", 索引命令_文本(r.文件路径));
    o.设字段("first", 索引命令_整数(r.起始行));
    o.设字段("last", 索引命令_整数(r.结束行));
    o.设字段("module", 索引命令_整数(r.模块));
    o.设字段("access", 索引命令_整数(r.访问));
    o.设字段("layer", 索引命令_整数(r.层));
    o.设字段("word", 索引命令_文本(r.访问词));
    o.设字段("sm3", 索引命令_文本(r.文件SM3));
    o.设字段("signature", 索引命令_文本(r.签名));
    return o;
}

// Keeps the records in the order the caller's vector holds them.
JSON值 索引命令_符号表(const std::vector<符号记录>& 表) {
    JSON值 a = JSON值::创建数组();
    for (const 符号记录& r : 表) a.追加元素(索引命令_符号(r));
    return a;
}

// One object per file record, in vector order; "flag" is the record's 标志 as a boolean and "time"
// its 索引时间 as stored.
JSON值 索引命令_文件表(const std::vector<文件索引记录>& 表) {
    JSON值 a = JSON值::创建数组();
    for (const 文件索引记录& f : 表) {
        JSON值 o = JSON值::创建对象();
        o.设字段("path", 索引命令_文本(f.路径));
        o.设字段("sm3", 索引命令_文本(f.SM3));
        o.设字段("time", 索引命令_整数(f.索引时间));
        o.设字段("flag", JSON值::创建布尔(f.标志));
        o.设字段("module", 索引命令_整数(f.模块));
        a.追加元素(std::move(o));
    }
    return a;
}

// A whole argument as an integer within the 32-bit range.
bool 索引命令_读整数(const std::string& 文本, int32_t& 值) {
    char* 尾 = nullptr;
    // Parses in base 10; strtoll skips leading white space, so " 7" reads as 7, while "12x" leaves
    // 尾 on 'x' and is refused.
    const long long n = std::strtoll(文本.c_str(), &尾, 10);
    // The empty test is needed because strtoll on "" returns 0 with 尾 already on the terminator;
    // "3000000000" is refused by the range test.
    if (文本.empty() || *尾 || n < INT32_MIN || n > INT32_MAX) return false;
    值 = static_cast<int32_t>(n);
    return true;
}

// Prints and ends the process without destroying the indexer (see the top of the file).
[[noreturn]] void 索引命令_结束(const JSON值& 输出, int 退出码) {
    打印JSON(输出);
    // std::_Exit neither flushes stdio buffers nor runs destructors, so without this flush the
    // JSON could be lost when stdout is a pipe or a file.
    std::fflush(stdout);
    std::_Exit(退出码);
}

// Binds the folder and runs a full index to its end; the result of the start.
bool 索引命令_全量索引(符号索引器& 索引器, const std::string& 工程) {
    // The folder must be bound before the full index is started.
    索引器.绑定工程(工程);
    const bool 已启动 = 索引器.启动全量索引();
    // Waits even when the start returned false, so the caller always sees the indexer after any
    // scan has finished.
    索引器.等待扫描结束();
    return 已启动;
}

constexpr const char* 符号用法 = "symbols FILE";
int 命令符号(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) return 转储_用法错误(符号用法);
    // The same SM3 text is printed as "sm3" and handed to the scanner.
    const std::string SM3 = SM3哈希器::计算文件哈希(参数[0]);
    JSON值 o = JSON值::创建对象();
    o.设字段("module", 索引命令_整数(判定路径五行模块(参数[0])));
    o.设字段("sm3", 索引命令_文本(SM3));
    o.设字段("records", 索引命令_符号表(符号索引器::扫描文件(参数[0], SM3)));
    打印JSON(o);
    return 0;
}

constexpr const char* 索引用法 = "index DIR [--save FILE]... [--write]";
int 命令索引(const std::vector<std::string>& 参数) {
    std::string 工程;
    std::vector<std::string> 保存;
    bool 落盘 = false;
    // Options may come anywhere. "--save" takes the next argument and may repeat: "index D --save
    // a --save b" gives 工程 D and 保存 [a, b]. A trailing "--save" with no value, an unknown option
    // or a second folder all end in the usage error.
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--save" && i + 1 < 参数.size()) 保存.push_back(参数[++i]);
        else if (参数[i] == "--write") 落盘 = true;
        else if (工程.empty() && 参数[i].rfind("--", 0) != 0) 工程 = 参数[i];
        else return 转储_用法错误(索引用法);
    }
    if (工程.empty()) return 转储_用法错误(索引用法);
    符号索引器 索引器;
    JSON值 o = JSON值::创建对象();
    // The full index runs first; only then does each --save file go through the incremental index,
    // in command-line order, giving one boolean per file in "saves".
    o.设字段("started", JSON值::创建布尔(索引命令_全量索引(索引器, 工程)));
    JSON值 结果 = JSON值::创建数组();
    for (const std::string& f : 保存) 结果.追加元素(JSON值::创建布尔(索引器.增量索引文件(f)));
    o.设字段("saves", std::move(结果));
    // The state is read after the saves, so the counts and digests include them.
    const 符号索引器::状态 状态 = 索引器.读取状态();
    o.设字段("工程路径", 索引命令_文本(状态.工程路径));
    o.设字段("索引路径", 索引命令_文本(状态.索引路径));
    o.设字段("默克尔根", 索引命令_文本(状态.默克尔根));
    o.设字段("符号数", 索引命令_整数(static_cast<long long>(状态.符号数)));
    o.设字段("索引SM3", 索引命令_文本(状态.索引SM3));
    o.设字段("符号表", 索引命令_符号表(索引器.全部符号()));
    o.设字段("文件表", 索引命令_文件表(索引器.全部文件记录()));
    // The "落盘索引SM3" field appears only with --write; without it the process ends here.
    if (!落盘) 索引命令_结束(o, 0);
    索引器.停止并落盘();
    // The state is read again after 停止并落盘, and its digest is printed beside the 索引SM3 taken before
    // the write.
    o.设字段("落盘索引SM3", 索引命令_文本(索引器.读取状态().索引SM3));
    打印JSON(o);
    return 0;
}

constexpr const char* 索引文件用法 = "zqindex FILE";
int 命令索引文件(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) return 转储_用法错误(索引文件用法);
    符号索引器::索引内容 内容;
    // Whatever the parser filled in is printed even when it reports failure; the exit code is then
    // 1.
    const bool 成功 = 符号索引器::解析索引数据(转储_读取输入(参数[0]), 内容);
    std::vector<文件索引记录> 文件;
    // 文件表 is a keyed container; only the records are kept, in its iteration order.
    for (const auto& [键, 记录] : 内容.文件表) 文件.push_back(记录);
    JSON值 o = JSON值::创建对象();
    o.设字段("parsed", JSON值::创建布尔(成功));
    o.设字段("工程路径", 索引命令_文本(内容.工程路径));
    o.设字段("默克尔根", 索引命令_文本(内容.默克尔根));
    // Here 符号数 is the length of the parsed symbol list, not a count read from the file.
    o.设字段("符号数", 索引命令_整数(static_cast<long long>(内容.符号表.size())));
    o.设字段("符号表", 索引命令_符号表(内容.符号表));
    o.设字段("文件表", 索引命令_文件表(文件));
    打印JSON(o);
    return 成功 ? 0 : 1;
}

// The identifier in front of byte 列: ASCII letters and digits, "_" and every byte from 0x80 on.
std::string 索引命令_前缀(const std::string& 行, int32_t 列) {
    // 列 is a byte offset clamped into the line: a negative column gives 0 and one past the end
    // gives the line's length.
    size_t 末 = 列 < 0 ? 0 : std::min(static_cast<size_t>(列), 行.size());
    size_t 起 = 末;
    while (起 > 0) {
        const unsigned char c = static_cast<unsigned char>(行[起 - 1]);
        // Every byte of a multi-byte UTF-8 character is 0x80 or above, so Chinese identifiers are
        // taken whole. Example: in "a.bc" with 列 4, 起 moves from 4 to 2 and stops at '.', giving
        // "bc".
        if (!(c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            break;
        --起;
    }
    return 行.substr(起, 末 - 起);
}

constexpr const char* 补全用法 = "complete DIR FILE LINE COL [--prefix P] [--atoms F] [--unbound]";
int 命令补全(const std::vector<std::string>& 参数) {
    std::vector<std::string> 位置参数;
    std::string 前缀, 原子库;
    bool 有前缀 = false, 不绑定 = false;
    // The options may come anywhere; every other argument is positional and exactly four are
    // required: DIR, FILE, LINE and COL.
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--prefix" && i + 1 < 参数.size()) { 前缀 = 参数[++i]; 有前缀 = true; }
        else if (参数[i] == "--atoms" && i + 1 < 参数.size()) 原子库 = 参数[++i];
        else if (参数[i] == "--unbound") 不绑定 = true;
        else 位置参数.push_back(参数[i]);
    }
    int32_t 行号 = 0, 列 = 0;
    if (位置参数.size() != 4 || !索引命令_读整数(位置参数[2], 行号) || !索引命令_读整数(位置参数[3], 列))
        return 转储_用法错误(补全用法);
    const std::string& 文件 = 位置参数[1];
    符号索引器 索引器;
    补全器 补全;
    // The project is fully indexed even with --unbound; that flag only keeps the completer from
    // being bound to the indexer.
    索引命令_全量索引(索引器, 位置参数[0]);
    if (!不绑定) 补全.绑定索引器(&索引器);
    if (!原子库.empty()) 补全.加载原子知识库(原子库);
    // The loader's log is taken here, before completion runs, and is printed as "atomLog" apart
    // from the log read after completion.
    const std::string 原子日志 = 补全.最近日志();
    const std::vector<std::string> 行 = 符号索引器::读取文本行(文件);
    // LINE counts from 1; a line of 0 or one past the end of the file gives an empty line text, so
    // the derived prefix is empty as well.
    const std::string 行文本 = 行号 >= 1 && static_cast<size_t>(行号) <= 行.size() ? 行[行号 - 1] : std::string();
    // An explicit --prefix, even an empty one, overrides the prefix taken from the line.
    if (!有前缀) 前缀 = 索引命令_前缀(行文本, 列);
    JSON值 候选 = JSON值::创建数组();
    for (const 补全候选& c : 补全.触发补全(文件, 行文本, 列, 前缀)) {
        JSON值 o = JSON值::创建对象();
        o.设字段("label", 索引命令_文本(c.标签));
        o.设字段("insert", 索引命令_文本(c.插入文本));
        o.设字段("group", 索引命令_文本(c.分组标签));
        o.设字段("category", 索引命令_整数(c.类别));
        o.设字段("priority", 索引命令_整数(c.分组优先级));
        o.设字段("documentation", 索引命令_文本(c.文档));
        o.设字段("module", 索引命令_整数(c.模块));
        候选.追加元素(std::move(o));
    }
    JSON值 o = JSON值::创建对象();
    o.设字段("log", 索引命令_文本(补全.最近日志()));
    o.设字段("atomLog", 索引命令_文本(原子日志));
    o.设字段("candidates", std::move(候选));
    // Ends through _Exit, so the indexer built above is never destroyed.
    索引命令_结束(o, 0);
}

constexpr const char* 原子用法 = "atoms FILE";
int 命令原子(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) return 转储_用法错误(原子用法);
    补全器 补全;
    // No indexer is involved; the units are printed whatever the load returned, with the result in
    // "result".
    const bool 成功 = 补全.加载原子知识库(参数[0]);
    JSON值 单元 = JSON值::创建数组();
    for (const 原子单元& u : 补全.获取原子单元()) {
        JSON值 o = JSON值::创建对象();
        o.设字段("name", 索引命令_文本(u.名称));
        o.设字段("signature", 索引命令_文本(u.签名));
        o.设字段("documentation", 索引命令_文本(u.文档));
        o.设字段("module", 索引命令_整数(u.模块));
        单元.追加元素(std::move(o));
    }
    JSON值 o = JSON值::创建对象();
    o.设字段("result", JSON值::创建布尔(成功));
    o.设字段("log", 索引命令_文本(补全.最近日志()));
    o.设字段("units", std::move(单元));
    打印JSON(o);
    return 0;
}

constexpr const char* 重构用法 =
    "refactor DIR rename OLD NEW | move NAME M | inline NAME | extract-function FILE A B NAME | "
    "extract-constant FILE LIT NAME [--unbound]";
int 命令重构(const std::vector<std::string>& 参数) {
    std::vector<std::string> a;
    bool 不绑定 = false;
    // "--unbound" is removed wherever it stands; what remains is positional, with a[0] the folder
    // and a[1] the operation.
    for (const std::string& p : 参数) {
        if (p == "--unbound") 不绑定 = true;
        else a.push_back(p);
    }
    if (a.size() < 2) return 转储_用法错误(重构用法);
    const std::string& 操作 = a[1];
    int32_t 数1 = 0, 数2 = 0;
    // Each operation needs an exact argument count: move needs an integer M in a[3], and
    // extract-function needs integers A and B in a[3] and a[4]. Example: "refactor D
    // extract-function f.zq 3 9 名" has six entries and sets 数1 3, 数2 9.
    const bool 合法 = (操作 == "rename" && a.size() == 4) || (操作 == "move" && a.size() == 4 && 索引命令_读整数(a[3], 数1)) ||
                      (操作 == "inline" && a.size() == 3) ||
                      (操作 == "extract-function" && a.size() == 6 && 索引命令_读整数(a[3], 数1) && 索引命令_读整数(a[4], 数2)) ||
                      (操作 == "extract-constant" && a.size() == 5);
    if (!合法) return 转储_用法错误(重构用法);
    符号索引器 索引器;
    重构引擎 引擎;
    索引命令_全量索引(索引器, a[0]);
    if (!不绑定) 引擎.绑定索引器(&索引器);
    重构预览结果 结果;
    bool 返回 = false;
    // 合法 has limited the operation to the five names, so the final else is only reached for
    // extract-constant.
    if (操作 == "rename") 返回 = 引擎.安全重命名(a[2], a[3], 结果);
    else if (操作 == "move") 返回 = 引擎.移动符号(a[2], 数1, 结果);
    else if (操作 == "inline") 返回 = 引擎.内联函数(a[2], 结果);
    else if (操作 == "extract-function") 返回 = 引擎.提取函数(a[2], 数1, 数2, a[5], 结果);
    else 返回 = 引擎.提取常量(a[2], a[3], a[4], 结果);
    JSON值 变更 = JSON值::创建数组();
    for (const 重构变更& c : 结果.变更) {
        JSON值 o = JSON值::创建对象();
        o.设字段("file", 索引命令_文本(c.文件));
        o.设字段("first", 索引命令_整数(c.起始行));
        o.设字段("last", 索引命令_整数(c.结束行));
        o.设字段("old", 索引命令_文本(c.旧文本));
        o.设字段("new", 索引命令_文本(c.新文本));
        o.设字段("module", 索引命令_整数(c.模块));
        o.设字段("access", 索引命令_整数(c.访问));
        o.设字段("kind", 索引命令_整数(c.操作种类));
        o.设字段("risk", 索引命令_整数(c.风险));
        变更.追加元素(std::move(o));
    }
    JSON值 消息 = JSON值::创建数组();
    for (const std::string& m : 结果.消息) 消息.追加元素(索引命令_文本(m));
    JSON值 o = JSON值::创建对象();
    // "returned" is what the engine's call returned; "allowed" is 结果.允许, printed separately.
    o.设字段("returned", JSON值::创建布尔(返回));
    o.设字段("changes", std::move(变更));
    o.设字段("files", 索引命令_整数(结果.影响文件数));
    o.设字段("count", 索引命令_整数(结果.变更数));
    o.设字段("messages", std::move(消息));
    o.设字段("risk", 索引命令_整数(结果.风险));
    o.设字段("allowed", JSON值::创建布尔(结果.允许));
    // Ends without destroying the indexer, as in complete.
    索引命令_结束(o, 0);
}

}  // namespace

转储命令登记 登记符号("symbols", 命令符号, 符号用法);
转储命令登记 登记索引("index", 命令索引, 索引用法);
转储命令登记 登记索引文件("zqindex", 命令索引文件, 索引文件用法);
转储命令登记 登记补全("complete", 命令补全, 补全用法);
转储命令登记 登记原子("atoms", 命令原子, 原子用法);
转储命令登记 登记重构("refactor", 命令重构, 重构用法);
