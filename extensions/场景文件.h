// The scene text file: "ZQ场景V1", the scene's camera, light, view distance and gravity, one record
// per object and one per joint, each line ended by a line feed alone. Meshes of models, textures,
// effects, tweens, bones and extra lights are not kept.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include "scene/三D引擎类.h"

// "%.6g" of a real, the same on every platform ("inf", "-inf", "nan" for non-finite values).
std::string 快照双转文本(double 数);
// The kind word of an object kind; "未知" for a kind without one.
const char* 物体种类词(int32_t 种类);

// The whole file for a scene: objects ascending by number, joints in joint-table order (also those
// whose objects are gone).
std::string 场景写成文本(const 三D场景& 场景);

// Reads a scene file into a new scene of 引擎 and returns its number; 0, with no scene made, when
// the first line does not begin with the magic. Objects and joints are renumbered; a joint whose
// objects were not read is dropped. The caller holds 三D互斥().
int32_t 从文本加载场景(三D引擎类& 引擎, std::istream& 入);
