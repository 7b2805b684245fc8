// The command dispatcher: the command table (命令表.h) sorted by id at compile time, so a command is
// found by binary search; ids without a row do nothing.
#include "ide/shell/ZQIDE.h"
#include <algorithm>
#include <array>
#include "ide/shell/命令表.h"
#include "ide/tools/蓝图编辑窗口.h"

namespace {

using 命令处理 = void (ZQIDE::*)();
// One dispatch row: a command id and the member function it runs.
struct 命令行 {
    int16_t 命令号;
    命令处理 处理;
};

// The table is built at compile time: each row of the 命令表 macro list expands to a 命令行, and the
// array is sorted by id so that lower_bound can search it.
constexpr auto 分派表 = [] {
    std::array 表{
#define 分派_行(号, 名, 弹出, 分隔, 文本, 处理) 命令行{号, &ZQIDE::处理},
        ZQIDE命令表(分派_行)
#undef 分派_行
    };
    std::sort(表.begin(), 表.end(), [](const 命令行& a, const 命令行& b) { return a.命令号 < b.命令号; });
    return 表;
}();

// After the sort, equal ids sit next to each other, so a duplicated id makes the build fail here.
static_assert(std::adjacent_find(分派表.begin(), 分派表.end(), [](const 命令行& a, const 命令行& b) {
                  return a.命令号 == b.命令号;
              }) == 分派表.end(),
              "a command id stands twice in the command table");

}  // namespace

void ZQIDE::执行命令(消息参数W 参数) {
    // Only the low 16 bits carry the id; for example, 参数 0x00010803 gives 0x0803.
    const int16_t 命令号 = static_cast<int16_t>(参数 & 0xFFFF);
    const auto 位 = std::lower_bound(分派表.begin(), 分派表.end(), 命令号,
                                     [](const 命令行& a, int16_t 号) { return a.命令号 < 号; });
    // lower_bound returns the first row whose id is not less than the one sought; an id with no
    // row returns without touching 命令深度.
    if (位 == 分派表.end() || 位->命令号 != 命令号) return;
    // A status message the command leaves stays through its own caret moves, not past its end.
    ++状态栏状态.命令深度;
    (this->*位->处理)();
    // Handlers that run commands themselves keep the depth above zero, so only the outermost
    // command's end clears 命令留言.
    if (--状态栏状态.命令深度 == 0) 状态栏状态.命令留言 = false;
}

// ---- Inline commands ----------------------------------------------------------------------------

void ZQIDE::命令_退出() { 控件_->关闭主窗口(); }

void ZQIDE::命令_关于() {
    交互_->消息框("ZQLumo原生IDE V1.0\n"
                  "Lumo工具链 出品\n"
                  "面向教学与交互仿真的中文编程语言集成开发环境:编辑、运行、构建、打包与调试。",
                  "关于ZQIDE", 框图标枚举::信息);
}

void ZQIDE::命令_下一个标签() {
    const uint32_t 数 = uint32_t(标签页状态.标签页列表.size());
    // This wraps forward: with 3 tabs and tab 2 current, (2+1)%3 gives 0.
    if (数 > 0) 切换标签页(int32_t((uint32_t(标签页状态.当前标签序号) + 1u) % 数));
}

void ZQIDE::命令_上一个标签() {
    const uint32_t 数 = uint32_t(标签页状态.标签页列表.size());
    // 数 is added before subtracting 1 so the unsigned value cannot wrap: with 3 tabs and tab 0
    // current, (3+0-1)%3 gives 2.
    if (数 > 0) 切换标签页(int32_t((数 + uint32_t(标签页状态.当前标签序号) - 1u) % 数));
}

void ZQIDE::命令_重置窗口布局() {
    // Nothing happens when there is no main window, and nothing is logged.
    if (!控件_->有主窗口()) return;
    控件_->填满工作区();
    追加编译日志("窗口布局已重置\r\n");
}

void ZQIDE::命令_新手模式() {
    外观状态.界面模式 = 0;
    刷新界面模式菜单();
    追加编译日志("[阶段一] 界面模式已切换为: 新手简易模式\r\n");
}

void ZQIDE::命令_专业模式() {
    外观状态.界面模式 = 1;
    刷新界面模式菜单();
    追加编译日志("[阶段一] 界面模式已切换为: 专业完整模式\r\n");
}

void ZQIDE::命令_AI生成() {
    if (控件_->存在(控件枚举::AI输出框)) 控件_->置文本(控件枚举::AI输出框, 面板换行(AI代码生成("通用")));
    追加编译日志("[AI面板] 代码生成按钮已点击\r\n");
}

void ZQIDE::命令_AI面板(int, std::string (ZQIDE::*回答)(const std::string&), const char* 日志) {
    const std::string 文本 = 取编辑器文本();
    // An empty editor shows the prompt instead, and the answer function is not called.
    const std::string 输出 = 文本.empty() ? "当前编辑框为空,请先输入代码" : (this->*回答)(文本);
    if (控件_->存在(控件枚举::AI输出框)) 控件_->置文本(控件枚举::AI输出框, 面板换行(输出));
    追加编译日志(日志);
}

void ZQIDE::命令_AI纠错() { 命令_AI面板(2052, &ZQIDE::AI代码纠错, "[AI面板] 代码纠错按钮已点击\r\n"); }
void ZQIDE::命令_AI重构() { 命令_AI面板(2053, &ZQIDE::AI代码重构, "[AI面板] 代码重构按钮已点击\r\n"); }
void ZQIDE::命令_AI解释() { 命令_AI面板(2054, &ZQIDE::AI代码解释, "[AI面板] 代码解释按钮已点击\r\n"); }

// A null instance stands for the program's own module.
void ZQIDE::命令_蓝图编辑器() { 打开蓝图编辑器(nullptr, 主窗口句柄.主窗口, &关闭闸门_); }

void ZQIDE::命令_蓝图提示(const char* 文本) { 交互_->消息框(文本, "提示", 框图标枚举::信息); }
void ZQIDE::命令_从源码生成蓝图() { 命令_蓝图提示("从ZQ源码生成蓝图功能将在后续版本实现"); }
void ZQIDE::命令_保存画布() { 命令_蓝图提示("请在蓝图编辑器窗口中保存画布"); }
void ZQIDE::命令_加载画布() { 命令_蓝图提示("请在蓝图编辑器窗口中加载画布"); }
