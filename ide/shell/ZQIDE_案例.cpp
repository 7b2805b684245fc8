// The Sorvane menu's four example programs and the help menu's tools manual, found beside the
// IDE's working folder: first in the examples folder of the parent directory, then by the bare
// file name in the current directory.
#include "ide/shell/ZQIDE.h"
#include "core/平台.h"

namespace {

// A "/"-separated path below the parent of the current directory, in the platform's separators.
std::string 案例_上级路径(const char* 路径) {
    std::string 结果 = std::string("..") + 平台_路径分隔符() + 路径;
    for (char& c : 结果)
        if (c == '/') c = 平台_路径分隔符();
    return 结果;
}

}  // namespace

void ZQIDE::载入案例(const 案例规格& 规格) {
    std::string 路径 = 案例_上级路径(规格.第一路径), 字节;
    if (!平台_读取文件(路径, 字节)) {
        路径 = 规格.文件名;
        if (!平台_读取文件(路径, 字节)) {
            交互_->消息框(std::string("无法加载") + 规格.名称 + "案例文件\n路径: " + 路径 + 规格.阶段, "Sorvane案例",
                          框图标枚举::警告);
            追加编译日志(std::string("[Sorvane] ") + 规格.名称 + "案例文件未就绪\r\n");
            return;
        }
    }
    在新标签打开(路径文件名(路径), 路径, 字节);
    刷新状态栏(std::string("已加载") + 规格.状态名称 + "案例");
    追加编译日志(std::string("[Sorvane] 已加载") + 规格.名称 + "案例: " + 路径 + "\r\n");
}

void ZQIDE::加载案例() {
    载入案例({"examples/3D案例/方块拼图.zq", "方块拼图.zq", "3D方块拼图", "3D方块拼图",
              "\n\n该案例将在D4阶段适配完成后可用"});
}

void ZQIDE::加载平抛运动案例() {
    载入案例({"examples/仿真案例/平抛运动/平抛运动.zq", "平抛运动.zq", "Sorvane平抛运动", "Sorvane平抛运动物理实验",
              "\n\n该案例将在D9阶段开发完成后可用"});
}

void ZQIDE::加载水电解案例() {
    载入案例({"examples/仿真案例/水电解/水电解.zq", "水电解.zq", "Sorvane水电解", "Sorvane水电解化学实验",
              "\n\n该案例将在D7-D8阶段开发完成后可用"});
}

void ZQIDE::加载电路动态案例() {
    载入案例({"examples/仿真案例/电路动态/电路动态.zq", "电路动态.zq", "Sorvane电路动态", "Sorvane电路动态通断仿真",
              "\n\n该案例将在D10阶段开发完成后可用"});
}

void ZQIDE::打开使用手册() {
    const std::string 路径 = 案例_上级路径("examples/工具/全工具使用手册.txt");
    if (平台_文件大小(路径) < 0) {
        交互_->消息框("未找到全工具使用手册文件\n预期路径: " + 路径, "全工具使用手册", 框图标枚举::警告);
        return;
    }
    if (!控件_->用记事本打开(路径)) {
        交互_->消息框("无法启动记事本打开手册,请手动打开文件:\n" + 路径, "全工具使用手册", 框图标枚举::错误);
        return;
    }
    刷新状态栏("已打开全工具使用手册");
    追加编译日志("[帮助] 已打开全工具使用手册: " + 路径 + "\r\n");
}
