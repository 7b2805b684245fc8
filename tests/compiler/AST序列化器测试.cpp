/*
 * Checks the AST serializer from both sides: the exact bytes of small nodes, a round trip of a
 * program holding every storable node class, the errors for unstorable classes, a null root and
 * malformed streams, the nesting limit on writing and on reading, and a round trip of every
 * parsable repository program. The helpers build nodes directly. 错误文本 turns a thrown
 * std::runtime_error into its text, so each case compares one string.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <stdexcept>
#include "compiler/AST序列化器.h"
#include "core/平台.h"
#include "frontend/节点.h"
#include "frontend/语法分析器.h"
#include "frontend/语法树转储.h"
#include "frontend/词法分析器.h"
#include "编译测试辅助.h"

using namespace 编译测试;

namespace {

template <class T, class... A>
std::shared_ptr<T> 新(A&&... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
}

节点 数(double v, int32_t 行 = 0) {
    auto n = 新<数字节点>();
    n->数值 = v;
    n->行号 = 行;
    return n;
}
节点 名(const char32_t* 名称) { return 新<标识符节点>(名称); }

// Returns the text of a std::runtime_error thrown by 动作, and "" when nothing is thrown; other
// exception types pass through to the test.
std::string 错误文本(const std::function<void()>& 动作) {
    try {
        动作();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// A program that holds every class with a tag, with fields away from their defaults.
std::shared_ptr<程序节点> 全类程序() {
    auto 程序 = 新<程序节点>();
    auto& 句 = 程序->语句列表;
    auto 文 = 新<文本节点>(); 文->文本值 = U"文本\n😀"; 文->节点ID = 7; 文->父节点ID = 3; 文->深度 = 2;
    文->保留整数1 = -5; 文->保留整数2 = 6; 文->保留整数3 = 1 << 30; 文->归属层级 = U"阳层"; 文->归属板块 = U"金";
    auto 真 = 新<布尔节点>(); 真->布尔值 = true;
    // A null element here and a dictionary entry with a null value below test the empty slot
    // inside lists and pairs.
    auto 列 = 新<列表节点>(节点列表{数(1), nullptr, 新<空值节点>()});
    auto 典 = 新<字典节点>(节点对列表{{文, 真}, {数(2), nullptr}});
    // The same list node also feeds the loop, the index, the vector and the inference nodes, so
    // one object is written from several places.
    auto 变 = 新<变量声明节点>(U"甲", 列);
    变->权限修饰 = U"公开"; 变->所属层级 = U"阴层"; 变->所属板块 = U"木"; 变->声明类别 = U"常量";
    变->跨模块可见 = true; 变->是否常量 = true; 变->行号 = 4;
    auto 赋 = 新<赋值节点>(); 赋->目标 = 名(U"甲"); 赋->值表达式 = 典; 赋->运算符 = U"=";
    auto 二 = 新<二元运算节点>(); 二->左操作数 = 数(1); 二->右操作数 = 数(-0.5); 二->运算符 = U"且";
    auto 一 = 新<一元运算节点>(); 一->运算符 = U"-"; 一->操作数 = 二;
    auto 出 = 新<输出节点>(); 出->表达式 = 一;
    auto 返 = 新<返回节点>();
    auto 返值 = 新<返回节点>(); 返值->返回值 = 名(U"乙");
    auto 函 = 新<函数定义节点>(U"加", 文本列表{U"乙", U"丙"}, 节点列表{返值, 返, 新<中断节点>(), 新<继续节点>()});
    函->返回类型 = U"数字"; 函->跨工程可见 = true; 函->声明类别 = U"函数";
    auto 调 = 新<函数调用节点>(); 调->函数名 = U"加"; 调->参数列表 = {数(1), 数(2)};
    auto 如 = 新<如果节点>(); 如->条件 = 真; 如->然后分支 = {出}; 如->否则分支 = {};
    auto 当 = 新<当循环节点>(); 当->条件 = 名(U"真"); 当->循环体 = {调};
    auto 从 = 新<从到循环节点>(U"i", 数(1), 数(10), nullptr, 节点列表{出});
    auto 遍 = 新<遍历循环节点>(); 遍->循环变量 = U"项"; 遍->遍历目标 = 列; 遍->循环体 = {};
    auto 法 = 新<方法调用节点>(); 法->对象 = 名(U"对象"); 法->方法名 = U"做"; 法->参数列表 = {数(3)};
    auto 属 = 新<属性访问节点>(); 属->对象 = 名(U"对象"); 属->属性名 = U"长";
    auto 索 = 新<索引访问节点>(); 索->对象 = 列; 索->索引 = 数(0);
    auto 引 = 新<引入节点>(); 引->模块名 = U"工具.数学";
    auto 枚 = 新<枚举定义节点>(); 枚->名称 = U"色"; 枚->成员名表 = {U"红", U"绿"};
    auto 构 = 新<结构体定义节点>(U"点", 文本列表{U"x", U"y"}, 节点列表{});
    构->行号 = 9; 构->归属层级 = U"阳层";
    for (int i = 0; i < 2; ++i) {
        auto 空 = 新<空值节点>();
        空->行号 = 9;
        构->字段默认值表.push_back(空);
    }
    构->字段类型表 = {U"数字", U""}; 构->类型名 = U"点";
    构->方法名表 = {U"长度", U"移"}; 构->方法参数表 = {{}, {U"dx"}}; 构->方法体表 = {{返值}, {}};
    auto 块 = 新<块容器节点>(); 块->容器关键字 = U"容器"; 块->语句列表 = {出};
    auto 全 = 新<全局声明节点>(); 全->名称 = U"甲";
    auto 阳 = 新<阳层节点>(); 阳->层级类型 = U"阳层"; 阳->起始行 = 1; 阳->结束行 = 20; 阳->层级保留值 = 3;
    阳->层级名称 = U"主"; 阳->语句列表 = {出};
    auto 阴 = 新<阴层节点>(); 阴->层级类型 = U"阴层";
    auto 测 = 新<测试块节点>(); 测->层级类型 = U"测试"; 测->语句列表 = {调};
    auto 板 = 新<五行板块节点>(U"水板块", 节点列表{出}); 板->五行序号 = -1; 板->板块标志 = false;
    板->语句列表 = {调, 赋}; 板->板块附注 = U"注";
    auto 注 = 新<注解元数据节点>(); 注->五行前缀 = U"金"; 注->注解名 = U"只读"; 注->参数表 = {{U"值", 数(1)}, {U"空", nullptr}};
    注->原始文本 = U"@金·只读"; 注->绑定类别 = U"变量"; 注->绑定目标 = 变; 注->五行代码 = 5; 注->注解行号 = 12;
    auto 向 = 新<AI向量运算节点>(); 向->运算名 = U"点积"; 向->左操作数 = 列; 向->右操作数 = 列;
    auto 张 = 新<AI张量操作节点>(); 张->运算名 = U"张量"; 张->形状文本 = U"2,3"; 张->维数 = 2;
    auto 模 = 新<AI模型加载节点>(U"模型载入", U"模型.bin", nullptr, 数(4)); 模->加载标志 = true;
    auto 推 = 新<AI推理调度节点>(); 推->运算名 = U"前向推理"; 推->模型 = 名(U"模"); 推->输入 = 列;
    // The trailing nullptr makes the last statement an empty slot.
    句 = {文, 真, 新<空值节点>(), 列, 典, 变, 赋, 二, 一, 出, 函, 调, 返, 如, 当, 从, 遍, 法, 属, 索, 引,
          枚, 构, 块, 全, 阳, 阴, 测, 板, 注, 向, 张, 模, 推, nullptr};
    return 程序;
}

TEST(AST序列化, 数字节点与空程序的字节) {
    AST序列化器 器;
    字节 出;
    器.序列化节点(出, 数(1.0));
    // A tag byte, a 48-byte common part, then the value as an eight-byte little-endian IEEE
    // double: 1 + 48 + 8 = 57.
    EXPECT_EQ(出, 十六进制("01 00000000 00000000 FFFFFFFF 00000000 00000000 00000000 00000000"
                          "02000000 68510000 405C0000 01000000 E0650000 000000000000F03F"));
    EXPECT_EQ(出.size(), 57u);

    字节 空程序 = 器.序列化(新<程序节点>());
    // Also 57 bytes: 4 magic bytes, the program tag, the 48-byte common part and 4 final zero
    // bytes.
    ASSERT_EQ(空程序.size(), 57u);
    EXPECT_EQ(字节(空程序.begin(), 空程序.begin() + 5), 十六进制("41535451 16"));
    EXPECT_EQ(字节(空程序.end() - 4, 空程序.end()), 十六进制("00000000"));

    // A bare return ends with the empty slot; an element that is none of the five writes -1.
    出.clear();
    器.序列化节点(出, 新<返回节点>());
    EXPECT_EQ(出.back(), 0);
    // The tag, the common part, and one zero byte for the absent return value.
    EXPECT_EQ(出.size(), 1u + 48u + 1u);
    auto 板 = 新<五行板块节点>();
    板->五行序号 = -1;
    出.clear();
    器.序列化节点(出, 板);
    // Offset 49 is the first byte after the tag and the common part.
    EXPECT_EQ(字节(出.begin() + 49, 出.begin() + 53), 十六进制("FFFFFFFF"));
}

TEST(AST序列化, 每个节点类往返后字节与字段不变) {
    auto 程序 = 全类程序();
    AST序列化器 器;
    const 字节 一次 = 器.序列化(程序);
    节点 回 = AST序列化器().反序列化(一次);
    ASSERT_TRUE(回);
    // Both the bytes of a second write and the JSON dumps must match the first.
    EXPECT_EQ(AST序列化器().序列化(回), 一次);
    EXPECT_EQ(语法树转JSON(回.get()), 语法树转JSON(程序.get()));

    // Fields the format does not carry come back at their defaults.
    auto& 句 = static_cast<程序节点&>(*回).语句列表;
    ASSERT_EQ(句.size(), 程序->语句列表.size());
    EXPECT_EQ(句.back(), nullptr);
    EXPECT_EQ(句[0]->读取种类(), -1);
    EXPECT_EQ(static_cast<二元运算节点&>(*句[7]).运算符缓存.load(), -1);
    // A node written from two places comes back as two equal nodes.
    auto& 列表节 = static_cast<列表节点&>(*句[3]);
    auto& 变量节 = static_cast<变量声明节点&>(*句[5]);
    EXPECT_NE(列表节.元素列表[0], nullptr);
    // A pointer comparison: the list at 句[3] and the declaration's value were one object before
    // writing.
    EXPECT_NE(句[3], 变量节.初始值);
    EXPECT_EQ(列表节.元素列表[1], nullptr);
}

TEST(AST序列化, 不可存储的节点类与空根) {
    auto 函 = 新<函数定义节点>(U"f", 文本列表{}, 节点列表{新<如果节点>()});
    // The try node sits inside an if inside a function body, so the error rises from depth and
    // fails the whole program.
    static_cast<如果节点&>(*函->函数体[0]).然后分支.push_back(新<尝试节点>());
    auto 程序 = 新<程序节点>();
    程序->语句列表 = {函};
    for (节点 坏 : {节点(新<尝试节点>()), 节点(新<抛出节点>()), 节点(新<等待节点>()), 节点(新<异步调用节点>()), 节点(程序)})
        EXPECT_EQ(错误文本([&] { AST序列化器().序列化(坏); }), "序列化失败:完全未识别的节点类型");
    EXPECT_EQ(错误文本([] { AST序列化器().序列化(nullptr); }), "序列化失败:根节点为空");
}

TEST(AST序列化, 读取错误文本) {
    // A number record without its value: magic, tag 01 and the common part. Its first 14
    // characters keep only one byte of the common part.
    const std::string 数字头 = "41535451 01 00000000 00000000 FFFFFFFF 00000000 00000000 00000000 00000000 00000000 00000000";
    struct 用例 { std::string 字节; const char* 错误; };
    const std::vector<用例> 表 = {
        {"415354", "反序列化失败:缓冲区过小,无法读取魔数"},
        {"41535452 00", "反序列化失败:魔数不匹配,非合法AST序列化数据"},
        {"41535451", "反序列化越界:读取字节失败"},
        {"41535451 1F", "反序列化失败:完全未识别的节点类型标记"},
        {"41535451 29", "反序列化失败:完全未识别的节点类型标记"},
        {"41535451 FF", "反序列化失败:完全未识别的节点类型标记"},
        {"41535451 05 00000000 00000000 FFFFFFFF 00000000 00000000 00000000 00000000 00000000 00000000"
         " 03000000 61000000 62000000", "反序列化越界:读取四字节失败"},
        {数字头 + " 0000000000F0", "反序列化越界:读取八字节失败"},
        {数字头.substr(0, 14) + " 0000", "反序列化越界:读取四字节失败"},
        // A list that claims four billion elements ends at the first missing one, without reserving them.
        {"41535451 16 00000000 00000000 FFFFFFFF 00000000 00000000 00000000 00000000 00000000 00000000"
         " FFFFFFFF 00", "反序列化越界:读取字节失败"},
        {"41535451 1B 00000000 00000000 FFFFFFFF 00000000 00000000 00000000 00000000 00000000 00000000"
         " 00000000 FFFFFFFF", "反序列化越界:读取四字节失败"},
    };
    // Each case prints its bytes when it fails.
    for (const 用例& c : 表)
        EXPECT_EQ(错误文本([&] { AST序列化器().反序列化(十六进制(c.字节)); }), c.错误) << c.字节;

    // Tag 00 reads as a null node, not as an error.
    EXPECT_EQ(AST序列化器().反序列化(十六进制("41535451 00")), nullptr);
    // A number at the root, a bool byte of 2, bytes after the root: all accepted.
    节点 n = AST序列化器().反序列化(十六进制(数字头 + " 000000000000F03F 99 99"));
    ASSERT_TRUE(dynamic_cast<数字节点*>(n.get()));
    EXPECT_EQ(static_cast<数字节点&>(*n).数值, 1.0);
    // substr(11) drops the magic and tag but keeps the common part, here behind tag 03; the bool
    // byte 2 reads as true.
    节点 b = AST序列化器().反序列化(十六进制("41535451 03" + 数字头.substr(11) + " 02"));
    ASSERT_TRUE(dynamic_cast<布尔节点*>(b.get()));
    EXPECT_TRUE(static_cast<布尔节点&>(*b).布尔值);
}

// A chain of 深 negations around a number.
节点 取负链(int 深) {
    节点 n = 数(1);
    for (int i = 0; i < 深; ++i) {
        auto 一 = 新<一元运算节点>();
        一->运算符 = U"-";
        一->操作数 = n;
        n = 一;
    }
    return n;
}

TEST(AST序列化, 嵌套深度有上限) {
    const int 上限 = AST序列化器::最大嵌套深度;
    // 上限 - 1 negations plus the number make exactly 上限 levels, which write and read back; 上限
    // negations are one level too many.
    节点 刚好 = 取负链(上限 - 1);
    const 字节 b = AST序列化器().序列化(刚好);
    EXPECT_EQ(AST序列化器().序列化(AST序列化器().反序列化(b)), b);
    EXPECT_EQ(错误文本([&] { AST序列化器().序列化(取负链(上限)); }), "序列化失败:语法树嵌套超过2000层");

    // A crafted stream far deeper than the limit: a reader error, not a stack overflow.
    const 字节 一层 = 十六进制("0B 00000000 00000000 FFFFFFFF 00000000 00000000 00000000 00000000 00000000 00000000"
                               " 01000000 2D000000");
    // The same through function bodies, whose records are the largest to read.
    const 字节 函数层 = 十六进制("0D 00000000 00000000 FFFFFFFF 00000000 00000000 00000000 00000000 00000000 00000000"
                                 " 00000000 00000000 01000000");
    // Each record opens a child that the next copy fills, so 200000 copies nest 200000 deep with
    // no leaf; the reader must stop at the limit.
    for (const 字节* 层 : {&一层, &函数层}) {
        字节 深流 = 十六进制("41535451");
        for (int i = 0; i < 200000; ++i) 深流.insert(深流.end(), 层->begin(), 层->end());
        EXPECT_EQ(错误文本([&] { AST序列化器().反序列化(深流); }), "反序列化失败:语法树嵌套超过2000层");
    }
}

// Every program of the repository that the parser accepts and the format can hold.
TEST(AST序列化, 真实程序往返字节不变) {
    namespace fs = std::filesystem;
    // ZQ_SOURCE_ROOT is supplied by the build as the repository root.
    const fs::path 根(ZQ_SOURCE_ROOT);
    std::vector<fs::path> 文件;
    for (const char* 目录 : {"tests/programs", "examples"})
        for (const auto& 项 : fs::recursive_directory_iterator(根 / 目录))
            if (项.path().extension() == ".zq") 文件.push_back(项.path());
    int 往返 = 0;
    for (const fs::path& 路径 : 文件) {
        // The path goes to 平台_读取文件 as its UTF-8 bytes.
        const std::u8string u8 = 路径.u8string();
        std::string 源码;
        ASSERT_TRUE(平台_读取文件(std::string(u8.begin(), u8.end()), 源码));
        节点 树;
        try {
            词法分析器 词法(源码);
            树 = 语法分析器(词法.分析()).解析();
        } catch (const std::exception&) {
            continue;  // programs that test syntax errors
        }
        字节 一次;
        try {
            一次 = AST序列化器().序列化(树);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "序列化失败:完全未识别的节点类型") << 路径;
            continue;  // try, throw, await and asynchronous calls have no stored form
        }
        节点 回 = AST序列化器().反序列化(一次);
        EXPECT_EQ(AST序列化器().序列化(回), 一次) << 路径;
        ++往返;
    }
    // At least 20 programs must get through, so a run that skips every file cannot pass.
    EXPECT_GE(往返, 20);
}

}  // namespace
