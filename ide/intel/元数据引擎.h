// Stand-in of the metadata engine: nothing loads it, so a reset has nothing to drop.
#pragma once

class 元数据引擎 {
public:
    void 重置() {}
};
