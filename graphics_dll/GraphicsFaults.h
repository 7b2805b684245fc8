// Failure injection for the unit tests: each point names one system call whose failure the
// library must survive. Nothing in the library sets them; in use they are always clear.
#pragma once
#include <atomic>
#include <cstdint>

enum class FaultPoint : uint32_t {
    GdiplusStart = 1u << 0,
    WindowDC = 1u << 1,
    MemoryDC = 1u << 2,
    DIBSection = 1u << 3,
    GdiplusBitmap = 1u << 4,
    GdiplusGraphics = 1u << 5,
    NativeWindow = 1u << 6,
};

inline std::atomic<uint32_t> g_injectedFaults{0};

inline bool faultInjected(FaultPoint p) {
    return (g_injectedFaults.load(std::memory_order_relaxed) & static_cast<uint32_t>(p)) != 0;
}
