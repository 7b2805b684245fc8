#include "core/目录遍历.h"
#include <algorithm>
#include <vector>
#include "core/平台.h"

namespace {

// A folder being walked: its entries in byte order and the next one to look at.
struct 遍历层 {
    std::string 路径;
    std::vector<std::string> 名称;
    size_t 下一个 = 0;
};

}  // namespace

bool 遍历目录树(const std::string& 根, const std::function<void(const std::string&)>& 访问,
                bool 越过不可列出的子目录) {
    std::vector<遍历层> 栈;
    auto 进入 = [&](const std::string& 目录) {
        遍历层 层{目录, {}, 0};
        if (!平台_列出目录(目录, 层.名称)) return false;
        std::sort(层.名称.begin(), 层.名称.end());
        栈.push_back(std::move(层));
        return true;
    };
    if (!进入(根)) return false;
    while (!栈.empty()) {
        遍历层& 层 = 栈.back();
        if (层.下一个 >= 层.名称.size()) {
            栈.pop_back();
            continue;
        }
        const std::string 路径 = 层.路径 + 平台_路径分隔符() + 层.名称[层.下一个++];
        const 平台路径种类枚举 种类 = 平台_路径种类(路径);  // links are followed here
        if (种类 == 平台路径种类枚举::目录) {
            if (平台_是符号链接(路径)) continue;  // a link to a folder is not entered
            if (!进入(路径) && !越过不可列出的子目录) return false;
        } else if (种类 == 平台路径种类枚举::文件) {
            访问(路径);
        }
    }
    return true;
}
