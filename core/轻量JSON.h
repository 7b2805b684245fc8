// The light JSON library in one include: value, reader and writer.
#pragma once
#include "core/JSON值.h"
#include "core/轻量JSON生成器.h"
#include "core/轻量JSON解析器.h"
