// An interaction whose every box and dialog is a span of a modal count (the shell's close gate)
// while it is up: the IDE's own one, and the blueprint editor's, whose boxes its window owns.
#pragma once
#include "ide/base/交互服务.h"
#include "ide/base/模态计数.h"

class 计数交互服务 final : public 交互服务 {
public:
    计数交互服务(交互服务& 内层, 模态计数& 计数) : 内层_(内层), 计数_(计数) {}

    框答复枚举 消息框(const std::string& 文本, const std::string& 标题, 框图标枚举 图标, 框按钮枚举 按钮) override;
    std::string 选择打开文件(const std::vector<文件筛选>& 筛选, size_t 路径上限) override;
    std::string 选择保存文件(const std::vector<文件筛选>& 筛选, const std::string& 默认扩展) override;
    std::string 选择文件夹(const std::string& 提示) override;
    bool 输入文本(const std::string& 文本, const std::string& 标题, std::string& 值) override;

private:
    交互服务& 内层_;
    模态计数& 计数_;
};
