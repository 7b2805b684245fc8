// The refactoring previews: changes, messages, risk and permission of each of the five, bound and
// unbound; no file changes.
#include <gtest/gtest.h>
#include "ide/intel/重构引擎.h"
#include "tests/ide/intel/索引测试辅助.h"

namespace {

class 重构引擎测试 : public 索引夹具 {
protected:
    void 建工程() {
        写源("工程/金/甲.zq", "私有 变量 同名 = 1\n函数 共享(a) {\n  变量 局部 = 1\n}\n变量 普通 = 2\n");
        写源("工程/水/乙.zq", "变量 同名 = 3\n函数 局部() {\n}\n变量 普通 = 4\n变量 普通 = 5\n");
        ASSERT_TRUE(索引到底(索引器, 路径("工程")));
        引擎.绑定索引器(&索引器);
    }
    // file|first-last|old|new|module|access|kind|risk
    std::vector<std::string> 变更摘要(const 重构预览结果& r) const {
        std::vector<std::string> 行;
        for (const 重构变更& c : r.变更) {
            std::string 文件 = c.文件.rfind(根, 0) == 0 ? c.文件.substr(根.size() + 1) : c.文件;
            for (char& ch : 文件)
                if (ch == '\\') ch = '/';
            行.push_back(文件 + "|" + std::to_string(c.起始行) + "-" + std::to_string(c.结束行) + "|" + c.旧文本 + "|" +
                        c.新文本 + "|" + std::to_string(c.模块) + "|" + std::to_string(c.访问) + "|" +
                        std::to_string(c.操作种类) + "|" + std::to_string(c.风险));
        }
        return 行;
    }
    static void 期望总览(const 重构预览结果& r, int32_t 文件数, int32_t 变更数, int32_t 风险, bool 允许, size_t 消息数) {
        EXPECT_EQ(r.影响文件数, 文件数);
        EXPECT_EQ(r.变更数, 变更数);
        EXPECT_EQ(r.风险, 风险);
        EXPECT_EQ(r.允许, 允许);
        EXPECT_EQ(r.消息.size(), 消息数);
    }

