#include "scene/化学画笔.h"

// No canvas exists natively: the pieces are only registered.
std::unique_ptr<化学画笔> 创建画布化学画笔() { return nullptr; }
