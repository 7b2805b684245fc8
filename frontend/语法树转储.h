// The syntax tree as indented JSON, for tools and tests: per node "类" (the class name), "行号" and
// every field the parser or a later stage fills (the interpreter's caches are left out); base
// fields other than 行号 appear only when they differ from their defaults. Works without native
// recursion, so a tree of any depth can be printed.
#pragma once
#include <string>
#include "frontend/节点基类.h"

std::string 语法树转JSON(const 节点基类* 根);
