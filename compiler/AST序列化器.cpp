/*
 * Turns a syntax tree into the ASTQ byte stream and back. 序列化 writes the magic and walks the tree
 * depth first: 序列化节点 writes each record's tag and base fields, then 写入节点字段 switches on the tag to
 * a per-class 写字段 overload that recurses into children through 写器. 反序列化 mirrors this: 反序列化节点 reads
 * a tag, 读取节点字段 builds that class with 读类, and a 读字段 overload reads the same fields in the same
 * order. Both directions share the 深度_ count through 深度守卫, and counted reads reserve only what 可容纳
 * says the rest of the buffer could hold.
 */
#include "compiler/AST序列化器.h"
#include <cstring>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include "frontend/节点.h"

namespace {

using 字节表 = std::vector<uint8_t>;

// 反序列化 refuses any buffer whose first four bytes differ from these, before reading a tag.
constexpr uint8_t 魔数[4] = {'A', 'S', 'T', 'Q'};

// The numbers are the stored format: renumbering or reusing one makes existing streams read back
// as another class. 31 has no class, and 反序列化节点 rejects it along with anything above 标_最大.
enum 标记 : uint8_t {
    标_空 = 0, 标_数字 = 1, 标_文本 = 2, 标_布尔 = 3, 标_空值 = 4, 标_标识符 = 5, 标_列表 = 6, 标_字典 = 7,
    标_变量声明 = 8, 标_赋值 = 9, 标_二元 = 10, 标_一元 = 11, 标_输出 = 12, 标_函数定义 = 13, 标_函数调用 = 14,
    标_返回 = 15, 标_中断 = 16, 标_继续 = 17, 标_如果 = 18, 标_当循环 = 19, 标_从到 = 20, 标_遍历 = 21,
    标_程序 = 22, 标_方法调用 = 23, 标_属性访问 = 24, 标_索引访问 = 25, 标_引入 = 26, 标_枚举 = 27,
    标_结构体 = 28, 标_块容器 = 29, 标_全局声明 = 30, 标_阳层 = 32, 标_阴层 = 33, 标_测试块 = 34,
    标_五行板块 = 35, 标_注解 = 36, 标_AI向量 = 37, 标_AI张量 = 38, 标_AI模型 = 39, 标_AI推理 = 40,
    标_最大 = 40,
};

// Matches the node's exact dynamic class, so a class derived from a listed one but not listed
// itself maps to 标_空, which 序列化节点 turns into an error.
uint8_t 查标记(const 节点基类& 节) {
    static const std::unordered_map<std::type_index, uint8_t> 表 = {
        {typeid(数字节点), 标_数字}, {typeid(文本节点), 标_文本}, {typeid(布尔节点), 标_布尔},
        {typeid(空值节点), 标_空值}, {typeid(标识符节点), 标_标识符}, {typeid(列表节点), 标_列表},
        {typeid(字典节点), 标_字典}, {typeid(变量声明节点), 标_变量声明}, {typeid(赋值节点), 标_赋值},
        {typeid(二元运算节点), 标_二元}, {typeid(一元运算节点), 标_一元}, {typeid(输出节点), 标_输出},
        {typeid(函数定义节点), 标_函数定义}, {typeid(函数调用节点), 标_函数调用}, {typeid(返回节点), 标_返回},
        {typeid(中断节点), 标_中断}, {typeid(继续节点), 标_继续}, {typeid(如果节点), 标_如果},
        {typeid(当循环节点), 标_当循环}, {typeid(从到循环节点), 标_从到}, {typeid(遍历循环节点), 标_遍历},
        {typeid(程序节点), 标_程序}, {typeid(方法调用节点), 标_方法调用}, {typeid(属性访问节点), 标_属性访问},
        {typeid(索引访问节点), 标_索引访问}, {typeid(引入节点), 标_引入}, {typeid(枚举定义节点), 标_枚举},
        {typeid(结构体定义节点), 标_结构体}, {typeid(块容器节点), 标_块容器}, {typeid(全局声明节点), 标_全局声明},
        {typeid(阳层节点), 标_阳层}, {typeid(阴层节点), 标_阴层}, {typeid(测试块节点), 标_测试块},
        {typeid(五行板块节点), 标_五行板块}, {typeid(注解元数据节点), 标_注解}, {typeid(AI向量运算节点), 标_AI向量},
        {typeid(AI张量操作节点), 标_AI张量}, {typeid(AI模型加载节点), 标_AI模型}, {typeid(AI推理调度节点), 标_AI推理},
    };
    auto 项 = 表.find(typeid(节));
    return 项 == 表.end() ? uint8_t(标_空) : 项->second;
}

// Counts the records open on the way down and refuses one level too many.
class 深度守卫 {
public:
    // The limit is tested before the increment, so a refused level leaves the count as it was; the
    // destructor does not run for a constructor that threw, so nothing is decremented twice. With
    // 2000 records open, the 2001st throws.
    深度守卫(int& 深度, const char* 消息) : 深度_(深度) {
        if (深度_ >= AST序列化器::最大嵌套深度) throw std::runtime_error(消息);
        ++深度_;
    }
    ~深度守卫() { --深度_; }
    深度守卫(const 深度守卫&) = delete;
    深度守卫& operator=(const 深度守卫&) = delete;

private:
    int& 深度_;
};

const char* const 写入过深 = "序列化失败:语法树嵌套超过2000层";
const char* const 读取过深 = "反序列化失败:语法树嵌套超过2000层";
// Ties the number written in the two messages above to the constant they report.
static_assert(AST序列化器::最大嵌套深度 == 2000, "the messages name the limit");

// How many more elements of at least 每个最少 bytes the rest of the buffer could hold: what a
// counted read may reserve ahead without trusting the count.
std::size_t 可容纳(const 字节表& 缓冲, uint64_t 游标, uint32_t 计数, std::size_t 每个最少) {
    // A cursor at or past the end gives 0 instead of a wrapped size. Example: 100-byte buffer,
    // cursor 90, count 1000000, 4 bytes each: min(1000000, 10 / 4) = 2 elements reserved.
    const uint64_t 剩余 = 游标 < 缓冲.size() ? 缓冲.size() - 游标 : 0;
    return static_cast<std::size_t>(std::min<uint64_t>(计数, 剩余 / 每个最少));
}

}  // namespace

