// The builtins the alternate build adds: to the interpreter, each at its place in a registration
// function (扩展登记点), and to the bytecode VM's table after all of its own.
#pragma once
#include <mutex>
#include "bytecode_vm/虚拟机V2.h"
#include "core/扩展钩子.h"
#include "interpreter/函数对象.h"
#include "scene/三D引擎类.h"

struct 扩展内置行 {
    扩展登记点 点;
    const char32_t* 名称;
    内置函数指针 处理;
};

using 虚拟机内置函数指针 = 值 (*)(虚拟机V2&, 值列表&);
struct 扩展虚拟机内置行 {
    const char32_t* 名称;
    虚拟机内置函数指针 处理;
};

// The rows of the table, in registration order.
const std::vector<扩展内置行>& 扩展内置表();
const std::vector<扩展虚拟机内置行>& 扩展虚拟机内置表();

// Registers the rows of one place (the hook 登记内置).
void 登记扩展内置(解释器& 解, 扩展登记点 点);
// Registers the VM rows (the VM family 扩展).
void 注册虚拟机扩展内置(虚拟机V2& 机);

// A builtin of the 3D family runs under the family's lock, like every 3D builtin.
template <内置函数指针 F>
值 三D加锁(解释器& 解, 值列表& 参数) {
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    return F(解, 参数);
}
