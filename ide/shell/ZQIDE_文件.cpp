// Opening and saving files, and the project settings file.
#include "ide/shell/ZQIDE.h"
#include "core/平台.h"
#include "ide/run/哈希工具.h"

namespace {

const std::vector<文件筛选> 源码筛选 = {{"ZQ源码文件 (*.zq)", "*.zq"}, {"所有文件 (*.*)", "*.*"}};

bool 文件_是字节码路径(const std::string& 路径) {
    if (路径.size() < 4) return false;
    std::string 尾 = 路径.substr(路径.size() - 4);
    for (char& c : 尾) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return 尾 == ".zqe";
}

}  // namespace


std::string ZQIDE::选择打开路径() { return 交互_->选择打开文件(源码筛选); }
std::string ZQIDE::选择保存路径() { return 交互_->选择保存文件(源码筛选, "zq"); }

void ZQIDE::打开文件() {
    const std::string 路径 = 选择打开路径();
    if (!路径.empty()) 打开路径(路径);
}

void ZQIDE::打开路径(const std::string& 路径) {
    if (含归档标记(路径)) {
        交互_->消息框("该文件位于已冻结的旧版产品归档目录中:\n" + 路径 +
                          "\n\n归档目录中的文件不再在IDE中打开,如需查阅请使用文件管理器访问。",
                      "归档文件拦截", 框图标枚举::警告);
        追加报错日志("[M7] 已拦截归档路径文件: " + 路径 + "\r\n");
        return;
    }
    if (需要哈希校验(路径)) {
        if (!校验ZQE文件(路径)) {
            交互_->消息框("ZQE字节码文件SM3国密校验失败!\n文件可能已被篡改,拒绝加载。\n\n"
                          "请使用ZQ哈希工具.exe重新生成哈希,或还原文件原始版本。",
                          "SM3防篡改校验阻断", 框图标枚举::错误);
            追加报错日志("SM3校验失败,已阻断打开ZQE文件: " + 路径 + "\r\n");
            return;
        }
        追加编译日志("ZQE文件SM3校验通过: " + 路径 + "\r\n");
    }
    for (size_t i = 0; i < 标签页状态.标签页列表.size(); ++i)
        if (标签页状态.标签页列表[i].文件路径 == 路径) {
            切换标签页(int32_t(i));
            控件_->编辑器取焦点();
            追加输出("已切换到已打开标签: " + 路径 + "\r\n");
            return;
        }
    std::string 字节;
    if (!平台_读取文件(路径, 字节)) {
        交互_->消息框("无法打开文件", "错误", 框图标枚举::错误);
        return;
    }
    装入新标签(路径文件名(路径), 路径, 字节);
    追加输出("已打开: " + 路径 + "\r\n");
    刷新行号栏();
    刷新标签栏();
    解绑元数据引擎();
    刷新语法高亮();
    光标置于开头();
    工程状态.工程模式 = false;
    登记工程组件();
    追加编译日志("[P4.3] 单文件临时模式: 仅启用基础编辑+局部LSP,全量分析工具需打开工程启用\r\n");
    刷新服务状态();
    提示只读打开(路径);
}

void ZQIDE::保存文件() { 保存标签(标签页状态.当前标签序号); }

