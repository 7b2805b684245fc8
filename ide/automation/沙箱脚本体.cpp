#include "ide/automation/沙箱脚本体.h"
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"
#include "ide/automation/自动化内置.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/停止请求.h"
#include "interpreter/解释器.h"
#include "interpreter/运行时错误.h"
#include "library/列表字典.h"
#include "library/文件.h"
#include "library/文本.h"
#include "library/时间.h"
#include "library/目录与路径.h"
#include "library/输出与转换.h"

namespace {

const 内置登记项 沙箱基础表[] = {
    {U"文本长度", 内置_文本长度},       {U"文本连接", 内置_文本连接},       {U"到文本", 内置_到文本},
    {U"文本", 内置_到文本},             {U"到数字", 内置_到数字},           {U"列表长度", 内置_列表长度},
    {U"列表追加", 内置_列表追加},       {U"整数转换", 内置_整数转换},       {U"文本截取左侧", 内置_文本截取左侧},
    {U"文本截取", 内置_文本截取},       {U"文本截取中间", 内置_文本截取中间}, {U"文本查找", 内置_文本查找},
    {U"以开始", 内置_以开始},           {U"以结束", 内置_以结束},           {U"字符编码值", 内置_字符编码值},
    {U"从编码生成字符", 内置_从编码生成字符}, {U"列表查询", 内置_列表查询}, {U"列表移除", 内置_列表移除},
    {U"字典查询", 内置_字典查询},       {U"字典长度", 内置_字典长度},       {U"字典包含", 内置_字典包含},
    {U"字典移除", 内置_字典移除},       {U"字典设置", 内置_字典设置},       {U"字典键列表", 内置_字典键列表},
    {U"字典值列表", 内置_字典值列表},   {U"字典清空", 内置_字典清空},       {U"当前时间毫秒", 内置_当前时间毫秒},
    {U"文件存在检查", 内置_文件存在检查},
};

// The file builtins that touch a file, with the answer of a refusal.
struct 受控文件内置 {
    const char32_t* 名称;
    内置函数指针 处理;
    bool 拒绝为文本;  // 文件读取 answers the empty text, the others false
};
const 受控文件内置 受控文件表[] = {
    {U"文件读取", 内置_文件读取, true},
    {U"文件写入", 内置_文件写入, false},
    {U"文件删除", 内置_文件删除, false},
};

值 受控调用(自动化宿主& 宿, const 受控文件内置& 项, 解释器& 解, 值列表& 参) {
    const std::string 路径 =
        !参.empty() && 参[0].类型 == 值类型枚举::文本 ? utf32转utf8(参[0].取文本()) : std::string();
    const 权限判定 判 = 判定沙箱权限(宿.沙箱().当前脚本权限级别.load(), "文件读写", 路径, 宿.工程路径());
    if (!判.日志.empty()) 宿.追加报错日志(判.日志 + "\r\n");
    if (!判.允许) return 项.拒绝为文本 ? 值(std::u32string()) : 值::从布尔(false);
    return 项.处理(解, 参);
}

void 登记受控(解释器& 解, 自动化宿主& 宿, const 受控文件内置& 项) {
    自动化宿主* 宿址 = &宿;
    const 受控文件内置* 项址 = &项;
    解.注册内置函数(项.名称, 内置可调用([宿址, 项址](解释器& 解2, 值列表& 参) { return 受控调用(*宿址, *项址, 解2, 参); }));
}

void 体_编译行(自动化宿主& 宿, const std::string& 文本) { 宿.追加编译日志(文本 + "\r\n"); }

}  // namespace

void 注册沙箱基础内置(解释器& 解, 自动化宿主& 宿主, 脚本输出缓冲& 缓冲) {
    脚本输出缓冲* 缓 = &缓冲;
    解.注册内置函数(U"输出", 内置可调用([缓](解释器&, 值列表& 参) {
        const std::string 行 = 输出行文本(参);
        std::lock_guard<std::mutex> 锁(缓->锁);
        缓->文本 += 行;
        return 值();
    }));
    for (const auto& 项 : 沙箱基础表) 解.注册内置函数(项.名称, 项.处理);
    // Registered in the basic order: 文件读取, 文件写入, 文件删除, then the folder pair.
    for (const auto& 项 : 受控文件表) 登记受控(解, 宿主, 项);
    解.注册内置函数(U"目录存在检查", 内置_目录存在检查);
    static const 受控文件内置 目录创建项{U"目录创建", 内置_目录创建, false};
    登记受控(解, 宿主, 目录创建项);
}

沙箱执行结果 执行沙箱脚本体(自动化宿主& 宿, const std::string& 文本, const std::string& 路径, int32_t 级别,
                            int32_t 阈值毫秒) {
    沙箱执行结果 果;
    沙箱状态& 态 = 宿.沙箱();
    态.当前脚本权限级别.store(级别);
    态.置当前脚本路径(路径);
    态.接口调用计数.清零();
    态.沙箱运行中.store(true);
    const uint32_t 起 = 宿.毫秒计数();
    体_编译行(宿, "[沙箱] 开始执行自动化脚本: " + 路径);
    脚本输出缓冲 缓冲;
    try {
        体_编译行(宿, "[诊断] 即将启动词法分析");
        词法分析器 词法(文本);
        std::vector<令牌> 令牌表 = 词法.分析();
        体_编译行(宿, "[诊断] 词法分析完成,令牌总数:" + std::to_string(令牌表.size()));
        体_编译行(宿, "[诊断] 即将启动语法AST解析");
        语法分析器 语法(std::move(令牌表));
        std::shared_ptr<程序节点> 树 = 语法.解析();
        体_编译行(宿, "[诊断] 语法解析完成,AST构建成功");
        {
            解释器 解(解释器::不注册核心内置);
            解.池线程可停止 = true;
            注册沙箱基础内置(解, 宿, 缓冲);
            注册自动化内置(解, 宿);
            解.执行(树);
        }
        果.输出 = std::move(缓冲.文本);
        果.成功 = true;
        体_编译行(宿, "[沙箱] 脚本执行完成");
    } catch (const 停止请求信号&) {
        throw;  // the runner reports the stop
    } catch (const Lumo异常& 异) {
        果.错误 = "沙箱执行异常: 未捕获的Lumo异常(行" + std::to_string(异.行号) + "): " + utf32转utf8(异.值对象.转文本());
    } catch (const std::exception& 异) {
        果.错误 = "沙箱执行异常: " + 报告文本(异);
    } catch (...) {
        果.错误 = "沙箱执行未知异常(C++异常或SEH异常已捕获)";
    }
    if (!果.错误.empty()) 宿.追加报错日志("[沙箱] " + 果.错误 + "\r\n");
    const uint32_t 耗时 = 宿.毫秒计数() - 起;
    果.耗时毫秒 = 耗时 > INT32_MAX ? INT32_MAX : static_cast<int32_t>(耗时);
    if (果.耗时毫秒 > 阈值毫秒) {
        果.成功 = false;
        果.错误 = "沙箱错误:脚本执行超时(" + std::to_string(果.耗时毫秒) + "毫秒)";
        宿.追加报错日志("[沙箱] " + 果.错误 + "\r\n");
    }
    态.复位();
    if (!果.输出.empty()) 宿.追加运行输出(果.输出);
    if (果.成功) 宿.追加运行输出("[沙箱] 执行成功,耗时" + std::to_string(果.耗时毫秒) + "毫秒\r\n");
    return 果;
}
