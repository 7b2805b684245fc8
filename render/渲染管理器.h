// The render manager as the VM program sees it. The VM program draws on the calling thread and
// never starts the render thread (only the IDE's renderer does), so until the rendering engine is
// built there is nothing to stop.
#pragma once

class 渲染管理器 {
public:
    static 渲染管理器& 获取实例() {
        static 渲染管理器 实例;
        return 实例;
    }
    void 停止渲染线程() {}
};
