// The frame every builtin shares (count first, read texts and numbers leniently, answer a text)
// and the 23 bodies. Refusals and failures are answers: the script sees them and goes on.
#include "ide/automation/自动化内置.h"
#include "core/平台.h"
#include "core/数值转换.h"
#include "interpreter/解释器.h"

namespace {

using 内置体 = std::string (*)(自动化宿主&, 值列表&);

// A missing argument and one that is not text both read as the empty string, which each caller
// then refuses with its own "empty" error, so the two cases answer alike.
std::string 取文本参(const 值列表& 参数, size_t i) {
    if (i >= 参数.size() || 参数[i].类型 != 值类型枚举::文本) return {};
    return utf32转utf8(参数[i].取文本());
}

// A missing or non-number argument reads as 0; a number is turned into int32_t by 饱和i32.
int32_t 取数参(const 值列表& 参数, size_t i) {
    if (i >= 参数.size() || 参数[i].类型 != 值类型枚举::数字) return 0;
    return 饱和i32(参数[i].取数字());
}

// The CRLF is added here because the host's appenders take the text exactly as given.
void 编译行(自动化宿主& 宿, const std::string& 文本) { 宿.追加编译日志(文本 + "\r\n"); }

// Asks the tier check of the running script; a refusal writes its line.
bool 许可(自动化宿主& 宿, const char* 权限, const std::string& 目标) {
    // The tier is loaded from the atomic on every call, so a change between calls applies to the
    // next one. The verdict's log line is written whether the call is allowed or refused.
    const 权限判定 判 = 判定沙箱权限(宿.沙箱().当前脚本权限级别.load(), 权限, 目标, 宿.工程路径());
    if (!判.日志.empty()) 宿.追加报错日志(判.日志 + "\r\n");
    return 判.允许;
}

// ---- project -------------------------------------------------------------------------------

std::string 内置体_工程打开(自动化宿主& 宿, 值列表& 参) {
    const std::string 路径 = 取文本参(参, 0);
    if (路径.empty()) return "错误:工程路径为空";
    // The checks run in a fixed order: empty path, then sandbox not running, then permission. An
    // empty path is therefore reported even while the sandbox is idle.
    if (!宿.沙箱().沙箱运行中.load()) return "错误:沙箱未初始化";
    if (!许可(宿, "工程操作", 路径)) return "错误:权限不足";
    const auto 摘要 = 宿.读工程文件(路径);
    if (!摘要) return "错误:无法读取工程文件 - " + 路径;
    // The project folder decides what the file rule lets through: one elsewhere than the
    // project file's own folder reaches beyond it.
    const std::string 文件夹 = 平台_所在目录(路径);
    // When the summary's 工程路径 normalizes to the same path as the file's folder, the 工程操作 check is
    // enough. Any other path must also pass 全盘遍历 on that path. An empty folder is compared as ".".
    if (沙箱规范化路径(摘要->工程路径) != 沙箱规范化路径(文件夹.empty() ? "." : 文件夹) &&
        !许可(宿, "全盘遍历", 摘要->工程路径))
        return "错误:权限不足";
    // The project opens only after both checks pass. The answer names the project from the summary
    // read before opening, not from the path.
    宿.打开工程(路径);
    return "成功:已打开工程 - " + 摘要->工程名;
}

std::string 内置体_重建索引(自动化宿主& 宿, 值列表&) {
    if (!宿.工程已打开()) return "错误:未打开工程";
    if (!宿.索引器已绑定()) return "错误:索引器未绑定";
    宿.启动全量索引();
    return "成功:全局索引重建完成";
}

std::string 内置体_文件列表(自动化宿主& 宿, 值列表&) {
    if (!宿.工程已打开()) return "错误:未打开工程";
    const auto 表 = 宿.扫描工程源码();
    // Two files give the header "文件列表(2个):" and then one indented "  - path [module]" line each;
    // an empty scan gives only the header.
    std::string 答 = "文件列表(" + std::to_string(表.size()) + "个):\n";
    for (const auto& 项 : 表) 答 += "  - " + 项.相对路径 + " [" + 项.模块 + "]\n";
    return 答;
}

std::string 内置体_增量构建(自动化宿主& 宿, 值列表&) {
    if (!宿.工程已打开()) return "错误:未打开工程";
    if (!宿.构建器已绑定()) return "错误:增量构建器未绑定";
    宿.启动增量构建();
    编译行(宿, "[API] 增量构建已启动");
    return "成功:增量构建已启动";
}

std::string 内置体_打包归档(自动化宿主& 宿, 值列表&) {
    if (!宿.工程已打开()) return "错误:未打开工程";
    return 宿.打包EXE() ? "成功:打包交付归档已执行" : "错误:打包未完成";
}

// ---- editor --------------------------------------------------------------------------------

std::string 内置体_打开文件(自动化宿主& 宿, 值列表& 参) {
    const std::string 路径 = 取文本参(参, 0);
    if (路径.empty()) return "错误:文件路径为空";
    if (!许可(宿, "文件读写", 路径)) return "错误:权限不足";
    // A modified editor is refused before anything is read, so a load never replaces unsaved text.
    if (宿.编辑器已修改()) return "错误:当前文件有未保存的修改";
    std::string 内容;
    if (!平台_读取文件(路径, 内容)) return "错误:无法打开文件 - " + 路径;
    宿.编辑器载入(路径, 内容);
    编译行(宿, "[API] 已打开文件: " + 路径);
    return "成功:已打开文件 - " + 路径;
}

std::string 内置体_查找替换(自动化宿主& 宿, 值列表& 参) {
    const std::string 查找 = 取文本参(参, 0), 替换 = 取文本参(参, 1);
    if (查找.empty()) return "错误:查找文本为空";
    // An empty replacement is allowed and passed to 替换全部; only an empty search text is refused.
    宿.替换全部(查找, 替换);
    return "成功:批量替换完成 - " + 查找 + " → " + 替换;
}

std::string 内置体_插入模板(自动化宿主& 宿, 值列表& 参) {
    const std::string 文本 = 取文本参(参, 0);
    if (文本.empty()) return "错误:模板文本为空";
    const 宽字符串 宽 = utf8转宽字符串(文本);
    宿.插入到光标(宽);
    // The count is of wide units after conversion, not of UTF-8 bytes: "中a" is 4 bytes but reports
    // 2 characters.
    return "成功:已插入模板文本(" + std::to_string(宽.size()) + "字符)";
}

std::string 内置体_格式化(自动化宿主& 宿, 值列表&) {
    宿.自动缩进();
    return "成功:代码格式化完成";
}

// ---- checks, report, rename, graph, assistant ----------------------------------------------

std::string 内置体_静态检测(自动化宿主& 宿, 值列表&) {
    if (!宿.工程已打开()) return "错误:未打开工程";
    if (!宿.检测器已绑定()) return "错误:检测器未绑定";
    return 宿.扫描工程缺陷() ? "成功:全工程静态检测已执行" : "错误:全工程静态检测失败";
}

std::string 内置体_导出报告(自动化宿主& 宿, 值列表& 参) {
    const std::string 路径 = 取文本参(参, 0);
    if (路径.empty()) return "错误:输出路径为空";
    std::string 目标 = 路径;
    // A refused path does not fail the call. The report goes instead to 临时报告 under the IDE folder,
    // named by 报告文件名, and that fallback target is not checked by 许可 again.
    if (!许可(宿, "文件读写", 路径)) {
        const std::string 目录 = 宿.IDE目录() + "临时报告" + 平台_路径分隔符();
        平台_创建目录(目录);
        目标 = 目录 + 报告文件名(路径);
        编译行(宿, "[API] 原路径权限不足,已切换至临时目录: " + 目标);
    }
    const 报告保存结果 果 = 宿.保存缺陷报告(目标);
    // The target is logged before the result is examined, so a failed write also leaves its path
    // in the compile log.
    编译行(宿, "[API] 错误报告导出路径: " + 目标);
    if (果 == 报告保存结果::检测器未绑定) return "错误:检测器未绑定";
    if (果 == 报告保存结果::写入失败) return "错误:错误报告导出失败 - " + 目标;
    return "成功:错误报告已导出 - " + 目标;
}

std::string 内置体_重命名(自动化宿主& 宿, 值列表& 参) {
    if (!宿.工程已打开()) return "错误:未打开工程";
    const std::string 旧 = 取文本参(参, 0), 新 = 取文本参(参, 1);
    if (旧.empty() || 新.empty()) return "错误:符号名称为空";
    if (!宿.安全重命名(旧, 新)) return "错误:符号重命名失败 - " + 旧;
    return "成功:符号重命名完成 - " + 旧 + " → " + 新;
}

std::string 内置体_依赖图(自动化宿主& 宿, 值列表&) {
    if (!宿.工程已打开()) return "错误:未打开工程";
    编译行(宿, "[API] 自动生成模块依赖图(基于全局索引拓扑数据)");
    // Only the log line is written here; the answer says the request was sent.
    return "成功:模块依赖图生成指令已发送(请查看五行画布面板)";
}

// There is one body per 助手功能, fixed at compile time; the table instantiates all four.
template <助手功能 功能>
std::string 内置体_助手(自动化宿主& 宿, 值列表& 参) {
    return 宿.代码助手(功能, 取文本参(参, 0));
}

// ---- windows, mouse, keyboard --------------------------------------------------------------

// A handle argument; on failure the answer to give in 错误.
bool 读句柄(const std::string& 文本, bool 父, uint64_t& 句柄, 窗口输入接口& 窗, std::string& 错误) {
    // 父 changes only the wording of the three errors. On any failure 句柄 keeps whatever value the
    // caller gave it.
    const 句柄读取结果 读 = 读取窗口句柄文本(文本);
    if (读.状态 == 句柄读取状态::为空) {
        错误 = 父 ? "错误:父句柄为空" : "错误:句柄为空";
    } else if (读.状态 == 句柄读取状态::格式无效) {
        错误 = 父 ? "错误:父句柄格式无效" : "错误:句柄格式无效";
    } else if (!窗.是窗口(读.句柄)) {
        错误 = 父 ? "错误:无效的父窗口句柄" : "错误:无效的窗口句柄";
    } else {
        句柄 = 读.句柄;
        return true;
    }
    return false;
}

std::string 内置体_查找窗口(自动化宿主& 宿, 值列表& 参) {
    const std::string 标题 = 取文本参(参, 0);
    if (标题.empty()) return "错误:窗口标题为空";
    const 宽字符串 找 = utf8转宽字符串(标题);
    窗口输入接口& 窗 = 宿.窗口输入();
    uint64_t 找到 = 0;
    int32_t 已遍历 = 0;
    // The walk stops at the first visible window whose title contains the text. Invisible windows
    // always let it continue. A visible non-match ends it once more than 500 windows have been
    // counted.
    窗.枚举顶层窗口([&](uint64_t 句柄) {
        ++已遍历;
        if (!窗.窗口可见(句柄)) return true;
        if (窗.窗口标题(句柄).find(找) != 宽字符串::npos) {
            找到 = 句柄;
            return false;
        }
        return 已遍历 <= 500;
    });
    if (找到 == 0) return "错误:未找到窗口(已遍历" + std::to_string(已遍历) + "个) - " + 标题;
    编译行(宿, "[API] 查找窗口成功: " + 标题 + " 句柄=" + std::to_string(找到) + " (已遍历" + std::to_string(已遍历) + "个)");
    return "成功:" + std::to_string(找到);
}

std::string 内置体_枚举子窗口(自动化宿主& 宿, 值列表& 参) {
    窗口输入接口& 窗 = 宿.窗口输入();
    uint64_t 父 = 0;
    std::string 错误;
    if (!读句柄(取文本参(参, 0), true, 父, 窗, 错误)) return 错误;
    std::string 答 = "子窗口列表:\n";
    int32_t 数 = 0;
    // At most 50 children are listed. 数 counts only the listed ones, so the log reports the capped
    // number.
    for (uint64_t 子 = 窗.下一个子窗口(父, 0); 子 != 0 && 数 < 50; 子 = 窗.下一个子窗口(父, 子), ++数)
        答 += "  - 句柄=" + std::to_string(子) + "\n";
    编译行(宿, "[API] 枚举子窗口完成:共" + std::to_string(数) + "个");
    return 答;
}

std::string 内置体_窗口坐标(自动化宿主& 宿, 值列表& 参) {
    窗口输入接口& 窗 = 宿.窗口输入();
    uint64_t 句柄 = 0;
    std::string 错误;
    if (!读句柄(取文本参(参, 0), false, 句柄, 窗, 错误)) return 错误;
    窗口矩形 框;
    if (!窗.取窗口矩形(句柄, 框)) return "错误:无法获取窗口坐标";
    // Width and height are computed in int64_t so the subtraction cannot overflow: left -100 and
    // right 2147483647 give 2147483747.
    const auto 数 = [](int64_t v) { return std::to_string(v); };
    const std::string 答 = "坐标:左" + 数(框.左) + " 上" + 数(框.上) + " 右" + 数(框.右) + " 下" + 数(框.下) + " (宽" +
                          数(int64_t(框.右) - 框.左) + " 高" + 数(int64_t(框.下) - 框.上) + ")";
    编译行(宿, "[API] 获取窗口坐标: " + 答);
    return 答;
}

std::string 内置体_高亮窗口(自动化宿主& 宿, 值列表& 参) {
    窗口输入接口& 窗 = 宿.窗口输入();
    const std::string 文本 = 取文本参(参, 0);
    uint64_t 句柄 = 0;
    std::string 错误;
    if (!读句柄(文本, false, 句柄, 窗, 错误)) return 错误;
    // The window is brought to the front and given 80 ms. Then 闪烁 is called four times,
    // alternating on, off, on, off, with 200 ms between calls.
    窗.置前台(句柄);
    宿.睡眠(80);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) 宿.睡眠(200);
        窗.闪烁(句柄, i % 2 == 0);
    }
    编译行(宿, "[API] 窗口高亮完成: 句柄=" + 文本);
    return "成功:窗口已高亮(闪烁3次)";
}

