// F7, Shift+F7, the error panel's jump and the builder commands: thin rows over ide/run.
#include "core/平台.h"
#include "ide/run/构建器命令.h"
#include "ide/shell/ZQIDE.h"

// These rows forward to 工程编译器 with no checks of their own.
void ZQIDE::编译整个工程() { 工程编译器.编译整个工程(); }
void ZQIDE::增量编译() { 工程编译器.增量编译(); }
void ZQIDE::扫描工程源码() { 工程编译器.扫描工程源码(); }
void ZQIDE::显示编译错误面板() { 工程编译器.显示编译错误面板(); }
void ZQIDE::写编译日志文件() { 工程编译器.写编译日志文件(); }

void ZQIDE::跳转到错误位置(const 编译错误记录& 记录) {
    const std::string& 路径 = 记录.出错文件路径;
    // A record without a path opens nothing; the error is only logged.
    if (路径.empty()) {
        追加报错日志("[错误] 无法跳转:文件路径为空\r\n");
        return;
    }
    int32_t 已开 = -1;
    // An open tab is reused when its path string is exactly equal; a path written differently
    // opens a second tab.
    for (size_t i = 0; i < 标签页状态.标签页列表.size(); ++i)
        if (标签页状态.标签页列表[i].文件路径 == 路径) {
            已开 = int32_t(i);
            break;
        }
    if (已开 >= 0) {
        切换标签页(已开);
    } else {
        std::string 字节;
        if (!平台_读取文件(路径, 字节)) {
            交互_->消息框("无法打开文件: " + 路径, "跳转失败", 框图标枚举::错误);
            return;
        }
        std::string 标题 = 记录.出错文件名;
        // Without a file name the title is the last path part: "a\\b\\c.zq" gives "c.zq".
        if (标题.empty()) {
            const size_t 位 = 路径.find_last_of("\\/");
            标题 = 位 == std::string::npos ? 路径 : 路径.substr(位 + 1);
        }
        在新标签打开(标题, 路径, 字节);
    }
    // Lines count from 1; a value of 0 or below still opens the file, only without moving the
    // caret.
    if (记录.出错行号 >= 1) {
        跳转到行(记录.出错行号);
        追加报错日志("[跳转] 已跳转到 " + 记录.出错文件名 + " 第" + std::to_string(记录.出错行号) + "行\r\n");
    } else {
        追加报错日志("[跳转] 已打开文件: " + 记录.出错文件名 + "(错误行号未知)\r\n");
    }
}

namespace {

构建器命令环境 构建_环境(ZQIDE& 界面) {
    // The environment is built anew for each command, so it always sees the current flags; the
    // Merkle root is read only while the indexer is bound, otherwise it is an empty string.
    return {界面, 界面.分析服务.增量构建器, 界面.分析服务.增量构建器已绑定, 界面.工程状态.当前工程配置.工程路径,
            界面.分析服务.索引器已绑定 ? 界面.分析服务.符号索引器.读取状态().默克尔根 : std::string()};
}

}  // namespace

void ZQIDE::全量构建() { 构建器_全量构建(构建_环境(*this)); }
void ZQIDE::增量构建() { 构建器_增量构建(构建_环境(*this)); }
void ZQIDE::清理构建缓存() { 构建器_清理构建缓存(构建_环境(*this)); }
void ZQIDE::显示构建进度() { 构建器_显示构建进度(构建_环境(*this)); }
void ZQIDE::显示构建日志() { 构建器_显示构建日志(构建_环境(*this)); }
