// F5 and its VM child, and F6's package of the editor text (the IDE's own image as the runtime).
#include <cstdio>
#include "core/平台.h"
#include "ide/run/编译运行.h"
#include "ide/shell/ZQIDE.h"
#include "frontend/模块收集.h"
#include "ide/shell/打包模式.h"
#include "interpreter/资源读取器.h"
#include "packer/资源打包器.h"

void ZQIDE::编译并运行() {
    编译并运行流程(*this, 运行构建状态.上次运行时刻, 进程内运行, [this](const std::string& 源码) { return 在子进程运行(源码); },
                   模块基准_());
}

bool ZQIDE::结束进程内运行() { return 进程内运行.停止(); }

bool ZQIDE::写临时源文件(const std::string& 源码, std::string& 路径) {
    const std::string 目录 = IDE目录_ + "临时运行";
    平台_创建目录(目录);
    const 日期时间 时 = 时钟_->本地时间();
    char 名[64];
    std::snprintf(名, sizeof 名, "运行_%04d%02d%02d_%02d%02d%02d_%03d.zq", int(时.年), int(时.月), int(时.日), int(时.时),
                  int(时.分), int(时.秒), int(时.毫秒));
    路径 = 目录 + 平台_路径分隔符() + 名;
    if (!平台_替换文件(路径, 源码)) {
        追加报错日志("错误: 无法创建临时源文件\r\n");
        return false;
    }
    return true;
}

bool ZQIDE::在子进程运行(const std::string& 源码) {
    停止虚拟机子进程();
    std::string 临时路径;
    if (!写临时源文件(源码, 临时路径)) return false;
    const std::string 虚拟机 = IDE目录_ + "ZQ虚拟机.exe";
    if (平台_路径种类(虚拟机) == 平台路径种类枚举::不存在) {
        追加报错日志("错误: 未找到ZQ虚拟机.exe: " + 虚拟机 + "\r\n");
        return false;
    }
    追加编译日志("[启动日志] 虚拟机路径: " + 虚拟机 + "\r\n");
    追加编译日志("[启动日志] 临时源文件: " + 临时路径 + "\r\n");
    追加编译日志("[启动日志] 运行模式: 图形模式(独立子进程)\r\n");
    // The child runs where the VM program would be started on the file (the project's folder, else
    // the file's), so its imports and relative paths mean what they mean there; the paths it is
    // given are made whole for that.
    const 模块基准 基准 = 模块基准_();
    const std::string 目录 = 基准.可链接 ? 基准.根目录 : std::string();
    const std::string 命令行 = "\"" + (目录.empty() ? 虚拟机 : 平台_绝对路径(虚拟机)) + "\" \"" +
                              (目录.empty() ? 临时路径 : 平台_绝对路径(临时路径)) + "\"";
    平台独立进程 进程;
    uint32_t 错误码 = 0;
    if (!平台_启动控制台进程(命令行, true, 进程, 错误码, 目录)) {
        追加报错日志("错误: 创建虚拟机子进程失败,错误码: " + std::to_string(错误码) + "\r\n");
        return false;
    }
    char 句柄[32];
    std::snprintf(句柄, sizeof 句柄, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(进程.句柄)));
    追加编译日志("[启动日志] 子进程PID: " + std::to_string(进程.进程号) + "\r\n");
    追加编译日志("[启动日志] 主线程ID: " + std::to_string(进程.主线程号) + "\r\n");
    追加编译日志(std::string("[启动日志] 子进程句柄: 0x") + 句柄 + "\r\n");
    追加编译日志("[启动日志] 图形窗口已交由子进程托管,IDE主线程不阻塞\r\n");
    追加运行输出("=== 图形程序已在独立窗口启动 ===\r\n");
    追加运行输出("提示: 关闭图形窗口即可结束子进程\r\n");
    运行构建状态.子进程句柄 = 进程.句柄;
    运行构建状态.子进程ID = 进程.进程号;
    运行构建状态.子进程线程ID = 进程.主线程号;
    return true;
}

