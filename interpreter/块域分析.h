// Which if and while bodies of a program can run without a block scope of their own, worked out
// once before the program runs, from where its variables are declared.
#pragma once
#include "frontend/节点.h"

// Marks (然后需域, 否则需域, 循环体需域 set to 0) every if or while body of the program and of
// its functions and methods that cannot add a name to a scope of its own: it declares nothing,
// and every plain name it assigns to was declared earlier by a statement that has surely run
// before it (earlier in an enclosing statement list of the same function or top level, or a loop
// or catch variable around it). Such a body runs in the enclosing scope: it would find every name
// there anyway, and an empty scope adds nothing to a look-up. Bodies left unmarked are decided
// when they first run (any declaration or assignment to a plain name gives them a scope).
void 标记无需作用域的块(const 节点列表& 顶层语句);

// Whether running 语句 in a block scope of their own could add a name to it (a declaration, an
// assignment to a plain name); such a block needs its scope, any other runs in the enclosing one.
bool 块可添名(const 节点列表& 语句);

// Whether no name can be defined in two of the scopes one call of the function opens (its call
// scope with the parameters, the scopes of the blocks and loops inside): a name is declared, or
// assigned before it surely exists, in one scope of the body at most, and a parameter is never
// assigned or declared again in a nested block. Then a look-up that finds a name at the place it
// found it before is right without checking the scopes between.
bool 名字各在一层(const std::vector<std::u32string>& 参数表, const 节点列表& 函数体);
