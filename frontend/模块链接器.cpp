#include "frontend/模块链接器.h"
#include <exception>
#include <set>
#include "core/平台.h"
#include "core/文本转换.h"
#include "frontend/节点.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"

namespace {

// One statement list being expanded. Modules nest through a stack of these rather than through
// native recursion, so a long chain of modules importing one another cannot exhaust the stack.
struct 展开帧 {
    节点 持有;  // keeps the list alive: a module's root, or the yang layer whose members are spliced
    const 节点列表* 语句;
    std::size_t 下标 = 0;
    std::string 所在目录;  // imports of this list are resolved against it first
    bool 全部导出;          // false: the export rule of a layered module applies
    bool 是模块;            // false for the main program's own statements
    std::u32string 模块名;
};

struct 链接状态 {
    const 模块文件源& 文件源;
    std::set<std::string> 已加载;
    节点列表 输出;
    模块来源表 来源;
    std::vector<std::string>& 日志;
    std::string& 错误信息;
    std::vector<展开帧> 栈;
};

// 甲.乙 -> 甲/乙.zq (甲\乙.zq on Windows).
std::string 模块相对路径(const std::string& 名) {
    std::string 路径 = 名;
    for (char& c : 路径)
        if (c == '.') c = 平台_路径分隔符();
    return 路径 + ".zq";
}

bool 是层级节点(const 节点& n) { return dynamic_cast<const 层级节点基类*>(n.get()) != nullptr; }

// Resolves, loads and parses one import and pushes its statements for expansion. False fails the
// whole link with 错误信息 set; a missing or already loaded module is skipped with a log line.
bool 展开引入(链接状态& 状态, const 引入节点& 引入, const std::string& 所在目录) {
    const std::string 名 = utf32转utf8(引入.模块名);
    const std::string 路径 = 状态.文件源.查找(所在目录, 模块相对路径(名));
    if (路径.empty()) {
        状态.日志.push_back("登记式引入跳过(模块文件不存在): " + 名);
        return true;
    }
    std::string 规范路径 = 状态.文件源.规范化(路径);
    if (!状态.已加载.insert(规范路径).second) {
        状态.日志.push_back("模块已加载跳过(单例): " + 名);
        return true;
    }

    std::string 内容;
    if (!状态.文件源.读取(路径, 内容) || 内容.empty()) {
        状态.错误信息 = "模块文件读取失败: " + 路径;
        return false;
    }
    std::shared_ptr<程序节点> 模块;
    try {
        std::vector<令牌> 令牌;
        {
            词法分析器 词法(内容);
            令牌 = 词法.分析();
            if (!词法.错误列表.empty()) {
                std::string 消息 = "模块词法错误[" + 名 + "]: ";
                for (const std::string& e : 词法.错误列表) 消息 += e + "; ";
                状态.错误信息 = std::move(消息);
                return false;
            }
        }
        语法分析器 语法(std::move(令牌));
        模块 = 语法.解析();
    } catch (const std::exception& e) {
        状态.错误信息 = "模块语法错误[" + 名 + "]: " + e.what();
        return false;
    }

    状态.日志.push_back("链接模块: " + 名 + " -> " + 规范路径);
    bool 分层 = false;
    for (const 节点& s : 模块->语句列表)
        if (是层级节点(s)) { 分层 = true; break; }
    if (分层) 状态.日志.push_back("模块启用阳层导出语义: " + 名 + " (阳层=公开接口,阴层/测试/私有=模块内部)");

    const 节点列表* 语句 = &模块->语句列表;
    状态.栈.push_back({std::move(模块), 语句, 0, 状态.文件源.所在目录(规范路径), !分层, true, 引入.模块名});
    return true;
}

void 输出语句(链接状态& 状态, const 展开帧& 帧, const 节点& s) {
    状态.输出.push_back(s);
    if (帧.是模块) 状态.来源[s.get()] = 帧.模块名;
}

// The export rule for one top-level statement of a layered module.
void 按导出规则处理(链接状态& 状态, const 节点& s) {
    展开帧& 帧 = 状态.栈.back();
    节点基类* p = s.get();
    auto 个数 = [](const 层级节点基类* 层) { return std::to_string(层->语句列表.size()); };
    if (auto* 层 = dynamic_cast<阳层节点*>(p)) {
        状态.日志.push_back("导出阳层符号(公开接口): " + 个数(层) + " 个成员");
        // The members are spliced in place of the layer, with their own imports resolved.
        展开帧 成员帧{s, &层->语句列表, 0, 帧.所在目录, true, 帧.是模块, 帧.模块名};
        状态.栈.push_back(std::move(成员帧));
    } else if (auto* 层 = dynamic_cast<阴层节点*>(p)) {
        状态.日志.push_back("隐藏阴层符号(模块私有实现): " + 个数(层) + " 个成员");
    } else if (auto* 层 = dynamic_cast<测试块节点*>(p)) {
        状态.日志.push_back("隐藏测试块(模块内部测试): " + 个数(层) + " 个成员");
    } else if (auto* 函数 = dynamic_cast<函数定义节点*>(p)) {
        if (函数->权限修饰 == U"私有")
            状态.日志.push_back("隐藏私有函数: " + utf32转utf8(函数->名称));
        else
            输出语句(状态, 帧, s);
    } else if (auto* 变量 = dynamic_cast<变量声明节点*>(p)) {
        if (变量->权限修饰 == U"私有")
            状态.日志.push_back("隐藏私有变量: " + utf32转utf8(变量->名称));
        else
            输出语句(状态, 帧, s);
    } else if (dynamic_cast<结构体定义节点*>(p) || dynamic_cast<枚举定义节点*>(p)) {
        输出语句(状态, 帧, s);
    } else {
        状态.日志.push_back("跳过模块顶层非导出语句(行" + std::to_string(p->行号) + ")");
    }
}

}  // namespace

