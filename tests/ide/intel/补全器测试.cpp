// The completer's groups, context and prefix filters, order and cut, and the atom knowledge
// base reader.
#include <gtest/gtest.h>
#include <algorithm>
#include "ide/intel/补全器.h"
#include "tests/ide/intel/索引测试辅助.h"

namespace {

std::string 单元(const std::string& 名, const std::string& 签, const std::string& 文档, uint32_t 模块) {
    return 测试_文(名) + 测试_文(签) + 测试_文(文档) + 测试_u32(模块);
}
const std::string 原子魔数 = "CalvostraZQ\xE5\x8E\x9F\xE5\xAD";

class 补全器测试 : public 索引夹具 {
protected:
    void 建工程() {
        写源("工程/金/甲.zq", "私有 变量 金私 = 1\n函数 金函(a) {\n  变量 局 = 1\n}\n公共 变量 金公 = 2\n");
        写源("工程/水/乙.zq", "变量 水公 = 1\n私有 函数 水私() {\n}\n函数 处理函数(x) {\n}\n");
        写源("工程/根.zq", "变量 根公 = 1\n");
        ASSERT_TRUE(索引到底(索引器, 路径("工程")));
        补全.绑定索引器(&索引器);
    }
    std::string 写原子库(const std::string& 内容) { return 写源("库.zqatoms", 内容); }

    // group|label|insert|category|module
    static std::vector<std::string> 摘要(const std::vector<补全候选>& 候选) {
        std::vector<std::string> 行;
        for (const 补全候选& c : 候选)
            行.push_back(std::to_string(c.分组优先级) + "|" + c.标签 + "|" + c.插入文本 + "|" + std::to_string(c.类别) +
                        "|" + std::to_string(c.模块));
        return 行;
    }
    static size_t 数组(const std::vector<补全候选>& 候选, int32_t 组) {
        return std::count_if(候选.begin(), 候选.end(), [&](const 补全候选& c) { return c.分组优先级 == 组; });
    }