// ---------------------------------------------------------------- writing

void AST序列化器::写入字节(字节表& 出, uint8_t v) { 出.push_back(v); }
void AST序列化器::写入双字节(字节表& 出, uint16_t v) {
    出.push_back(uint8_t(v));
    出.push_back(uint8_t(v >> 8));
}
void AST序列化器::写入四字节(字节表& 出, uint32_t v) {
    // Least significant byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) 出.push_back(uint8_t(v >> (8 * i)));
}
void AST序列化器::写入八字节(字节表& 出, uint64_t v) {
    for (int i = 0; i < 8; ++i) 出.push_back(uint8_t(v >> (8 * i)));
}
void AST序列化器::写入整数(字节表& 出, int32_t v) { 写入四字节(出, static_cast<uint32_t>(v)); }
// The bit pattern is copied as it is, so NaN payloads and negative zero come back unchanged
// through 读取浮点.
void AST序列化器::写入浮点(字节表& 出, double v) {
    uint64_t 位;
    std::memcpy(&位, &v, 8);
    写入八字节(出, 位);
}
void AST序列化器::写入布尔(字节表& 出, bool v) { 出.push_back(v ? 1 : 0); }
// Example: U"ab" becomes 02 00 00 00, 61 00 00 00, 62 00 00 00.
void AST序列化器::写入UTF32文本(字节表& 出, const std::u32string& 文本) {
    写入四字节(出, uint32_t(文本.size()));
    for (char32_t c : 文本) 写入四字节(出, uint32_t(c));
}

// A null root is refused here, though a stream whose root record is the single byte 0 reads back
// as an empty root. The depth count starts from zero for each tree.
std::vector<uint8_t> AST序列化器::序列化(const 节点& 根) {
    if (!根) throw std::runtime_error("序列化失败:根节点为空");
    字节表 出(魔数, 魔数 + 4);
    深度_ = 0;
    序列化节点(出, 根);
    return 出;
}

// Null children are written as a lone tag 0, so the list keeps its length and positions.
void AST序列化器::写入子节点列表(字节表& 出, const 节点列表& 表) {
    写入四字节(出, uint32_t(表.size()));
    for (const 节点& 子 : 表) 序列化节点(出, 子);
}

// This order is read back one for one by 读取节点基类元数据; a change on one side alone shifts every later
// field.
void AST序列化器::写入节点基类元数据(字节表& 出, const 节点基类& 节) {
    写入整数(出, 节.行号);
    写入整数(出, 节.节点ID);
    写入整数(出, 节.父节点ID);
    写入整数(出, 节.深度);
    写入整数(出, 节.保留整数1);
    写入整数(出, 节.保留整数2);
    写入整数(出, 节.保留整数3);
    写入UTF32文本(出, 节.归属层级);
    写入UTF32文本(出, 节.归属板块);
}

