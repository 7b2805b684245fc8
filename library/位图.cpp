// The bitmap builtins. Each call loads and converts the whole file again; nothing is cached.
#include "library/位图.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "library/输出与转换.h"

namespace {

// Pixels are 4 bytes with blue first, so index 2 is red, and adding 0.5 rounds. Example: pure red
// 255 gives 76.745, which becomes 76; white gives 255.
int32_t 灰度(const uint8_t* 像素) {
    return static_cast<int32_t>(像素[2] * 0.299 + 像素[1] * 0.587 + 像素[0] * 0.114 + 0.5);
}

// A coordinate argument: its number part truncated; not a number counts as 0.
int32_t 坐标(const 值& v) { return v.类型 == 值类型枚举::数字 ? 数字转整数(v.取数字()) : 0; }

}  // namespace

值 内置_读取位图信息(解释器&, 值列表& 参数) {
    auto 表 = std::make_shared<值字典>();
    if (参数.empty()) {
        (*表)[U"成功"] = 值::从布尔(false);
        return 值::从字典(std::move(表));
    }
    int32_t 宽 = 0, 高 = 0, 深 = 0;
    位图像素行 行;
    // The size and depth fields are filled even on failure; the loaders zero them first.
    bool 成功 = 加载位图像素(utf32转utf8(参数[0].转文本()), 宽, 高, 深, 行);
    (*表)[U"成功"] = 值::从布尔(成功);
    (*表)[U"宽"] = 值::从数字(宽);
    (*表)[U"高"] = 值::从数字(高);
    (*表)[U"位深度"] = 值::从数字(深);
    return 值::从字典(std::move(表));
}

值 内置_读取像素灰度(解释器&, 值列表& 参数) {
    if (参数.size() < 3) return 值::从数字(-1);
    const int32_t x = 坐标(参数[1]), y = 坐标(参数[2]);
    int32_t 宽 = 0, 高 = 0, 深 = 0;
    位图像素行 行;
    if (!加载位图像素(utf32转utf8(参数[0].转文本()), 宽, 高, 深, 行)) return 值::从数字(-1);
    // Coordinates outside the image, or past the rows actually read, give -1.
    if (x < 0 || y < 0 || x >= 宽 || y >= 高 || static_cast<size_t>(y) >= 行.size()) return 值::从数字(-1);
    return 值::从数字(灰度(&行[static_cast<size_t>(y)][static_cast<size_t>(x) * 4]));
}

值 内置_读取位图灰度(解释器&, 值列表& 参数) {
    auto 结果 = std::make_shared<值列表>();
    if (参数.empty()) return 值::从列表(std::move(结果));
    int32_t 宽 = 0, 高 = 0, 深 = 0;
    位图像素行 行;
    if (!加载位图像素(utf32转utf8(参数[0].转文本()), 宽, 高, 深, 行)) return 值::从列表(std::move(结果));
    结果->reserve(行.size());
    for (const auto& 一行 : 行) {
        auto 灰行 = std::make_shared<值列表>();
        灰行->reserve(一行.size() / 4);
        // The i+3 bound takes only whole 4-byte pixels; rows keep the loader's top-down order.
        for (size_t i = 0; i + 3 < 一行.size(); i += 4) 灰行->push_back(值::从数字(灰度(&一行[i])));
        结果->push_back(值::从列表(std::move(灰行)));
    }
    return 值::从列表(std::move(结果));
}
