// Deep copy without recursion: every container reachable from the value is copied once, through a
// table from each original payload to its copy, so shared and cyclic structures keep their shape
// and a very deep chain cannot exhaust the native stack.
#include "interpreter/解释器.h"
#include <unordered_map>

namespace {

bool 是容器(const 值& v) noexcept {
    return (v.类型 == 值类型枚举::列表 && v.取列表()) || (v.类型 == 值类型枚举::字典 && v.取字典());
}

struct 深拷贝器 {
    std::unordered_map<const void*, 值> 副本表;  // original payload → value holding its copy
    std::vector<const 值*> 待填;                  // originals whose copies are still empty

    // The copy of a container (made empty and queued the first time it is met), or a plain copy.
    值 映射(const 值& 原) {
        if (!是容器(原)) return 原;
        const void* 键 = 原.类型 == 值类型枚举::列表 ? static_cast<const void*>(原.取列表().get())
                                                     : static_cast<const void*>(原.取字典().get());
        auto [位置, 新增] = 副本表.try_emplace(键);
        if (新增) {
            位置->second = 原.类型 == 值类型枚举::列表 ? 值::新列表() : 值::新字典留(原.取字典()->size());
            待填.push_back(&原);
        }
        return 位置->second;
    }

    void 填充(const 值& 原) {
        const 值& 副本 = 副本表.at(原.类型 == 值类型枚举::列表 ? static_cast<const void*>(原.取列表().get())
                                                               : static_cast<const void*>(原.取字典().get()));
        if (原.类型 == 值类型枚举::列表) {
            值列表& 目标 = *副本.取列表();
            目标.reserve(原.取列表()->size());
            for (const 值& 元素 : *原.取列表()) 目标.push_back(映射(元素));
        } else {
            值字典& 目标 = *副本.取字典();
            目标.reserve(原.取字典()->size());
            for (const auto& [键, 项] : *原.取字典()) 目标.emplace(键, 映射(项));
        }
    }
};

}  // namespace

值 深拷贝值(const 值& 原值) {
    if (!是容器(原值)) return 原值;
    深拷贝器 器;
    值 结果 = 器.映射(原值);
    // The originals stay alive (the caller holds 原值, which reaches all of them) and unchanged.
    while (!器.待填.empty()) {
        const 值* 原 = 器.待填.back();
        器.待填.pop_back();
        器.填充(*原);
    }
    return 结果;
}
