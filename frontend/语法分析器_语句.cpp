// Statement dispatch, access prefixes, the typed variable shorthand and control flow.
#include "frontend/语法分析器.h"
#include "core/扩展钩子.h"

namespace {
using 类型 = 令牌类型枚举;

bool 是关键字(const 令牌& 记号, std::u32string_view 词) {
    return 记号.类型 == 类型::关键字 && std::u32string_view(记号.内容) == 词;
}
}  // namespace

// 中断 and 继续: the keyword alone.
template <class 节点类>
节点 语法分析器::解析单词语句() {
    auto 结点 = std::make_shared<节点类>();
    结点->行号 = 当前().行;
    前进();
    return 结点;
}

// Reads waiting annotations; true when nothing follows them in this block, so that the statement
// is a placeholder.
bool 语法分析器::读取注解() {
    while (检查(类型::注解)) {
        解析注解();
        跳过换行();
        if (检查(类型::结束) || 检查(类型::界限符, U"}")) return true;
    }
    return false;
}

// Rows 8 to 10: 全局, 非局部, 公共 and 私有 before a declaration. Consumes the prefix, sets the
// modifier and says which declaration follows; 其他 when the prefix is followed by anything else,
// which then goes on as an ordinary statement with the modifier still set.
语法分析器::前缀后形式 语法分析器::读取权限前缀() {
    auto 声明形式 = [this]() -> 前缀后形式 {
        if (检查(类型::关键字, U"函数")) return 前缀后形式::函数;
        if (检查(类型::关键字, U"变量")) return 前缀后形式::变量;
        if (检查(类型::关键字, U"常量")) return 前缀后形式::常量;
        return 前缀后形式::其他;
    };
    if (检查(类型::关键字, U"全局")) {
        当前权限修饰 = U"全局";
        前进();
        return 声明形式();
    }
    if (检查(类型::关键字, U"非局部")) {
        当前权限修饰 = U"非局部";
        前进();
        if (auto 形式 = 声明形式(); 形式 != 前缀后形式::其他) return 形式;
        if (检查(类型::标识符)) return 前缀后形式::函数;
    }
    if (检查(类型::关键字, U"公共") || 检查(类型::关键字, U"私有")) {
        当前权限修饰 = 当前().内容;
        前进();
        if (auto 形式 = 声明形式(); 形式 != 前缀后形式::其他) return 形式;
        if (检查(类型::标识符)) {
            const 令牌& 下 = 查看(1);
            if (下.类型 == 类型::运算符 && 下.内容 == U"<") return 前缀后形式::类型化变量;
            return 前缀后形式::函数;
        }
    }
    return 前缀后形式::其他;
}

// The dispatcher sits on the path of every nested block, so the work of each row is done in a
// function of its own and this frame stays small.
节点 语法分析器::解析语句() {
    跳过换行();
    if (检查(类型::注解) && 读取注解()) return std::make_shared<空值节点>();
    const 令牌& 现 = 当前();
    if (现.类型 == 类型::AI关键字) return 解析AI语句();
    if (现.类型 == 类型::板块标记) {
        前进();
        return 解析五行板块(现.内容);  // tokens stay in place, so the reference holds
    }
    if (现.类型 != 类型::关键字) {
        if (扩展钩子.每帧执行 && 现.类型 == 类型::标识符 && 现.内容 == U"每帧执行" &&
            查看(1).类型 == 类型::界限符 && 查看(1).内容 == U"{") {
            const std::int32_t 行 = 现.行;
            前进();
            return 扩展钩子.每帧执行(行, 解析语句块());
        }
        return 解析赋值();
    }
    const std::u32string& 词 = 现.内容;
    if (词 == U"引入") return 解析引入语句();
    if (词 == U"枚举") return 解析枚举定义();
    if (词 == U"结构体") return 解析结构体定义();
    if (词 == U"阳层" || 词 == U"阴层" || 词 == U"测试") {
        前进();
        return 解析层级声明(词);
    }
    if (词 == U"全局" && !(是关键字(查看(1), U"函数") || 是关键字(查看(1), U"变量") || 是关键字(查看(1), U"常量")))
        return 解析全局声明();
    if (词 == U"全局" || 词 == U"非局部" || 词 == U"公共" || 词 == U"私有") {
        switch (读取权限前缀()) {
        case 前缀后形式::函数: return 解析函数定义();
        case 前缀后形式::变量: return 解析变量声明();
        case 前缀后形式::常量: return 解析常量声明();
        case 前缀后形式::类型化变量: return 解析类型化变量声明();
        case 前缀后形式::其他: break;
        }
    }
    // After a prefix only the forms from 输出 on are tried; the architecture forms above are not.
    return 解析普通语句();
}

