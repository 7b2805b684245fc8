// The core builtin table. Each family lists its registrations in the order of the core table;
// the families follow each other in the order of their first registration. A name registered
// twice (文本截取, 文本截取中间, 文本查找, 文本查找从, 当前时间毫秒) is registered twice within its
// own family, so the later handler stays, exactly as in one interleaved table. A family joins the
// table with one line in 核心内置族 below.
#include <span>
#include "interpreter/解释器.h"
#include "library/HTTP请求.h"
#include "library/JSON内置.h"
#include "library/世界模型.h"
#include "library/参数与环境.h"
#include "library/并发.h"
#include "library/位图.h"
#include "library/回放.h"
#include "library/审计链.h"
#ifdef _WIN32
#include "library/动态库调用.h"
#include "library/文件对话框.h"
#endif
#include "library/数据存储.h"
#include "library/列表字典.h"
#include "library/数学.h"
#include "library/文件.h"
#include "library/目录与路径.h"
#include "library/文本.h"
#include "library/时间.h"
#include "library/正则.h"
#include "library/状态机.h"
#include "library/目标树.h"
#include "library/记忆.h"
#include "library/输出与转换.h"
#include "library/文本.h"
#include "library/列表字典.h"
#include "library/时间.h"

namespace {

// Output, conversion and maths.
const 内置登记项 输出转换数学族[] = {
    {U"输出", 内置_输出},
    {U"输出换行", 内置_输出换行},
    {U"到文本", 内置_到文本},
    {U"文本", 内置_到文本},
    {U"转文本", 内置_到文本},
    {U"到数字", 内置_到数字},
    {U"转数字", 内置_到数字},
    {U"整数转换", 内置_整数转换},
    {U"绝对值", 内置_绝对值},
    {U"平方根", 内置_平方根},
    {U"钳制", 内置_钳制},
    {U"四舍五入", 内置_四舍五入},
    {U"最大值", 内置_最大值},
    {U"最小值", 内置_最小值},
    {U"文本转数字", 内置_文本转数字},
    {U"数字转文本", 内置_数字转文本},
};

// Texts. 文本截取, 文本截取中间, 文本查找 and 文本查找从 keep their place in both halves of the
// table; the later registration is the one scripts reach.
const 内置登记项 文本族[] = {
    {U"文本长度", 内置_文本长度},
    {U"长度", 内置_文本长度},
    {U"文本连接", 内置_文本连接},
    {U"文本连接列表", 内置_文本连接列表},
    {U"文本截取左侧", 内置_文本截取左侧},
    {U"文本截取", 内置_文本截取},
    {U"文本截取中间", 内置_文本截取中间},
    {U"文本查找", 内置_文本查找},
    {U"文本查找从", 内置_文本查找从},
    {U"按行拆分", 内置_按行拆分},
    {U"文本修剪", 内置_文本修剪},
    {U"文本分割净字段", 内置_文本分割净字段},
    {U"以开始", 内置_以开始},
    {U"以结束", 内置_以结束},
    {U"字符编码值", 内置_字符编码值},
    {U"从编码生成字符", 内置_从编码生成字符},
    {U"文本替换", 内置_文本替换},
    {U"SM3哈希", 内置_SM3哈希},
    {U"文本分割", 内置_文本分割},
    {U"文本包含", 内置_文本包含},
    {U"文本转大写", 内置_文本转大写},
    {U"文本转小写", 内置_文本转小写},
    {U"文本反转", 内置_文本反转},
    {U"文本重复", 内置_文本重复},
    {U"文本查找", 内置_文本查找},
    {U"文本查找从", 内置_文本查找从},
    {U"文本截取", 内置_文本截取},
    {U"文本截取中间", 内置_文本截取中间},
};

// Lists and dictionaries.
const 内置登记项 列表字典族[] = {
    {U"列表长度", 内置_列表长度},
    {U"列表追加", 内置_列表追加},
    {U"列表求和", 内置_列表求和},
    {U"列表查询", 内置_列表查询},
    {U"列表移除", 内置_列表移除},
    {U"字典查询", 内置_字典查询},
    {U"字典长度", 内置_字典长度},
    {U"字典包含", 内置_字典包含},
    {U"字典移除", 内置_字典移除},
    {U"字典设置", 内置_字典设置},
    {U"字典键列表", 内置_字典键列表},
    {U"字典值列表", 内置_字典值列表},
    {U"字典清空", 内置_字典清空},
    {U"列表删除", 内置_列表删除},
    {U"列表添加", 内置_列表追加},
    {U"列表创建", 内置_列表创建},
    {U"字典创建", 内置_字典创建},
};

// Time.
const 内置登记项 时间族[] = {
    {U"当前时间毫秒", 内置_当前时间毫秒},
    {U"睡眠", 内置_睡眠},
    {U"当前日期", 内置_当前日期},
    {U"当前时间毫秒", 内置_当前时间毫秒},
    {U"当前时间文本", 内置_当前时间文本},
    {U"格式化时间", 内置_格式化时间},
    {U"当前时间戳秒", 内置_当前时间戳秒},
};

// Files.
const 内置登记项 文件族[] = {
    {U"文件存在检查", 内置_文件存在检查},
    {U"文件读取", 内置_文件读取},
    {U"文件写入", 内置_文件写入},
    {U"文件删除", 内置_文件删除},
    {U"文件追加", 内置_文件追加},
    {U"文件复制", 内置_文件复制},
    {U"文件重命名", 内置_文件重命名},
    {U"文件大小", 内置_文件大小},
    {U"读取文本文件", 内置_读取文本文件},
    {U"写入文本文件", 内置_写入文本文件},
    {U"追加文本文件", 内置_追加文本文件},
    {U"文件是否存在", 内置_文件存在检查},
};

// Web requests with a JSON body.
const 内置登记项 网络族[] = {
    {U"网络发送请求", 内置_网络发送请求},
    {U"网络发送请求加密", 内置_网络发送请求加密},
};

// Directories and paths.
const 内置登记项 目录路径族[] = {
    {U"目录存在检查", 内置_目录存在检查},
    {U"目录创建", 内置_目录创建},
    {U"目录列表", 内置_目录列表},
    {U"获取当前目录", 内置_获取当前目录},
    {U"设置当前目录", 内置_设置当前目录},
    {U"路径拼接", 内置_路径拼接},
    {U"路径文件名", 内置_路径文件名},
    {U"路径目录", 内置_路径目录},
    {U"目录是否存在", 内置_目录存在检查},
    {U"取当前目录", 内置_获取当前目录},
};

// The key-value data store.
const 内置登记项 数据存储族[] = {
    {U"存数据", 内置_存数据},
    {U"取数据", 内置_取数据},
    {U"删数据", 内置_删数据},
    {U"数据键列表", 内置_数据键列表},
};

// Event channels, timers and yin tasks.
const 内置登记项 并发族[] = {
    {U"订阅", 内置_订阅},
    {U"发事件", 内置_发事件},
    {U"派发", 内置_派发},
    {U"定时器", 内置_定时器},
    {U"异步派发", 内置_异步派发},
    {U"阴启", 内置_阴启},
    {U"汇合", 内置_汇合},
    {U"设阴层并发度", 内置_设阴层并发度},
    {U"停止线程池", 内置_停止线程池},
};

// State machines, memories, world models and goal trees.
const 内置登记项 状态机族[] = {
    {U"创建状态机", 内置_创建状态机},
    {U"加转移", 内置_加转移},
    {U"删转移", 内置_删转移},
    {U"喂事件", 内置_喂事件},
    {U"当前态", 内置_当前态},
};

const 内置登记项 记忆族[] = {
    {U"记忆", 内置_记忆},
    {U"记忆写", 内置_记忆写},
    {U"记忆读", 内置_记忆读},
    {U"记忆巩固", 内置_记忆巩固},
    {U"记忆快照", 内置_记忆快照},
};

const 内置登记项 世界模型族[] = {
    {U"世界模型", 内置_世界模型},
    {U"世界更新", 内置_世界更新},
    {U"世界查询", 内置_世界查询},
    {U"世界写入", 内置_世界写入},
    {U"世界落盘", 内置_世界落盘},
};

const 内置登记项 目标树族[] = {
    {U"目标树", 内置_目标树},
    {U"加子目标", 内置_加子目标},
    {U"删目标", 内置_删目标},
    {U"选目标", 内置_选目标},
    {U"完成目标", 内置_完成目标},
    {U"失败目标", 内置_失败目标},
    {U"目标态", 内置_目标态},
};

// The audit chain and its replay.
const 内置登记项 审计族[] = {
    {U"开审计", 内置_开审计},
    {U"回放", 内置_回放},
};

#ifdef _WIN32
// Native library calls (Windows only).
const 内置登记项 动态库族[] = {
    {U"调用DLL", 内置_调用DLL},
    {U"调用动态库", 内置_调用DLL},
};

// File dialogs (Windows only); they close the core table.
const 内置登记项 文件对话框族[] = {
    {U"打开文件对话框", 内置_打开文件对话框},
    {U"保存文件对话框", 内置_保存文件对话框},
};
#endif

// Bitmap reading.
const 内置登记项 位图族[] = {
    {U"读取位图信息", 内置_读取位图信息},
    {U"读取像素灰度", 内置_读取像素灰度},
    {U"读取位图灰度", 内置_读取位图灰度},
};

// JSON: the names of one row share a handler.
const 内置登记项 JSON族[] = {
    {U"解析JSON", 内置_解析JSON},
    {U"生成JSON", 内置_生成JSON},
    {U"读取JSON文件", 内置_读取JSON文件},
    {U"写入JSON文件", 内置_写入JSON文件},
    {U"JSON查询", 内置_JSON查询},
    {U"JSON路径查询", 内置_JSON路径查询},
    {U"JSON类型", 内置_JSON类型},
    {U"JSON解析", 内置_解析JSON},
    {U"JSON生成", 内置_生成JSON},
    {U"读取JSON文本", 内置_解析JSON},
    {U"解析JSON文本", 内置_解析JSON},
    {U"JSON转文本", 内置_生成JSON},
    {U"生成JSON文本", 内置_生成JSON},
    {U"读取JSON", 内置_读取JSON文件},
    {U"保存JSON文件", 内置_写入JSON文件},
};

// Script arguments, the program's path and the environment.
const 内置登记项 参数环境族[] = {
    {U"参数数量", 内置_参数数量},
    {U"取参数", 内置_取参数},
    {U"全部参数", 内置_全部参数},
    {U"程序路径", 内置_程序路径},
    {U"取环境变量", 内置_取环境变量},
};

// Regular expressions.
const 内置登记项 正则族[] = {
    {U"正则匹配", 内置_正则匹配},
    {U"正则查找", 内置_正则查找},
    {U"正则替换", 内置_正则替换},
};

const std::span<const 内置登记项> 核心内置族[] = {
    输出转换数学族,
    文本族,
    列表字典族,
    时间族,
    文件族,
    网络族,
    目录路径族,
    数据存储族,
    并发族,
    状态机族,
    记忆族,
    世界模型族,
    目标树族,
    审计族,
#ifdef _WIN32
    动态库族,
#endif
    位图族,
    JSON族,
    参数环境族,
    正则族,
#ifdef _WIN32
    文件对话框族,
#endif
};

}  // namespace

void 解释器::初始化内置函数() {
    for (const auto& 族 : 核心内置族)
        for (const 内置登记项& 项 : 族) 注册内置函数(项.名称, 项.处理);
}
