// The web-page export of a scene: the player page, the baked scene data file and the deployment
// note, written into one folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "scene/三D引擎类.h"

// The player page, a fixed text written byte for byte.
const std::string& 网页播放器页面();
// The deployment note.
const std::string& 网页部署说明();

// Settings of the render manager that the export reads.
struct 导出设置 {
    bool 天空启用 = false;
    uint32_t 天顶色 = 0x1A0806, 地平色 = 0x485C96;
    bool 雾启用 = false;
    uint32_t 雾颜色 = 0;
    double 雾起始 = 0, 雾密度 = 0;
    bool 阴影启用 = false;
    int32_t 阴影分辨率 = 1024;
};
导出设置 读取导出设置();

struct 导出结果 {
    std::string 数据;  // the text of 场景数据.js
    size_t 三角形数 = 0, 材质数 = 0;
    bool 已烘焙 = false;
};
// Builds the data file of a scene; false when the scene holds no exportable triangle.
bool 构建场景数据(const 三D场景& s, const std::vector<光源数据>& 光源池, const 导出设置& 设, const std::string& utf8标题,
                  导出结果& 结果);

// A number as the data file writes it: fixed with the given decimals, a point as separator, any
// locale; NaN and infinities as 0.
void 追加定点数(std::string& 出, double v, int 位);
// The title as a JavaScript string literal (quotes included), safe inside a script element, its
// content cut to at most 最多字节 bytes without splitting a character or an escape.
std::string 标题字面量(const std::string& utf8标题, size_t 最多字节);
std::string Base64编码文本(const std::vector<uint8_t>& 字节);
