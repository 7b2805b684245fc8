/*
 * Builds the debug views' texts from their records: each joins a header, one block per record and
 * a fallback line for an empty list, with CR LF line ends and 40-character rule lines.
 */
#include "ide/run/调试面板文本.h"

std::string 变量监视文本(const std::vector<监视变量记录>& 监视, int32_t 当前行, size_t 断点数, bool 调试中) {
    std::string 文本 = "=== 变量监视 ===\r\n当前行: " + std::to_string(当前行) + "\r\n断点数: " +
                       std::to_string(断点数) + "\r\n--------------------\r\n";
    for (const 监视变量记录& 变量 : 监视) 文本 += 变量.名称 + " = " + 变量.值 + "\r\n  类型: " + 变量.类型 + "\r\n";
    if (监视.empty()) 文本 += "(暂无监视变量)\r\n";
    文本 += "--------------------\r\n调试状态: ";
    文本 += 调试中 ? "运行中\r\n" : "已停止\r\n";
    return 文本;
}

std::string 调用栈文本(const std::vector<调用帧记录>& 帧) {
    std::string 文本 = "调用栈深度: " + std::to_string(帧.size()) + " 层\r\n" + std::string(40, '=') + "\r\n";
    if (帧.empty()) return 文本 + "(调用栈为空,尚未进入调试或无函数调用)\r\n";
    // Walks the frames backwards, so the vector's last frame is printed first and its first frame
    // last.
    for (auto 它 = 帧.rbegin(); 它 != 帧.rend(); ++它)
        文本 += "#" + std::to_string(它->帧号) + " [" + 它->五行模块 + "] " + 它->函数名 + "(" + 它->文件名 + ":" +
                std::to_string(它->行号) + ")\r\n  路径: " + 它->完整路径 + "\r\n" + std::string(40, '-') + "\r\n";
    return 文本;
}

std::string 变量分类文本(const std::vector<分类变量记录>& 变量) {
    std::string 文本 = "变量总数: " + std::to_string(变量.size()) + "\r\n" + std::string(40, '=') + "\r\n";
    // Groups print in this fixed order; a record whose 类别 is not 0, 1 or 2 is counted in the total
    // but never listed.
    static const struct { int32_t 类别; const char* 名称; } 组[] = {
        {1, "项目全局共享变量"}, {0, "模块私有变量"}, {2, "函数局部变量"}};
    for (const auto& g : 组) {
        bool 有 = false;
        for (const 分类变量记录& v : 变量) {
            if (v.类别 != g.类别) continue;
            // A heading goes out only before its group's first match, so an empty group prints
            // nothing.
            if (!有) 文本 += std::string("【") + g.名称 + "】\r\n";
            有 = true;
            文本 += "  " + v.名称 + " = " + v.值 + "  [类型:" + v.类型 + "]";
            if (g.类别 == 0) 文本 += "  [模块:" + v.模块 + "]";
            文本 += "\r\n";
        }
        if (有) 文本 += std::string(40, '-') + "\r\n";
    }
    if (变量.empty()) 文本 += "(暂无分类变量,在调试过程中会自动采集)\r\n";
    return 文本;
}

std::vector<std::string> 五行栈列表项(const std::vector<std::string>& 栈) {
    std::vector<std::string> 项;
    for (size_t i = 0; i < 栈.size(); ++i) 项.push_back("[" + std::to_string(i) + "] " + 栈[i]);
    // The top is the vector's back, repeated after the indexed items: {a, b} gives "[0] a", "[1]
    // b", ">> 当前顶层: b".
    if (!栈.empty()) 项.push_back(">> 当前顶层: " + 栈.back());
    return 项;
}
