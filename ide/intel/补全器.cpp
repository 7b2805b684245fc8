#include "ide/intel/补全器.h"
#include <algorithm>
#include <cstdio>
#include <tuple>
#include <unordered_set>
#include "core/平台.h"
#include "ide/intel/判定路径五行模块.h"
#include "ide/intel/符号索引器.h"

namespace {

struct 补全_AI行 {
    std::string_view 标签, 插入, 文档;
};

constexpr 补全_AI行 补全_AI关键字表[10] = {
    {"模型载入(\"路径\") 【AI模型】", "模型载入(\"\")", "从指定路径加载AI模型"},
    {"模型微调(模型, 数据) 【AI模型】", "模型微调(模型, 数据)", "使用训练数据微调模型"},
    {"前向推理(模型, 输入) 【AI推理】", "前向推理(模型, 输入)", "对输入数据执行前向推理"},
    {"批量预测(模型, 列表) 【AI推理】", "批量预测(模型, 列表)", "对数据列表执行批量预测"},
    {"向量加(左, 右) 【AI运算】", "向量加(左, 右)", "向量逐元素加法"},
    {"向量乘(左, 右) 【AI运算】", "向量乘(左, 右)", "向量逐元素乘法"},
    {"点积(左, 右) 【AI运算】", "点积(左, 右)", "向量点积运算"},
    {"向量(形状: \"3,4\") 【AI关键字】", "向量(形状: \"\")", "声明向量(形状参数)"},
    {"张量(形状: \"3,4,5\") 【AI关键字】", "张量(形状: \"\")", "创建张量(形状参数)"},
    {"张量重塑(张量, \"2,6\") 【AI关键字】", "张量重塑(张量, \"\")", "重塑张量形状"},
};
constexpr int32_t 补全_AI模块 = 2;

// Indexed by group (1..7, which is also the group's priority).
constexpr const char* 补全_组标签[8] = {"", "【局部】", "【模块私有】", "【全局】", "【全局】",
                                         "【原子组件】", "【跨模块公开】", "【AI语法】"};
constexpr int32_t 补全_组类别[8] = {0, 0, 1, 2, 3, 4, 5, 4};
constexpr uint8_t 原子组 = 5, AI组 = 7;
constexpr std::string_view 原子标签尾 = " (原子组件)";

// A candidate before its texts are made: its group, its label's length and where it comes from
// (a record of the index, an atom unit or a row of the AI table), and its place in group order.
struct 补全_条目 {
    uint8_t 组;
    uint32_t 标签长;
    uint32_t 下标;
    uint32_t 序;
};

bool 补全_含(std::string_view 文本, std::string_view 片段) { return 文本.find(片段) != std::string_view::npos; }

void 补全_符号标签(std::string& 出, const 符号记录& r) {
    出.assign(r.名称);
    if (!r.签名.empty()) {
        出 += ' ';
        出 += r.签名;
    }
    出 += " [";
    出 += 五行模块字符(r.模块);
    出 += ']';
}

void 补全_符号插入(std::string& 出, const 符号记录& r) {
    出.assign(r.名称);
    if (r.种类 == 0) 出 += "()";
}

// Reads a .zqatoms file through the C library.
class 补全_文件来源 : public 原子库来源 {
public:
    explicit 补全_文件来源(std::FILE* f) : f_(f) {}
    size_t 读取(char* 到, size_t 字节数) override { return std::fread(到, 1, 字节数, f_); }

private:
    std::FILE* f_;
};

}  // namespace

补全器::~补全器() {
    std::lock_guard<std::mutex> 锁(补全锁);
    索引器_ = nullptr;
    原子单元_.clear();
    最近日志_.clear();
}

void 补全器::绑定索引器(符号索引器* 索引器) {
    std::lock_guard<std::mutex> 锁(补全锁);
    索引器_ = 索引器;
}

void 补全器::解绑() {
    std::lock_guard<std::mutex> 锁(补全锁);
    索引器_ = nullptr;
    原子单元_.clear();
    最近日志_.clear();
}

