/*
 * Outside Windows no screen context is used, so every text measures 0.
 */
#include "render/文本宽度.h"

double 测量文本像素宽度(const std::string&, int32_t) { return 0; }
