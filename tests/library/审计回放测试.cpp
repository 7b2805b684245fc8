// Replay of audit chains: a faithful rebuild, and refusal of every kind of tampering with the
// record's own message.
#include <filesystem>
#include "core/平台.h"
#include "interpreter/Lumo异常.h"
#include "library/世界模型.h"
#include "library/审计链.h"
#include "library/数据存储.h"
#include "library/目标树.h"
#include "library/记忆.h"
#include "tests/interpreter/库测试辅助.h"
#include "tests/library/临时目录.h"

using namespace 库测试;
namespace fs = std::filesystem;

namespace {



// ASSERT inside a void helper leaves only this helper when the write fails, but the test is still
// marked failed.
void 写文件(const std::string& 路径, const std::string& 内容) { ASSERT_TRUE(平台_替换文件(路径, 内容)); }

// Each '\n' ends one piece and the newline is dropped, so "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> 拆行(const std::string& s) {
    std::vector<std::string> 行;
    size_t 起 = 0;
    while (起 < s.size()) {
        size_t 止 = s.find('\n', 起);
        行.push_back(s.substr(起, 止 - 起));
        起 = 止 + 1;
    }
    return 行;
}
// Every line gets 行尾 after it, so 合行(拆行(s)) gives back s when s ends in "\n". Passing "\r\n"
// produces a CR LF file.
std::string 合行(const std::vector<std::string>& 行, const char* 行尾 = "\n") {
    std::string s;
    for (const auto& l : 行) s += l + 行尾;
    return s;
}

// A record line with correct fingerprints, as a forger who knows the format would write it.
std::string 伪造行(const std::string& 前指纹, int 序号, const std::string& 原语, const std::string& 对象,
                  const std::string& 载荷, const std::string& 状态) {
    // The layout is seq|chain|primitive|N<len>:object|N<len>:payload|state. The chain fingerprint
    // hashes the previous fingerprint and the raw fields joined by '|', without the length
    // prefixes. Lengths are byte counts.
    const std::string 前态 = A8_hex(A8_fnv1a(状态));
    const std::string s = std::to_string(序号);
    const std::string 链 = A8_hex(A8_fnv1a(前指纹 + "|" + s + "|" + 原语 + "|" + 对象 + "|" + 载荷 + "|" + 前态));
    return s + "|" + 链 + "|" + 原语 + "|N" + std::to_string(对象.size()) + ":" + 对象 + "|N" +
           std::to_string(载荷.size()) + ":" + 载荷 + "|" + 前态;
}
// The chain fingerprint is the 16 hex characters after the first '|'.
std::string 链指纹(const std::string& 行) { return 行.substr(行.find('|') + 1, 16); }
// The success flag of 序列化值递归 is ignored here, and only the bytes it wrote are returned.
std::string 序列化(const 值& v) {
    std::string s;
    序列化值递归(v, s);
    return s;
}

// The helper returns the script-visible text of the thrown Lumo异常, or "" when the replay succeeds.
std::string 回放错误(解释器& 解, const std::string& 内容) {
    写文件("改.log", 内容);
    try {
        调用(解, U"回放", {值(U"改.log")});
    } catch (const Lumo异常& e) {
        return utf32转utf8(e.值对象.转文本());
    }
    return "";
}

struct 会话 {
    值 记, 世, 树;
    std::vector<std::string> 行;
};

// A script's session over all three kinds of object, recorded in 链.log.
会话 录制(解释器& 解) {
    会话 h;
    调用(解, U"开审计", {值(U"链.log")});
    h.记 = 调用(解, U"记忆", {值(U"m")});
    调用(解, U"记忆写", {h.记, 值(U"苹果"), 数(0)});
    调用(解, U"记忆写", {h.记, 值(U"苹果"), 数(0)});
    调用(解, U"记忆写", {h.记, 值(U"梨|子"), 数(1)});
    调用(解, U"记忆读", {h.记, 值(U"梨|子")});
    调用(解, U"记忆巩固", {h.记, 数(1)});
    h.世 = 调用(解, U"世界模型", {值(U"w")});
    调用(解, U"世界更新", {h.世, 值(U"雨"), 数(1), 数(0.5)});
    调用(解, U"世界写入", {h.世, 值(U"晴"), 数(0.25)});
    h.树 = 调用(解, U"目标树", {值(U"t"), 值(U"根")});
    调用(解, U"加子目标", {h.树, 值(U"根"), 值(U"甲"), 数(2)});
    调用(解, U"加子目标", {h.树, 值(U"根"), 值(U"乙"), 数(1)});
    调用(解, U"加子目标", {h.树, 值(U"甲"), 值(U"丙"), 数(1)});
    调用(解, U"完成目标", {h.树, 值(U"丙")});
    调用(解, U"失败目标", {h.树, 值(U"乙")});
    调用(解, U"删目标", {h.树, 值(U"乙")});
    h.行 = 拆行(读文件("链.log"));
    return h;
}

}  // namespace

