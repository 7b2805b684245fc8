// The six rules of the detector. They look at bytes and words only; nothing is parsed.
#include "ide/tools/检测规则.h"
#include <unordered_set>
#include "core/数值转换.h"
#include "ide/intel/判定路径五行模块.h"
#include "ide/base/文本行.h"
#include "ide/tools/检测器.h"

namespace {

bool 规则_含(std::string_view 行, std::string_view 片段) { return 行.find(片段) != std::string_view::npos; }
// substr clamps, so a line shorter than the prefix never matches.
bool 规则_始于(std::string_view 行, std::string_view 片段) { return 行.substr(0, 片段.size()) == 片段; }

// Calls 每词(const std::string&) for each word of the line; 词 is the caller's scratch buffer.
template <class F>
void 逐标识符(std::string_view 行, std::string& 词, F&& 每词) {
    // Example: "x=计数1+ab" yields only "计数1" (7 bytes), while "x" and "ab" have 2 bytes or fewer.
    // Any byte outside ASCII word characters and the E0–EF lead range ends a word, two- and
    // four-byte UTF-8 leads included.
    词.clear();
    const size_t n = 行.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(行[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            词.push_back(static_cast<char>(c));
            ++i;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // A three-byte lead takes the two bytes after it whatever they are; with fewer left it
            // is dropped and the word goes on.
            if (i + 2 < n) {
                词.append(行.data() + i, 3);
                i += 3;
            } else {
                ++i;
            }
        } else {
            // The buffer goes out as a const reference, so the callback reads it without a copy
            // and must copy anything it keeps.
            if (词.size() > 2) 每词(static_cast<const std::string&>(词));
            词.clear();
            ++i;
        }
    }
    if (词.size() > 2) 每词(static_cast<const std::string&>(词));
}

缺陷记录 规则_缺陷(const std::string& 路径, size_t 行下标, int32_t 严重度, int32_t 类别, std::string 消息,
                  const char* 类别名称, std::string 建议, std::string 附加, int32_t 模块) {
    缺陷记录 d;
    d.文件 = 路径;
    // Line indices are 0-based here and stored 1-based, saturating through double.
    d.行 = 饱和i32(static_cast<double>(行下标) + 1);
    d.严重度 = 严重度;
    d.类别 = 类别;
    d.消息 = std::move(消息);
    d.类别名称 = 类别名称;
    d.修复建议 = std::move(建议);
    d.附加 = std::move(附加);
    d.模块 = 模块;
    return d;
}

bool 是关键字(const std::string& 词) {
    static const std::string_view 关键字[] = {"函数", "变量", "常量", "如果", "否则", "返回"};
    for (std::string_view k : 关键字)
        if (词 == k) return true;
    return false;
}

// A run of decimal digits as a whole number, the largest 32-bit value when it is too large.
int32_t 数字串值(std::string_view 数字) {
    // "0042" gives 42. "99999999999" stops at the first prefix above INT32_MAX and gives
    // INT32_MAX; the check after each digit keeps 值 far inside int64.
    int64_t 值 = 0;
    for (char c : 数字) {
        值 = 值 * 10 + (c - '0');
        if (值 > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(值);
}

}  // namespace

const std::vector<检测规则上下文::符号概要>& 检测规则上下文::查找(const std::string& 名称) {
    // Every answer is cached, empty ones too, so a name absent from the index costs one query per
    // context. The returned reference survives later insertions, since unordered_map keeps element
    // addresses across rehash.
    auto 位 = 缓存_.find(名称);
    if (位 != 缓存_.end()) return 位->second;
    std::vector<符号概要> 概要;
    // Without an index, every name gets an empty answer.
    if (索引_)
        for (const 符号记录& r : 索引_->按名称查找(名称)) 概要.push_back({r.模块, r.访问});
    return 缓存_.emplace(名称, std::move(概要)).first->second;
}

void 检测规则上下文::检测(std::string_view 文本, const std::string& 路径, std::vector<缺陷记录>& 输出) {
    行_.clear();
    // 行_ holds views into 文本, valid only while this call runs.
    逐文本行(文本, false, [&](std::string_view 行) { 行_.push_back(行); });
    const int32_t 模块 = 判定路径五行模块(路径);
    std::string 词;

    // Undefined references and resources (0, 4). Declared names first, comments included.
    std::unordered_set<std::string> 已声明;
    // A line of at least 7 bytes (a keyword, a space and one more character) that contains a
    // keyword declares every word on it, not only the name after the keyword.
    for (std::string_view 行 : 行_)
        if (行.size() >= 7 && (规则_含(行, "函数 ") || 规则_含(行, "变量 ") || 规则_含(行, "常量 ")))
            逐标识符(行, 词, [&](const std::string& w) { 已声明.insert(w); });
    for (size_t i = 0; i < 行_.size(); ++i) {
        const std::string_view 行 = 行_[i];
        // Only lines starting at byte 0 with "//" or "#" are skipped, so an indented comment is
        // checked.
        if (规则_始于(行, "//") || 规则_始于(行, "#")) continue;
        逐标识符(行, 词, [&](const std::string& w) {
            // Each occurrence is reported, so a name used three times on one line gives three
            // defects.
            if (是关键字(w) || !查找(w).empty() || 已声明.count(w)) return;
            输出.push_back(规则_缺陷(路径, i, 0, 0, "未定义引用:符号 '" + w + "' 在工程中未找到定义", "基础语法缺陷",
                                     "请定义符号 '" + w + "' 或检查拼写", w, 模块));
        });
        if (规则_含(行, "打开文件") || 规则_含(行, "创建句柄"))
            输出.push_back(规则_缺陷(路径, i, 2, 4, "资源未释放预警:检测到资源申请,请确认后续有对应释放", "基础语法缺陷",
                                     "请检查函数末尾是否有对应的关闭/释放调用", "", 模块));
    }

    // Cross-module private access (5); the project root is exempt.
    if (模块 != 5) {
        for (size_t i = 0; i < 行_.size(); ++i) {
            const std::string_view 行 = 行_[i];
            // Only words beginning with "_" are checked; w[0] exists because every word is longer
            // than 2 bytes.
            if (规则_始于(行, "//") || !规则_含(行, "_") || !规则_含(行, "私有")) continue;
            逐标识符(行, 词, [&](const std::string& w) {
                if (w[0] != '_') return;
                for (const 符号概要& s : 查找(w)) {
                    // Gives one defect per index record whose access field is 1 and whose module
                    // differs from this file's.
                    if (s.访问 != 1 || s.模块 == 模块) continue;
                    输出.push_back(规则_缺陷(路径, i, 1, 5,
                                             "非法跨模块私有访问:" + std::string(五行模块字符(模块)) +
                                                 "模块禁止直接访问其他模块私有成员 '" + w + "'",
                                             "五行跨域合规", "请改用 " + w + " 的公开接口或通过逻辑层中转", w, 模块));
                }
            });
        }
    }

    // Yin-yang layering (7): storage calls in the 火 module.
    if (模块 == 3) {
        for (size_t i = 0; i < 行_.size(); ++i) {
            const std::string_view 行 = 行_[i];
            if (规则_始于(行, "//")) continue;
            if (规则_含(行, "保存到文件") || 规则_含(行, "读取文件") || 规则_含(行, "写入数据库"))
                输出.push_back(规则_缺陷(路径, i, 1, 7,
                                         "阴阳分层违规:界面层(火模块)禁止直接操作存储层组件,必须经过逻辑层中转",
                                         "阴阳分层规范", "请通过逻辑层(木模块)中转调用,自动插入中转函数模板", "存储操作", 模块));
        }
    }

    // Over-long functions (9): the lines after a header up to the next header or the end.
    {
        bool 有函数 = false;
        size_t 函数行 = 0;
        int64_t 计数 = 0;
        auto 结束函数 = [&] {
            if (!有函数 || 计数 <= 100) return;
            const std::string 行数 = std::to_string(计数);
            输出.push_back(规则_缺陷(路径, 函数行, 2, 9, "超长函数:函数体超过100行(当前" + 行数 + "行),建议拆分为多个小函数",
                                     "代码异味", "请将大函数拆分为多个职责单一的小函数", "", 模块));
        };
        for (size_t i = 0; i < 行_.size(); ++i) {
            const std::string_view 行 = 行_[i];
            if (行.size() >= 7 && 规则_含(行, "函数 ") && 规则_含(行, "(")) {
                结束函数();
                有函数 = true;
                函数行 = i;
                计数 = 0;
            } else if (有函数) {
                ++计数;
            }
        }
        // Closes the file's last function.
        结束函数();
    }

    // Magic literals (11): the first "=" of a line, when it assigns a run of digits.
    for (size_t i = 0; i < 行_.size(); ++i) {
        const std::string_view 行 = 行_[i];
        if (规则_始于(行, "//")) continue;
        // Only the first "=" counts. "a <= 5" and "a != 5" are skipped by the preceding character.
        // "a == 5" gets past that check but then finds "=" instead of a digit.
        const size_t 等号 = 行.find('=');
        if (等号 == std::string_view::npos) continue;
        if (等号 > 0) {
            const char 前 = 行[等号 - 1];
            if (前 == '=' || 前 == '!' || 前 == '<' || 前 == '>') continue;
        }
        size_t 起 = 等号 + 1;
        while (起 < 行.size() && (行[起] == ' ' || 行[起] == '\t')) ++起;
        size_t 止 = 起;
        while (止 < 行.size() && 行[止] >= '0' && 行[止] <= '9') ++止;
        // Only a run of ASCII digits counts: "x = -5" is skipped, and "x = 3.14" takes "3".
        if (止 == 起) continue;
        const std::string 数字(行.substr(起, 止 - 起));
        const int32_t 值 = 数字串值(数字);
        // Compared by value, so "00" and "0100" are exempt as well.
        if (值 == 0 || 值 == 1 || 值 == 100 || 值 == 1000) continue;
        缺陷记录 d = 规则_缺陷(路径, i, 2, 11, "魔法字面量:数字 " + 数字 + " 应提取为有意义的常量定义", "代码异味",
                               "请提取为常量定义,如:常量 业务常量 = " + 数字 + ";", 数字, 模块);
        // The column is the 0-based byte offset of the "=", unlike the 1-based line; no other rule
        // here sets it.
        d.列 = 饱和i32(static_cast<double>(等号));
        输出.push_back(std::move(d));
    }
}

std::vector<std::string> 检测器::提取标识符(std::string_view 行) {
    std::vector<std::string> 结果;
    std::string 词;
    逐标识符(行, 词, [&](const std::string& w) { 结果.push_back(w); });
    return 结果;
}

void 检测器::检测文本(std::string_view 文本, const std::string& 路径, const 符号索引接口* 索引,
                      std::vector<缺陷记录>& 输出) {
    // A fresh context per call, so its cache does not outlive the call.
    检测规则上下文 上下文(索引);
    上下文.检测(文本, 路径, 输出);
}