// Rows 11 to 24.
节点 语法分析器::解析普通语句() {
    if (!检查(类型::关键字)) return 解析赋值();
    const std::u32string& 词 = 当前().内容;
    if (词 == U"输出") return 解析输出语句();
    if (词 == U"变量") return 解析变量声明();
    if (词 == U"常量") return 解析常量声明();
    if (词 == U"函数") return 解析函数定义();
    if (词 == U"如果") return 解析如果语句();
    if (词 == U"当") return 解析当循环();
    if (词 == U"从") return 解析从到循环();
    if (词 == U"遍历") return 解析遍历循环();
    if (词 == U"返回") return 解析返回语句();
    if (词 == U"中断") return 解析单词语句<中断节点>();
    if (词 == U"继续") return 解析单词语句<继续节点>();
    if (词 == U"尝试") return 解析尝试语句();
    if (词 == U"抛出") return 解析抛出语句();
    return 解析赋值();
}

// 公共 列表<字典<文本,数字>> 名 = 值: the type is skipped, not kept.
节点 语法分析器::解析类型化变量声明() {
    const std::int32_t 行 = 当前().行;
    前进();
    前进();
    跳过类型实参();
    std::u32string 名 = 期望(类型::标识符, U"").内容;
    期望(类型::运算符, U"=");
    节点 值 = 解析赋值();
    return 完成变量声明(行, std::move(名), std::move(值));
}

void 语法分析器::跳过类型实参() {
    int 深 = 1;
    while (!检查(类型::结束)) {
        if (检查(类型::运算符, U"<")) {
            ++深;
            前进();
        } else if (检查(类型::运算符, U">")) {
            前进();
            if (--深 == 0) break;
        } else {
            前进();
        }
    }
}

节点 语法分析器::完成变量声明(std::int32_t 行, std::u32string 名, 节点 值) {
    auto 声明 = std::make_shared<变量声明节点>(std::move(名), std::move(值));
    声明->行号 = 行;
    if (!当前权限修饰.empty()) {
        应用当前权限修饰(*声明);
        当前权限修饰.clear();
    }
    绑定待绑定注解(声明, U"变量");
    return 声明;
}

节点 语法分析器::解析如果语句() {
    auto 结点 = std::make_shared<如果节点>();
    结点->行号 = 当前().行;
    前进();
    期望(类型::界限符, U"(");
    结点->条件 = 解析赋值();
    期望(类型::界限符, U")");
    结点->然后分支 = 解析语句块();
    跳过换行();
    if (匹配(类型::关键字, U"否则")) {
        if (检查(类型::关键字, U"如果")) {
            // An else-if chain recurses here without passing a block.
            嵌套守卫 守卫(*this);
            结点->否则分支.push_back(解析如果语句());
        } else {
            结点->否则分支 = 解析语句块();
        }
    }
    return 结点;
}

节点 语法分析器::解析当循环() {
    auto 结点 = std::make_shared<当循环节点>();
    结点->行号 = 当前().行;
    前进();
    期望(类型::界限符, U"(");
    结点->条件 = 解析赋值();
    期望(类型::界限符, U")");
    结点->循环体 = 解析语句块();
    return 结点;
}

节点 语法分析器::解析从到循环() {
    const std::int32_t 行 = 当前().行;
    前进();
    节点 起 = 解析赋值();
    期望(类型::关键字, U"到");
    节点 止 = 解析赋值();
    节点 步;
    if (匹配(类型::关键字, U"步长")) {
        步 = 解析赋值();
    } else {
        auto 一 = std::make_shared<数字节点>();
        一->数值 = 1.0;
        一->行号 = 行;
        步 = std::move(一);
    }
    std::u32string 变量 = U"序号";
    if (匹配(类型::关键字, U"循环")) 变量 = 期望(类型::标识符, U"").内容;
    节点列表 体 = 解析语句块();
    auto 结点 = std::make_shared<从到循环节点>(std::move(变量), std::move(起), std::move(止), std::move(步), 节点列表{});
    结点->循环体 = std::move(体);
    结点->行号 = 行;
    return 结点;
}

节点 语法分析器::解析遍历循环() {
    auto 结点 = std::make_shared<遍历循环节点>();
    结点->行号 = 当前().行;
    前进();
    期望(类型::界限符, U"(");
    结点->循环变量 = 期望(类型::标识符, U"").内容;
    期望(类型::关键字, U"属于");
    结点->遍历目标 = 解析赋值();
    期望(类型::界限符, U")");
    结点->循环体 = 解析语句块();
    return 结点;
}

节点 语法分析器::解析尝试语句() {
    auto 结点 = std::make_shared<尝试节点>();
    结点->行号 = 当前().行;
    前进();
    结点->尝试体 = 解析语句块();
    跳过换行();
    if (匹配(类型::关键字, U"捕获")) {
        跳过换行();
        if (匹配(类型::界限符, U"(")) {
            if (检查(类型::标识符)) {
                结点->捕获变量 = 当前().内容;
                前进();
            }
            期望(类型::界限符, U")");
            跳过换行();
        }
        结点->捕获体 = 解析语句块();
    }
    跳过换行();
    if (匹配(类型::关键字, U"最终")) 结点->最终体 = 解析语句块();
    return 结点;
}
