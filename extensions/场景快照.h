// The one-line JSON picture of a scene that 输出场景快照 prints: frame, image path, objects ascending
// by number, joints in joint-table order. Reals are "%.6g", so an infinite or NaN field prints as
// inf or nan and the line is then not JSON.
#pragma once
#include <string>
#include "scene/三D引擎类.h"

// The line without its line feed; 图片 is null when no image path was given.
std::string 场景快照行(const 三D场景& 场景, double 帧, const std::u32string* 图片);
// The path as a JSON string body: backslash and double quote escaped, control characters as \u00XX
// (a line feed in a path must not split the line), everything else as UTF-8.
std::string 快照转义路径(const std::u32string& 路径);