// An empty slot is one byte and bypasses the depth guard, so null children never count toward the
// nesting limit. An unrecognised class throws before any byte of its record is written.
void AST序列化器::序列化节点(字节表& 出, const 节点& 节) {
    if (!节) {
        写入字节(出, 标_空);
        return;
    }
    const uint8_t 标 = 查标记(*节);
    if (标 == 标_空) throw std::runtime_error("序列化失败:完全未识别的节点类型");
    深度守卫 守(深度_, 写入过深);
    写入字节(出, 标);
    写入节点基类元数据(出, *节);
    写入节点字段(出, *节, 标);
}

namespace {

// Each class's fields in their own small function, so that the recursion through child records
// keeps a small native frame per level (one large switch would put every case's temporaries in the
// frame of every level).
struct 写器 {
    AST序列化器& 器;
    字节表& 出;
    void 子(const 节点& n) { 器.序列化节点(出, n); }
    void 表(const 节点列表& l) { 器.写入子节点列表(出, l); }
    void 文(const std::u32string& t) { AST序列化器::写入UTF32文本(出, t); }
    void 整(int32_t v) { AST序列化器::写入整数(出, v); }
    void 真(bool v) { AST序列化器::写入布尔(出, v); }
    void 计数(std::size_t n) { AST序列化器::写入四字节(出, uint32_t(n)); }
    void 文表(const 文本列表& l) {
        计数(l.size());
        for (const auto& t : l) 文(t);
    }
};

void 写字段(写器& w, const 数字节点& n) { AST序列化器::写入浮点(w.出, n.数值); }
void 写字段(写器& w, const 文本节点& n) { w.文(n.文本值); }
void 写字段(写器& w, const 布尔节点& n) { w.真(n.布尔值); }
void 写字段(写器&, const 空值节点&) {}
void 写字段(写器&, const 中断节点&) {}
void 写字段(写器&, const 继续节点&) {}
void 写字段(写器& w, const 标识符节点& n) { w.文(n.名称); }
void 写字段(写器& w, const 列表节点& n) { w.表(n.元素列表); }
// A pair count, then key and value records alternating; the reader assumes at least two bytes per
// pair when reserving.
void 写字段(写器& w, const 字典节点& n) {
    w.计数(n.键值对列表.size());
    for (const auto& [键, 值] : n.键值对列表) {
        w.子(键);
        w.子(值);
    }
}
// Field order must match the 读字段 overload for 变量声明节点 exactly, since records carry no lengths to
// skip by.
void 写字段(写器& w, const 变量声明节点& n) {
    w.文(n.名称); w.子(n.初始值); w.文(n.权限修饰); w.文(n.所属层级); w.文(n.所属板块); w.文(n.声明类别);
    w.真(n.跨模块可见); w.真(n.跨工程可见); w.真(n.是否常量);
}
void 写字段(写器& w, const 赋值节点& n) { w.子(n.目标); w.子(n.值表达式); w.文(n.运算符); }
void 写字段(写器& w, const 二元运算节点& n) { w.子(n.左操作数); w.子(n.右操作数); w.文(n.运算符); }
void 写字段(写器& w, const 一元运算节点& n) { w.文(n.运算符); w.子(n.操作数); }
void 写字段(写器& w, const 输出节点& n) { w.子(n.表达式); }
// The parameter texts come before the body list; the reader's 文表 then 表 depend on that order.
void 写字段(写器& w, const 函数定义节点& n) {
    w.文(n.名称); w.文表(n.参数表); w.表(n.函数体); w.文(n.权限修饰); w.文(n.所属层级); w.文(n.所属板块);
    w.文(n.声明类别); w.文(n.返回类型); w.真(n.跨模块可见); w.真(n.跨工程可见);
}
void 写字段(写器& w, const 函数调用节点& n) { w.文(n.函数名); w.表(n.参数列表); }
void 写字段(写器& w, const 返回节点& n) { w.子(n.返回值); }
void 写字段(写器& w, const 如果节点& n) { w.子(n.条件); w.表(n.然后分支); w.表(n.否则分支); }
void 写字段(写器& w, const 当循环节点& n) { w.子(n.条件); w.表(n.循环体); }
void 写字段(写器& w, const 从到循环节点& n) {
    w.文(n.循环变量); w.子(n.起始值); w.子(n.结束值); w.子(n.步长); w.表(n.循环体);
}
void 写字段(写器& w, const 遍历循环节点& n) { w.文(n.循环变量); w.子(n.遍历目标); w.表(n.循环体); }
void 写字段(写器& w, const 程序节点& n) { w.表(n.语句列表); }
void 写字段(写器& w, const 方法调用节点& n) { w.子(n.对象); w.文(n.方法名); w.表(n.参数列表); }
void 写字段(写器& w, const 属性访问节点& n) { w.子(n.对象); w.文(n.属性名); }
void 写字段(写器& w, const 索引访问节点& n) { w.子(n.对象); w.子(n.索引); }
void 写字段(写器& w, const 引入节点& n) { w.文(n.模块名); }
void 写字段(写器& w, const 枚举定义节点& n) { w.文(n.名称); w.文表(n.成员名表); }
void 写字段(写器& w, const 结构体定义节点& n) {
    w.文(n.名称);
    w.文表(n.字段名表);
    // Each method as a function-definition record carrying the struct's line and texts.
    w.计数(n.方法名表.size());
    // Parameter and body tables shorter than the name table give empty ones. Example: names {a, b}
    // with one parameter entry gives b no parameters and an empty body.
    for (std::size_t i = 0; i < n.方法名表.size(); ++i) {
        auto 方法 = std::make_shared<函数定义节点>(n.方法名表[i],
                                                   i < n.方法参数表.size() ? n.方法参数表[i] : 文本列表{},
                                                   i < n.方法体表.size() ? n.方法体表[i] : 节点列表{});
        方法->行号 = n.行号;
        方法->归属层级 = n.归属层级;
        方法->归属板块 = n.归属板块;
        // Written through 子, so each method becomes a full record: tag 标_函数定义, base fields, and
        // one more level under the depth guard.
        w.子(方法);
    }
    // The field types follow the method list; 读字段 for 结构体定义节点 reads them only after the whole
    // method list.
    w.文表(n.字段类型表);
    w.文(n.类型名);
}
void 写字段(写器& w, const 块容器节点& n) { w.文(n.容器关键字); w.表(n.语句列表); }
void 写字段(写器& w, const 全局声明节点& n) { w.文(n.名称); }
// One writer for 阳层, 阴层 and 测试块: the tag already written tells the reader which class to build.
void 写字段(写器& w, const 层级节点基类& n) {
    w.文(n.层级类型); w.整(n.起始行); w.整(n.结束行); w.整(n.层级保留值); w.文(n.层级名称); w.表(n.语句列表);
}
void 写字段(写器& w, const 五行板块节点& n) {
    w.整(n.五行序号); w.文(n.板块名称); w.整(n.起始行); w.整(n.结束行); w.整(n.板块保留值); w.真(n.板块标志);
    w.表(n.语句列表); w.文(n.板块附注); w.表(n.成员列表);
}
void 写字段(写器& w, const 注解元数据节点& n) {
    w.文(n.五行前缀); w.文(n.注解名);
    w.计数(n.参数表.size());
    // Each parameter is a name text followed by a value record, read back pairwise by the reader.
    for (const auto& [名, 值] : n.参数表) {
        w.文(名);
        w.子(值);
    }
    w.文(n.原始文本); w.文(n.绑定类别); w.子(n.绑定目标); w.整(n.五行代码); w.整(n.注解行号);
}
void 写字段(写器& w, const AI向量运算节点& n) { w.文(n.运算名); w.子(n.左操作数); w.子(n.右操作数); }
void 写字段(写器& w, const AI张量操作节点& n) { w.文(n.运算名); w.子(n.操作数); w.文(n.形状文本); w.整(n.维数); }
void 写字段(写器& w, const AI模型加载节点& n) {
    w.文(n.运算名); w.文(n.模型路径); w.子(n.第一操作数); w.子(n.第二操作数); w.真(n.加载标志);
}
void 写字段(写器& w, const AI推理调度节点& n) { w.文(n.运算名); w.子(n.模型); w.子(n.输入); }

// Kept out of line so the compiler cannot fold each class's temporaries back into the frame of
// 写入节点字段, which every nesting level passes through.
template <class T>
[[gnu::noinline]] void 写类(写器& w, const 节点基类& n) {
    写字段(w, static_cast<const T&>(n));
}

}  // namespace

