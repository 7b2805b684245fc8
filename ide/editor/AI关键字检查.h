// The AI keyword lint: a variable or constant declared under one of the ten reserved AI words
// (rule WX021). One message for the first word in the words' order that is declared anywhere in
// the text, a variable declaration before a constant one; empty when none is.
#pragma once
#include "ide/editor/宽文本.h"

宽字符串 检查AI关键字(宽视图 文本);
