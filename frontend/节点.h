// Every syntax-tree node class in one include.
#pragma once
#include "frontend/节点基类.h"
#include "frontend/表达式节点.h"
#include "frontend/语句节点.h"
#include "frontend/声明节点.h"
#include "frontend/层级节点.h"
#include "frontend/AI节点.h"
