// ZQ画布, 创建离屏画布 and 保存帧.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <cstdio>
#include <memory>
#include "core/平台.h"
#include "core/文本转换.h"
#include "library/输出与转换.h"
#include "render/渲染管理器.h"
#include "window/图形状态.h"
#include "window/画布对象_win32.h"
#include "window/窗口内置.h"

namespace {

void 写行(const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), stdout);
    std::fflush(stdout);
}

值 画布句柄(const std::shared_ptr<ZQ画布对象>& 画布) { return 值::从对象(画布, U"画布"); }

// GDI+ is started on first use and kept for the life of the process.
bool 确保GDI加() {
    static bool 已启动 = false;
    if (已启动) return true;
    Gdiplus::GdiplusStartupInput 输入;
    ULONG_PTR 令牌 = 0;
    已启动 = Gdiplus::GdiplusStartup(&令牌, &输入, nullptr) == Gdiplus::Ok;
    return 已启动;
}

// Writes the bitmap as PNG beside the target and renames it over the target, so that a reader
// never sees half a file. The status of GDI+, or Win32Error when the rename fails.
Gdiplus::Status 写PNG(HBITMAP 位图, const std::string& utf8路径) {
    if (!确保GDI加()) return Gdiplus::GdiplusNotInitialized;
    CLSID 编码器{};
    CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &编码器);
    const std::string 临时 = utf8路径 + ".~写入中";
    Gdiplus::Status 结果;
    {
        std::unique_ptr<Gdiplus::Bitmap> 图(Gdiplus::Bitmap::FromHBITMAP(位图, nullptr));
        if (!图) return Gdiplus::OutOfMemory;
        结果 = 图->GetLastStatus();
        if (结果 == Gdiplus::Ok) 结果 = 图->Save(utf8转宽字符串(临时).c_str(), &编码器, nullptr);
    }
    if (结果 == Gdiplus::Ok && !平台_改名覆盖(临时, utf8路径)) 结果 = Gdiplus::Win32Error;
    if (结果 != Gdiplus::Ok) 平台_删除文件(临时);
    return 结果;
}

}  // namespace

值 内置_ZQ画布(解释器&, 值列表&) {
    图形锁守卫 守(图形状态().图形锁);
    return 画布句柄(图形状态().画布对象);
}

值 内置_创建离屏画布(解释器&, 值列表& 参数) {
    if (参数.size() < 2) return 值();
    const int32_t 宽 = 数字转整数(参数[0].取数字()), 高 = 数字转整数(参数[1].取数字());
    if (宽 < 1 || 宽 > 4096 || 高 < 1 || 高 > 4096) return 值();
    std::shared_ptr<ZQ画布对象> 画布 = 新建GDI画布(nullptr, 宽, 高);
    if (!画布) return 值();
    图形状态记录& 状态 = 图形状态();
    图形锁守卫 守(状态.图形锁);
    状态.离屏模式 = true;
    状态.画布对象 = 画布;
    渲染管理器& 管理器 = 渲染管理器::获取实例();
    管理器.释放();
    if (!管理器.初始化离屏(宽, 高, 画布->内存DC))
        写行("[创建离屏画布] 渲染管理器离屏初始化失败,3D渲染不可用\n");
    // The previously bound canvas goes only now, after the manager has let go of it.
    状态.渲染绑定画布 = 画布;
    return 画布句柄(画布);
}

值 保存帧_核心(值列表& 参数) {
    图形状态记录& 状态 = 图形状态();
    图形锁守卫 守(状态.图形锁);
    const std::shared_ptr<ZQ画布对象> 画布 = 状态.画布对象;
    if (参数.empty() || !画布 || !画布->位图) {
        写行("[保存帧] 失败:无画布或路径为空\n");
        return 值();
    }
    const std::string 路径 = utf32转utf8(参数[0].转文本());
    HDC dc = static_cast<HDC>(画布->内存DC);
    HBITMAP 位图 = static_cast<HBITMAP>(画布->位图);
    // GDI+ reads the bitmap while no device context holds it.
    if (dc && 画布->旧位图) SelectObject(dc, static_cast<HGDIOBJ>(画布->旧位图));
    const Gdiplus::Status 结果 = 路径.empty() ? Gdiplus::InvalidParameter : 写PNG(位图, 路径);
    if (dc && 画布->旧位图) SelectObject(dc, 位图);
    if (结果 != Gdiplus::Ok) 写行("[保存帧] 失败:GDI+写入错误 " + 路径 + "\n");
    return 值();
}

值 内置_保存帧(解释器&, 值列表& 参数) { return 保存帧_核心(参数); }
