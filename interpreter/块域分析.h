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
