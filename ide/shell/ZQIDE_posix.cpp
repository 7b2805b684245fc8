// Natively the IDE has no windows: controls that do not exist (each text goes nowhere), and no VM
// child to stop. Tests give controls held in memory instead.
#include "ide/shell/ZQIDE.h"

namespace {

class 无界面控件 final : public 界面控件 {
public:
    bool 有主窗口() override { return false; }
    bool 存在(控件枚举) override { return false; }
    std::string 取文本(控件枚举) override { return {}; }
    void 置文本(控件枚举, const std::string&) override {}
    void 追加文本(控件枚举, const std::string&) override {}
    void 追加着色文本(控件枚举, const std::string&, uint32_t) override {}
    编辑选区 取选区(控件枚举) override { return {}; }
    void 置选区(控件枚举, int64_t, int64_t) override {}
    void 替换选区(控件枚举, const std::string&, bool) override {}
    void 编辑器撤销(bool) override {}
    std::vector<int32_t> 测量标签段(const std::vector<std::string>& 段) override {
        return std::vector<int32_t>(段.size(), 0);
    }
    bool 在界面线程() override { return true; }
    bool 投递编译日志(const std::string&) override { return false; }
    void 关闭主窗口() override {}
    void 置菜单勾选(int32_t, bool) override {}
    void 应用背景色(uint32_t) override {}
    void 置全屏(bool) override {}
    void 填满工作区() override {}
};

}  // namespace

std::unique_ptr<界面控件> 创建系统界面控件(ZQIDE&) { return std::make_unique<无界面控件>(); }

void ZQIDE::停止虚拟机子进程() {
    子进程句柄 = nullptr;
    子进程ID = 0;
    子进程线程ID = 0;
}
