// Five-element blocks and layers at run time: the state the block and layer operations change,
// the call and variable rules that mode 2 applies, and the passes before a run.
#include "bytecode_vm/虚拟机V2.h"

ZQ_VM_NAMESPACE_BEGIN

namespace {

// Whether the caller's element overcomes the callee's: 金→木, 木→土, 土→水, 水→火, 火→金.
bool 守卫相克(std::u32string_view 调用方, std::u32string_view 被调方) {
    // Each pair reads as caller, then callee. For example, 金板块 calling 木板块 matches, while 木板块
    // calling 金板块 does not.
    static const std::pair<const char32_t*, const char32_t*> 克[] = {
        {U"金板块", U"木板块"}, {U"木板块", U"土板块"}, {U"土板块", U"水板块"},
        {U"水板块", U"火板块"}, {U"火板块", U"金板块"}};
    for (const auto& [甲, 乙] : 克)
        if (调用方 == 甲 && 被调方 == 乙) return true;
    return false;
}

}  // namespace

// The previous block is pushed so that 退出板块 can restore it, which lets blocks nest.
void 虚拟机V2::进入板块(const std::u32string& 名) {
    板块栈.push_back(当前板块);
    当前板块 = 名;
}

void 虚拟机V2::退出板块() {
    // An exit with nothing on the stack falls back to 无 instead of failing.
    if (板块栈.empty()) {
        当前板块 = U"无";
        return;
    }
    当前板块 = std::move(板块栈.back());
    板块栈.pop_back();
}

void 虚拟机V2::进入层级(const std::u32string& 名) {
    层级栈.push_back(当前层级);
    当前层级 = 名;
}

void 虚拟机V2::退出层级() {
    if (层级栈.empty()) {
        当前层级 = U"全局";
        return;
    }
    当前层级 = std::move(层级栈.back());
    层级栈.pop_back();
}

void 虚拟机V2::执行五行调度指令(const 运行指令& 指令) {
    const uint8_t 操作 = 指令.操作码;
    // The entry opcode's offset from 进入金板块 indexes 五行板块名, so the five entry opcodes must stay
    // consecutive in that array's order.
    if (操作 >= uint8_t(运行操作码::进入金板块) && 操作 <= uint8_t(运行操作码::进入土板块)) {
        进入板块(五行板块名[操作 - uint8_t(运行操作码::进入金板块)]);
    } else if (操作 == uint8_t(运行操作码::切换层级)) {
        const std::u32string& 文 = 指令.文本;
        if (文 == U"阳层" || 文 == U"阴层") 进入层级(文);
        else if (文 == U"退出阳层" || 文 == U"退出阴层") 退出层级();
    } else if (操作 == uint8_t(运行操作码::板块过境)) {
        // Only the text before the middle dot is used. For example, "金·木" enters 金板块 and leaves it
        // at once, so 当前板块 ends as it began.
        const std::size_t 点 = 指令.文本.find(U'\u00B7');
        if (点 != std::u32string::npos) {
            进入板块(指令.文本.substr(0, 点) + U"板块");
            退出板块();
        }
    }
}

bool 虚拟机V2::检查函数调用权限(const std::u32string& 名) const {
    // Without loaded metadata, every call is allowed.
    if (!元数据.根节点) return true;
    const char32_t* 被调板块 = 守卫视图_.函数所在板块(元数据, 名);
    if (!被调板块 || 当前板块 == 被调板块) return true;
    // A caller outside any block may call anything.
    if (当前板块.empty() || 当前板块 == U"无") return true;
    // For example, a caller in 金板块 calling a function in 木板块 is refused, while the reverse call
    // passes.
    return !守卫相克(当前板块, 被调板块);
}

bool 虚拟机V2::检查变量访问权限(const std::u32string& 名) const {
    if (!元数据.根节点) return true;
    const 变量声明节点* 声 = 守卫视图_.变量声明(元数据, 名);
    if (!声) return true;
    // The private check comes first, so cross-module visibility cannot lift the layer restriction.
    if (声->权限修饰 == U"私有" && 当前层级 != 声->归属层级) return false;
    if (声->跨模块可见) return true;
    if (当前板块.empty() || 当前板块 == U"无") return true;
    return 当前板块 == 声->归属板块;
}

bool 虚拟机V2::执行架构合规检测() {
    if (运行模式 == 0) return true;
    if (!元数据.根节点) {
        最后错误 = "元数据未加载,无法执行架构合规检测";
        return false;
    }
    合规报告 = 元数据.执行全部合规检测();
    return 合规报告.是否通过;
}

void 虚拟机V2::执行板块隔离检测() {
    if (!元数据.根节点) return;
    // Only flagged blocks are visited. Each one is entered and left, so the block state afterwards
    // equals the state before.
    for (const 节点& 节 : 元数据.查询所有五行板块节点()) {
        auto* 板 = static_cast<五行板块节点*>(节.get());
        if (!板->板块标志) continue;
        进入板块(板->板块名称);
        退出板块();
    }
}

void 虚拟机V2::执行层级校验() {
    if (!元数据.根节点) return;
    // Each node gives one entry and one exit, so 当前层级 and 层级栈 end unchanged.
    for (std::size_t i = 元数据.查询所有阳层节点().size(); i > 0; --i) { 进入层级(U"阳层"); 退出层级(); }
    for (std::size_t i = 元数据.查询所有阴层节点().size(); i > 0; --i) { 进入层级(U"阴层"); 退出层级(); }
    for (std::size_t i = 元数据.查询所有测试块节点().size(); i > 0; --i) { 进入层级(U"测试"); 退出层级(); }
}

void 虚拟机V2::执行注解调度() {
    if (!元数据.根节点) return;
    for (const 节点& 节 : 元数据.查询所有注解节点()) (void)节;  // annotations take no action at run time
}

ZQ_VM_NAMESPACE_END
