// The node model: defaults, constructors, iterative release of deep trees, the interpreter's
// cache slots under concurrent use, and the parser's token cursor.
#include <gtest/gtest.h>
#include <thread>
#include "语法测试工具.h"

namespace {
// Every node checked here has only been parsed, never analysed, so each field shows its
// constructor default. The one exception is 归属板块 on the third statement, which is expected to be
// "水".
TEST(语法节点, 未分析节点的默认值) {
    auto 程序 = 解析源码("变量 a = 1\n函数 f() { }\n向量加(x, y)");
    auto 声明 = std::dynamic_pointer_cast<变量声明节点>(程序->语句列表[0]);
    // The third statement is kept apart so that the loop below can choose the expected 归属板块 by
    // comparing pointers.
    const 节点 AI = 程序->语句列表[2];
    // The list covers the program, a declaration, its initializer, a function definition and the
    // call statement.
    std::vector<节点> 待查 = {程序, 声明, 声明->初始值, 程序->语句列表[1], AI};
    for (const 节点& n : 待查) {
        EXPECT_EQ(n->节点ID, 0);
        EXPECT_EQ(n->父节点ID, -1);
        EXPECT_EQ(n->深度, 0);
        EXPECT_EQ(n->保留整数1 + n->保留整数2 + n->保留整数3, 0);
        EXPECT_EQ(n->归属层级, U"全局");
        EXPECT_EQ(n->归属板块, n == AI ? U"水" : U"无");
        // The kind reads -1 and the self pointer stays null until 记下种类 is called on the node.
        EXPECT_EQ(n->读取种类(), -1);
        EXPECT_EQ(n->自身指针.load(), nullptr);
    }
    EXPECT_EQ(声明->权限修饰, U"默认");
    EXPECT_EQ(声明->所属层级, U"全局");
    EXPECT_EQ(声明->所属板块, U"无");
    EXPECT_EQ(声明->声明类别, U"变量");
    EXPECT_FALSE(声明->跨模块可见 || 声明->跨工程可见 || 声明->是否常量);
    auto 函数 = std::dynamic_pointer_cast<函数定义节点>(程序->语句列表[1]);
    EXPECT_EQ(函数->声明类别, U"函数");
    EXPECT_EQ(函数->返回类型, U"任意类型");
}

TEST(语法节点, 类的默认值与构造函数) {
    五行板块节点 板块;
    EXPECT_EQ(板块.五行序号, 0);
    EXPECT_TRUE(板块.板块标志);
    EXPECT_EQ(板块.板块附注, U"无");
    阴层节点 层;
    EXPECT_EQ(层.层级名称, U"全局");
    EXPECT_TRUE(层.层级类型.empty());
    注解元数据节点 注;
    EXPECT_EQ(注.绑定类别, U"无");
    EXPECT_EQ(注.访问模式, U"只读");
    EXPECT_TRUE(注.注解标志1 && 注.注解标志2);
    // The constructor accepts null for its last two arguments, and the loading flag starts false.
    AI模型加载节点 加载(U"模型载入", U"p", nullptr, nullptr);
    EXPECT_EQ(加载.模型路径, U"p");
    EXPECT_FALSE(加载.加载标志);
    // Giving a name, one field name and one value fills none of the field-type, type-name or
    // method-name tables.
    结构体定义节点 结构(U"S", {U"a"}, {std::make_shared<空值节点>()});
    EXPECT_TRUE(结构.字段类型表.empty() && 结构.类型名.empty() && 结构.方法名表.empty());
    节点列表 体 = {std::make_shared<中断节点>()};
    // The loop body is stored as the same list it was given, so the shared pointers compare equal.
    从到循环节点 循环(U"i", nullptr, nullptr, std::make_shared<数字节点>(), 体);
    EXPECT_EQ(循环.循环体, 体);
    // Given a name and a list, the constructor fills 成员列表 and leaves 语句列表 empty.
    五行板块节点 木(U"木板块", 体);
    EXPECT_EQ(木.成员列表, 体);
    EXPECT_TRUE(木.语句列表.empty());
}

// One 记下种类 call sets both the kind and 自身指针, which then holds the node's own address.
TEST(语法节点, 自身指针随种类一起发布) {
    auto n = std::make_shared<二元运算节点>();
    n->记下种类(7);
    EXPECT_EQ(n->读取种类(), 7);
    EXPECT_EQ(n->自身指针.load(), n.get());
}

// Destroying a very deep tree must not recurse once per level.
TEST(语法节点, 深树的释放不递归) {
    // A million levels would overflow the native stack if the destructor recursed once per level,
    // so this test passes only when release is iterative.
    const int 深 = 1000000;
    节点 链 = std::make_shared<数字节点>();
    for (int i = 0; i < 深; ++i) {
        auto 加 = std::make_shared<二元运算节点>();
        // Each new node takes the whole chain so far as its left operand, which makes a left-deep
        // chain.
        加->左操作数 = std::move(链);
        加->右操作数 = std::make_shared<数字节点>();
        链 = std::move(加);
    }
    // Dropping the only owner releases the whole chain at this point.
    链.reset();

    // Every kind of child slot: lists, branches, pairs, annotation targets, method bodies.
    节点 树 = std::make_shared<空值节点>();
    // There are 250000 levels, and i % 6 rotates through six node types, so each child-slot kind
    // wraps the tree about 41667 times.
    for (int i = 0; i < 深 / 4; ++i) {
        switch (i % 6) {
        case 0: { auto 如 = std::make_shared<如果节点>(); 如->否则分支.push_back(std::move(树)); 树 = 如; break; }
        case 1: { auto 字 = std::make_shared<字典节点>(); 字->键值对列表.emplace_back(std::move(树), nullptr); 树 = 字; break; }
        case 2: { auto 注 = std::make_shared<注解元数据节点>(); 注->绑定目标 = std::move(树); 树 = 注; break; }
        case 3: { auto 结 = std::make_shared<结构体定义节点>(); 结->方法体表.push_back({std::move(树)}); 树 = 结; break; }
        // The same subtree is held twice by one parent, once in 成员列表 and once in 语句列表, so release
        // has to cope with a child reachable from two slots.
        case 4: { auto 板 = std::make_shared<五行板块节点>(); 板->成员列表.push_back(树); 板->语句列表.push_back(std::move(树)); 树 = 板; break; }
        default: { auto 层 = std::make_shared<阳层节点>(); 层->语句列表.push_back(std::move(树)); 树 = 层; break; }
        }
    }
    树.reset();
}

// A subtree that another holder still references survives the release of its tree.
TEST(语法节点, 共享的子树保留) {
    auto 程序 = 解析源码("输出 1 + 2");
    节点 加 = std::dynamic_pointer_cast<输出节点>(程序->语句列表[0])->表达式;
    // Releasing the program frees the rest of the tree but not the binary node, which 加 still
    // holds.
    程序.reset();
    ASSERT_TRUE(加);
    EXPECT_EQ(紧凑::写(加), "(+ 1 2)");
    // Once the program is gone, the local handle is the node's only owner.
    EXPECT_EQ(加.use_count(), 1);
}

// Readers on other threads see either a whole entry or a miss, never a mixture of two writes.
TEST(语法节点, 缓存槽只给出完整记录) {
    标识符节点 名(U"x");
    变量解析缓存 记录;
    // A fresh identifier's cache reports a miss.
    EXPECT_FALSE(名.解析缓存.读取(记录));

    std::atomic<bool> 停{false};
    std::atomic<long> 命中{0}, 错配{0};
    // Every field of an entry is derived from one key k, so a reader can tell whether all fields
    // came from the same write.
    auto 写者 = [&](std::uint64_t 种子) {
        for (std::uint64_t i = 1; !停.load(std::memory_order_relaxed); ++i) {
            // For example, writer 1's first key is 1 * 1000003 + 1 = 1000004, which gives a scope
            // value of 16000064 and a definition count of 3000012.
            const std::uint64_t k = 种子 * 1000003u + i;
            变量解析缓存 新;
            // These pointers are made from k only so they can be compared; they are never
            // dereferenced.
            新.缓存作用域 = reinterpret_cast<作用域*>(k * 16);
            新.缓存作用域ID = k;
            新.缓存定义计数 = k * 3;
            新.缓存值地址 = reinterpret_cast<值*>(k * 32);
            新.缓存写保护 = k & 1;
            名.解析缓存.写入(新);
        }
    };
    auto 读者 = [&] {
        变量解析缓存 首;
        while (!名.解析缓存.读取(首)) std::this_thread::yield();  // wait for the first entry
        for (int i = 0; i < 200000; ++i) {
            变量解析缓存 见;
            // A miss is allowed while a write is in progress, so only successful reads are
            // checked.
            if (!名.解析缓存.读取(见)) continue;
            const std::uint64_t k = 见.缓存作用域ID;
            // A field left over from a different write breaks at least one of these four
            // equalities and counts as a mismatch.
            const bool 一致 = reinterpret_cast<std::uintptr_t>(见.缓存作用域) == k * 16 && 见.缓存定义计数 == k * 3 &&
                              reinterpret_cast<std::uintptr_t>(见.缓存值地址) == k * 32 && 见.缓存写保护 == bool(k & 1);
            (一致 ? 命中 : 错配).fetch_add(1);
        }
    };
    std::thread 写1(写者, 1), 写2(写者, 2);
    std::thread 读1(读者), 读2(读者);
    读1.join();
    读2.join();
    // The stop flag is set only after both readers finish, so writes go on for the whole time the
    // readers run.
    停 = true;
    写1.join();
    写2.join();
    EXPECT_EQ(错配.load(), 0);
    EXPECT_GT(命中.load(), 0);
    ASSERT_TRUE(名.解析缓存.读取(记录));
}

TEST(语法节点, 调用缓存整条替换) {
    函数调用节点 调用;
    EXPECT_EQ(调用.调用缓存.load(), nullptr);
    EXPECT_EQ(调用.调用缓存.读取(), nullptr);
    调用.调用缓存.store(std::make_shared<const 调用缓存记录>(调用缓存记录{1, nullptr, nullptr}));
    auto 持有 = 调用.调用缓存.load();
    // 读取 returns a raw pointer that holds no count.
    const 调用缓存记录* 借读 = 调用.调用缓存.读取();
    调用.调用缓存.store(std::make_shared<const 调用缓存记录>(调用缓存记录{2, nullptr, nullptr}));
    // A reader's record outlives its replacement, a counted one and one read without a count alike.
    EXPECT_EQ(持有->调用目标种类, 1);
    EXPECT_EQ(借读->调用目标种类, 1);
    EXPECT_EQ(调用.调用缓存.load()->调用目标种类, 2);
    EXPECT_EQ(调用.调用缓存.读取()->调用目标种类, 2);
}

// Only the type and content are set; the line and column keep the defaults of 令牌.
令牌 造令牌(令牌类型枚举 类型, const char32_t* 内容) {
    令牌 牌;
    牌.类型 = 类型;
    牌.内容 = 内容;
    return 牌;
}

TEST(语法节点, 游标不越过最后一个令牌) {
    using 类型 = 令牌类型枚举;
    语法分析器 分析器(std::vector<令牌>{造令牌(类型::标识符, U"a"), 造令牌(类型::换行, U"\n"), 造令牌(类型::结束, U"")});
    EXPECT_EQ(分析器.查看(1).类型, 类型::换行);
    EXPECT_EQ(分析器.查看(2).类型, 类型::结束);
    // Even the largest 64-bit offset yields the end token, so look-ahead never indexes past the
    // list.
    EXPECT_EQ(分析器.查看(~0ull).类型, 类型::结束);
    // An empty text matches only an empty content in 检查, but any content in 期望.
    EXPECT_FALSE(分析器.检查(类型::标识符, U""));
    EXPECT_TRUE(分析器.检查(类型::标识符, U"a"));
    // 期望 with empty text accepts the identifier and consumes it, so 跳过换行 starts at the newline and
    // stops on the end token at index 2.
    EXPECT_EQ(分析器.期望(类型::标识符, U"").内容, U"a");
    分析器.跳过换行();
    EXPECT_EQ(分析器.位置, 2u);
    // Advancing on the last token, and then matching or expecting it, leaves the cursor at 2.
    分析器.前进();
    EXPECT_FALSE(分析器.匹配(类型::标识符));
    EXPECT_TRUE(分析器.匹配(类型::结束, U""));
    EXPECT_EQ(分析器.期望(类型::结束, U"").类型, 类型::结束);
    EXPECT_EQ(分析器.位置, 2u);
    EXPECT_EQ(分析器.查看(5).类型, 类型::结束);
}

TEST(语法节点, 没有结束令牌的列表也安全) {
    using 类型 = 令牌类型枚举;
    // An empty token list gives a program with no statements.
    EXPECT_TRUE(语法分析器(std::vector<令牌>{}).解析()->语句列表.empty());
    语法分析器 分析器(std::vector<令牌>{造令牌(类型::标识符, U"a")});
    auto 程序 = 分析器.解析();
    // A lone identifier without an end token still parses as one statement.
    EXPECT_EQ(紧凑::写(程序), "a");
    语法分析器 未闭(std::vector<令牌>{造令牌(类型::界限符, U"(")});
    // A lone "(" is reported as a syntax error; the parser does not read beyond the list.
    EXPECT_THROW(未闭.解析(), 语法错误异常);
}

TEST(语法节点, 跳过类型注解与返回类型) {
    using 类型 = 令牌类型枚举;
    // Each row gives the tokens, the type text expected back, and the position where the cursor
    // stops.
    struct 例 {
        std::vector<令牌> 令牌表;
        std::u32string 类型文本;
        std::uint64_t 停在;
    };
    // Without an arrow nothing is consumed. An arrow followed by a number consumes only the arrow
    // and returns empty text. A keyword type is read and the cursor stops on y at 2.
    const 例 表[] = {
        {{造令牌(类型::标识符, U"x")}, U"", 0},
        {{造令牌(类型::运算符, U"->"), 造令牌(类型::数字, U"1")}, U"", 1},
        {{造令牌(类型::运算符, U"->"), 造令牌(类型::关键字, U"文本型"), 造令牌(类型::标识符, U"y")}, U"文本型", 2},
        // An unclosed argument list ends at the end of the input with the brackets read so far.
        {{造令牌(类型::运算符, U"->"), 造令牌(类型::标识符, U"列表"), 造令牌(类型::运算符, U"<"),
          造令牌(类型::运算符, U"<"), 造令牌(类型::标识符, U"数字"), 造令牌(类型::运算符, U">")},
         U"列表<<数字>", 6},
    };
    for (const auto& e : 表) {
        语法分析器 分析器(e.令牌表);
        EXPECT_EQ(分析器.解析返回值类型声明(), e.类型文本);
        EXPECT_EQ(分析器.位置, e.停在);
    }
    // Skipping an annotation consumes the arrow together with the type name that follows it.
    语法分析器 分析器(std::vector<令牌>{造令牌(类型::运算符, U"->"), 造令牌(类型::标识符, U"数字")});
    分析器.跳过类型注解();
    EXPECT_EQ(分析器.位置, 2u);
}
}  // namespace
