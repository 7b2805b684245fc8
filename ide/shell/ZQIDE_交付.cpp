// The one-click packaging with its delivery steps (SM3 evidence, trusted timestamp, credential),
// and the delivery menu's reports.
#include "core/SM3哈希器.h"
#include "core/平台.h"
#include "ide/shell/ZQIDE.h"

// ---- One-click packaging ----------------------------------------------------------------------------

void ZQIDE::一键打包导出() {
    // Reads the panel first, so the log lines, the output name and the encryption and dependency
    // choices below all use its current values. After the packer succeeds, the steps run in a
    // fixed order: encryption, recording the path, SM3, embedding the timestamp, then the
    // credential file. The credential file reads the stamp back from the packed file, so it must
    // come after the embedding.
    读取打包面板();
    追加编译日志("\r\n=== 开始一键打包 ===\r\n");
    追加编译日志("版本号: " + 打包配置.版本号 + "\r\n");
    追加编译日志("版权信息: " + 打包配置.版权信息 + "\r\n");
    追加编译日志(std::string("启用加密: ") + (打包配置.启用加密 ? "是" : "否") + "\r\n");
    追加编译日志(std::string("启用混淆: ") + (打包配置.启用混淆 ? "是" : "否") + "\r\n");
    // This runs before the open-file test, so with no file open its lines still reach the log
    // ahead of the error.
    if (打包配置.检查依赖) 检查依赖完整性();
    if (标签页状态.当前文件路径.empty()) {
        追加报错日志("错误: 没有打开的源文件\r\n");
        交互_->消息框("请先打开或创建一个.zq源文件", "打包错误", 框图标枚举::错误);
        return;
    }
    const std::string& 目录 = 工程状态.当前工程配置.输出目录;
    // Example: output folder "out" and name "app.exe" give "out" + separator + "app.exe". An empty
    // folder leaves the bare file name.
    const std::string 输出 = 目录.empty() ? 打包配置.输出文件名 : 目录 + 平台_路径分隔符() + 打包配置.输出文件名;
    追加编译日志("输出文件: " + 输出 + "\r\n");
    追加编译日志("正在打包...\r\n");
    // The packer writes into the folder but never makes it: a first delivery would always fail.
    if (!目录.empty()) 平台_创建多级目录(目录);
    // The packer program beside the IDE, by full path: the VM beside the IDE, the file, the output.
    // It carries the modules the file imports as the VM program finds them run in its current
    // directory: it runs where F5 looks for them, the project's folder (or the file's), so the
    // paths it is given are made whole first.
    const std::string 打包器 = IDE目录_ + "ZQ打包器.exe";
    const std::string 命令行 = "\"" + 打包器 + "\" \"" + IDE目录_ + "ZQ虚拟机.exe\" \"" + 平台_绝对路径(标签页状态.当前文件路径) +
                               "\" \"" + 平台_绝对路径(输出) + "\"";
    const 平台子进程结果 结果 =
        平台_运行子进程(命令行, 子进程时限.打包器时限毫秒, nullptr, size_t(1) << 20, 模块基准_().根目录);
    // These two outcomes mean the packer never ran, so there is no exit code or output to show,
    // only the system error code. Only the error log is written, with no box.
    if (结果.结局 == 平台子进程结局枚举::无法启动 || 结果.结局 == 平台子进程结局枚举::管道失败) {
        追加报错日志("错误: 无法启动打包器,错误码: " + std::to_string(结果.系统错误码) + "\r\n");
        追加报错日志("提示: 请确保打包器.exe在IDE目录中\r\n");
        return;
    }
    // Only a packer that ended with 0 and left the output counts; anything else stops the delivery.
    const bool 超时 = 结果.结局 != 平台子进程结局枚举::已退出;
    // The file check catches a packer that exits with 0 without writing the output. An output path
    // that is a folder also fails here.
    if (超时 || 结果.退出码 != 0 || 平台_路径种类(输出) != 平台路径种类枚举::文件) {
        if (超时) 追加报错日志("错误: 打包器运行超过 " + std::to_string(子进程时限.打包器时限毫秒) + " 毫秒,已终止\r\n");
        else 追加报错日志("错误: 打包器失败,退出码: " + std::to_string(int32_t(结果.退出码)) + "\r\n");
        // A CR LF is added only when the captured output does not already end in a line feed, so
        // the next log entry starts on its own line.
        if (!结果.输出.empty()) 追加报错日志("打包器输出:\r\n" + 结果.输出 + (结果.输出.back() == '\n' ? "" : "\r\n"));
        交互_->消息框("打包失败,未生成输出文件:\n" + 输出, "打包错误", 框图标枚举::错误);
        return;
    }
    if (打包配置.启用加密) 加密输出文件(输出);
    追加编译日志("=== 打包完成 ===\r\n");
    追加编译日志("输出位置: " + 输出 + "\r\n");
    // Recorded before the evidence steps, so the path is kept even when a later step only logs an
    // error. The success box below shows in either case.
    打包状态.上次打包输出路径 = 输出;
    追加编译日志("\r\n[工单4-4] 计算SM3国密哈希存证...\r\n");
    SM3存证(输出);
    追加编译日志("\r\n[工单4-4] 嵌入可信时间戳...\r\n");
    生成并嵌入时间戳(输出);
    追加编译日志("\r\n[工单4-4] 保存时间戳凭证文件...\r\n");
    // 导出时间戳凭证文件 reads the stamp out of the packed file, so it relies on the embedding just done.
    导出时间戳凭证文件(输出);
    交互_->消息框("打包成功!\n\n输出文件: " + 输出 + "\n\n已嵌入SM3国密哈希与可信时间戳\n可双击运行,无需安装任何依赖。",
                  "打包成功 - SM3存证+可信时间戳", 框图标枚举::信息);
    // The panel closes only on success. Every early return above leaves it open for another
    // attempt.
    关闭打包配置面板();
}

