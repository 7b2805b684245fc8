// The registration sequence of the builtin table. Families bound from outside this folder come in
// through 登记虚拟机内置族 and are registered at their places; the order matters only for the
// four names registered twice (正弦, 余弦, 反正切, 平方根), whose later bindings stand.
#include <array>
#include "bytecode_vm/虚拟机内置.h"

ZQ_VM_NAMESPACE_BEGIN

namespace {

std::array<虚拟机族注册函数, std::size_t(虚拟机内置族::个数)>& 族表() {
    static std::array<虚拟机族注册函数, std::size_t(虚拟机内置族::个数)> 表{};
    return 表;
}

void 注册族(虚拟机V2& 机, 虚拟机内置族 族) {
    if (虚拟机族注册函数 函数 = 族表()[std::size_t(族)]) 函数(机);
}

}  // namespace

void 登记虚拟机内置族(虚拟机内置族 族, 虚拟机族注册函数 函数) {
    if (族 < 虚拟机内置族::个数) 族表()[std::size_t(族)] = 函数;
}

void 虚拟机V2::初始化内置函数() {
    using enum 虚拟机内置族;
    注册虚拟机核心前段(*this);
    注册族(*this, 全局常量);
    当前作用域->变量[U"圆周率"] = 值::从数字(3.141592653589793);
    注册族(*this, 窗口);
    注册族(*this, 音频);
    注册族(*this, 语言模型);
    注册族(*this, 窗口与画布);
    注册族(*this, 图形工具前段);
    注册虚拟机三角与平方根(*this);
    注册族(*this, 图形工具后段);
    注册族(*this, 图形运行时);
    注册族(*this, 画布图形);
    注册虚拟机字典内置(*this);
    注册族(*this, 时间轴);
    注册族(*this, 模拟物体);
    注册族(*this, 化学);
    注册族(*this, 位图);
    注册虚拟机文本列表内置(*this);
    注册虚拟机文件内置(*this);
    注册虚拟机程序与时间内置(*this);
    注册虚拟机数值内置(*this);
    注册虚拟机别名内置(*this);
    注册族(*this, 扩展);
}

ZQ_VM_NAMESPACE_END
