// The language server's commands: start and stop it on its port, export its session snapshot,
// show its log.
#include "core/平台.h"
#include "ide/shell/分析命令共用.h"
#include "ide/tools/分析文本.h"

void ZQIDE::启动LSP服务() {
    if (!分析服务.LSP组件已绑定) {
        交互_->消息框(std::string("LSP服务未绑定底层组件,") + 单文件提示, "LSP启动失败", 框图标枚举::警告);
        return;
    }
    // Running decides, not the state number: after a client's shutdown request (state 5) the
    // server still runs, and binding the project anew would drop that client's session.
    if (分析服务.LSP服务.是否运行()) {
        交互_->消息框("LSP服务已在运行中,端口: " + 十进制(分析服务.LSP服务.获取端口()), "LSP服务状态", 框图标枚举::信息);
        return;
    }
    const std::string& 工程 = 工程状态.当前工程配置.工程路径;
    // Stops with the given message and title when no project is open.
    if (!有工程(*this, "未打开工程,无法启动LSP服务", "LSP启动失败")) return;
    分析服务.LSP服务.绑定工程(工程);
    const std::string 端口 = 十进制(LSP服务::默认端口);
    // Every start uses the same default port, and the messages name it.
    if (分析服务.LSP服务.启动服务(LSP服务::默认端口)) {
        追加编译日志("[工单8-1] LSP服务已启动,监听 127.0.0.1:" + 端口 + "\r\n");
        交互_->消息框("LSP语言服务已启动\n监听地址: 127.0.0.1:" + 端口 +
                          "\n\nVS Code等外部编辑器可通过LSP客户端连接此端口,\n复用IDE全部智能底层能力(索引/补全/诊断/跳转)",
                      "LSP服务启动成功", 框图标枚举::信息);
    } else {
        交互_->消息框("LSP服务启动失败,端口 " + 端口 + " 可能被占用", "LSP启动失败", 框图标枚举::错误);
        追加报错日志("[工单8-1] LSP服务启动失败,端口 " + 端口 + " 可能被占用\r\n");
    }
}

void ZQIDE::停止LSP服务() {
    if (!分析服务.LSP组件已绑定) {
        交互_->消息框("LSP服务未绑定,无需停止", "LSP停止", 框图标枚举::信息);
        return;
    }
    const int32_t 状态 = 分析服务.LSP服务.获取状态();
    // States 0 and 6 count as not running. Any other state goes on to stop, including 5 after a
    // client's shutdown request.
    if (状态 == 0 || 状态 == 6) {
        交互_->消息框("LSP服务未运行,无需停止", "LSP停止", 框图标枚举::信息);
        return;
    }
    // The port is read before stopping so the message can still name it.
    const std::string 端口 = 十进制(分析服务.LSP服务.获取端口());
    分析服务.LSP服务.停止服务();
    追加编译日志("[工单8-1] LSP服务已停止,端口 " + 端口 + " 已释放\r\n");
    交互_->消息框("LSP语言服务已停止\n监听端口 " + 端口 + " 已释放\n\n外部编辑器连接将断开", "LSP服务已停止",
                  框图标枚举::信息);
}

void ZQIDE::导出LSP快照() {
    if (!分析服务.LSP组件已绑定) {
        交互_->消息框("LSP服务未绑定,无法导出快照", "LSP快照导出失败", 框图标枚举::警告);
        return;
    }
    const std::string& 工程 = 工程状态.当前工程配置.工程路径;
    if (!有工程(*this, "未打开工程,无法导出LSP快照", "LSP快照导出失败")) return;
    // This path is built here for the log and box texts. The export call itself receives the
    // project path and an empty second argument.
    const std::string 路径 = 工程 + 平台_路径分隔符() + "构建输出" + 平台_路径分隔符() + "LSP会话快照.zqlsp";
    if (不抛([&] { return 分析服务.LSP服务.导出快照(工程, ""); })) {
        追加编译日志("[工单8-1] LSP会话快照已导出: " + 路径 + "\r\n");
        交互_->消息框("LSP会话快照已导出\n路径: " + 路径 +
                          "\n\n快照包含当前符号映射、诊断缓存、工程SM3指纹、UTC时间戳\n可用于重启服务快速恢复会话,支持确权存证",
                      "LSP快照导出成功", 框图标枚举::信息);
    } else {
        交互_->消息框("LSP快照导出失败,路径: " + 路径, "LSP快照导出失败", 框图标枚举::错误);
        追加报错日志("[工单8-1] LSP快照导出失败: " + 路径 + "\r\n");
    }
}

void ZQIDE::查看LSP日志() {
    if (!分析服务.LSP组件已绑定) {
        交互_->消息框("LSP服务未绑定,暂无日志", "LSP日志", 框图标枚举::警告);
        return;
    }
    const std::vector<LSP日志条目> 日志 = 分析服务.LSP服务.获取日志();
    if (日志.empty()) {
        交互_->消息框("暂无LSP服务日志\n\n启动LSP服务并接收外部编辑器请求后,日志将在此显示", "LSP日志", 框图标枚举::信息);
        return;
    }
    // The box title carries the number of entries returned.
    交互_->消息框(LSP日志文本(日志), "LSP服务日志(最近" + 十进制(int64_t(日志.size())) + "条)", 框图标枚举::信息);
}
