// Natively the IDE has no windows: controls that do not exist (each text goes nowhere), no editor
// windows, and no VM child to stop. Tests give controls held in memory instead.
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
    bool 编辑器撤销(bool) override { return false; }
    void 置编辑器只读(bool) override {}
    std::vector<int32_t> 测量标签段(const std::vector<std::string>& 段) override {
        return std::vector<int32_t>(段.size(), 0);
    }
    bool 在界面线程() override { return true; }
    bool 投递编译日志(const std::string&) override { return false; }
    bool 投递界面作业(std::function<void()>) override { return false; }
    void 关闭主窗口() override {}
    void 置菜单勾选(int32_t, bool) override {}
    void 应用主题(const 主题配色&) override {}
    void 置全屏(bool) override {}
    void 填满工作区() override {}
    void 重新布局() override {}
    宽字符串 取编辑器原文() override { return {}; }
    void 替换编辑器区间(int64_t, int64_t, const std::string&) override {}
    编辑选区 取编辑器可见范围() override { return {}; }
    void 编辑器撤销记录(bool) override {}
    void 编辑器着色(const std::vector<着色块>&) override {}
    void 设置编辑器格式(int64_t, int64_t, uint32_t, bool, bool) override {}
    void 设置选区背景(uint32_t) override {}
    void 显示编辑器光标() override {}
    void 编辑器取焦点() override {}
    void 树_清空() override {}
    树项句柄 树_插入(树项句柄, const std::string&) override { return nullptr; }
    std::string 树_标签(树项句柄) override { return {}; }
    树项句柄 树_父项(树项句柄) override { return nullptr; }
    void 树_展开(树项句柄) override {}
    void 树_删除(树项句柄) override {}
    void 树_选中(树项句柄) override {}
    void 树_编辑标签(树项句柄) override {}
    int32_t 弹出菜单(const std::vector<菜单项>&, int32_t, int32_t) override { return 0; }
    bool 置剪贴板文本(const std::string&) override { return false; }
    bool 用记事本打开(const std::string&) override { return false; }
};

}  // namespace

std::unique_ptr<界面控件> 创建系统界面控件(ZQIDE&) { return std::make_unique<无界面控件>(); }

// The editor's windows exist only on Windows: no gutter to paint, no find window or breakpoint panel.
void ZQIDE::绘制行号栏() {}
void ZQIDE::创建行号栏缓冲() {}
void ZQIDE::释放行号栏缓冲() { 主窗口句柄.行号栏缓冲 = {}; }
void ZQIDE::打开查找替换() {}
void ZQIDE::打开断点面板() {}
void ZQIDE::刷新断点面板() {}
void ZQIDE::关闭断点面板() {}

// No packaging panel natively: the one-click keeps the record's values.
void ZQIDE::打开打包配置面板() {}
void ZQIDE::读取打包面板() {}
void ZQIDE::关闭打包配置面板() {}
void ZQIDE::置打包面板图标路径(const std::string&) {}
std::string ZQIDE::取控件文本(窗口句柄) { return {}; }
void ZQIDE::置控件文本(窗口句柄, const std::string&) {}

void ZQIDE::停止虚拟机子进程() {
    运行构建状态.子进程句柄 = nullptr;
    运行构建状态.子进程ID = 0;
    运行构建状态.子进程线程ID = 0;
}