// The static_cast inside 写类 is sound only because the tag came from 查标记 on this very object. The
// default case is not reached through 序列化节点, which has already rejected 标_空.
void AST序列化器::写入节点字段(字节表& 出, const 节点基类& 节, uint8_t 标) {
    写器 w{*this, 出};
    switch (标) {
        case 标_数字: return 写类<数字节点>(w, 节);
        case 标_文本: return 写类<文本节点>(w, 节);
        case 标_布尔: return 写类<布尔节点>(w, 节);
        case 标_空值: return 写类<空值节点>(w, 节);
        case 标_标识符: return 写类<标识符节点>(w, 节);
        case 标_列表: return 写类<列表节点>(w, 节);
        case 标_字典: return 写类<字典节点>(w, 节);
        case 标_变量声明: return 写类<变量声明节点>(w, 节);
        case 标_赋值: return 写类<赋值节点>(w, 节);
        case 标_二元: return 写类<二元运算节点>(w, 节);
        case 标_一元: return 写类<一元运算节点>(w, 节);
        case 标_输出: return 写类<输出节点>(w, 节);
        case 标_函数定义: return 写类<函数定义节点>(w, 节);
        case 标_函数调用: return 写类<函数调用节点>(w, 节);
        case 标_返回: return 写类<返回节点>(w, 节);
        case 标_中断: return 写类<中断节点>(w, 节);
        case 标_继续: return 写类<继续节点>(w, 节);
        case 标_如果: return 写类<如果节点>(w, 节);
        case 标_当循环: return 写类<当循环节点>(w, 节);
        case 标_从到: return 写类<从到循环节点>(w, 节);
        case 标_遍历: return 写类<遍历循环节点>(w, 节);
        case 标_程序: return 写类<程序节点>(w, 节);
        case 标_方法调用: return 写类<方法调用节点>(w, 节);
        case 标_属性访问: return 写类<属性访问节点>(w, 节);
        case 标_索引访问: return 写类<索引访问节点>(w, 节);
        case 标_引入: return 写类<引入节点>(w, 节);
        case 标_枚举: return 写类<枚举定义节点>(w, 节);
        case 标_结构体: return 写类<结构体定义节点>(w, 节);
        case 标_块容器: return 写类<块容器节点>(w, 节);
        case 标_全局声明: return 写类<全局声明节点>(w, 节);
        case 标_阳层: case 标_阴层: case 标_测试块: return 写类<层级节点基类>(w, 节);
        case 标_五行板块: return 写类<五行板块节点>(w, 节);
        case 标_注解: return 写类<注解元数据节点>(w, 节);
        case 标_AI向量: return 写类<AI向量运算节点>(w, 节);
        case 标_AI张量: return 写类<AI张量操作节点>(w, 节);
        case 标_AI模型: return 写类<AI模型加载节点>(w, 节);
        case 标_AI推理: return 写类<AI推理调度节点>(w, 节);
        default: throw std::runtime_error("序列化失败:完全未识别的节点类型");
    }
}

