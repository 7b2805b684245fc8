// The command dispatcher: one table from command id to handler. Each issue that brings a command
// adds its row here; ids without a row do nothing.
#include "ide/shell/ZQIDE.h"
#include <algorithm>
#include "ide/tools/蓝图编辑窗口.h"

namespace {

using 命令处理 = void (ZQIDE::*)();
struct 命令行 {
    int16_t 命令号;
    命令处理 处理;
};

// Sorted by id (checked once), so a command is found by binary search.
const 命令行 命令表[] = {
    {1001, &ZQIDE::新建文件},
    {1002, &ZQIDE::打开文件},
    {1003, &ZQIDE::保存文件},
    {1004, &ZQIDE::命令_退出},
    {1005, &ZQIDE::编译并运行},
    {1006, &ZQIDE::打包EXE},
    {1007, &ZQIDE::命令_关于},
    {1008, &ZQIDE::关闭标签页},
    {1009, &ZQIDE::命令_下一个标签},
    {1010, &ZQIDE::命令_上一个标签},
    {1101, &ZQIDE::新建工程},
    {1102, &ZQIDE::打开工程},
    {1103, &ZQIDE::显示工程配置},
    {1104, &ZQIDE::编译整个工程},
    {1105, &ZQIDE::增量编译},
    {1201, &ZQIDE::切换光标行断点},
    {1202, &ZQIDE::单步进入},
    {1203, &ZQIDE::单步步过},
    {1204, &ZQIDE::跳出函数},
    {1205, &ZQIDE::继续运行},
    {1206, &ZQIDE::停止调试},
    {1207, &ZQIDE::刷新变量监视},
    {1208, &ZQIDE::打开断点面板},
    {1209, &ZQIDE::清空全部断点},
    {1210, &ZQIDE::批量启用断点},
    {1211, &ZQIDE::批量禁用断点},
    {1212, &ZQIDE::打开调用栈面板},
    {1213, &ZQIDE::打开全局日志面板},
    {1224, &ZQIDE::打开内存监控面板},
    {1225, &ZQIDE::导出内存快照},
    {1226, &ZQIDE::重置内存基线},
    {1227, &ZQIDE::命令_五行栈面板},
    {1301, &ZQIDE::打开打包配置面板},
    {1302, &ZQIDE::一键打包导出},
    {1303, &ZQIDE::选择EXE图标},
    {1401, &ZQIDE::应用浅色主题},
    {1402, &ZQIDE::应用深色主题},
    {1403, &ZQIDE::命令_重置窗口布局},
    {1404, &ZQIDE::切换全屏},
    {1601, &ZQIDE::打开查找替换},
    {1602, &ZQIDE::打开查找替换},
    {1603, &ZQIDE::命令_转到行},
    {1604, &ZQIDE::命令_零英文检查},
    {1605, &ZQIDE::打开使用手册},
    {1610, &ZQIDE::重建索引},
    {1611, &ZQIDE::清理索引缓存},
    {1612, &ZQIDE::符号索引状态},
    {1613, &ZQIDE::符号查询},
    {1620, &ZQIDE::智能补全},
    {1621, &ZQIDE::加载原子库},
    {1622, &ZQIDE::补全日志},
    {1630, &ZQIDE::扫描工程缺陷},
    {1631, &ZQIDE::扫描当前文件缺陷},
    {1632, &ZQIDE::缺陷面板},
    {1633, &ZQIDE::保存缺陷报告},
    {1640, &ZQIDE::打开画布测试},
    {1641, &ZQIDE::打开拓扑图谱},
    {1642, &ZQIDE::保存图谱快照},
    {1643, &ZQIDE::打开架构分析中心},
    {1644, &ZQIDE::导出架构报告},
    {1645, &ZQIDE::安全重命名预览},
    {1646, &ZQIDE::提取函数预览},
    {1647, &ZQIDE::内联函数预览},
    {1648, &ZQIDE::移动模块预览},
    {1649, &ZQIDE::提取常量预览},
    {1650, &ZQIDE::重构快照管理},
    {1651, &ZQIDE::启动采样},
    {1652, &ZQIDE::停止采样},
    {1653, &ZQIDE::查看性能报告},
    {1654, &ZQIDE::导出性能报告},
    {1655, &ZQIDE::增量构建},
    {1656, &ZQIDE::全量构建},
    {1657, &ZQIDE::清理构建缓存},
    {1658, &ZQIDE::显示构建进度},
    {1659, &ZQIDE::显示构建日志},
    {1660, &ZQIDE::启动LSP服务},
    {1661, &ZQIDE::停止LSP服务},
    {1662, &ZQIDE::导出LSP快照},
    {1663, &ZQIDE::查看LSP日志},
    {1664, &ZQIDE::插件市场},
    {1665, &ZQIDE::安装插件},
    {1666, &ZQIDE::卸载插件},
    {1667, &ZQIDE::插件违规日志},
    {1668, &ZQIDE::导出插件快照},
    {1703, &ZQIDE::保存文件},
    {1704, &ZQIDE::编译并运行},
    {1705, &ZQIDE::扫描工程缺陷},
    {1706, &ZQIDE::停止调试},
    {1707, &ZQIDE::命令_连线调试},
    {1708, &ZQIDE::自动缩进},
    {1710, &ZQIDE::运行本地脚本},
    {1711, &ZQIDE::显示脚本模板库},
    {1712, &ZQIDE::显示沙箱权限配置},
    {1713, &ZQIDE::运行本地脚本},
    {1721, &ZQIDE::命令_新手模式},
    {1722, &ZQIDE::命令_专业模式},
    {2051, &ZQIDE::命令_AI生成},
    {2052, &ZQIDE::命令_AI纠错},
    {2053, &ZQIDE::命令_AI重构},
    {2054, &ZQIDE::命令_AI解释},
    {2701, &ZQIDE::代码格式化},
    {2702, &ZQIDE::零英文校验},
    {2703, &ZQIDE::规范评分},
    {2704, &ZQIDE::冗余清理},
    {2705, &ZQIDE::五行标注},
    {2706, &ZQIDE::架构分层检测},
    {2707, &ZQIDE::AST可视化导出},
    {2708, &ZQIDE::报错批量汇总},
    {2802, &ZQIDE::张量维度校验},
    {2803, &ZQIDE::模型权重预处理},
    {2804, &ZQIDE::AI推理流水测试},
    {2805, &ZQIDE::AI算力耗时报表},
    {2902, &ZQIDE::版本哈希归档},
    {2903, &ZQIDE::迭代变更差分},
    {2904, &ZQIDE::生成资产台账},
    {2905, &ZQIDE::交付包加密打包},
    {2906, &ZQIDE::SM3批量验签},
    {3001, &ZQIDE::加载案例},
    {3002, &ZQIDE::加载水电解案例},
    {3003, &ZQIDE::加载平抛运动案例},
    {3004, &ZQIDE::加载电路动态案例},
    {3101, &ZQIDE::命令_蓝图编辑器},
    {3102, &ZQIDE::命令_从源码生成蓝图},
    {3103, &ZQIDE::命令_保存画布},
    {3104, &ZQIDE::命令_加载画布},
};

bool 命令表有序() {
    return std::is_sorted(std::begin(命令表), std::end(命令表),
                          [](const 命令行& a, const 命令行& b) { return a.命令号 < b.命令号; }) &&
           std::adjacent_find(std::begin(命令表), std::end(命令表), [](const 命令行& a, const 命令行& b) {
               return a.命令号 == b.命令号;
           }) == std::end(命令表);
}

}  // namespace

