// The seam through which IDE flows talk to the user: message boxes and the file and folder
// dialogs. The system one shows real windows owned by the main window; tests answer from a script
// and record what was asked.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class 框图标枚举 { 无, 信息, 警告, 错误, 问题 };
enum class 框按钮枚举 { 确定, 确定取消, 是否, 是否取消 };
enum class 框答复枚举 { 确定, 取消, 是, 否 };

// One filter pair of a file dialog: the label shown and the pattern ("*.zq").
struct 文件筛选 {
    std::string 说明;
    std::string 模式;
};

class 交互服务 {
public:
    virtual ~交互服务() = default;
    // A modal box owned by the main window; its answer (确定 for a box with one button).
    virtual 框答复枚举 消息框(const std::string& 文本, const std::string& 标题, 框图标枚举 图标,
                              框按钮枚举 按钮 = 框按钮枚举::确定) = 0;
    // The open dialog (file and path must exist), the first filter preselected, a path of at most
    // 路径上限 UTF-16 units; empty when cancelled.
    virtual std::string 选择打开文件(const std::vector<文件筛选>& 筛选, size_t 路径上限 = 260) = 0;
    // The save dialog (path must exist, overwriting asks first); 默认扩展 is added to a bare name.
    virtual std::string 选择保存文件(const std::vector<文件筛选>& 筛选, const std::string& 默认扩展) = 0;
    // The folder browser with a prompt; empty when cancelled.
    virtual std::string 选择文件夹(const std::string& 提示) = 0;
    // A box with the text and a one-line field under it that starts with 值; false when cancelled
    // (值 then unchanged), else true with what the field held.
    virtual bool 输入文本(const std::string& 文本, const std::string& 标题, std::string& 值) = 0;
};

// The system's boxes and dialogs, owned by the window that 所有者 gives at each call (it may
// still be null while the main window does not exist). Natively every box answers as cancelled
// and every dialog gives an empty path: there is no one to ask.
std::unique_ptr<交互服务> 创建系统交互服务(std::function<void*()> 所有者);
