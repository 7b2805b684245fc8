// Stand-ins of the gutter rebuild and the colouring pass until the editor issue lands: the shell
// calls them where the Parts do, and they have nothing to do yet.
#include "ide/shell/ZQIDE.h"

void ZQIDE::刷新行号栏() {}
void ZQIDE::刷新语法高亮() {}