std::string 内置体_鼠标点击(自动化宿主& 宿, 值列表& 参) {
    窗口输入接口& 窗 = 宿.窗口输入();
    const int32_t x = 取数参(参, 0), y = 取数参(参, 1);
    // The button is read only when a third argument exists. A third argument that is not text
    // reads as empty and is refused below.
    const std::string 按钮 = 参.size() >= 3 ? 取文本参(参, 2) : "左键";
    int32_t 屏x = x, 屏y = y;
    // The point is relative to the foreground window's client area. The cursor is moved, and 100
    // ms pass, before the button name is checked, so a refused name still leaves the cursor moved.
    窗.客户区到屏幕(屏x, 屏y);
    窗.置光标(屏x, 屏y);
    宿.睡眠(100);
    鼠标动作 按, 抬;
    if (按钮 == "左键") 按 = 鼠标动作::左键按下, 抬 = 鼠标动作::左键抬起;
    else if (按钮 == "右键") 按 = 鼠标动作::右键按下, 抬 = 鼠标动作::右键抬起;
    else if (按钮 == "中键") 按 = 鼠标动作::中键按下, 抬 = 鼠标动作::中键抬起;
    else return "错误:不支持的按钮类型(支持:左键/右键/中键) - " + 按钮;
    窗.鼠标事件(按);
    宿.睡眠(50);
    窗.鼠标事件(抬);
    编译行(宿, "[API] 鼠标点击完成:客户区(" + std::to_string(x) + "," + std::to_string(y) + ")→屏幕(" +
                   std::to_string(屏x) + "," + std::to_string(屏y) + ") " + 按钮);
    return "成功:鼠标点击客户区(" + std::to_string(x) + "," + std::to_string(y) + ") " + 按钮;
}