// ---------------------------------------------------------------- reading

uint8_t AST序列化器::读取字节(const 字节表& b, uint64_t& c) {
    // The cursor advances only after a successful bounds test, so a failed read leaves it where it
    // was.
    if (c >= b.size()) throw std::runtime_error("反序列化越界:读取字节失败");
    return b[c++];
}

uint16_t AST序列化器::读取双字节(const 字节表& b, uint64_t& c) {
    // c > size is tested first so that size - c cannot wrap. Example: size 10, cursor 9 leaves 1
    // byte, fewer than 2, and the read throws.
    if (c > b.size() || b.size() - c < 2) throw std::runtime_error("反序列化越界:读取双字节失败");
    uint16_t v = uint16_t(b[c] | b[c + 1] << 8);
    c += 2;
    return v;
}

uint32_t AST序列化器::读取四字节(const 字节表& b, uint64_t& c) {
    if (c > b.size() || b.size() - c < 4) throw std::runtime_error("反序列化越界:读取四字节失败");
    uint32_t v = uint32_t(b[c]) | uint32_t(b[c + 1]) << 8 | uint32_t(b[c + 2]) << 16 | uint32_t(b[c + 3]) << 24;
    c += 4;
    return v;
}

uint64_t AST序列化器::读取八字节(const 字节表& b, uint64_t& c) {
    if (c > b.size() || b.size() - c < 8) throw std::runtime_error("反序列化越界:读取八字节失败");
    uint64_t v = 0;
    // Built from the highest byte down, undoing 写入八字节: bytes 01 00 00 00 00 00 00 00 read as 1.
    for (int i = 7; i >= 0; --i) v = v << 8 | b[c + i];
    c += 8;
    return v;
}

// The cast keeps the bits, so the 0xFFFFFFFF that 写入整数 writes for -1 reads back as -1.
int32_t AST序列化器::读取整数(const 字节表& b, uint64_t& c) { return static_cast<int32_t>(读取四字节(b, c)); }

double AST序列化器::读取浮点(const 字节表& b, uint64_t& c) {
    const uint64_t 位 = 读取八字节(b, c);
    double d;
    std::memcpy(&d, &位, 8);
    return d;
}

bool AST序列化器::读取布尔(const 字节表& b, uint64_t& c) { return 读取字节(b, c) != 0; }

std::u32string AST序列化器::读取UTF32文本(const 字节表& b, uint64_t& c) {
    const uint32_t n = 读取四字节(b, c);
    // A count past the end fails as its first missing code unit would, before anything is sized.
    if (uint64_t(n) * 4 > b.size() - c) throw std::runtime_error("反序列化越界:读取四字节失败");
    std::u32string 文本(n, U'\0');
    for (uint32_t i = 0; i < n; ++i) 文本[i] = char32_t(读取四字节(b, c));
    return 文本;
}

