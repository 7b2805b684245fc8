// The interaction the IDE's flows go through: the one the IDE was given (the system's, or a test's
// fake), each box and dialog a span of the close gate while it is up.
#pragma once
#include "ide/base/交互服务.h"
#include "ide/shell/关闭闸门.h"

class 计数交互服务 final : public 交互服务 {
public:
    计数交互服务(交互服务& 内层, 关闭闸门& 闸门) : 内层_(内层), 闸门_(闸门) {}

    框答复枚举 消息框(const std::string& 文本, const std::string& 标题, 框图标枚举 图标, 框按钮枚举 按钮) override;
    std::string 选择打开文件(const std::vector<文件筛选>& 筛选, size_t 路径上限) override;
    std::string 选择保存文件(const std::vector<文件筛选>& 筛选, const std::string& 默认扩展) override;
    std::string 选择文件夹(const std::string& 提示) override;
    bool 输入文本(const std::string& 文本, const std::string& 标题, std::string& 值) override;

private:
    交互服务& 内层_;
    关闭闸门& 闸门_;
};
