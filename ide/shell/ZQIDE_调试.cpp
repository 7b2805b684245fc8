// Debug sessions: start, steps, continue and stop over the debugger client, each reported in the
// compile log; the variable watch of the side panel. The panels' windows are the Win32 half's.
#include "ide/shell/ZQIDE.h"
#include <algorithm>
#include "core/平台.h"

void ZQIDE::启动调试会话() {
    if (调试状态.断点列表.empty()) {
        交互().消息框("请先设置至少一个断点", "提示", 框图标枚举::信息);
        return;
    }
    if (调试状态.调试器路径.empty()) {
        const std::string 自身 = 平台_自身路径();
        const size_t 斜 = 自身.find_last_of("\\/");
        调试状态.调试器路径 = (斜 == std::string::npos ? std::string() : 自身.substr(0, 斜 + 1)) + "ZQ调试器.exe";
    }
    if (调试状态.调试目标路径.empty()) {
        if (标签页状态.当前文件路径.empty()) {
            交互().消息框("请先打开或编译.zq源码文件", "提示", 框图标枚举::警告);
            return;
        }
        const size_t 后缀 = 标签页状态.当前文件路径.size() >= 3 ? 标签页状态.当前文件路径.rfind(".zq") : std::string::npos;
        调试状态.调试目标路径 = 后缀 == std::string::npos ? 标签页状态.当前文件路径 : 标签页状态.当前文件路径.substr(0, 后缀) + ".zqe";
    }
    追加编译日志("=== 启动DAP调试会话 ===\r\n");
    追加编译日志("调试器: " + 调试状态.调试器路径 + "\r\n");
    追加编译日志("目标: " + 调试状态.调试目标路径 + "\r\n");
    调试客户端接口& 客户端 = *调试状态.调试接口;
    if (!客户端.启动(调试状态.调试器路径, 调试状态.调试目标路径)) {
        交互().消息框("启动调试器失败:" + 客户端.取最后错误(), "调试错误", 框图标枚举::错误);
        追加编译日志("启动失败: " + 客户端.取最后错误() + "\r\n");
        return;
    }
    // One request per file, files in the order they first appear; a disabled breakpoint must not
    // stop the program, so only enabled lines go out (the count below still covers every record).
    std::vector<std::string> 文件;
    for (const 断点记录& 记录 : 调试状态.断点列表)
        if (std::find(文件.begin(), 文件.end(), 记录.文件路径) == 文件.end()) 文件.push_back(记录.文件路径);
    for (const std::string& 路径 : 文件) {
        std::vector<int32_t> 行;
        for (const 断点记录& 记录 : 调试状态.断点列表)
            if (记录.文件路径 == 路径 && 记录.启用) 行.push_back(记录.行号);
        客户端.设置断点(路径, 行);
    }
    追加编译日志("断点数量: " + std::to_string(调试状态.断点列表.size()) + "\r\n");
    if (!客户端.完成配置()) {
        交互().消息框("完成调试配置失败:" + 客户端.取最后错误(), "调试错误", 框图标枚举::错误);
        客户端.断开连接();
        return;
    }
    调试状态.调试中 = true;
    调试状态.调试当前行 = 客户端.取当前行();
    追加编译日志("调试已启动,当前行: " + std::to_string(调试状态.调试当前行) + "\r\n");
    控件().重新布局();
    刷新变量监视();
}

namespace {

using 调试步骤 = bool (调试客户端接口::*)();

// A step of an active session, or a start when there is none.
void 调试_单步(ZQIDE& 界面, 调试步骤 步骤, const char* 失败, const char* 成功) {
    if (!界面.调试状态.调试中) {
        界面.启动调试会话();
        return;
    }
    调试客户端接口& 客户端 = *界面.调试状态.调试接口;
    if (!(客户端.*步骤)()) {
        界面.追加编译日志(失败 + 客户端.取最后错误() + "\r\n");
        return;
    }
    界面.调试状态.调试当前行 = 客户端.取当前行();
    界面.追加编译日志(成功 + std::to_string(界面.调试状态.调试当前行) + "\r\n");
    界面.刷新变量监视();
}

}  // namespace

void ZQIDE::单步进入() { 调试_单步(*this, &调试客户端接口::单步进入, "单步进入失败: ", "单步进入: 行 "); }
void ZQIDE::单步步过() { 调试_单步(*this, &调试客户端接口::单步步过, "单步步过失败: ", "单步步过: 行 "); }

void ZQIDE::跳出函数() {
    if (调试状态.调试中) 调试_单步(*this, &调试客户端接口::单步跳出, "跳出函数失败: ", "跳出函数: 行 ");
}

void ZQIDE::继续运行() {
    if (!调试状态.调试中) {
        启动调试会话();
        return;
    }
    追加编译日志("继续运行至下一断点...\r\n");
    if (!调试状态.调试接口->继续运行()) {
        追加编译日志("继续执行失败: " + 调试状态.调试接口->取最后错误() + "\r\n");
        return;
    }
    调试状态.调试当前行 = 调试状态.调试接口->取当前行();
    追加编译日志("已停止在: 行 " + std::to_string(调试状态.调试当前行) + "\r\n");
    刷新变量监视();
}

namespace {

void 调试_结束会话(ZQIDE& 界面) {
    if (!界面.调试状态.调试中) return;
    界面.调试状态.调试接口->断开连接();
    界面.调试状态.调试中 = false;
    界面.调试状态.调试当前行 = 0;
    界面.追加编译日志("=== 调试已停止 ===\r\n");
    界面.控件().重新布局();
}

}  // namespace

void ZQIDE::停止调试() {
    // The stop button and Shift+F5 end F5's in-IDE run first: it is what a user sees running.
    if (结束进程内运行()) return;
    调试_结束会话(*this);
}

void ZQIDE::命令_连线调试() {
    调试_结束会话(*this);  // the client holds one debugger at a time
    启动调试会话();
}

void ZQIDE::刷新变量监视() {
    if (!控件().存在(控件枚举::调试侧栏)) return;
    控件().置文本(控件枚举::调试侧栏, 变量监视文本(调试状态.监视变量列表, 调试状态.调试当前行, 调试状态.断点列表.size(), 调试状态.调试中));
}

void ZQIDE::命令_五行栈面板() {
    if (调试状态.五行栈面板已打开) 关闭五行栈调试面板();
    else 打开五行栈调试面板();
}
