// The packaging settings panel's controls (Windows). The panel window holds them itself: made with
// the panel, freed when it is destroyed, so the settings record (ide/run/打包配置.h) holds
// settings only.
#pragma once
#include <windows.h>

struct 打包配置面板控件 {
    HWND 图标路径框 = nullptr;
    HWND 版本号框 = nullptr;
    HWND 版权信息框 = nullptr;
    HWND 加密复选框 = nullptr;
    HWND 混淆复选框 = nullptr;
    HWND 依赖复选框 = nullptr;
};

// The controls of a packaging panel; null for a window that is gone or is no packaging panel.
const 打包配置面板控件* 打包配置面板控件组(HWND 面板);