size_t 补全器::原子单元数() const {
    std::lock_guard<std::mutex> 锁(补全锁);
    return 原子单元_.size();
}

std::vector<原子单元> 补全器::获取原子单元() const {
    std::lock_guard<std::mutex> 锁(补全锁);
    return 原子单元_;
}

std::string 补全器::最近日志() const {
    std::lock_guard<std::mutex> 锁(补全锁);
    return 最近日志_;
}

bool 补全器::加载原子知识库(const std::string& 路径) {
    std::lock_guard<std::mutex> 锁(补全锁);
    原子单元_.clear();
    // A folder is no file to open (the C library would open one natively).
    std::FILE* f = 平台_路径种类(路径) == 平台路径种类枚举::目录 ? nullptr : 平台_打开文件(路径, "rb");
    if (!f) {
        最近日志_ = "[补全] 原子知识库加载失败:无法打开文件 " + 路径;
        return false;
    }
    补全_文件来源 来源(f);
    const 原子库读取结果 结果 = 读取原子知识库(来源, 原子单元_);
    std::fclose(f);
    switch (结果) {
        case 原子库读取结果::成功:
            最近日志_ = "[补全] 原子知识库加载成功: " + std::to_string(原子单元_.size()) + " 个单元";
            return true;
        case 原子库读取结果::魔数不匹配:
            最近日志_ = "[补全] 原子知识库格式错误:魔数不匹配";
            return false;
        case 原子库读取结果::数量异常:
            最近日志_ = "[补全] 原子知识库单元数量异常";
            return false;
        case 原子库读取结果::单元异常:
            break;  // the log line stays as it was
    }
    return false;
}