bool ZQIDE::保存标签(int32_t 序号, bool 询问中) {
    if (序号 < 0 || 序号 >= int32_t(标签页状态.标签页列表.size())) return false;
    const bool 是当前 = 序号 == 标签页状态.当前标签序号;
    // A file the editor could not hold exactly is never written over, changed or not.
    if (const std::string 原因 = 标签页状态.标签页列表[size_t(序号)].只读原因; !原因.empty()) {
        const std::string& 原路径 = 是当前 ? 标签页状态.当前文件路径 : 标签页状态.标签页列表[size_t(序号)].文件路径;
        交互_->消息框("该文件以只读方式打开(" + 原因 + "),已拒绝保存,原文件未改动:\n" + 原路径, "只读文件",
                      框图标枚举::警告);
        追加报错日志("错误: 已拒绝保存只读打开的文件: " + 原路径 + "\r\n");
        return false;
    }
    std::string 路径 = 是当前 ? 标签页状态.当前文件路径 : 标签页状态.标签页列表[size_t(序号)].文件路径;
    if (路径.empty()) {
        if (标签页状态.保存对话框打开中 || (!询问中 && 时钟_->毫秒计数() - 标签页状态.上次保存时刻 < 800u)) return false;
        标签页状态.保存对话框打开中 = true;
        路径 = 选择保存路径();
        标签页状态.保存对话框打开中 = false;
        标签页状态.上次保存时刻 = 时钟_->毫秒计数();
        if (路径.empty()) return false;
    }
    // A bytecode file opened as text would lose its binary content: it is never written back.
    if (文件_是字节码路径(路径)) {
        交互_->消息框("ZQE字节码文件是二进制文件,以文本方式保存会破坏其内容,已拒绝保存:\n" + 路径, "错误",
                      框图标枚举::错误);
        追加报错日志("错误: 已拒绝以文本覆盖ZQE字节码文件: " + 路径 + "\r\n");
        return false;
    }
    标签页记录& 记录 = 标签页状态.标签页列表[size_t(序号)];
    const std::string 文本 = 是当前 ? 取编辑器文本() : 记录.文本;
    const std::string 字节 = 还原文件字节(文本, 记录.基准文本, 记录.原貌);
    // Written beside the file and renamed over it: a failed save leaves the old file whole.
    if (!平台_替换文件(路径, 字节)) {
        交互_->消息框("无法保存文件", "错误", 框图标枚举::错误);
        return false;
    }
    // What was written is the file now: the text it reads back as, and its mark and line ends for
    // the next save, both from the bytes so that they always belong together.
    文件解读 写下 = 解读文件字节(字节);
    记录.原貌 = std::move(写下.原貌);
    记录.基准文本 = std::move(写下.文本);
    记录.文件路径 = 路径;
    记录.已修改 = false;
    if (路径.find_first_of("\\/") != std::string::npos) 记录.标题 = 路径文件名(路径);
    if (是当前) {
        标签页状态.当前文件路径 = 路径;
        标签页状态.已修改 = false;
    }
    刷新标签栏();
    追加输出("已保存: " + 路径 + "\r\n");
    if (分析服务.索引器已绑定) 分析服务.符号索引器.增量索引文件(路径);
    return true;
}

// ---- The project settings file ------------------------------------------------------------------

std::string ZQIDE::工程配置文件路径() {
    if (工程状态.当前工程配置.工程路径.empty()) return {};
    return 工程状态.当前工程配置.工程路径 + 平台_路径分隔符() + "项目配置文件.zqpro";
}

void ZQIDE::写入工程配置() {
    const std::string 路径 = 工程配置文件路径();
    if (路径.empty()) return;
    // Written whole beside the old file and renamed over it: a failed write keeps the old file.
    if (!平台_替换文件(路径, 工程配置文本(工程状态.当前工程配置))) return;
    追加编译日志("工程配置已保存(V2.0完整版): " + 路径 + "\r\n");
}

void ZQIDE::读取工程配置(const std::string& 路径) {
    std::string 文本;
    if (平台_读取文件(路径, 文本)) 解析工程配置(文本, 工程状态.当前工程配置);
}

void ZQIDE::显示工程配置() {
    if (!工程状态.工程已打开) {
        交互_->消息框("请先新建或打开工程", "提示", 框图标枚举::信息);
        return;
    }
    const 工程配置& 配 = 工程状态.当前工程配置;
    交互_->消息框("工程名: " + 配.工程名 + "\n工程路径: " + 配.工程路径 + "\n主文件: " + 配.主文件 + "\n输出目录: " +
                      配.输出目录 + "\n版本号: " + 配.版本号 + "\n启用加密: " + (配.启用加密 ? "是" : "否") +
                      "\n主题: " + 配.主题 + "\n",
                  "工程配置", 框图标枚举::信息);
    写入工程配置();
}

// ---- The hash tool ------------------------------------------------------------------------------

bool ZQIDE::校验ZQE文件(const std::string& 路径) {
    const 哈希校验结果 结果 = 执行哈希校验(IDE目录_, 路径, 子进程时限.哈希校验时限毫秒);
    if (结果.有框) 交互_->消息框(结果.文本, 结果.标题, 结果.图标);
    return 结果.放行;
}

void ZQIDE::调用哈希工具(const std::string& 动词, const std::string& 路径) {
    if (启动哈希工具(IDE目录_, 动词, 路径)) 刷新状态栏("已调用ZQ哈希工具: " + 动词);
    else 交互_->消息框("无法启动ZQ哈希工具.exe,请确认工具已安装。", "错误", 框图标枚举::错误);
}
