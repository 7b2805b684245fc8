// Loading, the index and the walks of the metadata parser.
//
// Each walk follows only some children of a node (a function body holds no annotations the
// annotation walk should find, a loop bound no declarations); 元数据子节点 holds the one table of
// which children each walk follows. A five-element block's statements sit in two lists of the
// stored tree (its members and its statement list, the same statements twice); every walk,
// the index walk included, follows the members only, so each statement is indexed and checked once.
#include "compiler/元数据解析器.h"
#include "compiler/AST序列化器.h"
#include "compiler/ZQE文件读写器.h"
#include "core/文本转换.h"

namespace {

constexpr unsigned 全部走法 = 127;
// Layers, blocks and the program root lead every walk (annotations and blocks are found only
// there); the other rows name the walks they lead.
constexpr unsigned 走I = 元数据解析器::走法_索引, 走L = 元数据解析器::走法_层级, 走F = 元数据解析器::走法_函数,
                   走V = 元数据解析器::走法_变量, 走C = 元数据解析器::走法_调用;

// Calls 访(child) for each child of 节 that the walk 走法 follows, in order.
template <class 访问>
void 元数据子节点(节点基类* 节, unsigned 走法, 访问&& 访) {
    auto 子 = [&](unsigned 行, const 节点& c) {
        if ((行 & 走法) && c) 访(c);
    };
    auto 列 = [&](unsigned 行, const 节点列表& 表) {
        if (行 & 走法)
            for (const 节点& c : 表) if (c) 访(c);
    };
    if (auto* 程 = dynamic_cast<程序节点*>(节)) {
        列(全部走法, 程->语句列表);
    } else if (auto* 块 = dynamic_cast<块容器节点*>(节)) {
        列(全部走法, 块->语句列表);
    } else if (auto* 层 = dynamic_cast<层级节点基类*>(节)) {
        列(全部走法, 层->语句列表);
    } else if (auto* 板 = dynamic_cast<五行板块节点*>(节)) {
        列(全部走法, 板->成员列表);
    } else if (auto* 定 = dynamic_cast<函数定义节点*>(节)) {
        列(走I | 走L | 走F | 走V | 走C, 定->函数体);
    } else if (auto* 如 = dynamic_cast<如果节点*>(节)) {
        子(走I | 走C, 如->条件);
        列(走I | 走L | 走F | 走V | 走C, 如->然后分支);
        列(走I | 走L | 走F | 走V | 走C, 如->否则分支);
    } else if (auto* 当 = dynamic_cast<当循环节点*>(节)) {
        子(走I | 走C, 当->条件);
        列(走I | 走L | 走F | 走V | 走C, 当->循环体);
    } else if (auto* 从 = dynamic_cast<从到循环节点*>(节)) {
        子(走I, 从->起始值);
        子(走I, 从->结束值);
        子(走I, 从->步长);
        列(走I | 走L | 走V, 从->循环体);
    } else if (auto* 遍 = dynamic_cast<遍历循环节点*>(节)) {
        子(走I, 遍->遍历目标);
        列(走I | 走L | 走V, 遍->循环体);
    } else if (auto* 声 = dynamic_cast<变量声明节点*>(节)) {
        子(走I | 走C, 声->初始值);
    } else if (auto* 赋 = dynamic_cast<赋值节点*>(节)) {
        子(走I, 赋->目标);
        子(走I | 走C, 赋->值表达式);
    } else if (auto* 出 = dynamic_cast<输出节点*>(节)) {
        子(走I | 走C, 出->表达式);
    } else if (auto* 返 = dynamic_cast<返回节点*>(节)) {
        子(走I | 走C, 返->返回值);
    } else if (auto* 调 = dynamic_cast<函数调用节点*>(节)) {
        列(走I | 走C, 调->参数列表);
    } else if (auto* 二 = dynamic_cast<二元运算节点*>(节)) {
        子(走I, 二->左操作数);
        子(走I, 二->右操作数);
    } else if (auto* 一 = dynamic_cast<一元运算节点*>(节)) {
        子(走I, 一->操作数);
    } else if (auto* 表 = dynamic_cast<列表节点*>(节)) {
        列(走I, 表->元素列表);
    } else if (auto* 典 = dynamic_cast<字典节点*>(节)) {
        for (const auto& [键, 值式] : 典->键值对列表) {
            子(走I, 键);
            子(走I, 值式);
        }
    } else if (auto* 方 = dynamic_cast<方法调用节点*>(节)) {
        子(走I, 方->对象);
        列(走I, 方->参数列表);
    } else if (auto* 属 = dynamic_cast<属性访问节点*>(节)) {
        子(走I, 属->对象);
    } else if (auto* 索 = dynamic_cast<索引访问节点*>(节)) {
        子(走I, 索->对象);
        子(走I, 索->索引);
    } else if (auto* 注 = dynamic_cast<注解元数据节点*>(节)) {
        for (const auto& [名, 值式] : 注->参数表) 子(走I, 值式);
    }
}

// One collector: 节 itself when 是所求 says so, then the children its walk follows.
template <class 判断>
void 元数据收集(const 节点& 节, unsigned 走法, 判断 是所求, 节点列表& 出) {
    if (!节) return;
    if (是所求(节.get())) 出.push_back(节);
    元数据子节点(节.get(), 走法, [&](const 节点& c) { 元数据收集(c, 走法, 是所求, 出); });
}

bool 是层级节点(节点基类* n) {
    return dynamic_cast<阳层节点*>(n) || dynamic_cast<阴层节点*>(n) || dynamic_cast<测试块节点*>(n);
}

template <class 类>
节点列表 按类过滤(const 节点列表& 表) {
    节点列表 出;
    for (const 节点& n : 表)
        if (dynamic_cast<类*>(n.get())) 出.push_back(n);
    return 出;
}

节点列表 按板块名过滤(const 节点列表& 表, const std::u32string& 名) {
    节点列表 出;
    for (const 节点& n : 表) {
        auto* 板 = dynamic_cast<五行板块节点*>(n.get());
        if (板 && 板->板块名称 == 名) 出.push_back(n);
    }
    return 出;
}

void 追加转义字节(std::string& 出, unsigned char b) {
    static const char* 数码 = "0123456789ABCDEF";
    出 += "\\x";
    出 += 数码[b >> 4];
    出 += 数码[b & 15];
}

}  // namespace