std::vector<补全候选> 补全器::触发补全(const std::string& 文件路径, const std::string& 行文本, int32_t 列,
                                       const std::string& 前缀) {
    std::lock_guard<std::mutex> 锁(补全锁);
    std::vector<补全候选> 结果;
    if (!索引器_) {
        最近日志_ = "[补全] 索引器未绑定,无法触发补全";
        return 结果;
    }
    const int32_t 当前 = 判定路径五行模块(文件路径);

    // The context, from the text in front of the caret on its line.
    bool 赋值 = false, 调用 = false;
    if (列 >= 1 && static_cast<size_t>(列) <= 行文本.size()) {
        const std::string_view 前文 = std::string_view(行文本).substr(0, static_cast<size_t>(列));
        const size_t 等号 = 前文.find('=');
        if (等号 != std::string_view::npos) {
            const char 前 = 等号 > 0 ? 前文[等号 - 1] : '\0';
            赋值 = 前 != '!' && 前 != '<' && 前 != '>';
        }
        const size_t 标点 = 前文.find_last_of("(.;{}");
        调用 = 标点 != std::string_view::npos && (前文[标点] == '(' || 前文[标点] == '.');
    }
    auto 留下 = [&](int32_t 类别, std::string_view 标签, std::string_view 插入) {
        if (赋值) {
            if (类别 == 3 && 补全_含(标签, "函数")) return false;
        } else if (调用) {
            if (类别 == 0 && (标签.empty() || !补全_含(标签, "("))) return false;
        }
        return 前缀.empty() || 补全_含(标签, 前缀) || 补全_含(插入, 前缀);
    };

    // Every public symbol of the project is a candidate twice over, so candidates are first kept
    // as small entries, filtered on texts built in two reused buffers, and only the 50 that are
    // returned get texts of their own. The table is read in one hold of the indexer's lock.
    索引器_->读取符号表([&](const std::vector<符号记录>& 表) {
        std::vector<uint32_t> 局部, 私有, 公开[6];
        for (uint32_t i = 0; i < 表.size(); ++i) {
            const 符号记录& r = 表[i];
            if (r.访问 == 0 && r.种类 == 1 && r.文件路径 == 文件路径) 局部.push_back(i);
            if (r.访问 == 1 && r.模块 == 当前) 私有.push_back(i);
            if (r.访问 == 2 && r.模块 >= 0 && r.模块 < 6) 公开[r.模块].push_back(i);
        }
        std::vector<补全_条目> 条目;
        std::string 标签, 插入, 键;
        // One entry per name and kind: a symbol met again in a farther group (the current module's
        // public ones are in groups 3 and 4, another module's in 4 and 6), or another module's
        // symbol of the same name and kind, is offered once, where it comes first. Groups are
        // appended nearest first, so the first met is the one the order would put first.
        std::unordered_set<std::string> 已有;
        auto 加入 = [&](uint8_t 组, uint32_t 下标, std::string_view 签, std::string_view 入) {
            if (留下(补全_组类别[组], 签, 入) && 已有.insert(键).second)
                条目.push_back({组, static_cast<uint32_t>(签.size()), 下标, static_cast<uint32_t>(条目.size())});
        };
        auto 加入符号 = [&](uint8_t 组, const std::vector<uint32_t>& 下标) {
            for (const uint32_t i : 下标) {
                补全_符号标签(标签, 表[i]);
                补全_符号插入(插入, 表[i]);
                键.assign(1, char('0' + (表[i].种类 & 0x3F))).append(表[i].名称);
                加入(组, i, 标签, 插入);
            }
        };
        加入符号(1, 局部);
        加入符号(2, 私有);
        加入符号(3, 公开[当前]);
        for (int32_t m = 0; m < 6; ++m) 加入符号(4, 公开[m]);
        for (uint32_t k = 0; k < 原子单元_.size(); ++k) {
            const 原子单元& u = 原子单元_[k];
            if (u.模块 != 当前 && u.模块 != 5) continue;
            标签.assign(u.名称).append(原子标签尾);
            键.assign(1, 'A').append(u.名称);
            加入(原子组, k, 标签, u.签名);
        }
        for (int32_t m = 0; m < 6; ++m)
            if (m != 当前) 加入符号(6, 公开[m]);
        for (uint32_t k = 0; k < 10; ++k) {
            键.assign(1, 'I').append(补全_AI关键字表[k].标签);
            加入(AI组, k, 补全_AI关键字表[k].标签, 补全_AI关键字表[k].插入);
        }

        // Group, then label length; equal keys keep group order, so answers repeat.
        const size_t 保留 = std::min(条目.size(), 最多候选);
        std::partial_sort(条目.begin(), 条目.begin() + 保留, 条目.end(), [](const 补全_条目& a, const 补全_条目& b) {
            return std::tie(a.组, a.标签长, a.序) < std::tie(b.组, b.标签长, b.序);
        });
        结果.reserve(保留);
        for (size_t n = 0; n < 保留; ++n) {
            const 补全_条目& e = 条目[n];
            补全候选 c;
            c.分组标签 = 补全_组标签[e.组];
            c.类别 = 补全_组类别[e.组];
            c.分组优先级 = e.组;
            if (e.组 == 原子组) {
                const 原子单元& u = 原子单元_[e.下标];
                c.标签 = u.名称 + std::string(原子标签尾);
                c.插入文本 = u.签名;
                c.文档 = u.文档;
                c.模块 = u.模块;
            } else if (e.组 == AI组) {
                const 补全_AI行& a = 补全_AI关键字表[e.下标];
                c.标签 = a.标签;
                c.插入文本 = a.插入;
                c.文档 = a.文档;
                c.模块 = 补全_AI模块;
            } else {
                const 符号记录& r = 表[e.下标];
                补全_符号标签(c.标签, r);
                补全_符号插入(c.插入文本, r);
                c.模块 = r.模块;
            }
            结果.push_back(std::move(c));
        }
    });

    最近日志_ = "[补全] 触发成功: 文件=" + 文件路径 + " 前缀='" + 前缀 + "' 候选数=" + std::to_string(结果.size()) +
               " 上下文=" + (赋值 ? "赋值左侧" : 调用 ? "调用位置" : "通用");
    return 结果;
}
