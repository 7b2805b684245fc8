// Natively there is no one to ask: boxes answer as cancelled, dialogs give no path.
#include "ide/base/交互服务.h"

namespace {

class 无人交互服务 final : public 交互服务 {
public:
    框答复枚举 消息框(const std::string&, const std::string&, 框图标枚举, 框按钮枚举 按钮) override {
        return 按钮 == 框按钮枚举::确定 ? 框答复枚举::确定
               : 按钮 == 框按钮枚举::是否 ? 框答复枚举::否 : 框答复枚举::取消;
    }
    std::string 选择打开文件(const std::vector<文件筛选>&, size_t) override { return {}; }
    std::string 选择保存文件(const std::vector<文件筛选>&, const std::string&) override { return {}; }
    std::string 选择文件夹(const std::string&) override { return {}; }
    bool 输入文本(const std::string&, const std::string&, std::string&) override { return false; }
};

}  // namespace

std::unique_ptr<交互服务> 创建系统交互服务(std::function<void*()>) {
    return std::make_unique<无人交互服务>();
}