TEST(审计回放, 重建与脚本所得相同) {
    临时目录 目录("zq回放重建");
    解释器 解;
    会话 h = 录制(解);
    ASSERT_EQ(h.行.size(), 16u);
    const std::string 链 = 读文件("链.log");
    // The result holds 记录数 plus one entry per object name (m, w, t), which makes four.
    值 结果 = 调用(解, U"回放", {值(U"链.log")});
    ASSERT_EQ(结果.类型, 值类型枚举::字典);
    EXPECT_EQ(结果.取字典()->size(), 4u);
    EXPECT_EQ(描述(结果.取字典()->at(U"记录数")), "16");
    EXPECT_EQ(A8_记忆规范(取记忆(结果.取字典()->at(U"m"))), A8_记忆规范(取记忆(h.记)));
    EXPECT_EQ(A8_世界规范(取世界模型(结果.取字典()->at(U"w"))), A8_世界规范(取世界模型(h.世)));
    EXPECT_EQ(A8_目标树规范(取目标树(结果.取字典()->at(U"t"))), A8_目标树规范(取目标树(h.树)));
    // The chain is still open on the same file, yet the re-applied operations recorded nothing,
    // and recording resumes afterwards.
    EXPECT_EQ(读文件("链.log"), 链);
    EXPECT_TRUE(审计需记录(解));

    // Line ends written as CR LF replay the same.
    写文件("crlf.log", 合行(h.行, "\r\n"));
    EXPECT_EQ(描述(调用(解, U"回放", {值(U"crlf.log")}).取字典()->at(U"记录数")), "16");
    // Empty files and files of bare line feeds hold no records.
    for (const char* 内容 : {"", "\n\n\r\n"}) {
        写文件("空.log", 内容);
        值 空 = 调用(解, U"回放", {值(U"空.log")});
        EXPECT_EQ(空.取字典()->size(), 1u);
        EXPECT_EQ(描述(空.取字典()->at(U"记录数")), "0");
    }
}

TEST(审计回放, 篡改被拒) {
    临时目录 目录("zq回放篡改");
    解释器 解;
    会话 h = 录制(解);
    const auto& L = h.行;
    // The lambda replaces the first occurrence of 旧 in a copy of line i. The EXPECT flags a row
    // whose text is missing instead of silently leaving the line unchanged.
    auto 改 = [&](size_t i, const std::string& 旧, const std::string& 新) {
        auto v = L;
        size_t p = v[i].find(旧);
        EXPECT_NE(p, std::string::npos);
        v[i].replace(p, 旧.size(), 新);
        return 合行(v);
    };
    auto 去掉 = [&](size_t i) { auto v = L; v.erase(v.begin() + static_cast<ptrdiff_t>(i)); return 合行(v); };
    auto 互换 = [&](size_t i, size_t j) { auto v = L; std::swap(v[i], v[j]); return v; };
    auto 换号 = [&](std::vector<std::string> v) {
        // Everything before the first '|' becomes i+1, so the sequence numbers run in order again
        // while the fingerprints still reflect the old order.
        for (size_t i = 0; i < v.size(); ++i) v[i] = std::to_string(i + 1) + v[i].substr(v[i].find('|'));
        return 合行(v);
    };
    // "N99:m" claims more bytes than the line holds. "N0:m" makes the byte after zero bytes an 'm'
    // instead of '|', so both rows are format errors. The state fingerprint is part of the chain
    // hash, so zeroing it fails the chain check instead.
    const struct { const char* 说明; std::string 内容; std::string 期望; } 表格[] = {
        {"改对象名一个字节", 改(1, "N1:m", "N1:n"), "回放: 第2条链指纹不符(链被篡改或损坏)"},
        {"改载荷中的竖线", 改(3, "梨|子", "梨/子"), "回放: 第4条链指纹不符(链被篡改或损坏)"},
        {"长度前缀超出行尾", 改(1, "N1:m", "N99:m"), "回放: 第2条格式损坏"},
        {"长度后不是竖线", 改(1, "N1:m", "N0:m"), "回放: 第2条格式损坏"},
        {"无竖线", 合行({"abc"}), "回放: 第1条格式损坏"},
        {"去掉第一条", 去掉(0), "回放: 第1条记录序号断裂"},
        {"两条互换", 合行(互换(1, 2)), "回放: 第2条记录序号断裂"},
        {"互换后重新编号", 换号(互换(1, 2)), "回放: 第2条链指纹不符(链被篡改或损坏)"},
        {"改前态指纹", 改(2, L[2].substr(L[2].size() - 16), "0000000000000000"),
         "回放: 第3条链指纹不符(链被篡改或损坏)"},
    };
    for (const auto& c : 表格) EXPECT_EQ(回放错误(解, c.内容), c.期望) << c.说明;

    // A failed replay lets recording resume.
    EXPECT_TRUE(审计需记录(解));
}