std::string 内置体_键盘输入(自动化宿主& 宿, 值列表& 参) {
    const std::string 文本 = 取文本参(参, 0);
    if (文本.empty()) return "错误:输入文本为空";
    const 宽字符串 宽 = utf8转宽字符串(文本);
    if (宽.empty()) return "错误:文本编码转换失败";
    窗口输入接口& 窗 = 宿.窗口输入();
    int32_t 已投递 = 0;
    for (宽字符 单 : 宽) {
        // Control characters below 0x20 are skipped except tab and LF. CR is dropped, so "a\r\nb"
        // sends a, LF, b.
        if (单 < 0x20 && 单 != 0x09 && 单 != 0x0A) continue;
        const bool 按下 = 窗.发送按键(static_cast<char16_t>(单), false);
        宿.睡眠(10);
        const bool 抬起 = 窗.发送按键(static_cast<char16_t>(单), true);
        宿.睡眠(20);
        if (!(按下 && 抬起)) continue;  // a refused record types nothing
        // Every 16 delivered characters add 50 ms to the 30 ms each character already takes. For
        // example, 32 delivered characters wait 32×30 + 2×50 = 1060 ms.
        if (++已投递 % 16 == 0) 宿.睡眠(50);
    }
    // The typed text may be a password: the log names only the counts.
    编译行(宿, "[API] 键盘输入完成: (宽字符" + std::to_string(宽.size()) + "个,已投递" + std::to_string(已投递) + "个)");
    return "成功:已输入文本(宽字符" + std::to_string(已投递) + "个)";
}