    符号索引器 索引器;
    重构引擎 引擎;
};

TEST_F(重构引擎测试, 安全重命名的风险与熔断) {
    建工程();
    重构预览结果 r;
    // Ordinary records only: each change risk 1, the preview risk 0; a file counts once.
    EXPECT_TRUE(引擎.安全重命名("普通", "常规", r));
    EXPECT_EQ(变更摘要(r), (std::vector<std::string>{"工程/水/乙.zq|4-4|普通|常规|2|2|0|1", "工程/水/乙.zq|5-5|普通|常规|2|2|0|1",
                                                "工程/金/甲.zq|5-5|普通|常规|0|2|0|1"}));
    期望总览(r, 2, 3, 0, true, 0);

    // A private record trips the breaker; the ordinary one is listed too.
    重构预览结果 私;
    EXPECT_FALSE(引擎.安全重命名("同名", "同名", 私));
    EXPECT_EQ(变更摘要(私), (std::vector<std::string>{"工程/水/乙.zq|1-1|同名|同名|2|2|0|1", "工程/金/甲.zq|1-1|同名|同名|0|1|0|3"}));
    期望总览(私, 2, 2, 3, false, 1);
    EXPECT_EQ(私.消息[0], "跨五行私有访问:符号 '同名' 在 " + 路径("工程/金/甲.zq") + " 属于私有作用域");

    // A name also declared inside a function body: that change risk 2, the preview risk 2, allowed.
    重构预览结果 局;
    EXPECT_TRUE(引擎.安全重命名("局部", "新局部", 局));
    EXPECT_EQ(变更摘要(局), (std::vector<std::string>{"工程/水/乙.zq|2-2|局部|新局部|2|2|0|1", "工程/金/甲.zq|3-3|局部|新局部|0|0|0|2"}));
    期望总览(局, 2, 2, 2, true, 0);

    重构预览结果 无;
    EXPECT_FALSE(引擎.安全重命名("无此符号", "x", 无));
    期望总览(无, 0, 0, 0, false, 1);
    EXPECT_EQ(无.消息[0], "符号 '无此符号' 在工程中未找到");
    重构预览结果 空;
    EXPECT_FALSE(引擎.安全重命名("普通", "", 空));
    期望总览(空, 0, 0, 0, false, 0);
}

TEST_F(重构引擎测试, 移动内联与提取) {
    建工程();
    重构预览结果 r;
    // Private to the module it lives in: an ordinary change; elsewhere: exposure, not allowed.
    EXPECT_FALSE(引擎.移动符号("同名", 2, r));
    EXPECT_EQ(变更摘要(r), (std::vector<std::string>{"工程/水/乙.zq|1-1|符号 同名 在 2 模块|符号 同名 迁移至 2 模块|2|2|3|1",
                                                "工程/金/甲.zq|1-1|符号 同名 在 0 模块|符号 同名 迁移至 2 模块|2|1|3|3"}));
    期望总览(r, 2, 2, 3, false, 1);
    EXPECT_EQ(r.消息[0], "私有符号 '同名' 从 0 模块迁移至 2 模块会导致私有暴露");
    r = {};
    EXPECT_TRUE(引擎.移动符号("同名", 0, r));
    期望总览(r, 2, 2, 0, true, 0);
    r = {};
    EXPECT_FALSE(引擎.移动符号("无此符号", 0, r));
    期望总览(r, 0, 0, 0, false, 0);

    // Inline lists every record of the name, a variable's too, with the function's line range.
    r = {};
    EXPECT_TRUE(引擎.内联函数("共享", r));
    EXPECT_EQ(变更摘要(r), (std::vector<std::string>{"工程/金/甲.zq|2-4|函数 共享(...) { ... }|// 已内联:函数体已展开到调用处|0|2|2|1"}));
    期望总览(r, 1, 1, 1, true, 0);
    r = {};
    EXPECT_TRUE(引擎.内联函数("普通", r));
    EXPECT_EQ(r.变更数, 3);
    r = {};
    EXPECT_FALSE(引擎.内联函数("无此函数", r));
    EXPECT_EQ(r.消息, (std::vector<std::string>{"函数 '无此函数' 未找到"}));

    // Extract function: CRLF lines keep their CR; the first line naming an element decides.
    const std::string 文件 = 写源("工程/提取.zq", "// 土 的说明\r\n// 金\r\n变量 a = 1\r\n变量 b = 2\r\n");
    r = {};
    EXPECT_TRUE(引擎.提取函数(文件, 3, 4, "新函数", r));
    EXPECT_EQ(变更摘要(r), (std::vector<std::string>{"工程/提取.zq|3-4|变量 a = 1\r\n变量 b = 2\r\n|新函数()  // 已提取为函数|4|1|1|1"}));
    期望总览(r, 1, 1, 1, true, 0);
    const struct {
        int32_t 首, 末;
        const char* 名;
    } 拒绝[] = {{0, 1, "f"}, {2, 1, "f"}, {1, 5, "f"}, {1, 1, ""}};
    for (const auto& e : 拒绝) {
        r = {};
        EXPECT_FALSE(引擎.提取函数(文件, e.首, e.末, e.名, r)) << e.首 << "-" << e.末;
        期望总览(r, 0, 0, 0, false, 0);
    }
    r = {};
    EXPECT_FALSE(引擎.提取函数(路径("工程/无此文件.zq"), 1, 1, "f", r));
    EXPECT_EQ(r.消息, (std::vector<std::string>{"无法读取文件: " + 路径("工程/无此文件.zq")}));
    const std::string 无元素 = 写源("工程/无元素.zq", "变量 a = 1");
    r = {};
    EXPECT_TRUE(引擎.提取函数(无元素, 1, 1, "f", r));
    EXPECT_EQ(r.变更[0].模块, 5);
    EXPECT_EQ(r.变更[0].旧文本, "变量 a = 1\n");
}

TEST_F(重构引擎测试, 提取常量与未绑定) {
    const std::string 文件 = 写源("工程/常量.zq", "变量 a = 100 + 100\n变量 b = 1000\n变量 c = 1\n");
    重构预览结果 r;
    // Works unbound; a literal inside a longer number matches; one change per line.
    EXPECT_TRUE(引擎.提取常量(文件, "100", "上限", r));
    EXPECT_EQ(变更摘要(r),
              (std::vector<std::string>{"工程/常量.zq|1-1|变量 a = 100 + 100|常量 上限 = 100  // 已提取常量,原行: 变量 a = 100 + 100|5|2|4|0",
                                        "工程/常量.zq|2-2|变量 b = 1000|常量 上限 = 100  // 已提取常量,原行: 变量 b = 1000|5|2|4|0"}));
    期望总览(r, 1, 2, 0, true, 0);
    r = {};
    EXPECT_TRUE(引擎.提取常量(文件, "无处", "X", r));
    期望总览(r, 0, 0, 0, true, 0);
    r = {};
    EXPECT_FALSE(引擎.提取常量(路径("工程/无此文件.zq"), "1", "X", r));
    EXPECT_FALSE(引擎.提取常量(文件, "", "X", r));
    期望总览(r, 0, 0, 0, false, 0);

    // Unbound, every index operation fails as it says; bound and unbound again is unbound.
    for (int 轮 = 0; 轮 < 2; ++轮) {
        r = {};
        EXPECT_FALSE(引擎.安全重命名("a", "b", r));
        期望总览(r, 0, 0, 3, false, 1);
        EXPECT_EQ(r.消息[0], "索引器未绑定,无法重命名");
        r = {};
        EXPECT_FALSE(引擎.移动符号("a", 1, r));
        EXPECT_FALSE(引擎.内联函数("a", r));
        EXPECT_FALSE(引擎.提取函数(文件, 1, 1, "f", r));
        期望总览(r, 0, 0, 0, false, 0);
        引擎.绑定索引器(&索引器);
        引擎.解绑();
    }
    EXPECT_TRUE(引擎.获取快照列表().empty());
    EXPECT_EQ(读文本(文件), "变量 a = 100 + 100\n变量 b = 1000\n变量 c = 1\n");  // previews change no file
}

}  // namespace