namespace {
// Each text needs at least its 4-byte count, hence 4 bytes per element for the reservation.
文本列表 读取文本列表(const 字节表& b, uint64_t& c) {
    const uint32_t n = AST序列化器::读取四字节(b, c);
    文本列表 表;
    表.reserve(可容纳(b, c, n, 4));
    for (uint32_t i = 0; i < n; ++i) 表.push_back(AST序列化器::读取UTF32文本(b, c));
    return 表;
}
}  // namespace

// Each call starts the depth count at zero and the cursor just past the magic.
节点 AST序列化器::反序列化(const 字节表& 缓冲) {
    if (缓冲.size() < 4) throw std::runtime_error("反序列化失败:缓冲区过小,无法读取魔数");
    if (std::memcmp(缓冲.data(), 魔数, 4) != 0) throw std::runtime_error("反序列化失败:魔数不匹配,非合法AST序列化数据");
    uint64_t 游标 = 4;
    深度_ = 0;
    return 反序列化节点(缓冲, 游标);
}

节点列表 AST序列化器::读取子节点列表(const 字节表& b, uint64_t& c) {
    const uint32_t n = 读取四字节(b, c);
    节点列表 表;
    // One byte per element is the least a record can take: a lone tag 0.
    表.reserve(可容纳(b, c, n, 1));
    for (uint32_t i = 0; i < n; ++i) 表.push_back(反序列化节点(b, c));
    return 表;
}

// Mirrors 写入节点基类元数据 field for field.
void AST序列化器::读取节点基类元数据(const 字节表& b, uint64_t& c, 节点基类& 节) {
    节.行号 = 读取整数(b, c);
    节.节点ID = 读取整数(b, c);
    节.父节点ID = 读取整数(b, c);
    节.深度 = 读取整数(b, c);
    节.保留整数1 = 读取整数(b, c);
    节.保留整数2 = 读取整数(b, c);
    节.保留整数3 = 读取整数(b, c);
    节.归属层级 = 读取UTF32文本(b, c);
    节.归属板块 = 读取UTF32文本(b, c);
}

节点 AST序列化器::反序列化节点(const 字节表& b, uint64_t& c) {
    const uint8_t 标 = 读取字节(b, c);
    // A tag 0 returns before the depth guard, matching the writer, so empty slots never count as a
    // nesting level.
    if (标 == 标_空) return nullptr;
    // Checked here so the guard and 读取节点字段 see only tags that name a class.
    if (标 == 31 || 标 > 标_最大) throw std::runtime_error("反序列化失败:完全未识别的节点类型标记");
    深度守卫 守(深度_, 读取过深);
    return 读取节点字段(b, c, 标);
}