struct 自动化登记项 {
    const char32_t* 名称;
    内置体 体;
};

// Registration walks this table in the order written; each script name is bound to its body here
// and nowhere else.
const 自动化登记项 自动化内置表[] = {
    {U"工程_打开", 内置体_工程打开},
    {U"工程_重建全局索引", 内置体_重建索引},
    {U"工程_获取全部文件列表", 内置体_文件列表},
    {U"工程_触发增量构建", 内置体_增量构建},
    {U"工程_打包交付归档", 内置体_打包归档},
    {U"编辑器_打开文件", 内置体_打开文件},
    {U"编辑器_批量查找替换", 内置体_查找替换},
    {U"编辑器_光标插入模板", 内置体_插入模板},
    {U"编辑器_格式化全部代码", 内置体_格式化},
    {U"检测_执行全工程静态检测", 内置体_静态检测},
    {U"检测_导出错误报告", 内置体_导出报告},
    {U"重构_全局批量重命名符号", 内置体_重命名},
    {U"画布_自动生成模块依赖图", 内置体_依赖图},
    {U"窗口_查找窗口", 内置体_查找窗口},
    {U"窗口_枚举子窗口", 内置体_枚举子窗口},
    {U"窗口_获取窗口坐标", 内置体_窗口坐标},
    {U"窗口_高亮窗口", 内置体_高亮窗口},
    {U"鼠标_点击", 内置体_鼠标点击},
    {U"键盘_输入文本", 内置体_键盘输入},
    {U"AI_代码生成", 内置体_助手<助手功能::代码生成>},
    {U"AI_代码纠错", 内置体_助手<助手功能::代码纠错>},
    {U"AI_代码重构", 内置体_助手<助手功能::代码重构>},
    {U"AI_代码解释", 内置体_助手<助手功能::代码解释>},
};

}  // namespace

