// Pictures of the screen for the driver's steps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

// The pixels of a screen rectangle, as 0x00RRGGBB rows from the top (empty for an empty one).
std::vector<uint32_t> 屏幕像素(const RECT& 区);

// Writes pixels in that order as a 24-bit BMP, replacing the file at once.
bool 存BMP(const std::string& 路径, const std::vector<uint32_t>& 像素, int 宽, int 高);
