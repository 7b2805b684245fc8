// The core builtin table. Each family lists its registrations in the order of the core table;
// the families follow each other in the order of their first registration. A name registered
// twice (文本截取, 文本截取中间, 文本查找, 文本查找从, 当前时间毫秒) is registered twice within its
// own family, so the later handler stays, exactly as in one interleaved table. A family joins the
// table with one line in 核心内置族 below.
#include <span>
#include "interpreter/解释器.h"
#include "library/列表字典.h"
#include "library/数学.h"
#include "library/文本.h"
#include "library/时间.h"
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

const std::span<const 内置登记项> 核心内置族[] = {
    输出转换数学族,
    文本族,
    列表字典族,
    时间族,
};

}  // namespace

void 解释器::初始化内置函数() {
    for (const auto& 族 : 核心内置族)
        for (const 内置登记项& 项 : 族) 注册内置函数(项.名称, 项.处理);
}
