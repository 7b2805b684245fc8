// The topology adapter: module nodes sized by their public symbols, the sample edges between
// modules that both have one, violating samples only towards modules holding a private symbol.
#include <gtest/gtest.h>
#include "ide/tools/拓扑适配器.h"
#include "ide/tools/画布引擎.h"
#include "tests/ide/tools/工具测试辅助.h"

namespace {

// 数 public symbols in module m, and 私 private ones.
std::vector<符号记录> 模块符号(int32_t m, int 数, int 私 = 0) {
    std::vector<符号记录> r;
    for (int i = 0; i < 数; ++i) r.push_back(测试符号("公" + std::to_string(m) + "_" + std::to_string(i), m));
    for (int i = 0; i < 私; ++i) r.push_back(测试符号("私" + std::to_string(m) + "_" + std::to_string(i), m, 1));
    return r;
}

std::vector<符号记录> 合并(std::initializer_list<std::vector<符号记录>> 部分) {
    std::vector<符号记录> r;
    for (const auto& p : 部分) r.insert(r.end(), p.begin(), p.end());
    return r;
}

std::vector<std::string> 连线标签(const 画布引擎& 画布) {
    std::vector<std::string> r;
    for (const 画布连线& e : 画布.连线列表()) r.push_back(std::to_string(e.起点) + ">" + std::to_string(e.终点) + " " + e.标签);
    return r;
}

TEST(拓扑适配器, 未绑定) {
    拓扑适配器 适配;
    画布引擎 画布;
    画布.添加节点({});
    EXPECT_FALSE(适配.生成拓扑(画布));
    EXPECT_EQ(适配.最后消息(), "[拓扑] 索引器未绑定,无法生成拓扑");
    EXPECT_EQ(画布.节点数(), 1);  // untouched
}

TEST(拓扑适配器, 两个模块一条连线) {
    const 固定符号索引 索引(合并({模块符号(0, 3), 模块符号(1, 12)}));
    拓扑适配器 适配;
    画布引擎 画布;
    适配.绑定索引器(&索引);
    ASSERT_TRUE(适配.生成拓扑(画布));
    ASSERT_EQ(画布.节点数(), 2);
    const 画布节点& 金 = 画布.节点列表()[0];
    EXPECT_EQ(金, (画布节点{1, "金模块", 0, 200, 200, 100, 100, 3, true, "金模块目录", 1, 2}));
    EXPECT_EQ(画布.节点列表()[1].宽, 120);
    EXPECT_EQ(连线标签(画布), (std::vector<std::string>{"1>2 金模块调用木模块公开函数(合法)"}));
    const 画布连线& e = 画布.连线列表()[0];
    EXPECT_EQ(std::tie(e.种类, e.违规, e.权重), std::make_tuple(6, false, 2.0f));
    const 拓扑统计 统计 = 适配.获取统计();
    EXPECT_EQ(std::tie(统计.节点数, 统计.连线数, 统计.违规数), std::make_tuple(2, 1, 0));
    EXPECT_EQ(适配.最后消息(), "[拓扑] 生成成功: 节点=2 连线=1 违规=0");
}

TEST(拓扑适配器, 节点大小) {
    const struct {
        int 数;
        float 边;
    } 表[] = {{1, 100}, {9, 100}, {10, 120}, {45, 180}, {50, 200}, {500, 200}};
    for (const auto& t : 表) {
        const 固定符号索引 索引(模块符号(2, t.数));
        拓扑适配器 适配;
        画布引擎 画布;
        适配.绑定索引器(&索引);
        ASSERT_TRUE(适配.生成拓扑(画布));
        ASSERT_EQ(画布.节点数(), 1);
        EXPECT_EQ(画布.节点列表()[0].宽, t.边) << t.数;
        EXPECT_EQ(画布.节点列表()[0].高, t.边) << t.数;
    }
}

TEST(拓扑适配器, 私有符号与根目录) {
    拓扑适配器 适配;
    画布引擎 画布;
    // Private symbols alone make no node; the root alone is one node and no edge.
    const 固定符号索引 只有私有(合并({模块符号(0, 0, 5), 模块符号(5, 2)}));
    适配.绑定索引器(&只有私有);
    ASSERT_TRUE(适配.生成拓扑(画布));
    ASSERT_EQ(画布.节点数(), 1);
    EXPECT_EQ(画布.节点列表()[0].名称, "根目录");
    EXPECT_EQ(std::tie(画布.节点列表()[0].中心X, 画布.节点列表()[0].中心Y), std::make_tuple(400.0f, 300.0f));
    EXPECT_EQ(画布.连线数(), 0);
    const 固定符号索引 空;
    适配.绑定索引器(&空);
    ASSERT_TRUE(适配.生成拓扑(画布));
    EXPECT_EQ(适配.最后消息(), "[拓扑] 生成成功: 节点=0 连线=0 违规=0");
}

TEST(拓扑适配器, 违规示例连线) {
    拓扑适配器 适配;
    画布引擎 画布;
    // Every module has public symbols; 水 holds a private one, 土 none: only 火 → 水 is placed.
    const 固定符号索引 索引(合并({模块符号(0, 1), 模块符号(1, 1), 模块符号(2, 1, 1), 模块符号(3, 1), 模块符号(4, 1)}));
    适配.绑定索引器(&索引);
    ASSERT_TRUE(适配.生成拓扑(画布));
    EXPECT_EQ(连线标签(画布), (std::vector<std::string>{"1>2 金模块调用木模块公开函数(合法)", "2>4 木模块调用火模块公开函数(合法)",
                                                        "3>5 水模块调用土模块公开函数(合法)",
                                                        "4>3 火模块非法访问水模块私有成员(违规)"}));
    const 画布连线& e = 画布.连线列表()[3];
    EXPECT_EQ(std::tie(e.种类, e.违规, e.权重), std::make_tuple(7, true, 3.0f));
    EXPECT_EQ(适配.最后消息(), "[拓扑] 生成成功: 节点=5 连线=4 违规=1");
    // Twice in a row: the same content, ids from 1 again.
    const std::vector<画布节点> 前 = 画布.节点列表();
    ASSERT_TRUE(适配.生成拓扑(画布));
    EXPECT_EQ(画布.节点列表(), 前);
    EXPECT_EQ(画布.连线列表().front().编号, 1);
    适配.解绑();
    const 拓扑统计 统计 = 适配.获取统计();
    EXPECT_EQ(std::tie(统计.节点数, 统计.连线数, 统计.违规数), std::make_tuple(0, 0, 0));
    EXPECT_EQ(适配.最后消息(), "");
}

}  // namespace
