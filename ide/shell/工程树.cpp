/*
 * Walks a folder depth-first with its own stack of pending folders, each carrying the index of its
 * own entry so that its children can name it as their parent.
 */
#include "ide/shell/工程树.h"
#include "core/平台.h"

std::vector<工程树条目> 遍历工程目录(const std::string& 目录) {
    std::vector<工程树条目> 条目;
    struct 待办 {
        std::string 路径;
        int32_t 序号;
    };
    std::vector<待办> 栈{{目录, -1}};
    while (!栈.empty()) {
        const 待办 当前 = std::move(栈.back());
        栈.pop_back();
        std::vector<std::string> 名称;
        if (!平台_列出目录(当前.路径, 名称)) continue;
        // Pushed in reverse so that folders are entered in listing order.
        std::vector<待办> 子目录;
        for (std::string& 名 : 名称) {
            const std::string 全 = 当前.路径 + 平台_路径分隔符() + 名;
            const bool 链接 = 平台_是符号链接(全);
            const bool 是目录 = 平台_路径种类(全) == 平台路径种类枚举::目录;
            条目.push_back({当前.序号, std::move(名), 是目录});
            // A link to a folder is listed as a folder but never pushed, so the walk does not
            // follow it.
            if (是目录 && !链接) 子目录.push_back({全, int32_t(条目.size() - 1)});
        }
        for (auto i = 子目录.rbegin(); i != 子目录.rend(); ++i) 栈.push_back(std::move(*i));
    }
    return 条目;
}
