#include "ide/shell/主菜单.h"
#include "ide/shell/命令表.h"

namespace {

// Titles in the order of 菜单弹出枚举. The UI modes' pop-up has a name of its own: a second
// "工具(&T)" could not be told from the first.
constexpr const char* 菜单_标题[] = {
    "文件(&F)",     "编辑(&E)",       "运行(&R)",     "工程(&P)",     "调试(&D)",       "打包(&B)",
    "工具(&T)",     "代码增强(&C)",   "AI工具箱(&I)", "交付归档(&D)", "符号索引(&I)",   "智能补全(&M)",
    "静态检测(&N)", "五行画布(&G)",   "安全重构(&R)", "性能剖析(&P)", "增量构建(&B)",   "LSP语言服务(&L)",
    "插件市场沙箱(&P)", "自动化脚本(&A)", "界面模式(&U)", "Sorvane(&E)", "蓝图(&N)",     "帮助(&H)",
};
static_assert(std::size(菜单_标题) == size_t(菜单弹出枚举::无));

std::vector<菜单弹出项> 菜单_建模型() {
    std::vector<菜单弹出项> 模型;
    for (const char* 标题 : 菜单_标题) 模型.push_back({标题, {}});
#define 菜单_行(号, 名, 弹出, 分隔, 文本, 处理)                                      \
    if (菜单弹出枚举::弹出 != 菜单弹出枚举::无)                                       \
        模型[size_t(菜单弹出枚举::弹出)].项.push_back({号, 文本, 分隔 != 0});
    ZQIDE命令表(菜单_行)
#undef 菜单_行
    return 模型;
}

}  // namespace

const std::vector<菜单弹出项>& 主菜单模型() {
    static const std::vector<菜单弹出项> 模型 = 菜单_建模型();
    return 模型;
}