bool 模块链接器::链接(const std::shared_ptr<程序节点>& 程序, const std::string& 入口路径, std::string& 错误信息,
                      std::vector<std::string>& 日志, 模块来源表* 来源, const 模块文件源* 文件源) {
    if (!程序) return true;
    const 磁盘模块源 磁盘;
    链接状态 状态{文件源 ? *文件源 : 磁盘, {}, {}, {}, 日志, 错误信息, {}};
    std::string 所在目录;
    if (!入口路径.empty()) {
        所在目录 = 平台_所在目录(入口路径);
        状态.已加载.insert(状态.文件源.规范化(入口路径));
    }
    状态.栈.push_back({程序, &程序->语句列表, 0, 所在目录, true, false, {}});

    while (!状态.栈.empty()) {
        展开帧& 帧 = 状态.栈.back();
        if (帧.下标 == 帧.语句->size()) {
            状态.栈.pop_back();
            continue;
        }
        const 节点& s = (*帧.语句)[帧.下标++];
        if (!s) continue;  // the parser makes no empty entries; a hand-built tree may
        // Frames are popped only above, so this index stays valid while the statement is handled,
        // even when a pushed frame moves the stack.
        const std::size_t 帧号 = 状态.栈.size() - 1;
        try {
            if (auto* 引入 = dynamic_cast<const 引入节点*>(s.get())) {
                if (!展开引入(状态, *引入, 帧.所在目录)) return false;
            } else if (帧.全部导出) {
                输出语句(状态, 帧, s);
            } else {
                按导出规则处理(状态, s);
            }
        } catch (const std::exception& e) {
            // Inside a module this is the module's failure; in the main program it is the caller's.
            const 展开帧& 出错帧 = 状态.栈[帧号];
            if (!出错帧.是模块) throw;
            错误信息 = "模块语法错误[" + utf32转utf8(出错帧.模块名) + "]: " + e.what();
            return false;
        }
    }

    程序->语句列表.swap(状态.输出);
    if (来源) *来源 = std::move(状态.来源);
    return true;
}
