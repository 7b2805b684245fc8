// Closing the IDE: a close held while a box, dialog or nested loop is up, then the unsaved tabs'
// question and the services' end.
#include "ide/shell/ZQIDE.h"

bool ZQIDE::请求关闭() {
    if (!关闭闸门_.放行关闭()) return false;
    {
        // The question (and a save dialog it opens) is up on behalf of this close: a close that
        // comes meanwhile is this one, answered with it.
        关闭闸门::模态区 区(关闭闸门_);
        const bool 可关闭 = 确认放弃或保存全部();
        关闭闸门_.撤销挂起();
        if (!可关闭) return false;
    }
    解绑全部分析服务();
    结束进程内运行();
    return true;
}
