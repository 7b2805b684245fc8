// Construction, destruction, the output appenders, themes, the service status line and the editor
// access (the status bar: ZQIDE_状态栏.cpp).
#include "ide/shell/ZQIDE.h"
#include "core/平台.h"
#include <utility>
#include "ide/editor/着色配色.h"
#include "ide/shell/命令表.h"
#include "ide/base/计数交互服务.h"

ZQIDE* ZQIDE::主窗口实例 = nullptr;
窗口句柄 ZQIDE::查找替换窗口 = nullptr;

ZQIDE::ZQIDE(ZQIDE依赖 依赖) {
    if (依赖.控件) {
        控件_ = 依赖.控件;
    } else {
        自有控件_ = 创建系统界面控件(*this);
        控件_ = 自有控件_.get();
    }
    if (!依赖.交互) {
        自有交互_ = 创建系统交互服务([this] { return static_cast<void*>(主窗口句柄.主窗口); });
        依赖.交互 = 自有交互_.get();
    }
    计数交互_ = std::make_unique<计数交互服务>(*依赖.交互, 关闭闸门_);
    交互_ = 计数交互_.get();
    时钟_ = 依赖.时钟 ? 依赖.时钟 : &系统时钟();
    打包状态.时间戳服务.设置时钟(时钟_, 依赖.时区 ? 依赖.时区 : &系统时区());
    分析服务.设置时钟(时钟_);
    分析服务.编译日志 = [this](const std::string& 行) { 追加编译日志(行); };
    分析服务.报错日志 = [this](const std::string& 行) { 追加报错日志(行); };
    IDE目录_ = 依赖.IDE目录.empty() ? 路径目录(平台_自身路径()) : 依赖.IDE目录;
    工程编译器.IDE目录 = IDE目录_;
    工程编译器.清空报错日志 = [this] {
        if (控件_->存在(控件枚举::报错日志框)) 控件_->置文本(控件枚举::报错日志框, "");
    };
    工程编译器.跳转到错误位置 = [this](const 编译错误记录& 记录) { 跳转到错误位置(记录); };
    登记工程组件();
    应用浅色主题();
}

ZQIDE::~ZQIDE() {
    结束进程内运行();
    解绑全部分析服务();
    释放行号栏缓冲();
    停止虚拟机子进程();
    if (主窗口实例 == this) 主窗口实例 = nullptr;
}

// ---- Output appenders ---------------------------------------------------------------------------

void ZQIDE::追加编译日志(const std::string& 文本) {
    平台_追加写入(IDE目录_ + "沙箱运行日志.txt", 文本);
    if (!控件_->存在(控件枚举::编译日志框)) {
        追加输出(文本);
        return;
    }
    if (控件_->在界面线程()) 控件_->追加文本(控件枚举::编译日志框, 面板文本(文本));
    else 控件_->投递编译日志(面板文本(文本));
}

void ZQIDE::追加运行输出(const std::string& 文本) {
    if (控件_->存在(控件枚举::运行输出框)) 控件_->追加文本(控件枚举::运行输出框, 运行输出面板文本(文本));
    else 追加输出(文本);
}

void ZQIDE::追加报错日志(const std::string& 文本) {
    if (!控件_->存在(控件枚举::报错日志框)) {
        追加输出(文本);
        return;
    }
    控件_->追加着色文本(控件枚举::报错日志框, 面板文本(文本), 报错日志颜色(文本, 主题配色表(外观状态.主题序号)));
}

void ZQIDE::追加输出(const std::string& 文本) {
    if (控件_->存在(控件枚举::隐藏输出框)) 控件_->追加文本(控件枚举::隐藏输出框, 面板文本(文本));
}

void ZQIDE::写调试日志(const std::string& 文本) { 平台_追加写入(IDE目录_ + "ZQIDE调试.log", 文本); }

void ZQIDE::清空输出面板() {
    for (控件枚举 面板 : {控件枚举::编译日志框, 控件枚举::运行输出框, 控件枚举::报错日志框, 控件枚举::隐藏输出框})
        if (控件_->存在(面板)) 控件_->置文本(面板, "");
}

// ---- Themes, full screen, interface mode --------------------------------------------------------