namespace {

// As for writing: one small function per class keeps the native frame of each level small.
struct 读器 {
    AST序列化器& 器;
    const 字节表& b;
    uint64_t& c;
    节点 子() { return 器.反序列化节点(b, c); }
    节点列表 表() { return 器.读取子节点列表(b, c); }
    std::u32string 文() { return AST序列化器::读取UTF32文本(b, c); }
    int32_t 整() { return AST序列化器::读取整数(b, c); }
    bool 真() { return AST序列化器::读取布尔(b, c); }
    uint32_t 计数() { return AST序列化器::读取四字节(b, c); }
    文本列表 文表() { return 读取文本列表(b, c); }
};

// 读器 has no float helper, so the number goes through 读取浮点 directly.
void 读字段(读器& r, 数字节点& n) { n.数值 = AST序列化器::读取浮点(r.b, r.c); }
void 读字段(读器& r, 文本节点& n) { n.文本值 = r.文(); }
void 读字段(读器& r, 布尔节点& n) { n.布尔值 = r.真(); }
void 读字段(读器&, 空值节点&) {}
void 读字段(读器&, 中断节点&) {}
void 读字段(读器&, 继续节点&) {}
void 读字段(读器& r, 标识符节点& n) { n.名称 = r.文(); }
void 读字段(读器& r, 列表节点& n) { n.元素列表 = r.表(); }
void 读字段(读器& r, 字典节点& n) {
    const uint32_t 个数 = r.计数();
    n.键值对列表.reserve(可容纳(r.b, r.c, 个数, 2));
    for (uint32_t i = 0; i < 个数; ++i) {
        // Key and value are read in separate statements because function arguments are evaluated
        // in unspecified order; passing r.子() twice to emplace_back could read the value as the
        // key.
        节点 键 = r.子();
        节点 值 = r.子();
        n.键值对列表.emplace_back(std::move(键), std::move(值));
    }
}
// Each assignment is its own statement, so the reads happen in stream order.
void 读字段(读器& r, 变量声明节点& n) {
    n.名称 = r.文(); n.初始值 = r.子(); n.权限修饰 = r.文(); n.所属层级 = r.文(); n.所属板块 = r.文();
    n.声明类别 = r.文(); n.跨模块可见 = r.真(); n.跨工程可见 = r.真(); n.是否常量 = r.真();
}
void 读字段(读器& r, 赋值节点& n) { n.目标 = r.子(); n.值表达式 = r.子(); n.运算符 = r.文(); }
void 读字段(读器& r, 二元运算节点& n) { n.左操作数 = r.子(); n.右操作数 = r.子(); n.运算符 = r.文(); }
void 读字段(读器& r, 一元运算节点& n) { n.运算符 = r.文(); n.操作数 = r.子(); }
void 读字段(读器& r, 输出节点& n) { n.表达式 = r.子(); }
void 读字段(读器& r, 函数定义节点& n) {
    n.名称 = r.文(); n.参数表 = r.文表(); n.函数体 = r.表(); n.权限修饰 = r.文(); n.所属层级 = r.文();
    n.所属板块 = r.文(); n.声明类别 = r.文(); n.返回类型 = r.文(); n.跨模块可见 = r.真(); n.跨工程可见 = r.真();
}
void 读字段(读器& r, 函数调用节点& n) { n.函数名 = r.文(); n.参数列表 = r.表(); }
void 读字段(读器& r, 返回节点& n) { n.返回值 = r.子(); }
void 读字段(读器& r, 如果节点& n) { n.条件 = r.子(); n.然后分支 = r.表(); n.否则分支 = r.表(); }
void 读字段(读器& r, 当循环节点& n) { n.条件 = r.子(); n.循环体 = r.表(); }
void 读字段(读器& r, 从到循环节点& n) {
    n.循环变量 = r.文(); n.起始值 = r.子(); n.结束值 = r.子(); n.步长 = r.子(); n.循环体 = r.表();
}
void 读字段(读器& r, 遍历循环节点& n) { n.循环变量 = r.文(); n.遍历目标 = r.子(); n.循环体 = r.表(); }
void 读字段(读器& r, 程序节点& n) { n.语句列表 = r.表(); }
void 读字段(读器& r, 方法调用节点& n) { n.对象 = r.子(); n.方法名 = r.文(); n.参数列表 = r.表(); }
void 读字段(读器& r, 属性访问节点& n) { n.对象 = r.子(); n.属性名 = r.文(); }
void 读字段(读器& r, 索引访问节点& n) { n.对象 = r.子(); n.索引 = r.子(); }
void 读字段(读器& r, 引入节点& n) { n.模块名 = r.文(); }
void 读字段(读器& r, 枚举定义节点& n) { n.名称 = r.文(); n.成员名表 = r.文表(); }
void 读字段(读器& r, 结构体定义节点& n) {
    n.名称 = r.文();
    n.字段名表 = r.文表();
    // Methods come back from their function-definition records; anything else in the list has no
    // place in a struct and is dropped.
    for (节点& 方法 : r.表()) {
        auto* 函数 = dynamic_cast<函数定义节点*>(方法.get());
        if (!函数) continue;
        n.方法名表.push_back(函数->名称);
        // The temporary method nodes are discarded after the loop, so their tables are moved out
        // instead of copied.
        n.方法参数表.push_back(std::move(函数->参数表));
        n.方法体表.push_back(std::move(函数->函数体));
    }
    n.字段类型表 = r.文表();
    n.类型名 = r.文();
    // Field defaults are not stored: each field reads back as a field written without one.
    n.字段默认值表.reserve(n.字段名表.size());
    for (std::size_t i = 0; i < n.字段名表.size(); ++i) {
        auto 空 = std::make_shared<空值节点>();
        空->行号 = n.行号;
        n.字段默认值表.push_back(std::move(空));
    }
}
void 读字段(读器& r, 块容器节点& n) { n.容器关键字 = r.文(); n.语句列表 = r.表(); }
void 读字段(读器& r, 全局声明节点& n) { n.名称 = r.文(); }
// Serves 阳层, 阴层 and 测试块 alike; 读取节点字段 has already built the class the tag names.
void 读字段(读器& r, 层级节点基类& n) {
    n.层级类型 = r.文(); n.起始行 = r.整(); n.结束行 = r.整(); n.层级保留值 = r.整(); n.层级名称 = r.文();
    n.语句列表 = r.表();
}
void 读字段(读器& r, 五行板块节点& n) {
    n.五行序号 = r.整(); n.板块名称 = r.文(); n.起始行 = r.整(); n.结束行 = r.整(); n.板块保留值 = r.整();
    n.板块标志 = r.真(); n.语句列表 = r.表(); n.板块附注 = r.文(); n.成员列表 = r.表();
}
void 读字段(读器& r, 注解元数据节点& n) {
    n.五行前缀 = r.文(); n.注解名 = r.文();
    const uint32_t 个数 = r.计数();
    // Five bytes per parameter at least: a name's 4-byte count plus a value record's tag byte.
    n.参数表.reserve(可容纳(r.b, r.c, 个数, 5));
    for (uint32_t i = 0; i < 个数; ++i) {
        std::u32string 名 = r.文();
        节点 值 = r.子();
        n.参数表.emplace_back(std::move(名), std::move(值));
    }
    n.原始文本 = r.文(); n.绑定类别 = r.文(); n.绑定目标 = r.子(); n.五行代码 = r.整(); n.注解行号 = r.整();
}
void 读字段(读器& r, AI向量运算节点& n) { n.运算名 = r.文(); n.左操作数 = r.子(); n.右操作数 = r.子(); }
void 读字段(读器& r, AI张量操作节点& n) { n.运算名 = r.文(); n.操作数 = r.子(); n.形状文本 = r.文(); n.维数 = r.整(); }
void 读字段(读器& r, AI模型加载节点& n) {
    n.运算名 = r.文(); n.模型路径 = r.文(); n.第一操作数 = r.子(); n.第二操作数 = r.子(); n.加载标志 = r.真();
}
void 读字段(读器& r, AI推理调度节点& n) { n.运算名 = r.文(); n.模型 = r.子(); n.输入 = r.子(); }

// A node of the class with its constructor's defaults, then the base fields and its own.
template <class T>
[[gnu::noinline]] 节点 读类(读器& r) {
    auto n = std::make_shared<T>();
    r.器.读取节点基类元数据(r.b, r.c, *n);
    读字段(r, *n);
    return n;
}

}  // namespace

