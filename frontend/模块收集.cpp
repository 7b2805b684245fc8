#include "frontend/模块收集.h"
#include <exception>
#include <memory>
#include "core/平台.h"
#include "frontend/模块文件源.h"
#include "frontend/模块链接器.h"
#include "frontend/节点.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"

namespace {

std::shared_ptr<程序节点> 收集_解析(const std::string& 源码) {
    try {
        词法分析器 词法(源码);
        std::vector<令牌> 令牌表 = 词法.分析();
        if (!词法.错误列表.empty()) return nullptr;
        语法分析器 语法(std::move(令牌表));
        return 语法.解析();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// 甲/乙.zq (either separator) -> 甲.乙
std::string 收集_点分名(const std::string& 相对路径) {
    std::string 名 = 相对路径.substr(0, 相对路径.size() - 3);
    for (char& c : 名)
        if (c == '/' || c == '\\') c = '.';
    return 名;
}

// The disk search, noting for every file it finds the entry name the packed program will look it up
// by: a file found beside its importer lies at the importer's entry folder plus the relative path, a
// file found in the root folder at the relative path alone (the packed program's entries stand in
// for both, beside the main program).
class 记录磁盘源 : public 磁盘模块源 {
public:
    记录磁盘源(const std::string& 根目录, const std::string& 入口目录) : 磁盘模块源(根目录) {
        条目目录_[入口目录] = "";
        条目目录_[""] = "";
    }

    std::string 查找(const std::string& 所在目录, const std::string& 相对路径) const override {
        bool 取自根目录 = false;
        std::string 路径 = 查找并区分(所在目录, 相对路径, 取自根目录);
        if (路径.empty()) return 路径;
        const std::string 键 = 包内模块源::名称键(相对路径);
        std::string 条目名 = 键;
        if (!取自根目录) {
            auto 处 = 条目目录_.find(所在目录);
            if (处 != 条目目录_.end()) 条目名 = 处->second + 键;
        }
        const std::string 规范 = 规范化(路径);
        const auto [处, 新] = 已知_.emplace(规范, 已知项{条目名, 收集_点分名(相对路径)});
        if (新) {
            const size_t 斜 = 条目名.rfind('/');
            条目目录_.emplace(磁盘模块源::所在目录(规范), 斜 == std::string::npos ? "" : 条目名.substr(0, 斜 + 1));
        }
        return 路径;
    }

    bool 读取(const std::string& 路径, std::string& 内容) const override {
        if (!磁盘模块源::读取(路径, 内容)) return false;
        auto 处 = 已知_.find(规范化(路径));
        if (处 != 已知_.end()) 读过.push_back({处->second.模块名, 处->second.条目名, 路径, 内容});
        return true;
    }

    mutable std::vector<携带模块> 读过;

private:
    struct 已知项 {
        std::string 条目名;
        std::string 模块名;
    };
    mutable std::map<std::string, std::string> 条目目录_;  // folder as the linker spells it -> entry folder
    mutable std::map<std::string, 已知项> 已知_;            // normalized path -> its entry
};

// The packed program's search over the entries alone, noting what it reads.
class 记录包内源 : public 包内模块源 {
public:
    using 包内模块源::包内模块源;
    bool 读取(const std::string& 路径, std::string& 内容) const override {
        if (!包内模块源::读取(路径, 内容)) return false;
        读过.push_back(名称键(路径.substr(std::char_traits<char>::length(包内前缀))));
        return true;
    }
    mutable std::vector<std::string> 读过;
};

const std::string 收集_缺失前缀 = "登记式引入跳过(模块文件不存在): ";

}  // namespace

std::map<std::string, std::string> 包内源码表(const std::string& 主源码, const std::vector<携带模块>& 模块) {
    std::map<std::string, std::string> 表;
    表.emplace(主程序条目名, 主源码);
    for (const 携带模块& m : 模块) 表.emplace(m.条目名, m.内容);
    return 表;
}

模块收集结果 收集携带模块(const std::string& 源码, const std::string& 入口路径, const std::string& 根目录) {
    模块收集结果 结果;
    auto 程序 = 收集_解析(源码);
    if (!程序) {
        结果.成功 = true;
        return 结果;
    }
    const 记录磁盘源 磁盘(根目录, 平台_所在目录(入口路径));
    std::vector<std::string> 日志;
    if (!模块链接器::链接(程序, 入口路径, 结果.错误, 日志, nullptr, &磁盘)) return 结果;
    for (const std::string& 行 : 日志) {
        if (行.compare(0, 收集_缺失前缀.size(), 收集_缺失前缀) != 0) continue;
        const std::string 名 = 行.substr(收集_缺失前缀.size());
        if (名.compare(0, 7, "标准.") == 0) continue;  // provided by the runtime, never a file
        结果.错误 = "模块文件不存在[" + 名 + "]";
        return 结果;
    }

    // Each entry name must stand for one file, and not for the main program's own entry.
    std::map<std::string, const 携带模块*> 名下;
    const std::string 主键 = 包内模块源::名称键(主程序条目名);
    for (const 携带模块& m : 磁盘.读过) {
        const std::string 键 = 包内模块源::名称键(m.条目名);
        auto [处, 新] = 名下.emplace(键, &m);
        if (!新 || 键 == 主键) {
            结果.错误 = "模块路径冲突[" + m.模块名 + "]: " + m.路径 + (新 ? " 与主程序同名" : " 与 " + 处->second->路径 + " 同名");
            return 结果;
        }
    }

    // The packed program, linked from the entries alone, must load the same files in the same order.
    const 记录包内源 包内(包内源码表(源码, 磁盘.读过), false);
    std::string 包内错误;
    std::vector<std::string> 包内日志;
    auto 再解析 = 收集_解析(源码);
    const std::string 包内入口 = std::string(包内模块源::包内前缀) + 主程序条目名;
    const bool 包内成功 = 模块链接器::链接(再解析, 包内入口, 包内错误, 包内日志, nullptr, &包内);
    for (size_t i = 0; i < 磁盘.读过.size(); ++i) {
        if (i < 包内.读过.size() && 包内.读过[i] == 包内模块源::名称键(磁盘.读过[i].条目名)) continue;
        结果.错误 = "模块打包后查找结果不同[" + 磁盘.读过[i].模块名 + "]: " + 磁盘.读过[i].路径;
        return 结果;
    }
    if (!包内成功 || 包内.读过.size() != 磁盘.读过.size()) {
        结果.错误 = 包内成功 ? "模块打包后查找结果不同" : 包内错误;
        return 结果;
    }
    结果.模块 = 磁盘.读过;
    结果.成功 = true;
    return 结果;
}