// Both themes: the index, the ten colours, the project's theme name, the controls' colours with the
// editor recoloured in the theme's palette, and the log line.
static void 主题_应用(ZQIDE& 界面, int32_t 序号, const char* 名称, const char* 日志) {
    界面.外观状态.主题序号 = 序号;
    主题十色(主题配色表(序号), 界面.外观状态.主题颜色);
    界面.工程状态.当前工程配置.主题 = 名称;
    界面.应用背景画刷();
    // Before the first tab (the constructor's theme) there is no text to colour yet.
    if (!界面.标签页状态.标签页列表.empty()) 界面.全部重新着色();
    界面.追加编译日志(日志);
}

void ZQIDE::应用浅色主题() { 主题_应用(*this, 浅色主题号, "浅色", "已切换至浅色主题\r\n"); }
void ZQIDE::应用深色主题() { 主题_应用(*this, 深色主题号, "深色", "已切换至深色主题\r\n"); }

void ZQIDE::应用背景画刷() {
    if (控件_->有主窗口()) 控件_->应用主题(主题配色表(外观状态.主题序号));
}

void ZQIDE::切换全屏() {
    if (!控件_->有主窗口()) return;
    外观状态.全屏中 = !外观状态.全屏中;
    控件_->置全屏(外观状态.全屏中);
    追加编译日志(外观状态.全屏中 ? "已进入全屏模式(按F11退出)\r\n" : "已退出全屏模式\r\n");
}

void ZQIDE::刷新界面模式菜单() {
    控件_->置菜单勾选(命令号值(命令号::新手模式), 外观状态.界面模式 == 0);
    控件_->置菜单勾选(命令号值(命令号::专业模式), 外观状态.界面模式 == 1);
}

// ---- Components and the service status line ----------------------------------------------------

void ZQIDE::记录组件状态(const std::string& 名称, int32_t 状态, const std::string& 错误码, const std::string& 原因) {
    for (组件绑定项& 项 : 工程状态.组件绑定记录)
        if (项.组件名 == 名称) {
            项.状态 = 状态;
            项.错误码 = 错误码;
            项.原因 = 原因;
            return;
        }
    工程状态.组件绑定记录.push_back({名称, 状态, 错误码, 原因});
}

void ZQIDE::刷新服务状态() { 刷新状态栏(服务状态文本(工程状态.工程模式, 工程状态.组件绑定记录, 分析服务.LSP组件已绑定, 分析服务.索引器已绑定)); }

void ZQIDE::登记工程组件() {
    工程状态.组件绑定记录.clear();
    for (const char* 名称 : {"符号索引器", "LSP语言服务", "智能补全器", "静态检测器", "重构引擎", "增量构建器",
                             "性能剖析器", "五行画布引擎", "拓扑适配器", "架构分析中心"})
        工程状态.组件绑定记录.push_back({名称, 0, "", ""});
}

// ---- Editor access --------------------------------------------------------------------------------

std::string ZQIDE::取编辑器文本() {
    return 控件_->存在(控件枚举::编辑器) ? 控件_->取文本(控件枚举::编辑器) : std::string();
}

void ZQIDE::置编辑器文本(const std::string& 文本) {
    if (!控件_->存在(控件枚举::编辑器)) return;
    // The selection moves as the text goes in: no caret move of the user's (the callers that load
    // a tab's text refresh the status once it is in, with the tab's file).
    const bool 原 = std::exchange(状态栏状态.暂移选区, true);
    控件_->置文本(控件枚举::编辑器, 文本);
    状态栏状态.暂移选区 = 原;
    // A new text shows no colours, also on lines it shares with the old one.
    编辑器状态.编辑器账本.全部作废();
}

编辑选区 ZQIDE::取编辑器选区() {
    return 控件_->存在(控件枚举::编辑器) ? 控件_->取选区(控件枚举::编辑器) : 编辑选区{};
}

void ZQIDE::置编辑器选区(int64_t 起点, int64_t 终点) {
    if (控件_->存在(控件枚举::编辑器)) 控件_->置选区(控件枚举::编辑器, 起点, 终点);
}

void ZQIDE::替换编辑器选区(const std::string& 文本, bool 可撤销) {
    if (!控件_->存在(控件枚举::编辑器)) return;
    // Every caller inserts on the user's behalf (indent, completion, replace, a script's template).
    const 编辑选区 选区 = 控件_->取选区(控件枚举::编辑器);
    控件_->替换选区(控件枚举::编辑器, 文本, 可撤销);
    if (!文本.empty() || 选区.起点 != 选区.终点) 标记已修改();
}

int32_t ZQIDE::光标行号() {
    if (!控件_->存在(控件枚举::编辑器)) return 0;
    return int32_t(编辑器行列(取编辑器选区().起点).行);
}