模块基准 ZQIDE::模块基准_() const {
    return 取模块基准(标签页状态.当前文件路径, 工程状态.工程已打开 ? 工程状态.当前工程配置.工程路径 : std::string());
}

namespace {

// The source entries as a reader of packed programs finds them in the file.
bool 运行_读回一致(const std::string& 路径, const std::vector<std::pair<std::string, std::string>>& 应有) {
    std::vector<std::pair<std::string, std::string>> 读到;
    for (const 读取资源项& 项 : 资源读取器::从EXE读取(路径))
        if (项.类型 == 资源类型_源码) 读到.emplace_back(项.名称, std::string(项.数据.begin(), 项.数据.end()));
    return 读到 == 应有;
}

}  // namespace

void ZQIDE::打包EXE() {
    打包状态.打包已完成 = false;
    清空输出面板();
    追加编译日志("=== 打包EXE ===\r\n");
    const std::string 源码 = 取编辑器文本();
    if (源码.empty()) {
        追加报错日志("错误: 源码为空\r\n");
        return;
    }
    const std::string 映像 = 平台_自身路径();
    const std::string 输出 =
        交互_->选择保存文件({{"可执行文件 (*.exe)", "*.exe"}, {"所有文件 (*.*)", "*.*"}}, "exe");
    if (输出.empty()) {
        追加编译日志("已取消打包\r\n");
        return;
    }
    追加编译日志("虚拟机: " + 映像 + "\r\n");
    追加编译日志("输出EXE: " + 输出 + "\r\n");
    auto 失败 = [this](const std::string& 原因) {
        if (!原因.empty()) 追加报错日志("错误: " + 原因 + "\r\n");
        追加报错日志("\r\n=== 打包失败 ===\r\n");
        交互_->消息框("打包失败", "错误", 框图标枚举::错误);
    };
    // The program's own modules travel with it, found where F5 finds them.
    const 模块基准 基准 = 模块基准_();
    模块收集结果 模块;
    if (基准.可链接) {
        模块 = 收集携带模块(源码, 基准.入口路径, 基准.根目录);
        if (!模块.成功) return 失败("无法携带模块: " + 模块.错误);
    }
    资源打包器 打包器;
    打包器.添加虚拟机(打包状态.F6映像路径.empty() ? 映像 : 打包状态.F6映像路径);
    // An image without the runtime mark would give a program that runs no window.
    for (const 资源项& 项 : 打包器.条目())
        if (项.类型 == int32_t(资源类型_虚拟机) && !映像含打包运行时标记(项.数据))
            return 失败("运行时映像不能运行图形程序: " + (打包状态.F6映像路径.empty() ? 映像 : 打包状态.F6映像路径));
    std::vector<std::pair<std::string, std::string>> 条目{{主程序条目名, 源码}};
    打包器.添加源码(源码, 主程序条目名);
    for (const 携带模块& m : 模块.模块) {
        追加编译日志("携带模块: " + m.模块名 + " -> " + m.条目名 + "\r\n");
        打包器.添加源码(m.内容, m.条目名);
        条目.emplace_back(m.条目名, m.内容);
    }
    std::string 报告;
    const bool 成功 = 打包器.打包到EXE(输出, &报告);
    追加编译日志(报告);
    if (!成功) return 失败("");
    if (!运行_读回一致(输出, 条目)) {
        平台_尝试删除文件(输出);
        return 失败("打包结果读回不一致: " + 输出);
    }
    打包状态.打包已完成 = true;
    追加编译日志("\r\n=== 打包成功 ===\r\n");
    追加编译日志("输出文件: " + 输出 + "\r\n");
    追加编译日志("可直接双击运行,无需安装,无需Python\r\n");
    交互_->消息框("打包成功!\n输出文件可直接双击运行。", "打包完成", 框图标枚举::信息);
}