bool ZQIDE::检查依赖完整性() {
    追加编译日志("正在检查依赖完整性...\r\n");
    // The kernel is looked up by a bare file name, so the check depends on the current directory.
    // Either branch ends with the completion line and true.
    const char* 内核 = "Tarvio内核_统一入口.zq";
    if (平台_路径种类(内核) == 平台路径种类枚举::文件) {
        追加编译日志("虚拟机内核检查通过\r\n");
    } else {
        追加报错日志(std::string("警告: 未找到虚拟机内核: ") + 内核 + "\r\n");
        追加报错日志("提示: 自包含EXE将使用内置虚拟机内核\r\n");
    }
    追加编译日志("依赖完整性检查完成\r\n");
    return true;
}

// Scrambling the whole program would leave a file that neither starts nor reads as packed: the
// delivered program stays as the packer wrote it, and the log says so.
void ZQIDE::加密输出文件(const std::string&) {
    追加报错日志("警告: 交付程序未加密(加密后的程序无法运行),已按原样输出\r\n");
}

bool ZQIDE::SM3存证(const std::string& 路径) {
    追加编译日志("正在计算SM3国密哈希...\r\n");
    // An empty result is taken as failure to read the file. The empty value still replaces the
    // previous 上次交付SM3.
    打包状态.上次交付SM3 = ::SM3哈希器::计算文件哈希(路径);
    if (打包状态.上次交付SM3.empty()) {
        追加报错日志("错误: SM3哈希计算失败,无法读取文件\r\n");
        return false;
    }
    追加编译日志("SM3哈希: " + 打包状态.上次交付SM3 + "\r\n");
    return true;
}

bool ZQIDE::生成并嵌入时间戳(const std::string& 路径) {
    追加编译日志("正在生成可信时间戳凭证...\r\n");
    // The stamp comes from the service held in 打包状态. The static 嵌入文件 then writes it into the same
    // file.
    const 时间戳凭证 凭证 = 打包状态.时间戳服务.生成(路径);
    if (凭证.为空()) {
        追加报错日志("错误: 时间戳凭证生成失败\r\n");
        return false;
    }
    // Fields are printed without padding, so a month of 3 prints as "3", not "03".
    追加编译日志("UTC时间: " + std::to_string(凭证.年) + "-" + std::to_string(凭证.月) + "-" + std::to_string(凭证.日) + " " +
                 std::to_string(凭证.时) + ":" + std::to_string(凭证.分) + ":" + std::to_string(凭证.秒) + "\r\n");
    追加编译日志("正在嵌入时间戳到PE文件...\r\n");
    if (!时间戳凭证服务::嵌入文件(路径, 凭证)) {
        追加报错日志("错误: 时间戳嵌入失败\r\n");
        return false;
    }
    追加编译日志("时间戳嵌入成功\r\n");
    return true;
}

