// The portable half of images and the clip: path resolution with the image root, the cache, the
// rectangle arithmetic, premultiplication and the dispatch between Direct2D, recording and GDI.
#include "render/界面图像.h"
#include <algorithm>
#include <limits>
#include "render/渲染管理器.h"

// Example: the limit is 256 MiB, or 67,108,864 pixels. At 8192 × 8192 the product equals that
// limit exactly, since 8192 ≤ 67,108,864 / 8192. At 8192 × 8193 the division test fails.
bool 界面图像字节数(int64_t 宽, int64_t 高, size_t& 字节) {
    if (宽 < 1 || 高 < 1) return false;
    const uint64_t 上限像素 = 界面图像字节上限 / 4;
    // Each side alone within the limit, then the product compared by division: nothing wraps.
    if (static_cast<uint64_t>(宽) > 上限像素 || static_cast<uint64_t>(高) > 上限像素 / static_cast<uint64_t>(宽))
        return false;
    // The checks above bound 宽 × 高 by the pixel limit, so this product stays within the byte limit
    // and within size_t.
    字节 = static_cast<size_t>(static_cast<uint64_t>(宽) * static_cast<uint64_t>(高) * 4);
    return true;
}

// Bytes run blue, green, red, alpha, so index i + 3 is alpha and the three before it are scaled. A
// trailing partial pixel is left as it is. Example: colour 200 with alpha 128 becomes 200 × 128 /
// 255 = 100.
std::vector<uint8_t> 预乘像素(const 界面图像& 图) {
    std::vector<uint8_t> 副本(图.像素);
    for (size_t i = 0; i + 3 < 副本.size(); i += 4) {
        const unsigned a = 副本[i + 3];
        for (size_t k = 0; k < 3; ++k) 副本[i + k] = static_cast<uint8_t>(副本[i + k] * a / 255);
    }
    return 副本;
}

// A function-local static, so the root exists before its first use. Callers share it and assign
// through the returned reference.
宽字符串& 图片资源根目录() {
    static 宽字符串 目录;
    return 目录;
}

// Example: "dir/app" gives the root "dir". An argument with no separator leaves any earlier root
// unchanged.
void 设置图片资源根目录自参数(const std::string& 参数) {
    const size_t 位 = 参数.find_last_of("/\\");
    if (位 == std::string::npos) return;
    图片资源根目录() = utf8转宽字符串(参数.substr(0, 位));
}

std::string 解析图片路径(const std::string& 路径) {
    // The path as given is tried first, so a name that resolves from the working directory wins
    // over the root.
    if (图片路径存在(路径)) return 路径;
    const 宽字符串& 根 = 图片资源根目录();
    if (根.empty() || 路径.empty() || 路径[0] == '/' || 路径[0] == '\\') return 路径;
    宽字符串 候选 = 根;
    候选 += static_cast<宽字符>('/');
    候选 += utf8转宽字符串(路径);
    std::string 结果 = 宽字符串转utf8(候选);
    // When the joined candidate is missing, the caller gets the original path back, so a later
    // decode fails on the name it asked for.
    return 图片路径存在(结果) ? 结果 : 路径;
}

// The tests are written as !(v > 0), so NaN sizes count as missing. Example for a 100 × 80 image
// with 源x = 30, 源宽 = 0, 源y = −10, 源高 = 200: 源宽 becomes 70 and 源x stays 30; 源y clamps to 0 and 源高
// is cut to 80.
bool 补全图片矩形(int32_t W, int32_t H, 图片绘制矩形& 矩) {
    if (W <= 0 || H <= 0) return false;
    if (!(矩.目宽 > 0)) 矩.目宽 = W;
    if (!(矩.目高 > 0)) 矩.目高 = H;
    // A missing source side runs to the edge from the source corner as given, before clamping.
    if (!(矩.源宽 > 0)) 矩.源宽 = W - 矩.源x;
    if (!(矩.源高 > 0)) 矩.源高 = H - 矩.源y;
    矩.源x = 矩.源x > 0 ? std::min<double>(矩.源x, W) : 0;
    矩.源y = 矩.源y > 0 ? std::min<double>(矩.源y, H) : 0;
    if (矩.源x + 矩.源宽 > W) 矩.源宽 = W - 矩.源x;
    if (矩.源y + 矩.源高 > H) 矩.源高 = H - 矩.源y;
    return 矩.源宽 > 0 && 矩.源高 > 0;
}

int32_t 脚本整数(double 数) noexcept {
    // NaN is the only value unequal to itself. The bounds are tested in double before the cast,
    // because converting an out-of-range double to int32_t is undefined behaviour.
    if (数 != 数) return 0;
    if (数 <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (数 >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(数);
}

// Cache entries are weak. An image stays cached only while some caller still holds it, and a dead
// entry is overwritten by the next decode. The key is the path exactly as passed, so two spellings
// of one file decode separately.
图像引用 渲染管理器::加载界面图像(const std::string& 路径) {
    if (路径.empty()) return {};
    auto 项 = 图像缓存.find(路径);
    if (项 != 图像缓存.end()) {
        if (图像引用 已有 = 项->second.lock()) return 已有;
    }
    图像引用 新图 = 解码界面图像文件(路径);
    if (!新图) return {};
    ++解码计数;
    try {
        图像缓存[路径] = 新图;
    } catch (const std::bad_alloc&) {  // not cached: the next load decodes again
    }
    return 新图;
}

// Mode 1 selects Direct2D and every other mode selects GDI. Under Direct2D with recording on, the
// completed rectangles and the image reference are stored in a command instead of being drawn.
void 渲染管理器::画图片(const 图像引用& 图, double dx, double dy, double dw, double dh, double sx, double sy,
                        double sw, double sh) {
    if (!图) return;
    图片绘制矩形 矩{dx, dy, dw, dh, sx, sy, sw, sh};
    // The rectangles are completed before branching, so GDI, Direct2D and a recorded command all
    // receive the same clamped values.
    if (!补全图片矩形(图->宽, 图->高, 矩)) return;
    if (模式 != 1) return GDI画图片(图, 矩.目x, 矩.目y, 矩.目宽, 矩.目高, 矩.源x, 矩.源y, 矩.源宽, 矩.源高);
    if (!录制模式) return D2D画图片(图, 矩.目x, 矩.目y, 矩.目宽, 矩.目高, 矩.源x, 矩.源y, 矩.源宽, 矩.源高);
    界面命令 c;
    c.类别 = 命令_图片;
    const double 数[8] = {矩.目x, 矩.目y, 矩.目宽, 矩.目高, 矩.源x, 矩.源y, 矩.源宽, 矩.源高};
    std::copy(数, 数 + 8, c.数);
    c.图像 = 图;
    记录界面命令(c);
}

// Uses the same three-way dispatch as 画图片. The clip is recorded as given, and D2D设置裁剪 decides
// later what a non-positive size means.
void 渲染管理器::设置裁剪(double x, double y, double 宽, double 高) {
    if (模式 != 1) return GDI设置裁剪(x, y, 宽, 高);
    if (录制模式) {
        界面命令 c;
        c.类别 = 命令_设置裁剪;
        c.数[0] = x;
        c.数[1] = y;
        c.数[2] = 宽;
        c.数[3] = 高;
        return 记录界面命令(c);
    }
    D2D设置裁剪(x, y, 宽, 高);
}

void 渲染管理器::清除裁剪() {
    if (模式 != 1) return GDI清除裁剪();
    if (录制模式) {
        界面命令 c;
        c.类别 = 命令_清除裁剪;
        return 记录界面命令(c);
    }
    D2D清除裁剪();
}
