#include "frontend/层级节点.h"

// Each destructor hands its children to the release queue so that deep trees free iteratively.
层级节点基类::~层级节点基类() { 移交子节点(语句列表); }
五行板块节点::~五行板块节点() { 移交子节点(语句列表); 移交子节点(成员列表); }
注解元数据节点::~注解元数据节点() { 移交子节点(参数表); 移交子节点(绑定目标); }