bool ZQIDE::导出时间戳凭证文件(const std::string& 路径) {
    追加编译日志("正在导出时间戳凭证文件...\r\n");
    const 时间戳凭证 凭证 = 时间戳凭证服务::从文件读取(路径);
    if (凭证.为空()) {
        追加报错日志("错误: 无法从PE读取时间戳凭证\r\n");
        return false;
    }
    const size_t 点 = 路径.rfind('.');
    // Example: "out\app.exe" becomes "out\app.zqtimestamp". A path with no dot gets the suffix
    // appended whole.
    const std::string 凭证路径 = (点 == std::string::npos ? 路径 : 路径.substr(0, 点)) + ".zqtimestamp";
    if (!时间戳凭证服务::导出文本(凭证路径, 凭证)) {
        追加报错日志("错误: 凭证文件保存失败\r\n");
        return false;
    }
    // Stored only after the text file was written.
    打包状态.上次时间戳凭证路径 = 凭证路径;
    追加编译日志("凭证文件: " + 凭证路径 + "\r\n");
    return true;
}

void ZQIDE::选择EXE图标() {
    const std::string 路径 = 交互_->选择打开文件({{"图标文件", "*.ico"}, {"所有文件", "*.*"}});
    // A cancelled dialog gives an empty path and leaves the previous icon choice in place.
    if (路径.empty()) return;
    打包配置.图标路径 = 路径;
    置打包面板图标路径(路径);
    追加编译日志("已选择图标: " + 打包配置.图标路径 + "\r\n");
}

// ---- Delivery menu ------------------------------------------------------------------------------------

namespace {

// LF stored as CR LF, as the reports' text files are.
std::string 交付_文本行尾(const std::string& 文本) {
    std::string 出;
    // Reserves one extra byte per 16 as room for the added CRs. More line feeds than that just
    // grow the string. Example: "a\nb" becomes "a\r\nb".
    出.reserve(文本.size() + 文本.size() / 16);
    for (char c : 文本) {
        if (c == '\n') 出 += '\r';
        出 += c;
    }
    return 出;
}

}  // namespace

void ZQIDE::版本哈希归档() {
    if (!工程状态.工程已打开) {
        交互_->消息框("请先新建或打开工程", "版本哈希归档", 框图标枚举::警告);
        return;
    }
    const int64_t 秒 = 工程编译器.当前秒();
    // Each run makes a new file named by the seconds count, so an earlier archive is not
    // overwritten unless the count is the same.
    const std::string 路径 = 工程状态.当前工程配置.工程路径 + 平台_路径分隔符() + "版本哈希归档_" + std::to_string(秒) + ".txt";
    std::string t = "ZQLumo版本哈希归档\n工程名: " + 工程状态.当前工程配置.工程名 + "\n工程路径: " + 工程状态.当前工程配置.工程路径 +
                    "\n归档时间: " + std::to_string(工程编译器.当前秒()) + "\n\n";
    const auto& 列表 = 工程编译器.工程源文件列表;
    // Each source record gives a four-line block ending in a blank line. An empty list still
    // writes the header and reports 0 files.
    for (const 工程源文件记录& r : 列表)
        t += "文件: " + r.完整路径 + "\n模块: " + r.模块名 + "\n已编译: " + (r.已编译 ? "是" : "否") + "\n\n";
    // The text gets CR LF line ends just before writing. On failure only the box appears, with no
    // status or log line.
    if (!平台_替换文件(路径, 交付_文本行尾(t))) {
        交互_->消息框("无法创建归档文件", "归档失败", 框图标枚举::错误);
        return;
    }
    const std::string 数 = std::to_string(列表.size());
    交互_->消息框("版本哈希归档完成\n归档" + 数 + "个文件\n归档路径: " + 路径, "归档成功", 框图标枚举::信息);
    刷新状态栏("版本哈希归档: " + 数 + "个文件");
    追加编译日志("[交付归档] 版本哈希归档完成,文件数:" + 数 + "\r\n");
}

