// The exported functions: each looks its handle up under the table lock and hands the work to the
// object behind it. Native calls that may wait on the window's own thread run after the lock is
// released, on a copy of the window handle, so they never touch a record another thread frees.
#include "graphics_dll/ostrel_graphics.h"
#include "graphics_dll/GraphicsEngineCore.h"
#include <cstdint>

std::map<void*, WindowHandleData> g_windowHandles;
std::map<void*, CanvasHandleData> g_canvasHandles;
std::mutex g_handleLock;

namespace {

using Lock = std::lock_guard<std::mutex>;

// One counter for both tables: a value is issued once, so a stale handle can never name a
// newer object and a window handle is never a canvas handle.
uintptr_t g_lastHandle = 0;

void* issueHandle() { return reinterpret_cast<void*>(++g_lastHandle); }

WindowHandleData* findWindow(void* handle) {
    auto it = g_windowHandles.find(handle);
    return it == g_windowHandles.end() ? nullptr : &it->second;
}

CanvasHandleData* findCanvas(void* handle) {
    auto it = g_canvasHandles.find(handle);
    return it == g_canvasHandles.end() ? nullptr : &it->second;
}

// Once a window exists its procedure lives in this library: keep the library mapped until the
// process ends, whatever the caller unloads.
void pinLibrary() {
    static bool pinned = false;
    if (pinned) return;
    HMODULE self = nullptr;
    pinned = GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                                reinterpret_cast<LPCWSTR>(&WindowManager::windowProc), &self) != 0;
}

void releaseCanvas(const CanvasHandleData& canvas) {
    if (canvas.renderer) {
        canvas.renderer->cleanup();
        delete canvas.renderer;
    }
    if (canvas.drawer) {
        canvas.drawer->unbind();
        delete canvas.drawer;
    }
}

// The native window handle of a window record, read under the lock; `found` tells absent apart.
HWND nativeWindow(void* window, bool& found) {
    Lock lock(g_handleLock);
    WindowHandleData* record = findWindow(window);
    found = record != nullptr;
    return record ? record->window->hwnd : nullptr;
}

// Runs an operation on a canvas's drawer under the lock; -1 when the handle is absent.
template <class Op>
int withDrawer(void* canvas, Op op) {
    Lock lock(g_handleLock);
    CanvasHandleData* record = findCanvas(canvas);
    return record ? op(*record->drawer) : -1;
}

template <class Op>
int withRenderer(void* canvas, Op op) {
    Lock lock(g_handleLock);
    CanvasHandleData* record = findCanvas(canvas);
    return record ? op(*record->renderer) : -1;
}

float fontSizeOf(double size) { return size > 0 ? toFloat(size) : 12.0f; }

}  // namespace

// ---- engine ----

extern "C" int 初始化图形引擎() {
    Lock lock(g_handleLock);
    return GraphicsEngineCore::initEngine();
}

extern "C" void 清理图形引擎() {
    Lock lock(g_handleLock);
    if (!GraphicsEngineCore::engineInitialized) return;
    // GDI+ objects must not outlive GDI+: the canvases give theirs up and answer -9 from now on.
    for (auto& [handle, canvas] : g_canvasHandles) canvas.renderer->releaseGdiplusObjects();
    GraphicsEngineCore::cleanupEngine();
}

extern "C" const char* 获取图形引擎版本() { return GraphicsEngineCore::getVersionString(); }

// ---- windows ----

extern "C" void* 创建原生窗口(const char* title, int width, int height, int unused) {
    auto* window = new WindowManager;
    if (window->createWindow(title, width, height, unused) != 0) {
        delete window;
        return nullptr;
    }
    Lock lock(g_handleLock);
    pinLibrary();
    void* handle = issueHandle();
    g_windowHandles.emplace(handle, WindowHandleData{window, nullptr, nullptr, {}});
    return handle;
}

extern "C" int 销毁原生窗口(void* window) {
    WindowHandleData record;
    std::vector<CanvasHandleData> canvases;
    {
        Lock lock(g_handleLock);
        auto it = g_windowHandles.find(window);
        if (it == g_windowHandles.end()) return -1;
        record = std::move(it->second);
        g_windowHandles.erase(it);
        for (void* handle : record.canvasHandles) {
            auto c = g_canvasHandles.find(handle);
            if (c == g_canvasHandles.end()) continue;
            canvases.push_back(c->second);
            g_canvasHandles.erase(c);
        }
        // Out of the tables, nothing else reaches these objects, but their GDI+ parts must go
        // while GDI+ runs, and another thread could stop it once the lock is free.
        for (const CanvasHandleData& canvas : canvases) releaseCanvas(canvas);
    }
    record.window->destroy();
    delete record.window;
    delete record.canvas;
    delete record.events;
    return 0;
}

