// The project log: entries added by the memory monitor, the run log file they go to, and the
// panel's filters; the panel's window is the Win32 half's.
#include "ide/shell/ZQIDE.h"
#include "core/平台.h"

void ZQIDE::记录工程日志(const std::string& 文本, const std::string& 模块, int32_t 等级, bool 编译日志) {
    // An empty module name is stored as "根", and each entry is stamped with the local time.
    工程日志状态.工程日志列表.push_back({文本, 模块.empty() ? "根" : 模块, 等级, 当前时间文本(), 编译日志});
    // Only non-compile entries reach the file; that function reads back(), so it must run after
    // the push_back.
    if (!编译日志) 追加运行日志文件();
    刷新全局日志面板();
}

void ZQIDE::追加运行日志文件() {
    const std::string& 工程 = 工程状态.当前工程配置.工程路径;
    if (工程.empty()) return;
    const std::string 目录 = 工程 + 平台_路径分隔符() + 工程状态.当前工程配置.构建输出路径;
    平台_创建目录(目录);
    // The directory is created first, even when nothing is written afterwards.
    if (工程日志状态.工程日志列表.empty() || 工程日志状态.工程日志列表.back().编译日志) return;
    平台_追加写入(目录 + 平台_路径分隔符() + "运行日志.txt", 运行日志文件行(工程日志状态.工程日志列表.back()));
}

void ZQIDE::刷新全局日志面板() {
    if (!工具面板句柄.日志面板文本框) return;
    置控件文本(工具面板句柄.日志面板文本框, 工程日志面板文本(工程日志状态.工程日志列表, 工程日志状态.日志面板显示编译日志, 工程日志状态.日志模块过滤, 工程日志状态.日志等级过滤));
}

void ZQIDE::清空工程日志() {
    const size_t 数 = 工程日志状态.工程日志列表.size();
    工程日志状态.工程日志列表.clear();
    刷新全局日志面板();
    交互().消息框("已清空 " + std::to_string(数) + " 条日志", "提示", 框图标枚举::信息);
}

bool ZQIDE::日志面板命令(int32_t 标识) {
    static const char* const 模块[] = {"金", "木", "水", "火", "土"};
    // Ids 1216–1220 pick a module by offset (for example, 1218 gives "水"), 1221–1223 set level
    // 0–2, and 2123 and 2124 show or hide compile entries; any other id returns false so the
    // caller can handle it.
    if (标识 == 1004) {
        关闭全局日志面板();
    } else if (标识 == 1214) {
        清空工程日志();
    } else if (标识 == 1215) {
        工程日志状态.日志模块过滤.clear();
    } else if (标识 >= 1216 && 标识 <= 1220) {
        工程日志状态.日志模块过滤 = 模块[标识 - 1216];
    } else if (标识 >= 1221 && 标识 <= 1223) {
        工程日志状态.日志等级过滤 = 标识 - 1221;
    } else if (标识 == 2123 || 标识 == 2124) {
        工程日志状态.日志面板显示编译日志 = 标识 == 2123;
    } else {
        return false;
    }
    // Closing needs no redraw, and 清空工程日志 has already redrawn the panel.
    if (标识 != 1004 && 标识 != 1214) 刷新全局日志面板();
    return true;
}
