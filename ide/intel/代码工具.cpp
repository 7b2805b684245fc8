// The five editor tools: formatting, the zero-English check, the convention score, the layering
// check and the tensor shape check. Each walks the UTF-16 text once.
#include "ide/intel/代码工具.h"
#include <string_view>

namespace {

using 宽视图 = std::basic_string_view<宽字符>;

const 宽字符 工具_换行 = 宽字符('\n');

template <class 整数>
std::string 工具_数(整数 n) {
    return std::to_string(n);
}

宽字符串 工具_宽(const char* utf8) { return utf8转宽字符串(utf8); }

bool 工具_英文字母(宽字符 c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The comment-and-string scan: both flags cleared at every LF; "#" outside a string opens a
// comment to the end of the line; a double quote outside a comment flips the string flag. Calls
// 每字母(line, letter) for each English letter of plain text.
template <class 回调>
注释字符串扫描 工具_扫描(const 宽字符串& 文本, 回调&& 每字母) {
    注释字符串扫描 计;
    bool 注释中 = false, 字符串中 = false;
    for (size_t i = 0; i < 文本.size(); ++i) {
        const 宽字符 c = 文本[i];
        if (c == 工具_换行) {
            注释中 = 字符串中 = false;
            ++计.行数;
        } else if (c == '#' && !字符串中) {
            if (i == 0 || 文本[i - 1] == 工具_换行) ++计.注释行数;
            注释中 = true;
        } else if (c == '"' && !注释中) {
            字符串中 = !字符串中;
        } else if (!注释中 && !字符串中 && 工具_英文字母(c)) {
            ++计.英文字母数;
            每字母(计.行数, char(c));
        }
    }
    return 计;
}

代码工具结果 工具_空文本(const char* 标题, const char* 文本) {
    代码工具结果 结果;
    结果.框 = 工具消息框{标题, 文本, 框图标枚举::信息};
    return 结果;
}

// Non-overlapping occurrences of 词 that lie wholly within [起, 止).
int64_t 工具_区间计数(const 宽字符串& 文本, const 宽字符串& 词, size_t 起, size_t 止) {
    int64_t n = 0;
    for (size_t 位 = 文本.find(词, 起); 位 != 宽字符串::npos && 位 + 词.size() <= 止; 位 = 文本.find(词, 位 + 词.size())) ++n;
    return n;
}

}  // namespace

注释字符串扫描 扫描注释与字符串(const 宽字符串& 文本) {
    return 工具_扫描(文本, [](int64_t, char) {});
}

const char* 规范评级(int64_t 总分) {
    if (总分 >= 90) return "优秀";
    if (总分 >= 70) return "良好";
    if (总分 >= 50) return "合格";
    return "不合格";
}

int64_t 张量形状维度(const 宽字符串& 形状) {
    int64_t 维度 = 1;
    bool 段空 = true;
    for (宽字符 c : 形状) {
        if (c == ',') {
            if (段空) return 0;
            ++维度;
            段空 = true;
        } else if (c >= '0' && c <= '9') {
            段空 = false;
        } else {
            return 0;
        }
    }
    return 段空 ? 0 : 维度;  // the empty shape and a trailing comma leave an empty piece
}

代码工具结果 工具_代码格式化(const 宽字符串& 文本) {
    if (文本.empty()) return 工具_空文本("代码格式化", "编辑框无内容");
    宽字符串 出;
    出.reserve(文本.size() + 文本.size() / 16);
    // A final LF ends the last line; the empty piece after it is no line.
    for (size_t 起 = 0; 起 < 文本.size();) {
        size_t 止 = 文本.find(工具_换行, 起);
        const bool 有换行 = 止 != 宽字符串::npos;
        if (!有换行) 止 = 文本.size();
        size_t 尾 = 止;
        while (尾 > 起 && (文本[尾 - 1] == ' ' || 文本[尾 - 1] == '\t' || 文本[尾 - 1] == '\r')) --尾;
        出.append(文本, 起, 尾 - 起);
        if (有换行) {
            出.push_back(宽字符('\r'));
            出.push_back(工具_换行);
        }
        起 = 止 + 1;
    }
    代码工具结果 结果;
    结果.新文本 = std::move(出);
    结果.状态 = "代码格式化完成:已统一换行符并去除尾随空格";
    结果.日志 = "[代码增强] 代码格式化完成\r\n";
    return 结果;
}

代码工具结果 工具_零英文校验(const 宽字符串& 文本) {
    if (文本.empty()) return 工具_空文本("零英文校验", "编辑框无内容");
    std::string 明细;
    int64_t 已列 = 0;
    const int64_t V = 工具_扫描(文本, [&](int64_t 行, char 字母) {
                          if (已列++ < 10) 明细 += "行" + 工具_数(行) + ": 字符'" + 字母 + "'\n";
                      }).英文字母数;
    代码工具结果 结果;
    if (V > 0) {
        std::string 框文 = "零英文校验发现 " + 工具_数(V) + " 处英文字母违规:\n\n" + 明细;
        if (V > 10) 框文 += "\n(仅显示前10处,共" + 工具_数(V) + "处)";
        结果.框 = 工具消息框{"零英文校验", std::move(框文), 框图标枚举::警告};
        结果.状态 = "零英文校验:发现 " + 工具_数(V) + " 处违规";
    } else {
        结果.框 = 工具消息框{"零英文校验", "零英文校验通过:未发现英文字母违规", 框图标枚举::信息};
        结果.状态 = "零英文校验通过";
    }
    结果.日志 = "[代码增强] 零英文校验完成,违规数:" + 工具_数(V) + "\r\n";
    return 结果;
}

代码工具结果 工具_规范评分(const 宽字符串& 文本) {
    if (文本.empty()) return 工具_空文本("规范评分", "编辑框无内容,无法评分");
    const 注释字符串扫描 计 = 扫描注释与字符串(文本);
    const int64_t N = 计.行数, K = 计.注释行数, E = 计.英文字母数;
    const int64_t Z = E >= 40 ? 0 : 40 - E;
    // K / N above 0.3 gives 30, else the integer part of K / N × 30: in integers, exactly.
    const int64_t C = 10 * K > 3 * N ? 30 : 30 * K / N;
    const int64_t L = N >= 10 && N <= 500 ? 30 : 15;
    const int64_t T = Z + C + L;
    const std::string 评级 = 规范评级(T);
    std::string 框文 = "ZQLumo代码规范评分报告\n\n";
    框文 += "总行数: " + 工具_数(N) + "\n";
    框文 += "注释行数: " + 工具_数(K) + "\n";
    框文 += "英文字母数: " + 工具_数(E) + "\n\n";
    框文 += "零英文评分: " + 工具_数(Z) + "/40\n";
    框文 += "注释率评分: " + 工具_数(C) + "/30\n";
    框文 += "行数适中评分: " + 工具_数(L) + "/30\n";
    框文 += "总分: " + 工具_数(T) + "/100  评级: " + 评级;
    代码工具结果 结果;
    结果.框 = 工具消息框{"规范评分", std::move(框文), 框图标枚举::信息};
    结果.状态 = "规范评分: " + 工具_数(T) + "/100 " + 评级;
    结果.日志 = "[代码增强] 规范评分完成,总分:" + 工具_数(T) + "\r\n";
    return 结果;
}

代码工具结果 工具_架构分层检测(const 宽字符串& 文本) {
    if (文本.empty()) return 工具_空文本("架构分层检测", "编辑框无内容");
    static const 宽字符串 阳层 = 工具_宽("阳层"), 阴层 = 工具_宽("阴层"), 私有 = 工具_宽("私有"), 公共 = 工具_宽("公共");
    const size_t Y = 文本.find(阳层), I = 文本.find(阴层);
    const bool 有阳 = Y != 宽字符串::npos, 有阴 = I != 宽字符串::npos;
    const int64_t P = 有阳 && 有阴 && Y < I ? 工具_区间计数(文本, 私有, Y, I) : 0;
    const int64_t Q = 有阴 ? 工具_区间计数(文本, 公共, I, 文本.size()) : 0;
    std::string 框文 = "ZQLumo架构分层检测报告\n\n";
    框文 += std::string("阳层结构: ") + (有阳 ? "已定义" : "未定义") + "\n";
    框文 += std::string("阴层结构: ") + (有阴 ? "已定义" : "未定义") + "\n";
    框文 += "YY001违规(阳层含私有): " + 工具_数(P) + " 处\n";
    框文 += "YY002违规(阴层含公共): " + 工具_数(Q) + " 处\n\n";
    if (!有阳 && !有阴) 框文 += "提示:当前代码未定义阴阳层结构,建议补充阳层/阴层块";
    else if (P != 0 || Q != 0) 框文 += "结论:发现违规,请按YY001/YY002规范修正";
    else 框文 += "结论:架构分层合规,无违规";
    代码工具结果 结果;
    结果.框 = 工具消息框{"架构分层检测", std::move(框文), 框图标枚举::信息};
    结果.状态 = "架构分层检测完成";
    结果.日志 = "[代码增强] 架构分层检测完成,YY001:" + 工具_数(P) + " YY002:" + 工具_数(Q) + "\r\n";
    return 结果;
}

代码工具结果 工具_张量维度校验(const 宽字符串& 文本) {
    if (文本.empty()) return 工具_空文本("张量维度校验", "编辑框无内容");
    static const 宽字符串 形状词 = 工具_宽("形状");
    int64_t T = 0, G = 0, B = 0;
    宽字符串 明细;  // its length is counted in UTF-16 units
    for (size_t 位 = 0;;) {
        const size_t 命中 = 文本.find(形状词, 位);
        if (命中 == 宽字符串::npos) break;
        const int64_t k = ++T;
        const size_t 开 = 文本.find(宽字符('"'), 命中);
        if (开 == 宽字符串::npos) break;
        const size_t 闭 = 文本.find(宽字符('"'), 开 + 1);
        if (闭 == 宽字符串::npos) break;
        const 宽字符串 形状 = 文本.substr(开 + 1, 闭 - 开 - 1);
        const int64_t 维度 = 张量形状维度(形状);
        if (维度 > 0) ++G;
        else ++B;
        // The length is tested before each append, so the last line may pass 500 units.
        if (明细.size() < 500) {
            明细 += 工具_宽(("张量" + 工具_数(k) + ": 形状\"").c_str());
            明细 += 形状;
            明细 += 工具_宽(维度 > 0 ? ("\" 合法(维度" + 工具_数(维度) + ")\n").c_str() : "\" 非法\n");
        }
        位 = 闭 + 1;
    }
    代码工具结果 结果;
    if (T > 0) {
        std::string 框文 = "AI张量维度校验报告\n\n张量总数: " + 工具_数(T) + "\n合法: " + 工具_数(G) + "\n非法: " + 工具_数(B) +
                           "\n\n" + 宽字符串转utf8(明细);
        结果.框 = 工具消息框{"张量维度校验", std::move(框文), B > 0 ? 框图标枚举::警告 : 框图标枚举::信息};
    } else {
        结果.框 = 工具消息框{"张量维度校验", "未检测到张量形状参数\n请在代码中使用 张量(形状: \"3,4,5\") 语法",
                            框图标枚举::信息};
    }
    结果.状态 = "张量维度校验: " + 工具_数(T) + "个张量,合法" + 工具_数(G) + "非法" + 工具_数(B);
    结果.日志 = "[AI工具箱] 张量维度校验完成,总数:" + 工具_数(T) + "\r\n";
    return 结果;
}