    符号索引器 索引器;
    补全器 补全;
};

TEST_F(补全器测试, 未绑定时不给候选) {
    EXPECT_TRUE(补全.触发补全("a.zq", "", 0, "").empty());
    EXPECT_EQ(补全.最近日志(), "[补全] 索引器未绑定,无法触发补全");
}

TEST_F(补全器测试, 空索引只有按标签长度排序的AI关键字) {
    补全.绑定索引器(&索引器);
    const std::vector<补全候选> 候选 = 补全.触发补全("a.zq", "", 0, "");
    ASSERT_EQ(候选.size(), 10u);
    for (size_t i = 0; i < 候选.size(); ++i) {
        EXPECT_EQ(候选[i].分组标签, "【AI语法】");
        EXPECT_EQ(候选[i].类别, 4);
        EXPECT_EQ(候选[i].分组优先级, 7);
        EXPECT_EQ(候选[i].模块, 2);
        EXPECT_FALSE(候选[i].文档.empty());
        if (i) {
            EXPECT_LE(候选[i - 1].标签.size(), 候选[i].标签.size());
        }
    }
    EXPECT_EQ(候选[0].标签, "点积(左, 右) 【AI运算】");
    EXPECT_EQ(候选[0].插入文本, "点积(左, 右)");
    EXPECT_EQ(候选[0].文档, "向量点积运算");
    EXPECT_EQ(补全.最近日志(), "[补全] 触发成功: 文件=a.zq 前缀='' 候选数=10 上下文=通用");

    // The prefix searches labels and insert texts, never documentation.
    std::vector<std::string> 标签;
    for (const 补全候选& c : 补全.触发补全("a.zq", "", 0, "向量")) 标签.push_back(c.插入文本);
    EXPECT_EQ(标签, (std::vector<std::string>{"向量加(左, 右)", "向量乘(左, 右)", "向量(形状: \"\")"}));
}

TEST_F(补全器测试, 七组的成员与顺序) {
    建工程();
    ASSERT_TRUE(补全.加载原子知识库(写原子库(原子魔数 + 测试_u32(3) + 单元("金原子", "金原子()", "说明", 0) +
                                         单元("根原子", "根原子(x)", "", 5) + 单元("水原子", "", "", 2))));
    const std::string 文件 = 路径("工程/金/甲.zq");
    const std::vector<补全候选> 候选 = 补全.触发补全(文件, "", 0, "");
    std::vector<std::string> 期望 = {
        "1|局 [金]|局|0|0",
        "2|金私 [金]|金私|1|0",  // offered once: private symbols stay out of the public groups
        "3|金公 [金]|金公|2|0",
        "3|金函 (a) { [金]|金函()|2|0",
        // Equal lengths keep the order of the queries: module 0, 2, 5. The current module's
        // symbols are group 3's already, and another module's have no second entry in group 6.
        "4|水公 [水]|水公|3|2",
        "4|根公 [根]|根公|3|5",
        "4|处理函数 (x) { [水]|处理函数()|3|2",
        "5|金原子 (原子组件)|金原子()|4|0",
        "5|根原子 (原子组件)|根原子(x)|4|5",
    };
    std::vector<std::string> 得到 = 摘要(候选);
    ASSERT_EQ(得到.size(), 期望.size() + 10);
    得到.resize(期望.size());
    EXPECT_EQ(得到, 期望);
    EXPECT_EQ(候选[7].文档, "说明");
    EXPECT_EQ(候选[0].分组标签, "【局部】");
    EXPECT_EQ(候选[1].分组标签, "【模块私有】");
    EXPECT_EQ(候选[2].分组标签, "【全局】");
    EXPECT_EQ(候选[4].分组标签, "【全局】");
    EXPECT_EQ(候选[7].分组标签, "【原子组件】");

    // Another file of module 0 sees no locals of 甲.zq; a file in no module folder is module 5:
    // atoms of module 5 only, and the other five modules in group 6.
    EXPECT_EQ(数组(补全.触发补全(路径("工程/金/丙.zq"), "", 0, ""), 1), 0u);
    const std::vector<补全候选> 根候选 = 补全.触发补全(路径("工程/根.zq"), "", 0, "");
    std::vector<std::string> 根摘要 = 摘要(根候选);
    EXPECT_EQ(数组(根候选, 2), 0u);
    EXPECT_EQ(std::vector<std::string>(根摘要.begin(), 根摘要.begin() + 2),
              (std::vector<std::string>{"3|根公 [根]|根公|2|5", "4|金公 [金]|金公|3|0"}));
    EXPECT_EQ(数组(根候选, 5), 1u);
    EXPECT_EQ(根候选[5].标签, "根原子 (原子组件)");
    EXPECT_EQ(数组(根候选, 6), 0u);
}

TEST_F(补全器测试, 同名同种的符号只给一项) {
    // 校验 is a public function of two modules and a variable of a third; 密码 a public variable of
    // two: one entry per name and kind, the nearest group's (the current module's first).
    写源("工程/金/甲.zq", "函数 校验(a) {\n}\n变量 密码 = 1\n");
    写源("工程/木/乙.zq", "函数 校验(b) {\n}\n变量 密码 = 2\n");
    写源("工程/水/丙.zq", "变量 校验 = 3\n");
    ASSERT_TRUE(索引到底(索引器, 路径("工程")));
    补全.绑定索引器(&索引器);
    const std::vector<补全候选> 候选 = 补全.触发补全(路径("工程/金/甲.zq"), "", 0, "");
    std::vector<std::string> 符号;
    for (const 补全候选& c : 候选)
        if (c.分组优先级 != 7) 符号.push_back(std::to_string(c.分组优先级) + "|" + c.标签);
    std::sort(符号.begin(), 符号.end());
    EXPECT_EQ(符号, (std::vector<std::string>{"3|密码 [金]", "3|校验 (a) { [金]", "4|校验 [水]"}));
}

TEST_F(补全器测试, 上下文过滤与日志用词) {
    建工程();
    const std::string 文件 = 路径("工程/金/甲.zq");
    struct 例 {
        const char* 行;
        int32_t 列;
        const char* 上下文;
        size_t 组1, 组4;
    };
    // With the assignment test true, category 3 loses 处理函数 (its label holds 函数); with the
    // call test true, group 1 loses 局 (no "(" in its label). Group 4 holds 水公, 根公 and 处理函数
    // (金公 and 金函 are group 3's).
    const 例 表[] = {
        {"x = ", 4, "赋值左侧", 1, 2},  {"=x", 2, "赋值左侧", 1, 2},     {"a != ", 5, "通用", 1, 3},
        {"a <= b", 6, "通用", 1, 3},    {"a >= b", 6, "通用", 1, 3},     {"打印(", 7, "调用位置", 0, 3},
        {"a.b", 3, "调用位置", 0, 3},   {"a; b", 4, "通用", 1, 3},       {"f(x) { y", 8, "通用", 1, 3},
        {"x = f(", 6, "赋值左侧", 1, 2}, {"x = 1", 0, "通用", 1, 3},      {"x = 1", 6, "通用", 1, 3},
        {"f( x = 1", 2, "调用位置", 0, 3},
    };
    for (const 例& e : 表) {
        const std::vector<补全候选> 候选 = 补全.触发补全(文件, e.行, e.列, "");
        EXPECT_EQ(数组(候选, 1), e.组1) << e.行;
        EXPECT_EQ(数组(候选, 4), e.组4) << e.行;
        // Category 5 keeps 处理函数: group 6 offers it when group 4 has dropped it.
        EXPECT_EQ(数组(候选, 6), e.组4 == 2 ? 1u : 0u) << e.行;
        const std::string 日志 = 补全.最近日志();
        EXPECT_EQ(日志.substr(日志.rfind(' ') + 1), std::string("上下文=") + e.上下文) << e.行;
    }
}

TEST_F(补全器测试, 前缀过滤标签或插入文本并截到五十个) {
    建工程();
    const std::string 文件 = 路径("工程/金/甲.zq");
    // "金函(" is only in the insert text; the label has a blank before "(".
    EXPECT_EQ(摘要(补全.触发补全(文件, "", 0, "金函(")), (std::vector<std::string>{"3|金函 (a) { [金]|金函()|2|0"}));
    EXPECT_TRUE(补全.触发补全(文件, "", 0, "无此前缀").empty());
    EXPECT_EQ(补全.最近日志(), "[补全] 触发成功: 文件=" + 文件 + " 前缀='无此前缀' 候选数=0 上下文=通用");

    std::string 多;
    for (int i = 0; i < 60; ++i) 多 += "变量 v" + std::to_string(i) + " = 1\n";
    写源("工程/金/多.zq", 多);
    ASSERT_TRUE(索引器.增量索引文件(路径("工程/金/多.zq")));
    const std::vector<补全候选> 候选 = 补全.触发补全(文件, "", 0, "v");
    ASSERT_EQ(候选.size(), 50u);
    EXPECT_EQ(补全.最近日志(), "[补全] 触发成功: 文件=" + 文件 + " 前缀='v' 候选数=50 上下文=通用");
    // Group 3, shortest labels first: v0..v9 before v10..v59, the order of the table within a length.
    EXPECT_EQ(候选[0].标签, "v0 [金]");
    EXPECT_EQ(候选[9].标签, "v9 [金]");
    EXPECT_EQ(候选[10].标签, "v10 [金]");
    EXPECT_EQ(候选[49].分组优先级, 3);
}

TEST_F(补全器测试, 原子知识库的读取规则) {
    补全器 新;
    EXPECT_EQ(新.最近日志(), "");
    const std::string 成功0 = "[补全] 原子知识库加载成功: 0 个单元";
    const std::string 魔数错 = "[补全] 原子知识库格式错误:魔数不匹配";
    const std::string 数量错 = "[补全] 原子知识库单元数量异常";
    const std::string 不变 = "(unchanged)";
    const std::string 一 = 单元("甲", "甲()", "文档", 1);
    struct 例 {
        const char* 说明;
        std::string 字节;
        bool 结果;
        std::string 日志;
        size_t 单元数;
    };
    const 例 表[] = {
        {"magic and a count of 0", 原子魔数 + 测试_u32(0), true, 成功0, 0},
        {"only the magic", 原子魔数, true, 成功0, 0},
        {"shorter than the magic", 原子魔数.substr(0, 10), false, 魔数错, 0},
        {"the whole 22-byte text", "CalvostraZQ原子库V1", false, 数量错, 0},
        {"10001 units", 原子魔数 + 测试_u32(10001), false, 数量错, 0},
        {"10000 units announced, none there", 原子魔数 + 测试_u32(10000), false, 不变, 0},
        {"one unit and bytes after it", 原子魔数 + 测试_u32(1) + 一 + "尾巴", true, "[补全] 原子知识库加载成功: 1 个单元", 1},
        {"name of 1024 bytes", 原子魔数 + 测试_u32(1) + 单元(std::string(1024, 'n'), "", "", 0), true, "[补全] 原子知识库加载成功: 1 个单元", 1},
        {"name of 1025 bytes", 原子魔数 + 测试_u32(1) + 单元(std::string(1025, 'n'), "", "", 0), false, 不变, 0},
        {"empty name", 原子魔数 + 测试_u32(2) + 一 + 单元("", "", "", 0), false, 不变, 1},
        {"signature of 8192 and documentation of 2048", 原子魔数 + 测试_u32(1) + 单元("a", std::string(8192, 's'), std::string(2048, 'd'), 5), true, "[补全] 原子知识库加载成功: 1 个单元", 1},
        {"signature of 8193", 原子魔数 + 测试_u32(1) + 单元("a", std::string(8193, 's'), "", 0), false, 不变, 0},
        {"documentation of 2049", 原子魔数 + 测试_u32(1) + 单元("a", "", std::string(2049, 'd'), 0), false, 不变, 0},
        {"module 6", 原子魔数 + 测试_u32(1) + 单元("a", "", "", 6), false, 不变, 0},
        {"module 2^32 - 1", 原子魔数 + 测试_u32(1) + 单元("a", "", "", 0xFFFFFFFF), false, 不变, 0},
        // A file that ends inside a unit never loads as a success, and that unit is dropped.
        {"ends right after a name", 原子魔数 + 测试_u32(1) + 测试_文("甲"), false, 不变, 0},
        {"ends inside the last unit's module", 原子魔数 + 测试_u32(2) + 一 + 一.substr(0, 一.size() - 2), false, 不变, 1},
        {"ends inside a text", 原子魔数 + 测试_u32(1) + 测试_u32(5) + "ab", false, 不变, 0},
    };
    for (const 例& e : 表) {
        补全器 c;
        c.加载原子知识库(路径("无此文件.zqatoms"));
        const std::string 之前 = c.最近日志();
        EXPECT_EQ(之前, "[补全] 原子知识库加载失败:无法打开文件 " + 路径("无此文件.zqatoms"));
        EXPECT_EQ(c.加载原子知识库(写原子库(e.字节)), e.结果) << e.说明;
        EXPECT_EQ(c.最近日志(), e.日志 == 不变 ? 之前 : e.日志) << e.说明;
        EXPECT_EQ(c.原子单元数(), e.单元数) << e.说明;
    }

    // Fields as read; a later load replaces the units, and a failed one loses them.
    补全器 c;
    ASSERT_TRUE(c.加载原子知识库(写原子库(原子魔数 + 测试_u32(1) + 一)));
    EXPECT_EQ(c.获取原子单元(), (std::vector<原子单元>{{"甲", "甲()", "文档", 1}}));
    EXPECT_FALSE(c.加载原子知识库(路径("")));
    EXPECT_EQ(c.原子单元数(), 0u);
    // Unbinding drops the units and the log line; binding keeps them.
    ASSERT_TRUE(c.加载原子知识库(写原子库(原子魔数 + 测试_u32(1) + 一)));
    c.绑定索引器(&索引器);
    EXPECT_EQ(c.原子单元数(), 1u);
    c.解绑();
    EXPECT_EQ(c.原子单元数(), 0u);
    EXPECT_EQ(c.最近日志(), "");
    EXPECT_TRUE(c.触发补全("a.zq", "", 0, "").empty());
}

}  // namespace
