// The per-frame statement 每帧执行 { ... }: an endless 当 loop whose body ends with 睡眠(33).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class 节点基类;

// The loop that stands for the statement: line 行 on the loop and on the call of 睡眠, line 0 on
// the two literals.
std::shared_ptr<节点基类> 做每帧执行循环(int32_t 行, std::vector<std::shared_ptr<节点基类>> 块);
