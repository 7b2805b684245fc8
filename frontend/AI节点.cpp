#include "frontend/AI节点.h"

// Each destructor hands its children to the release queue so that deep trees free iteratively.
AI向量运算节点::~AI向量运算节点() { 移交子节点(左操作数); 移交子节点(右操作数); }
AI张量操作节点::~AI张量操作节点() { 移交子节点(操作数); }
AI模型加载节点::~AI模型加载节点() { 移交子节点(第一操作数); 移交子节点(第二操作数); }
AI推理调度节点::~AI推理调度节点() { 移交子节点(模型); 移交子节点(输入); }
