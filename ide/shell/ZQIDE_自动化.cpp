// The ZQIDE side of automation scripts: the menu commands 1710 to 1713, the start-up lines, and
// the run entries that hand the IDE to the runner as its host.
#include "ide/automation/沙箱运行器.h"
#include "ide/automation/系统窗口输入.h"
#include "ide/shell/ZQIDE.h"
#include "ide/shell/ZQIDE自动化宿主.h"

// Only reports the sandbox's current timeout and call limit to the compile log; it sets neither of
// them.
void ZQIDE::初始化自动化脚本系统() {
    追加编译日志("[P4.3-2] 自动化脚本系统已初始化\r\n");
    追加编译日志("[P4.3-2] 沙箱配置:超时" + std::to_string(自动化状态.沙箱.沙箱超时毫秒) + "毫秒,调用上限" +
                 std::to_string(自动化状态.沙箱.接口调用计数.上限()) + "次\r\n");
}

// The run's wait serves the UI thread's messages (a script's clicks and keys reach the IDE meanwhile):
// a nested loop, so a close that comes during it waits for the run's end.
沙箱执行结果 ZQIDE::运行自动化脚本(const std::string& 路径, int32_t 级别) {
    // 区 keeps the modal section open until the runner returns, and the host wraps this IDE and the
    // system's window input for this one run only.
    const auto 区 = 进入模态();
    ZQIDE自动化宿主 宿主(*this, 系统窗口输入());
    return ::运行自动化脚本(宿主, 路径, 级别);
}

// Like a run from a file, except the script's text is handed over directly and 路径 is passed
// alongside it.
沙箱执行结果 ZQIDE::沙箱执行脚本(const std::string& 文本, const std::string& 路径, int32_t 级别) {
    const auto 区 = 进入模态();
    ZQIDE自动化宿主 宿主(*this, 系统窗口输入());
    return ::沙箱执行脚本(宿主, 文本, 路径, 级别);
}

// The project's path is passed only while a project is open, and an empty string otherwise; any
// log line the verdict carries goes to the error log, whether or not it allows the action.
bool ZQIDE::检查沙箱权限(int32_t 级别, const std::string& 权限, const std::string& 目标) {
    const 权限判定 判 = 判定沙箱权限(级别, 权限, 目标, 工程状态.工程已打开 ? 工程状态.当前工程配置.工程路径 : std::string());
    if (!判.日志.empty()) 追加报错日志(判.日志 + "\r\n");
    return 判.允许;
}

// Each call counts once; when the counter refuses, its message goes to the error log and the
// caller gets false.
bool ZQIDE::登记接口调用() {
    std::string 日志;
    if (自动化状态.沙箱.接口调用计数.登记(日志)) return true;
    追加报错日志(日志 + "\r\n");
    return false;
}

std::string ZQIDE::沙箱错误说明(const std::string& 原始错误) { return ::沙箱错误说明(原始错误); }

void ZQIDE::运行本地脚本() {
    const std::string 路径 =
        交互().选择打开文件({{"IDE自动化脚本 (*.ide.zq)", "*.ide.zq"}, {"所有文件 (*.*)", "*.*"}});
    // A cancelled dialog gives an empty path, so nothing runs.
    if (路径.empty()) return;
    追加编译日志("[脚本管理器] 开始执行: " + 路径 + "\r\n");
    // A script the user picks by hand runs at the local private level.
    const 沙箱执行结果 果 = 运行自动化脚本(路径, static_cast<int32_t>(脚本权限级别::本地私有脚本));
    if (果.成功) {
        交互().消息框("脚本执行成功!\n耗时:" + std::to_string(果.耗时毫秒) + "毫秒\n\n输出:\n" + 果.输出, "脚本执行结果",
                      框图标枚举::信息);
        return;
    }
    const std::string 友好 = 沙箱错误说明(果.错误);
    // In interface mode 1 the raw error is shown beside the explanation; in every other mode only
    // the explanation is shown.
    交互().消息框(果.界面模式 == 1 ? "脚本执行失败!\n底层异常:" + 果.错误 + "\n" + 友好 + "\n(完整内核日志请查看编译日志面板)" : 友好,
                  "脚本执行错误", 框图标枚举::错误);
}

void ZQIDE::显示脚本模板库() {
    交互().消息框("=== IDE自动化脚本模板库 ===\n\n"
                  "1. 工程初始化模板(.ide.zq)\n   功能:打开工程→重建索引→执行全工程检测\n\n"
                  "2. 代码规范检查模板(.ide.zq)\n   功能:格式化全部代码→零英文检查→导出错误报告\n\n"
                  "3. 自动重构模板(.ide.zq)\n   功能:全局批量重命名符号→生成模块依赖图\n\n"
                  "4. 构建部署模板(.ide.zq)\n   功能:触发增量构建→打包交付归档\n\n"
                  "5. 文件保存钩子模板(.ide.zq)\n   功能:当文件保存完成时自动执行格式化+检测\n\n"
                  "提示:选择模板后将在工程目录生成对应的.ide.zq脚本文件",
                  "脚本模板库", 框图标枚举::信息);
}

void ZQIDE::显示沙箱权限配置() {
    const std::string 路径 = 自动化状态.沙箱.当前脚本路径();
    std::string 文本 = "=== IDELumo自动化沙箱配置 ===\n\n";
    // The running flag is read with load(), as an atomic, at the moment the box is built.
    文本 += std::string("沙箱状态: ") + (自动化状态.沙箱.沙箱运行中.load() ? "运行中" : "空闲") + "\n";
    文本 += "超时阈值: " + std::to_string(自动化状态.沙箱.沙箱超时毫秒) + " 毫秒\n";
    文本 += "调用上限: " + std::to_string(自动化状态.沙箱.接口调用计数.上限()) + " 次\n";
    文本 += "当前调用计数: " + std::to_string(自动化状态.沙箱.接口调用计数.计数()) + " 次\n";
    文本 += "当前脚本: " + (路径.empty() ? std::string("无") : 路径) + "\n";
    文本 += "\n=== 三级权限说明 ===\n";
    文本 += "1.系统内置模板(最高):可调用全部IDE底层API\n";
    文本 += "2.本地私有脚本(中等):仅允许读写当前工程目录文件\n";
    文本 += "3.第三方插件脚本(严格):禁止全盘遍历/底层系统调用/外网访问\n";
    文本 += "\n=== 已注册事件钩子(" + std::to_string(自动化状态.事件钩子表.size()) + "个) ===\n";
    // Each registered hook is listed as its event and its handler, in the table's order.
    for (const auto& [事件, 处理] : 自动化状态.事件钩子表) 文本 += "  " + 事件 + " → " + 处理 + "\n";
    交互().消息框(文本, "沙箱权限管理", 框图标枚举::信息);
}
