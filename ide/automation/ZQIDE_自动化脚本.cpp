// Stand-ins of the automation scripting entry points until their library lands: start-up writes
// the sandbox's two lines, the commands do nothing.
#include "ide/shell/ZQIDE.h"

void ZQIDE::初始化自动化脚本系统() {
    追加编译日志("[P4.3-2] 自动化脚本系统已初始化\r\n");
    追加编译日志("[P4.3-2] 沙箱配置:超时" + std::to_string(沙箱超时毫秒) + "毫秒,调用上限" +
                 std::to_string(沙箱调用上限) + "次\r\n");
}

void ZQIDE::运行本地脚本() {}
void ZQIDE::显示脚本模板库() {}
void ZQIDE::显示沙箱权限配置() {}
