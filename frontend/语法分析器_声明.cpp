// Declarations: functions, structs, enumerations and constants.
#include "frontend/语法分析器.h"

namespace {
using 类型 = 令牌类型枚举;
}

// Plain parameter names up to (not including) ")", each with an optional "-> type" skipped.
void 语法分析器::读取参数名表(文本列表& 参数) {
    // An immediate ")" leaves the list empty. Any other token must be a name, and each "," demands
    // another name, so a trailing comma is an error.
    if (检查(类型::界限符, U")")) return;
    参数.push_back(期望(类型::标识符, U"").内容);
    跳过类型注解();
    while (匹配(类型::界限符, U",")) {
        参数.push_back(期望(类型::标识符, U"").内容);
        跳过类型注解();
    }
}

节点 语法分析器::解析函数定义() {
    const std::int32_t 行 = 当前().行;
    // This uses 匹配 rather than 期望, so the 函数 keyword is optional and the cursor may already stand
    // on the name.
    匹配(类型::关键字, U"函数");
    std::u32string 名 = 期望(类型::标识符, U"").内容;
    期望(类型::界限符, U"(");
    文本列表 参数;
    读取参数名表(参数);
    期望(类型::界限符, U")");
    std::u32string 返回类型 = 解析返回值类型声明();
    节点列表 体 = 解析语句块();
    auto 函数 = std::make_shared<函数定义节点>();
    函数->名称 = std::move(名);
    函数->参数表 = std::move(参数);
    函数->函数体 = std::move(体);
    函数->行号 = 行;
    if (!返回类型.empty()) 函数->返回类型 = std::move(返回类型);
    // A modifier set by a preceding prefix applies to this one declaration and is then cleared, so
    // the next declaration does not inherit it.
    if (!当前权限修饰.empty()) {
        应用当前权限修饰(*函数);
        当前权限修饰.clear();
    }
    绑定待绑定注解(函数, U"函数");
    return 函数;
}

节点 语法分析器::解析常量声明() {
    const std::int32_t 行 = 当前().行;
    // Steps over the introducing keyword without checking it.
    前进();
    std::u32string 名 = 期望(类型::标识符, U"").内容;
    期望(类型::运算符, U"=");
    节点 值 = 解析赋值();
    auto 声明 = std::make_shared<变量声明节点>(std::move(名), std::move(值));
    声明->行号 = 行;
    声明->声明类别 = U"常量";
    声明->是否常量 = true;
    if (!当前权限修饰.empty()) {
        应用当前权限修饰(*声明);
        当前权限修饰.clear();
    }
    // Constants bind pending annotations under the 变量 category, as variables do.
    绑定待绑定注解(声明, U"变量");
    return 声明;
}

节点 语法分析器::解析枚举定义() {
    auto 枚举 = std::make_shared<枚举定义节点>();
    枚举->行号 = 当前().行;
    前进();
    枚举->名称 = 期望(类型::标识符, U"").内容;
    跳过换行();
    期望(类型::界限符, U"{");
    跳过换行();
    auto 是名字 = [this] { return 检查(类型::标识符) || 检查(类型::关键字); };
    // Each pass takes at most one name and then skips one non-name token, so the loop always
    // advances. For example, A = 1 , B yields the members A and B.
    while (!检查(类型::界限符, U"}") && !检查(类型::结束)) {
        if (是名字()) {
            枚举->成员名表.push_back(当前().内容);
            前进();
        }
        跳过换行();
        // Separators and written values are stepped over: members keep their names only.
        if (!检查(类型::界限符, U"}") && !检查(类型::结束) && !是名字()) 前进();
    }
    期望(类型::界限符, U"}");
    return 枚举;
}

节点 语法分析器::解析结构体定义() {
    const std::int32_t 行 = 当前().行;
    前进();
    std::u32string 名 = 期望(类型::标识符, U"").内容;
    跳过换行();
    期望(类型::界限符, U"{");
    跳过换行();
    文本列表 字段名, 字段类型, 方法名;
    节点列表 默认值;
    std::vector<文本列表> 方法参数;
    std::vector<节点列表> 方法体;
    auto 是名字 = [this] { return 检查(类型::标识符) || 检查(类型::关键字); };
    // Tokens that fit neither branch fall to the last branch and are skipped one at a time, so the
    // loop always progresses.
    while (!检查(类型::界限符, U"}") && !检查(类型::结束)) {
        if (检查(类型::关键字, U"函数")) {
            前进();
            方法名.push_back(期望(类型::标识符, U"").内容);
            期望(类型::界限符, U"(");
            文本列表 参数;
            读取参数名表(参数);
            期望(类型::界限符, U")");
            解析返回值类型声明();  // a method's return type is not kept
            方法参数.push_back(std::move(参数));
            方法体.push_back(解析语句块());
            跳过换行();
        } else if (是名字()) {
            std::u32string 首词 = 当前().内容;
            前进();
            std::u32string 字段, 类型文本;
            if (检查(类型::运算符, U"<")) {
                // type<arguments> name
                类型文本 = std::move(首词);
                类型文本 += U'<';
                前进();
                // 深 counts open brackets, starting at 1 for the "<" just consumed. For example,
                // 列表<数字> 分数 gives the type 列表<数字> and the field 分数. Reaching the end of input, or
                // finding no name after the final ">", names the field 未命名字段.
                int 深 = 1;
                for (;;) {
                    if (检查(类型::结束)) {
                        字段 = U"未命名字段";
                        break;
                    }
                    if (检查(类型::运算符, U"<")) {
                        ++深;
                        类型文本 += U'<';
                        前进();
                    } else if (检查(类型::运算符, U">")) {
                        --深;
                        类型文本 += U'>';
                        前进();
                        if (深 == 0) {
                            if (是名字()) {
                                字段 = 当前().内容;
                                前进();
                            } else {
                                字段 = U"未命名字段";
                            }
                            break;
                        }
                    } else if (检查(类型::界限符, U",")) {
                        类型文本 += U',';
                        前进();
                    } else {
                        类型文本 += 当前().内容;
                        前进();
                    }
                }
            } else {
                // name [-> type]
                字段 = std::move(首词);
                // A "->" that is not followed by a name is still consumed and leaves the type
                // empty.
                if (匹配(类型::运算符, U"->") && 是名字()) {
                    类型文本 = 当前().内容;
                    前进();
                }
            }
            字段名.push_back(std::move(字段));
            字段类型.push_back(std::move(类型文本));
            // Every field adds one entry to each of the three field lists, with a 空值节点 when no
            // default is written, so the lists stay index-aligned.
            if (匹配(类型::运算符, U"=")) {
                默认值.push_back(解析赋值());
            } else {
                默认值.push_back(std::make_shared<空值节点>());
            }
            跳过换行();
        } else {
            前进();
            跳过换行();
        }
    }
    期望(类型::界限符, U"}");
    auto 结构 = std::make_shared<结构体定义节点>();
    // 名 is copied into 名称 before it is moved into 类型名, so both carry the struct's name; swapping
    // these two lines would leave 名称 empty.
    结构->名称 = 名;
    结构->字段名表 = std::move(字段名);
    结构->字段默认值表 = std::move(默认值);
    结构->字段类型表 = std::move(字段类型);
    结构->类型名 = std::move(名);
    结构->方法名表 = std::move(方法名);
    结构->方法参数表 = std::move(方法参数);
    结构->方法体表 = std::move(方法体);
    结构->行号 = 行;
    return 结构;
}
