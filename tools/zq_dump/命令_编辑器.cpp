// zq_dump subcommands for the IDE's editor: the colouring rules and the AI keyword lint on a
// source file, and the records a breakpoint file reads as.
#include <string>
#include "core/JSON值.h"
#include "core/文本转换.h"
#include "ide/editor/AI关键字检查.h"
#include "ide/editor/断点.h"
#include "ide/editor/着色规则.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

std::string 编辑器命令_颜色(uint32_t 颜色) {
    return "RGB(" + std::to_string(颜色 & 0xFF) + "," + std::to_string((颜色 >> 8) & 0xFF) + "," +
           std::to_string((颜色 >> 16) & 0xFF) + ")";
}

// ide-colour FILE.zq: the ranges in the rules' order, before merging, and the lint's message.
int 编辑器命令_着色(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) return 转储_用法错误("ide-colour FILE.zq");
    const 宽字符串 文本 = utf8转宽字符串(转储_读取输入(参数[0]));
    JSON值 区段 = JSON值::创建数组();
    for (const 着色区段& 段 : 计算着色区段(文本)) {
        JSON值 项 = JSON值::创建对象();
        项.设字段("start", JSON值::创建整数(段.起点));
        项.设字段("end", JSON值::创建整数(段.终点));
        项.设字段("colour", JSON值::创建字符串(编辑器命令_颜色(段.颜色)));
        项.设字段("bold", JSON值::创建布尔(段.粗体));
        区段.追加元素(std::move(项));
    }
    JSON值 结果 = JSON值::创建对象();
    结果.设字段("ranges", std::move(区段));
    结果.设字段("lint", JSON值::创建字符串(宽字符串转utf8(检查AI关键字(文本))));
    打印JSON(结果);
    return 0;
}

// zqbreakpoints FILE: the records read, keyed by their field names.
int 编辑器命令_断点(const std::vector<std::string>& 参数) {
    if (参数.size() != 1) return 转储_用法错误("zqbreakpoints FILE");
    JSON值 列表 = JSON值::创建数组();
    for (const 断点记录& 记录 : 解析断点文件(转储_读取输入(参数[0]))) {
        JSON值 项 = JSON值::创建对象();
        项.设字段("文件路径", JSON值::创建字符串(记录.文件路径));
        项.设字段("文件名", JSON值::创建字符串(记录.文件名));
        项.设字段("行号", JSON值::创建整数(记录.行号));
        项.设字段("所属模块", JSON值::创建字符串(记录.所属模块));
        项.设字段("启用", JSON值::创建布尔(记录.启用));
        项.设字段("条件表达式", JSON值::创建字符串(记录.条件表达式));
        列表.追加元素(std::move(项));
    }
    打印JSON(列表);
    return 0;
}

const 转储命令登记 编辑器命令_登记着色("ide-colour", 编辑器命令_着色, "ide-colour FILE.zq");
const 转储命令登记 编辑器命令_登记断点("zqbreakpoints", 编辑器命令_断点, "zqbreakpoints FILE");

}  // namespace
