// The code-tool commands that do not read the editor text: the AST export's command line and its
// outcome, the compile-error summary, and the five commands that announce a tool not yet enabled.
#include "ide/intel/代码工具.h"
#include <algorithm>

namespace {

// Builds the full result that every outcome here with a status and a log uses: box, status and log
// are set and 新文本 stays empty, so no command in this file replaces the editor text.
代码工具结果 工具命令_结果(std::string 标题, std::string 文本, 框图标枚举 图标, std::string 状态, std::string 日志) {
    代码工具结果 结果;
    结果.框 = 工具消息框{std::move(标题), std::move(文本), 图标};
    结果.状态 = std::move(状态);
    结果.日志 = std::move(日志);
    return 结果;
}

struct 工具占位项 {
    int32_t 命令号;
    const char* 标题;
    const char* 文本;
    const char* 状态;
    const char* 日志;
};

// 工具_占位命令 scans this table in order and takes the first matching id, so each id must appear once;
// every log line ends in CR LF like the other log lines here.
const 工具占位项 工具占位表[] = {
    {2704, "冗余清理",
     "冗余代码清理功能\n\n本功能调用01集群\"03_代码冗余智能删减工具.zq\"\n请确保工具已预编译为.zqe并放置在工具目录\n\n"
     "当前版本:框架就绪,工具调用待预编译完成后启用",
     "冗余清理:工具调用待启用", "[代码增强] 冗余清理-工具调用待启用\r\n"},
    {2705, "五行标注",
     "五行属性标注功能\n\n本功能调用01集群\"04_函数五行属性自动标注工具.zq\"\n请确保工具已预编译为.zqe并放置在工具目录\n\n"
     "当前版本:框架就绪,工具调用待预编译完成后启用",
     "五行标注:工具调用待启用", "[代码增强] 五行标注-工具调用待启用\r\n"},
    {2803, "模型权重预处理",
     "模型权重预处理功能\n\n本功能调用03集群AI工具对模型权重文件进行预处理\n支持格式: 二进制权重/文本权重/标准化\n\n"
     "当前版本:框架就绪,工具调用待预编译完成后启用",
     "模型权重预处理:工具调用待启用", "[AI工具箱] 模型权重预处理-工具调用待启用\r\n"},
    {2804, "AI推理流水测试",
     "AI推理流水测试功能\n\n本功能对当前工程中的AI语法执行流水线测试\n包括:前向推理/批量预测/算力统计\n\n"
     "当前版本:框架就绪,需先编译AI语法",
     "AI推理流水测试:待编译AI语法", "[AI工具箱] AI推理流水测试-待编译AI语法\r\n"},
    {2805, "AI算力耗时报表",
     "AI算力耗时报表功能\n\n本功能汇总AI指令执行耗时,生成性能报表\n包括:向量运算/张量操作/模型载入/推理调度耗时统计\n\n"
     "当前版本:框架就绪,需先运行AI程序",
     "AI算力耗时报表:待运行AI程序", "[AI工具箱] AI算力耗时报表-待运行AI程序\r\n"},
};

}  // namespace

std::string AST导出输出路径(const std::string& 当前路径) { return 当前路径 + ".ast.bin"; }

bool AST导出命令行(const std::string& IDE目录, const std::string& 当前路径, std::string& 命令行) {
    const std::string 输出 = AST导出输出路径(当前路径);
    // Only the IDE folder and the source path are tested, because the output path is the source
    // path plus a suffix without quotes. On false, 命令行 is left as it was.
    if (IDE目录.find('"') != std::string::npos || 当前路径.find('"') != std::string::npos) return false;
    // No separator is put between the folder and the program name, so the folder must already end
    // in one. For example, "C:\ide\" and "a.zq" give "C:\ide\ZQ虚拟机.exe" 导出AST "a.zq"
    // "a.zq.ast.bin".
    命令行 = "\"" + IDE目录 + "ZQ虚拟机.exe\" 导出AST \"" + 当前路径 + "\" \"" + 输出 + "\"";
    return true;
}

代码工具结果 AST导出无文件() {
    代码工具结果 结果;
    结果.框 = 工具消息框{"AST可视化导出", "请先保存或打开文件", 框图标枚举::警告};
    return 结果;
}

代码工具结果 AST导出结果(const std::string& 输出路径, uint32_t 退出码) {
    const std::string 码 = std::to_string(退出码);  // unsigned: 3221225477, never a negative number
    const std::string 日志 = "[代码增强] AST可视化导出完成,退出码:" + 码 + "\r\n";
    // Only exit code 0 counts as success. The log line is the same for both outcomes and carries
    // the code either way.
    if (退出码 == 0)
        return 工具命令_结果("AST导出成功", "AST可视化导出成功\n导出路径: " + 输出路径, 框图标枚举::信息,
                         "AST导出成功: " + 输出路径, 日志);
    return 工具命令_结果("AST导出失败", "AST导出失败,退出码: " + 码, 框图标枚举::错误, "AST导出失败", 日志);
}

代码工具结果 AST导出启动失败(uint32_t 系统错误码) {
    const std::string 码 = std::to_string(系统错误码);
    return 工具命令_结果("AST导出失败", "无法启动ZQ虚拟机.exe,错误码: " + 码, 框图标枚举::错误, "AST导出失败",
                     "[代码增强] AST可视化导出失败,无法启动ZQ虚拟机.exe,错误码:" + 码 + "\r\n");
}

代码工具结果 AST导出运行结果(const std::string& 输出路径, const 平台子进程结果& 运行) {
    switch (运行.结局) {
    case 平台子进程结局枚举::已退出: return AST导出结果(输出路径, 运行.退出码);
    case 平台子进程结局枚举::无法启动:
    // A pipe failure is reported like a failed start, with the system error number and the box
    // saying the VM could not be started.
    case 平台子进程结局枚举::管道失败: return AST导出启动失败(运行.系统错误码);
    default: return AST导出结果(输出路径, 259);  // ended at the limit: still active when the wait ended
    }
}

代码工具结果 工具_报错批量汇总(const std::vector<std::string>& 错误信息) {
    if (错误信息.empty()) {
        代码工具结果 结果;
        结果.框 = 工具消息框{"报错批量汇总", "当前无编译错误记录\n请先执行编译操作", 框图标枚举::信息};
        return 结果;
    }
    const std::string N = std::to_string(错误信息.size());
    std::string 文本 = "ZQLumo编译错误批量汇总\n\n错误总数: " + N + "\n\n";
    // At most 50 messages go into the box. With 120 records, records 0 to 49 are listed, followed
    // by "...(仅显示前50条,共120条)", while the status and the log still give 120.
    const size_t 列数 = std::min<size_t>(错误信息.size(), 50);
    for (size_t i = 0; i < 列数; ++i) 文本 += 错误信息[i] + "\n";
    if (错误信息.size() > 50) 文本 += "\n...(仅显示前50条,共" + N + "条)";
    return 工具命令_结果("报错批量汇总", std::move(文本), 框图标枚举::警告, "报错汇总: " + N + " 条错误",
                     "[代码增强] 报错批量汇总完成,错误数:" + N + "\r\n");
}

代码工具结果 工具_占位命令(int32_t 命令号) {
    for (const 工具占位项& 项 : 工具占位表)
        if (项.命令号 == 命令号) return 工具命令_结果(项.标题, 项.文本, 框图标枚举::信息, 项.状态, 项.日志);
    // An unknown id gives an empty result, with no box, status, log or text.
    return {};
}