extern "C" int 显示原生窗口(void* window) {
    bool found;
    HWND hwnd = nativeWindow(window, found);
    return found ? WindowManager::showNative(hwnd) : -1;
}

extern "C" int 隐藏原生窗口(void* window) {
    bool found;
    HWND hwnd = nativeWindow(window, found);
    return found ? WindowManager::hideNative(hwnd) : -1;
}

extern "C" int 设置窗口标题(void* window, const char* title) {
    HWND hwnd;
    {
        Lock lock(g_handleLock);
        WindowHandleData* record = findWindow(window);
        if (!record || !title || !record->window->isValid()) return -1;
        record->window->title = title;
        hwnd = record->window->hwnd;
    }
    SetWindowTextW(hwnd, utf8ToWide(title).c_str());
    return 0;
}

extern "C" int 设置窗口尺寸(void* window, int width, int height) {
    HWND hwnd;
    {
        Lock lock(g_handleLock);
        WindowHandleData* record = findWindow(window);
        if (!record) return -1;
        if (!record->window->isValid()) return -9;
        record->window->width = width;
        record->window->height = height;
        hwnd = record->window->hwnd;
    }
    return WindowManager::resizeNative(hwnd, width, height);
}

extern "C" int 设置窗口位置(void* window, int x, int y) {
    bool found;
    HWND hwnd = nativeWindow(window, found);
    return found ? WindowManager::moveNative(hwnd, x, y) : -1;
}

extern "C" int 获取窗口宽度(void* window) {
    Lock lock(g_handleLock);
    WindowHandleData* record = findWindow(window);
    return record ? record->window->getWidth() : 0;
}

extern "C" int 获取窗口高度(void* window) {
    Lock lock(g_handleLock);
    WindowHandleData* record = findWindow(window);
    return record ? record->window->getHeight() : 0;
}

extern "C" int 窗口是否有效(void* window) {
    Lock lock(g_handleLock);
    WindowHandleData* record = findWindow(window);
    return record && record->window->isValid() ? 1 : 0;
}

extern "C" int 检测退出请求(void* window) {
    Lock lock(g_handleLock);
    WindowHandleData* record = findWindow(window);
    return record && record->window->isValid() ? 0 : 1;
}

extern "C" int 运行窗口消息循环(void* window) {
    {
        Lock lock(g_handleLock);
        if (!findWindow(window)) return -1;
    }
    return WindowManager::runMessageLoop();
}

extern "C" void 退出消息循环() { WindowManager::exitMessageLoop(); }

// ---- canvases ----

extern "C" void* 绑定画布到窗口(void* window) {
    Lock lock(g_handleLock);
    WindowHandleData* record = findWindow(window);
    if (!record) return nullptr;
    // GDI+ starts here when the caller never started the engine (or stopped it).
    if (GraphicsEngineCore::initEngine() != 0) return nullptr;
    auto* renderer = new CanvasRenderer;
    auto* drawer = new PrimitiveDrawer;
    if (renderer->init(record->window->hwnd) != 0) {
        releaseCanvas({renderer, drawer});
        return nullptr;
    }
    drawer->bindRenderer(renderer);
    void* handle = issueHandle();
    delete record->canvas;  // only the record: an earlier canvas stays in the table until its window goes
    record->canvas = new CanvasHandleData{renderer, drawer};
    record->canvasHandles.push_back(handle);
    g_canvasHandles.emplace(handle, CanvasHandleData{renderer, drawer});
    return handle;
}

extern "C" int 清空画布区域(void* canvas, int red, int green, int blue, int alpha) {
    ColorValue c = ColorValue::fromInts(red, green, blue, alpha);
    return withRenderer(canvas, [&](CanvasRenderer& r) { return r.clear(c.red, c.green, c.blue, c.alpha); });
}

extern "C" int 开始绘制帧(void* canvas) {
    // The pacing sleep runs unlocked; the canvas is looked up again after it.
    int64_t delay = withRenderer(canvas, [](CanvasRenderer& r) { return static_cast<int>(r.frameDelayMs()); });
    if (delay < 0) return static_cast<int>(delay);
    if (delay > 0) Sleep(static_cast<DWORD>(delay));
    return withRenderer(canvas, [](CanvasRenderer& r) { return r.startFrame(); });
}

extern "C" int 结束绘制帧(void* canvas) {
    return withRenderer(canvas, [](CanvasRenderer& r) { return r.endFrame(); });
}

extern "C" int 刷新画布显示(void* canvas) {
    return withRenderer(canvas, [](CanvasRenderer& r) { return r.present(); });
}

extern "C" int 设置帧率限制(void* canvas, int fps) {
    return withRenderer(canvas, [&](CanvasRenderer& r) { return r.setTargetFPS(fps); });
}