std::string 元数据文本(const std::u32string& 文本) {
    std::string 出;
    出.reserve(文本.size());
    for (char32_t c : 文本) {
        if (c < 0x80) {
            出 += char(c);
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // No character: its four stored bytes, little-endian as in the file.
            for (int i = 0; i < 4; ++i) 追加转义字节(出, (uint32_t(c) >> (8 * i)) & 0xFF);
        } else {
            出 += utf32转utf8(std::u32string(1, c));
        }
    }
    return 出;
}

void 元数据解析器::清空() {
    错误信息.clear();
    根节点.reset();
    节点ID索引.clear();
    节点表.clear();
}

bool 元数据解析器::从文件解析(const std::string& utf8路径) {
    清空();
    ZQE文件读写器 读写器;
    std::vector<uint8_t> 字节;
    if (!读写器.剥离元数据段(utf8路径, 字节)) {
        错误信息 = "剥离元数据段失败:" + 读写器.最后错误;
        return false;
    }
    return 从缓冲区解析(字节);
}

bool 元数据解析器::从缓冲区解析(const std::vector<uint8_t>& 字节) {
    清空();
    if (字节.empty()) {
        错误信息 = "元数据段为空,无法解析";
        return false;
    }
    AST序列化器 序列化器;
    节点 根 = 序列化器.反序列化(字节);
    if (!根) {
        错误信息 = "AST反序列化失败:根节点为空";
        return false;
    }
    根节点 = std::move(根);
    构建节点索引();
    return true;
}

void 元数据解析器::构建节点索引() {
    节点ID索引.clear();
    节点表.clear();
    if (根节点) 递归收集节点(根节点);
}

// The index walk follows every expression, and a tree parsed from source may hold a left-deep
// chain of operations of any length: it keeps its own stack (pre-order, children in order).
void 元数据解析器::递归收集节点(const 节点& 节) {
    if (!节) return;
    节点列表 待访 = {节};
    节点列表 子;
    while (!待访.empty()) {
        节点 n = std::move(待访.back());
        待访.pop_back();
        节点表.push_back(n);
        节点ID索引[n->节点ID] = n;
        子.clear();
        元数据子节点(n.get(), 走法_索引, [&](const 节点& c) { 子.push_back(c); });
        待访.insert(待访.end(), 子.rbegin(), 子.rend());
    }
}

