// The one switch between the two builds of the bytecode VM: the VM program's (ZQ_VM_IDE_BUILD 0,
// the default) and the IDE's (1), which also runs user functions that carry an instruction list
// of their own. The folder is compiled once per build into two libraries; each build lives in an
// inline namespace of its own, so one program (zq_dump, the tests) can link both.
#pragma once

#ifndef ZQ_VM_IDE_BUILD
#define ZQ_VM_IDE_BUILD 0
#endif

#if ZQ_VM_IDE_BUILD
#define ZQ_VM_NAMESPACE_BEGIN inline namespace IDE构建 {
#else
#define ZQ_VM_NAMESPACE_BEGIN inline namespace 程序构建 {
#endif
#define ZQ_VM_NAMESPACE_END }

ZQ_VM_NAMESPACE_BEGIN
inline constexpr bool 虚拟机IDE构建 = ZQ_VM_IDE_BUILD != 0;
ZQ_VM_NAMESPACE_END