extern "C" int 设置线条宽度(void* canvas, int width) {
    return withDrawer(canvas, [&](PrimitiveDrawer& d) { return d.setLineWidth(width); });
}

extern "C" int 设置字体属性(void* canvas, const char* fontName, double size, int style) {
    return withDrawer(canvas, [&](PrimitiveDrawer& d) {
        return d.setFont(fontName ? fontName : "Microsoft YaHei", fontSizeOf(size), style);
    });
}

extern "C" int 绘制单个点(void* canvas, double x, double y, int red, int green, int blue) {
    ColorValue c = ColorValue::fromInts(red, green, blue, 255);
    return withDrawer(canvas, [&](PrimitiveDrawer& d) { return d.drawPoint({x, y}, c); });
}

namespace {
// The outline functions take the pen colour (opaque) and the line width before their shape.
template <class Op>
int withPen(void* canvas, int red, int green, int blue, int lineWidth, Op op) {
    return withDrawer(canvas, [&](PrimitiveDrawer& d) {
        d.penColor = ColorValue::fromInts(red, green, blue, 255);
        d.setLineWidth(lineWidth);
        return op(d);
    });
}
}  // namespace

extern "C" int 绘制线段(void* canvas, double x1, double y1, double x2, double y2, int red, int green, int blue,
                        int lineWidth) {
    return withPen(canvas, red, green, blue, lineWidth,
                   [&](PrimitiveDrawer& d) { return d.drawLine({x1, y1}, {x2, y2}); });
}

extern "C" int 绘制矩形边框(void* canvas, double left, double top, double right, double bottom, int red, int green,
                            int blue, int lineWidth) {
    return withPen(canvas, red, green, blue, lineWidth,
                   [&](PrimitiveDrawer& d) { return d.drawRectOutline({left, top, right, bottom}); });
}

extern "C" int 绘制圆形边框(void* canvas, double cx, double cy, double radius, int red, int green, int blue,
                            int lineWidth) {
    return withPen(canvas, red, green, blue, lineWidth,
                   [&](PrimitiveDrawer& d) { return d.drawCircleOutline({cx, cy}, radius); });
}

extern "C" int 绘制椭圆边框(void* canvas, double left, double top, double right, double bottom, int red, int green,
                            int blue, int lineWidth) {
    return withPen(canvas, red, green, blue, lineWidth,
                   [&](PrimitiveDrawer& d) { return d.drawEllipseOutline({left, top, right, bottom}); });
}

extern "C" int 绘制实心矩形(void* canvas, double x, double y, double width, double height, int red, int green,
                            int blue, int alpha) {
    ColorValue c = ColorValue::fromInts(red, green, blue, alpha);
    return withDrawer(canvas, [&](PrimitiveDrawer& d) { return d.drawRectFilled({x, y, x + width, y + height}, c); });
}

extern "C" int 绘制实心圆形(void* canvas, double cx, double cy, double radius, int red, int green, int blue,
                            int alpha) {
    ColorValue c = ColorValue::fromInts(red, green, blue, alpha);
    return withDrawer(canvas, [&](PrimitiveDrawer& d) { return d.drawCircleFilled({cx, cy}, radius, c); });
}

extern "C" int 绘制实心椭圆(void* canvas, double left, double top, double right, double bottom, int red, int green,
                            int blue, int alpha) {
    ColorValue c = ColorValue::fromInts(red, green, blue, alpha);
    return withDrawer(canvas,
                      [&](PrimitiveDrawer& d) { return d.drawEllipseFilled({left, top, right, bottom}, c); });
}

extern "C" int 绘制文本字符串(void* canvas, double x, double y, const char* text, const char* fontName,
                              double fontSize) {
    return withDrawer(canvas, [&](PrimitiveDrawer& d) {
        d.setFont(fontName ? fontName : "Microsoft YaHei", fontSizeOf(fontSize), 0);
        return d.drawText({x, y}, text ? text : "");
    });
}

// ---- input ----

extern "C" int 检测按键按下(int virtualKey) { return EventHandler::keyDownNow(virtualKey) ? 1 : 0; }

extern "C" int 检测鼠标按键(int button) {
    if (button == 0) return EventHandler::keyDownNow(VK_LBUTTON) ? 1 : 0;
    if (button == 1) return EventHandler::keyDownNow(VK_RBUTTON) ? 1 : 0;
    return 0;
}

extern "C" double 获取鼠标横坐标(void* window) {
    Lock lock(g_handleLock);
    WindowHandleData* record = findWindow(window);
    return record ? EventHandler::cursorInClient(record->window->hwnd).x : 0.0;
}

extern "C" double 获取鼠标纵坐标(void* window) {
    Lock lock(g_handleLock);
    WindowHandleData* record = findWindow(window);
    return record ? EventHandler::cursorInClient(record->window->hwnd).y : 0.0;
}