void 元数据解析器::递归收集层级节点(const 节点& 节, 节点列表& 出) const {
    元数据收集(节, 走法_层级, 是层级节点, 出);
}
void 元数据解析器::递归收集注解节点(const 节点& 节, 节点列表& 出) const {
    元数据收集(节, 走法_注解, [](节点基类* n) { return dynamic_cast<注解元数据节点*>(n) != nullptr; }, 出);
}
void 元数据解析器::递归收集函数定义(const 节点& 节, 节点列表& 出) const {
    元数据收集(节, 走法_函数, [](节点基类* n) { return dynamic_cast<函数定义节点*>(n) != nullptr; }, 出);
}
void 元数据解析器::递归收集变量声明(const 节点& 节, 节点列表& 出) const {
    元数据收集(节, 走法_变量, [](节点基类* n) { return dynamic_cast<变量声明节点*>(n) != nullptr; }, 出);
}
void 元数据解析器::递归收集函数调用(const 节点& 节, 节点列表& 出) const {
    元数据收集(节, 走法_调用, [](节点基类* n) { return dynamic_cast<函数调用节点*>(n) != nullptr; }, 出);
}
void 元数据解析器::递归收集五行板块节点(const 节点& 节, 节点列表& 出) const {
    元数据收集(节, 走法_板块, [](节点基类* n) { return dynamic_cast<五行板块节点*>(n) != nullptr; }, 出);
}

节点 元数据解析器::按ID查询(int32_t ID) const {
    auto 处 = 节点ID索引.find(ID);
    return 处 == 节点ID索引.end() ? nullptr : 处->second;
}

节点列表 元数据解析器::查询所有层级节点() const {
    节点列表 出;
    递归收集层级节点(根节点, 出);
    return 出;
}
节点列表 元数据解析器::查询所有阳层节点() const { return 按类过滤<阳层节点>(查询所有层级节点()); }
节点列表 元数据解析器::查询所有阴层节点() const { return 按类过滤<阴层节点>(查询所有层级节点()); }
节点列表 元数据解析器::查询所有测试块节点() const { return 按类过滤<测试块节点>(查询所有层级节点()); }

节点列表 元数据解析器::按行号范围查询(int32_t 起始行, int32_t 结束行) const {
    节点列表 出;
    for (const 节点& n : 节点表)
        if (n->行号 >= 起始行 && n->行号 <= 结束行) 出.push_back(n);
    return 出;
}

节点列表 元数据解析器::按归属层级查询(const std::u32string& 层级) const {
    节点列表 出;
    for (const 节点& n : 节点表)
        if (n->归属层级 == 层级) 出.push_back(n);
    return 出;
}

节点列表 元数据解析器::按归属板块查询(const std::u32string& 板块) const {
    节点列表 出;
    for (const 节点& n : 节点表)
        if (n->归属板块 == 板块) 出.push_back(n);
    return 出;
}

节点列表 元数据解析器::查询所有注解节点() const {
    节点列表 出;
    递归收集注解节点(根节点, 出);
    return 出;
}

节点列表 元数据解析器::查询所有五行板块节点() const {
    节点列表 出;
    递归收集五行板块节点(根节点, 出);
    return 出;
}
节点列表 元数据解析器::查询金板块节点() const { return 按板块名过滤(查询所有五行板块节点(), U"金板块"); }
节点列表 元数据解析器::查询木板块节点() const { return 按板块名过滤(查询所有五行板块节点(), U"木板块"); }
节点列表 元数据解析器::查询水板块节点() const { return 按板块名过滤(查询所有五行板块节点(), U"水板块"); }
节点列表 元数据解析器::查询火板块节点() const { return 按板块名过滤(查询所有五行板块节点(), U"火板块"); }
节点列表 元数据解析器::查询土板块节点() const { return 按板块名过滤(查询所有五行板块节点(), U"土板块"); }