void ZQIDE::执行命令(消息参数W 参数) {
    static const bool 有序 = 命令表有序();
    const int16_t 命令号 = static_cast<int16_t>(参数 & 0xFFFF);
    const 命令行* 行 = nullptr;
    if (有序) {
        const auto 位 = std::lower_bound(std::begin(命令表), std::end(命令表), 命令号,
                                         [](const 命令行& a, int16_t 号) { return a.命令号 < 号; });
        if (位 != std::end(命令表) && 位->命令号 == 命令号) 行 = 位;
    } else {
        for (const 命令行& 项 : 命令表)
            if (项.命令号 == 命令号) { 行 = &项; break; }
    }
    if (行) (this->*行->处理)();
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
    const uint32_t 数 = uint32_t(标签页列表.size());
    if (数 > 0) 切换标签页(int32_t((uint32_t(当前标签序号) + 1u) % 数));
}

void ZQIDE::命令_上一个标签() {
    const uint32_t 数 = uint32_t(标签页列表.size());
    if (数 > 0) 切换标签页(int32_t((数 + uint32_t(当前标签序号) - 1u) % 数));
}

void ZQIDE::命令_重置窗口布局() {
    if (!控件_->有主窗口()) return;
    控件_->填满工作区();
    追加编译日志("窗口布局已重置\r\n");
}

void ZQIDE::命令_新手模式() {
    界面模式 = 0;
    刷新界面模式菜单();
    追加编译日志("[阶段一] 界面模式已切换为: 新手简易模式\r\n");
}

void ZQIDE::命令_专业模式() {
    界面模式 = 1;
    刷新界面模式菜单();
    追加编译日志("[阶段一] 界面模式已切换为: 专业完整模式\r\n");
}

void ZQIDE::命令_AI生成() {
    if (控件_->存在(控件枚举::AI输出框)) 控件_->置文本(控件枚举::AI输出框, 面板换行(AI代码生成("通用")));
    追加编译日志("[AI面板] 代码生成按钮已点击\r\n");
}

void ZQIDE::命令_AI面板(int, std::string (ZQIDE::*回答)(const std::string&), const char* 日志) {
    const std::string 文本 = 取编辑器文本();
    const std::string 输出 = 文本.empty() ? "当前编辑框为空,请先输入代码" : (this->*回答)(文本);
    if (控件_->存在(控件枚举::AI输出框)) 控件_->置文本(控件枚举::AI输出框, 面板换行(输出));
    追加编译日志(日志);
}

void ZQIDE::命令_AI纠错() { 命令_AI面板(2052, &ZQIDE::AI代码纠错, "[AI面板] 代码纠错按钮已点击\r\n"); }
void ZQIDE::命令_AI重构() { 命令_AI面板(2053, &ZQIDE::AI代码重构, "[AI面板] 代码重构按钮已点击\r\n"); }
void ZQIDE::命令_AI解释() { 命令_AI面板(2054, &ZQIDE::AI代码解释, "[AI面板] 代码解释按钮已点击\r\n"); }

// A null instance stands for the program's own module.
void ZQIDE::命令_蓝图编辑器() { 打开蓝图编辑器(nullptr, 主窗口); }

void ZQIDE::命令_蓝图提示(const char* 文本) { 交互_->消息框(文本, "提示", 框图标枚举::信息); }
void ZQIDE::命令_从源码生成蓝图() { 命令_蓝图提示("从ZQ源码生成蓝图功能将在后续版本实现"); }
void ZQIDE::命令_保存画布() { 命令_蓝图提示("请在蓝图编辑器窗口中保存画布"); }
void ZQIDE::命令_加载画布() { 命令_蓝图提示("请在蓝图编辑器窗口中加载画布"); }
