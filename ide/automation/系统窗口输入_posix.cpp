// Off Windows there are no outside windows to find and no input to send: every call answers
// "none", so the window builtins give their not-found and invalid-handle answers.
#include "ide/automation/系统窗口输入.h"

namespace {

class 无窗口输入 final : public 窗口输入接口 {
public:
    void 枚举顶层窗口(const std::function<bool(uint64_t)>&) override {}
    bool 窗口可见(uint64_t) override { return false; }
    宽字符串 窗口标题(uint64_t) override { return {}; }
    bool 是窗口(uint64_t) override { return false; }
    uint64_t 下一个子窗口(uint64_t, uint64_t) override { return 0; }
    bool 取窗口矩形(uint64_t, 窗口矩形&) override { return false; }
    void 置前台(uint64_t) override {}
    void 闪烁(uint64_t, bool) override {}
    void 客户区到屏幕(int32_t&, int32_t&) override {}
    void 置光标(int32_t, int32_t) override {}
    void 鼠标事件(鼠标动作) override {}
    bool 发送按键(char16_t, bool) override { return false; }
};

}  // namespace

窗口输入接口& 系统窗口输入() {
    static 无窗口输入 输入;
    return 输入;
}
