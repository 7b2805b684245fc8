/*
 * Registers the external builtin families, then loads and runs one file in a fresh VM with the
 * given mode, copying out its error message.
 */
#include "bytecode_vm/虚拟机V2.h"
#include "bytecode_vm/虚拟机内置_模拟.h"

ZQ_VM_NAMESPACE_BEGIN

bool 虚拟机V2装载运行(const std::string& utf8路径, int 运行模式, std::string& 最后错误) {
    登记虚拟机外部内置族();
    虚拟机V2 机;
    机.运行模式 = 运行模式;
    const bool 结果 = 机.加载并执行(utf8路径);
    最后错误 = 机.最后错误;
    虚拟机放弃窗口所属(机);
    return 结果;
}

ZQ_VM_NAMESPACE_END
