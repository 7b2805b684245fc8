// The VM's view of the stored tree. The index walks statements (declarations, blocks, layers,
// function and loop bodies, branches) in source order with an explicit stack: the guards ask only
// about declarations and architecture nodes, which are statements.
#include "bytecode_vm/虚拟机元数据.h"
#include <stdexcept>
#include "compiler/AST序列化器.h"
#include "compiler/ZQE文件读写器.h"
#include "compiler/元数据解析器.h"

ZQ_VM_NAMESPACE_BEGIN

namespace {

// Statement lists directly below a node, in source order.
void 元数据子语句(节点基类* 节, std::vector<const 节点列表*>& 出) {
    if (auto* 程 = dynamic_cast<程序节点*>(节))出.push_back(&程->语句列表);
    else if (auto* 层 = dynamic_cast<层级节点基类*>(节)) 出.push_back(&层->语句列表);
    else if (auto* 板 = dynamic_cast<五行板块节点*>(节)) 出.push_back(&板->成员列表);  // walked once
    else if (auto* 块 = dynamic_cast<块容器节点*>(节)) 出.push_back(&块->语句列表);
    else if (auto* 函 = dynamic_cast<函数定义节点*>(节)) 出.push_back(&函->函数体);
    else if (auto* 如 = dynamic_cast<如果节点*>(节)) { 出.push_back(&如->然后分支); 出.push_back(&如->否则分支); }
    else if (auto* 当 = dynamic_cast<当循环节点*>(节)) 出.push_back(&当->循环体);
    else if (auto* 从 = dynamic_cast<从到循环节点*>(节)) 出.push_back(&从->循环体);
    else if (auto* 遍 = dynamic_cast<遍历循环节点*>(节)) 出.push_back(&遍->循环体);
    else if (auto* 试 = dynamic_cast<尝试节点*>(节)) { 出.push_back(&试->尝试体); 出.push_back(&试->捕获体); 出.push_back(&试->最终体); }
}

}  // namespace

bool 虚拟机元数据::从文件解析(const std::string& utf8路径) {
    ZQE文件读写器 读写器;
    std::vector<uint8_t> 段;
    if (!读写器.剥离元数据段(utf8路径, 段)) {
        错误 = 读写器.最后错误;
        return false;
    }
    return 从缓冲区解析(段);
}

bool 虚拟机元数据::从缓冲区解析(const std::vector<uint8_t>& 字节) {
    try {
        AST序列化器 序列化器;
        节点 根 = 序列化器.反序列化(字节);
        if (!根) {
            错误 = "元数据为空";
            return false;
        }
        根_ = std::move(根);
        段_ = 字节;
    } catch (const std::exception& e) {
        错误 = e.what();
        return false;
    }
    错误.clear();
    建立索引();
    return true;
}

void 虚拟机元数据::建立索引() {
    索引_.clear();
    std::vector<节点基类*> 栈{根_.get()};
    std::vector<const 节点列表*> 子表;
    while (!栈.empty()) {
        节点基类* 节 = 栈.back();
        栈.pop_back();
        索引_.push_back(节);
        子表.clear();
        元数据子语句(节, 子表);
        for (auto 表 = 子表.rbegin(); 表 != 子表.rend(); ++表)
            for (auto 子 = (*表)->rbegin(); 子 != (*表)->rend(); ++子)
                if (*子) 栈.push_back(子->get());
    }
}

std::vector<节点基类*> 虚拟机元数据::按归属板块查询(const std::u32string& 板块) const {
    std::vector<节点基类*> 出;
    for (节点基类* 节 : 索引_)
        if (节->归属板块 == 板块) 出.push_back(节);
    return 出;
}

std::vector<节点基类*> 虚拟机元数据::按归属层级查询(const std::u32string& 层级) const {
    std::vector<节点基类*> 出;
    for (节点基类* 节 : 索引_)
        if (节->归属层级 == 层级) 出.push_back(节);
    return 出;
}

template <class 类>
std::vector<节点基类*> 虚拟机元数据::按类查询() const {
    std::vector<节点基类*> 出;
    for (节点基类* 节 : 索引_)
        if (dynamic_cast<类*>(节)) 出.push_back(节);
    return 出;
}

std::vector<节点基类*> 虚拟机元数据::查询所有五行板块节点() const { return 按类查询<五行板块节点>(); }
std::vector<节点基类*> 虚拟机元数据::查询所有阳层节点() const { return 按类查询<阳层节点>(); }
std::vector<节点基类*> 虚拟机元数据::查询所有阴层节点() const { return 按类查询<阴层节点>(); }
std::vector<节点基类*> 虚拟机元数据::查询所有测试块节点() const { return 按类查询<测试块节点>(); }
std::vector<节点基类*> 虚拟机元数据::查询所有注解节点() const { return 按类查询<注解元数据节点>(); }

// The compiler's metadata parser owns the compliance rules; until the VM reaches it, a loaded
// tree passes with no findings.
虚拟机合规报告 虚拟机元数据::执行全部合规检测() const {
    虚拟机合规报告 报告;
    元数据解析器 解析器;
    if (!解析器.从缓冲区解析(段_)) {
        报告.通过 = false;
        报告.违规数 = 1;
        报告.记录.push_back("元数据解析失败: " + 解析器.错误信息);
        return 报告;
    }
    const 架构合规报告 全部 = 解析器.执行全部合规检测();
    报告.通过 = 全部.是否通过;
    报告.违规数 = static_cast<int32_t>(全部.违规列表.size());
    for (const 架构违规记录& 记 : 全部.违规列表)
        报告.记录.push_back("[" + 记.规则编号 + "] " + 记.描述 + " (行" + std::to_string(记.行号) + ")");
    return 报告;
}

ZQ_VM_NAMESPACE_END
