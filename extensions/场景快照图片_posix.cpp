/*
 * No canvas exists here: snapshot pictures are skipped and story frames answer 0.
 */
#include "extensions/场景快照图片.h"
#include "extensions/场景扩展内置.h"

void 准备快照图片(解释器&, int32_t, const std::u32string&) {}

值 内置_渲染剧情帧(解释器&, 值列表&) { return 值::从数字(0); }