// Every tag from 1 to 标_最大 except 31 has a case, so the default is reached only when this is
// called with 0, 31 or a value above 标_最大.
节点 AST序列化器::读取节点字段(const 字节表& b, uint64_t& c, uint8_t 标) {
    读器 r{*this, b, c};
    switch (标) {
        case 标_数字: return 读类<数字节点>(r);
        case 标_文本: return 读类<文本节点>(r);
        case 标_布尔: return 读类<布尔节点>(r);
        case 标_空值: return 读类<空值节点>(r);
        case 标_标识符: return 读类<标识符节点>(r);
        case 标_列表: return 读类<列表节点>(r);
        case 标_字典: return 读类<字典节点>(r);
        case 标_变量声明: return 读类<变量声明节点>(r);
        case 标_赋值: return 读类<赋值节点>(r);
        case 标_二元: return 读类<二元运算节点>(r);
        case 标_一元: return 读类<一元运算节点>(r);
        case 标_输出: return 读类<输出节点>(r);
        case 标_函数定义: return 读类<函数定义节点>(r);
        case 标_函数调用: return 读类<函数调用节点>(r);
        case 标_返回: return 读类<返回节点>(r);
        case 标_中断: return 读类<中断节点>(r);
        case 标_继续: return 读类<继续节点>(r);
        case 标_如果: return 读类<如果节点>(r);
        case 标_当循环: return 读类<当循环节点>(r);
        case 标_从到: return 读类<从到循环节点>(r);
        case 标_遍历: return 读类<遍历循环节点>(r);
        case 标_程序: return 读类<程序节点>(r);
        case 标_方法调用: return 读类<方法调用节点>(r);
        case 标_属性访问: return 读类<属性访问节点>(r);
        case 标_索引访问: return 读类<索引访问节点>(r);
        case 标_引入: return 读类<引入节点>(r);
        case 标_枚举: return 读类<枚举定义节点>(r);
        case 标_结构体: return 读类<结构体定义节点>(r);
        case 标_块容器: return 读类<块容器节点>(r);
        case 标_全局声明: return 读类<全局声明节点>(r);
        case 标_阳层: return 读类<阳层节点>(r);
        case 标_阴层: return 读类<阴层节点>(r);
        case 标_测试块: return 读类<测试块节点>(r);
        case 标_五行板块: return 读类<五行板块节点>(r);
        case 标_注解: return 读类<注解元数据节点>(r);
        case 标_AI向量: return 读类<AI向量运算节点>(r);
        case 标_AI张量: return 读类<AI张量操作节点>(r);
        case 标_AI模型: return 读类<AI模型加载节点>(r);
        case 标_AI推理: return 读类<AI推理调度节点>(r);
        default: throw std::runtime_error("反序列化失败:完全未识别的节点类型标记");
    }
}