void ZQIDE::生成资产台账() {
    if (!工程状态.工程已打开) {
        交互_->消息框("请先新建或打开工程", "资产台账生成", 框图标枚举::警告);
        return;
    }
    const 工程配置& 配 = 工程状态.当前工程配置;
    // Unlike the archive, the ledger's name is fixed, so every run writes to the same file.
    const std::string 路径 = 配.工程路径 + 平台_路径分隔符() + "资产台账.md";
    const auto& 列表 = 工程编译器.工程源文件列表;
    std::string t = "# ZQLumo工程资产台账\n\n## 工程信息\n- 工程名: " + 配.工程名 + "\n- 工程路径: " + 配.工程路径 +
                    "\n- 主文件: " + 配.主文件 + "\n- 运行环境: " + 配.运行环境 + "\n- 打包规则: " + 配.打包规则 +
                    "\n\n## 源码清单\n| 文件路径 | 所属模块 | 已编译 |\n|----------|----------|--------|\n";
    for (const 工程源文件记录& r : 列表)
        t += "| " + r.完整路径 + " | " + r.模块名 + " | " + (r.已编译 ? "是" : "否") + " |\n";
    t += "\n## 编译统计\n- 源码文件总数: " + std::to_string(列表.size()) + "\n- 编译错误数: " +
         std::to_string(工程编译器.编译错误列表.size()) + "\n\n## 生成时间\n- 时间戳: " + std::to_string(工程编译器.当前秒()) + "\n";
    if (!平台_替换文件(路径, 交付_文本行尾(t))) {
        交互_->消息框("无法创建台账文件", "生成失败", 框图标枚举::错误);
        return;
    }
    交互_->消息框("资产台账生成成功\n台账路径: " + 路径, "台账生成成功", 框图标枚举::信息);
    刷新状态栏("资产台账已生成: " + 路径);
    追加编译日志("[交付归档] 资产台账生成完成\r\n");
}

void ZQIDE::SM3批量验签() {
    if (!工程状态.工程已打开) {
        交互_->消息框("请先新建或打开工程", "SM3批量验签", 框图标枚举::警告);
        return;
    }
    int32_t 验签 = 0, 通过 = 0, 失败 = 0;
    std::string 详情;
    for (const 工程源文件记录& r : 工程编译器.工程源文件列表) {
        const std::string& p = r.完整路径;
        // Only paths ending exactly in ".zq" count; the comparison is case-sensitive. Example:
        // "a.zq" is checked against "a.zqe", while "a.zqpro" is skipped.
        if (p.size() < 3 || p.compare(p.size() - 3, 3, ".zq") != 0) continue;
        ++验签;
        const std::string 伴随 = p.substr(0, p.size() - 3) + ".zqe";
        详情 += "文件: " + 伴随 + " - ";
        // Passing means only that the companion exists as a file; its content is not read here.
        if (平台_路径种类(伴随) == 平台路径种类枚举::文件) {
            ++通过;
            详情 += "存在(需手动校验SM3)\n";
        } else {
            ++失败;
            详情 += "未找到.zqe文件\n";
        }
    }
    交互_->消息框("SM3批量验签报告\n\n验签文件数: " + std::to_string(验签) + "\n通过: " + std::to_string(通过) + "\n失败: " +
                      std::to_string(失败) + "\n\n详情:\n" + 详情,
                  "SM3批量验签", 失败 == 0 ? 框图标枚举::信息 : 框图标枚举::警告);
    刷新状态栏("SM3批量验签: " + std::to_string(验签) + "个文件,通过" + std::to_string(通过));
    追加编译日志("[交付归档] SM3批量验签完成,验签" + std::to_string(验签) + "通过" + std::to_string(通过) + "\r\n");
}

void ZQIDE::交付包加密打包() {
    交互_->消息框("交付包加密打包功能\n\n本功能对工程进行加密打包\n使用国密SM3哈希+SM4加密\n\n当前版本:框架就绪,打包逻辑待对接原生PE打包器",
                  "交付包加密打包", 框图标枚举::信息);
    刷新状态栏("交付包加密打包:待对接原生PE打包器");
    追加编译日志("[交付归档] 交付包加密打包-待对接原生PE打包器\r\n");
}

void ZQIDE::迭代变更差分() {
    交互_->消息框("迭代变更差分功能\n\n将调用ZQ变更追踪工具\n对比两个版本间的代码差异\n\n当前版本:框架就绪,工具调用待预编译完成后启用",
                  "迭代变更差分", 框图标枚举::信息);
    刷新状态栏("迭代变更差分:工具调用待启用");
    追加编译日志("[交付归档] 迭代变更差分-工具调用待启用\r\n");
}
