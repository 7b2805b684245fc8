#include "frontend/声明节点.h"

// Each destructor hands its children to the release queue so that deep trees free iteratively.
变量声明节点::~变量声明节点() { 移交子节点(初始值); }
函数定义节点::~函数定义节点() { 移交子节点(函数体); }
结构体定义节点::~结构体定义节点() { 移交子节点(字段默认值表); 移交子节点(方法体表); }