// Only the part after the last slash or backslash is kept. For example, "C:\out\a:b?.txt" becomes
// "a_b_.txt", while "C:\out\" leaves an empty name and falls back to the default.
std::string 报告文件名(const std::string& 路径) {
    const size_t 斜 = 路径.find_last_of("\\/");
    std::string 名 = 斜 == std::string::npos ? 路径 : 路径.substr(斜 + 1);
    for (char& c : 名)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    if (名.empty() || 名 == "." || 名 == "..") 名 = "静态缺陷报告.zqreport";
    return 名;
}

void 注册自动化内置(解释器& 解, 自动化宿主& 宿主) {
    for (const auto& 项 : 自动化内置表) {
        自动化宿主* 宿 = &宿主;
        内置体 体 = 项.体;
        // The callable keeps a pointer to the host, so the host must outlive every call the
        // interpreter makes through it. Each call is first counted against the sandbox's limit;
        // when 登记 refuses, its log line is written and the body is not run.
        解.注册内置函数(项.名称, 内置可调用([宿, 体](解释器&, 值列表& 参) -> 值 {
            std::string 日志;
            if (!宿->沙箱().接口调用计数.登记(日志)) {
                宿->追加报错日志(日志 + "\r\n");
                return 值(std::u32string(U"错误:超出接口调用上限"));
            }
            return 值(utf8转utf32(体(*宿, 参)));
        }));
    }
}
