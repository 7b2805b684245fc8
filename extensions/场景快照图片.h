// The picture side of snapshots and story frames. Windows draws into the script canvas, or into an
// off-screen canvas of 1280 × 720 made when the script has none; natively no canvas is ever made,
// so there is no picture and a story frame answers 0.
#pragma once
#include <cstdint>
#include <string>

class 解释器;

// Makes sure a picture of the scene is at 路径: draws the scene (one tick first) unless it was the
// last one drawn, and saves the canvas there unless a file is already there. The caller holds
// 三D互斥().
void 准备快照图片(解释器& 解, int32_t 场景号, const std::u32string& 路径);
// Prints the snapshot line of a scene that exists (after 准备快照图片 when 图片 is given).
void 输出场景快照行(解释器& 解, int32_t 场景号, double 帧, const std::u32string* 图片);
