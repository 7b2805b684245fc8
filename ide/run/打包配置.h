// The one-click packaging's settings: edited in its panel (kept for the life of the IDE, never
// saved).
#pragma once
#include <string>

struct 打包配置 {
    std::string 图标路径;
    std::string 版本号 = "1.0.0";
    std::string 版权信息 = "版权所有 (C) Lumo工具链";
    std::string 公司名称 = "Lumo工具链";
    std::string 产品名称 = "ZQLumo应用程序";
    std::string 输出文件名 = "输出程序.exe";
    bool 启用加密 = false;
    bool 启用混淆 = false;
    bool 检查依赖 = true;
};
