// Bitmap reading: the size of a BMP image and the grey values of its pixels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "core/位图解码.h"
#include "core/值类型.h"

class 解释器;

// Loads a BMP file through the system's loader (a reader of the same files elsewhere) and reads
// its pixels back as 32-bit rows. 位深度 is the depth of the loaded, display-compatible bitmap.
bool 加载位图像素(const std::string& utf8路径, int32_t& 宽, int32_t& 高, int32_t& 位深度,
                  位图像素行& 行);

值 内置_读取位图信息(解释器& 解, 值列表& 参数);
值 内置_读取像素灰度(解释器& 解, 值列表& 参数);
值 内置_读取位图灰度(解释器& 解, 值列表& 参数);
