/*
 * Infers an edit's span from selections and lengths; the old end is the new caret minus the text's
 * growth.
 */
#include "ide/editor/编辑推断.h"
#include <algorithm>

std::optional<编辑跨度> 推断编辑(推断选区 前, int64_t 前长, 推断选区 后, int64_t 后长) {
    if (前.起 < 0 || 前.止 < 前.起 || 前.止 > 前长 || 后.起 < 0 || 后.止 < 后.起 || 后.止 > 后长) return std::nullopt;
    编辑跨度 跨;
    跨.起点 = std::min(前.起, 后.起);
    跨.新终点 = 后.止;
    跨.旧终点 = 后.止 - (后长 - 前长);
    if (跨.旧终点 < 跨.起点 || 跨.旧终点 > 前长 || 跨.旧终点 < 前.止) return std::nullopt;
    return 跨;
}
