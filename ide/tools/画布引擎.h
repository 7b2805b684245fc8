// Stand-in of the five-element canvas engine: no nodes, no window.
#pragma once

class 画布引擎 {
public:
    void 重置() {}
};