// Records whose fingerprints a forger recomputed pass the chain check; the state fingerprints and
// the re-applied builtins still catch what does not fit.
TEST(审计回放, 伪造记录) {
    临时目录 目录("zq回放伪造");
    解释器 解;
    调用(解, U"开审计", {值(U"链.log")});
    值 记 = 调用(解, U"记忆", {值(U"m")});
    值 树 = 调用(解, U"目标树", {值(U"t"), 值(U"根")});
    const auto L = 拆行(读文件("链.log"));
    ASSERT_EQ(L.size(), 2u);
    const std::string 记规范 = A8_记忆规范(取记忆(记));
    const std::string 树规范 = A8_目标树规范(取目标树(树));
    // Both payloads are serialized lists [k, mode]. 记忆写 itself rejects mode 5, while mode 1 passes
    // it.
    const std::string 载荷5 = 序列化(表({值(U"k"), 数(5)}));
    const std::string 载荷1 = 序列化(表({值(U"k"), 数(1)}));
    auto 接 = [&](const std::string& 原语, const std::string& 对象, const std::string& 载荷, const std::string& 状态) {
        return 合行({L[0], L[1], 伪造行(链指纹(L[1]), 3, 原语, 对象, 载荷, 状态)});
    };
    // "N1;" parses as a number, not a list, and "Q" is no known marker. Object t is a goal tree,
    // so 记忆写 throws its own message without the 回放 prefix. The state "别的" does not match a fresh
    // memory, so the create record fails.
    const struct { const char* 说明; std::string 内容; std::string 期望; } 表格[] = {
        {"内置函数拒绝改过的参数", 接("记忆写", "m", 载荷5, 记规范), "回放: 第3条重放失败: 记忆写: 模式必须是0/1/2"},
        {"未知原语", 接("神秘", "t", 载荷1, 树规范), "回放: 第3条重放失败: 未知原语"},
        {"前态不符", 接("记忆写", "m", 载荷1, 记规范 + "x"), "回放: 第3条前态指纹不符"},
        {"未建立的对象", 接("记忆写", "无名", 载荷1, 记规范), "回放: 第3条引用未建立对象"},
        {"操作摘要非列表", 接("记忆写", "m", "N1;", 记规范), "回放: 第3条操作摘要非列表"},
        {"摘要无法解析", 接("记忆写", "m", "Q", 记规范), "回放: 第3条摘要反序列化失败"},
        {"对象种类不符: 句柄消息无前缀", 接("记忆写", "t", 载荷1, 记规范), "记忆原语: 第一个参数必须是记忆句柄"},
        {"建记录指纹不符", 合行({伪造行("0", 1, "建记忆", "m", 序列化(新字典()), "别的")}), "回放: 第1条建记录指纹不符"},
        {"建记录摘要非字典", 合行({伪造行("0", 1, "建世界", "w", "N1;", "N1;")}), "回放: 第1条建记录摘要非字典"},
    };
    for (const auto& c : 表格) EXPECT_EQ(回放错误(解, c.内容), c.期望) << c.说明;

    // A chain opened after an object was created cannot replay operations on it.
    调用(解, U"开审计", {值(U"后开.log")});
    调用(解, U"记忆写", {记, 值(U"k"), 数(0)});
    EXPECT_EQ(回放错误(解, 读文件("后开.log")), "回放: 第1条引用未建立对象");
}

TEST(审计回放, 参数与文件错误) {
    临时目录 目录("zq回放参数");
    解释器 解;
    auto 错误 = [&](值列表 参数) {
        try {
            调用(解, U"回放", std::move(参数));
        } catch (const Lumo异常& e) {
            return utf32转utf8(e.值对象.转文本());
        }
        return std::string();
    };
    EXPECT_EQ(错误({}), "回放: 参数必须是(非空文本链文件名)");
    EXPECT_EQ(错误({数(3)}), "回放: 参数必须是(非空文本链文件名)");
    EXPECT_EQ(错误({值(U"")}), "回放: 参数必须是(非空文本链文件名)");
    EXPECT_EQ(错误({值(U"没有.log")}), "回放: 无法打开链文件");
}
