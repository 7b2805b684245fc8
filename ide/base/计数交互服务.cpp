/*
 * Each method opens a 模态计数::区间 on 计数_ for the length of the inner call, so the count is left when
 * the call returns or throws. The arguments are forwarded unchanged to 内层_.
 */
#include "ide/base/计数交互服务.h"

框答复枚举 计数交互服务::消息框(const std::string& 文本, const std::string& 标题, 框图标枚举 图标, 框按钮枚举 按钮) {
    模态计数::区间 区(&计数_);
    return 内层_.消息框(文本, 标题, 图标, 按钮);
}

std::string 计数交互服务::选择打开文件(const std::vector<文件筛选>& 筛选, size_t 路径上限) {
    模态计数::区间 区(&计数_);
    return 内层_.选择打开文件(筛选, 路径上限);
}

std::string 计数交互服务::选择保存文件(const std::vector<文件筛选>& 筛选, const std::string& 默认扩展) {
    模态计数::区间 区(&计数_);
    return 内层_.选择保存文件(筛选, 默认扩展);
}

std::string 计数交互服务::选择文件夹(const std::string& 提示) {
    模态计数::区间 区(&计数_);
    return 内层_.选择文件夹(提示);
}

bool 计数交互服务::输入文本(const std::string& 文本, const std::string& 标题, std::string& 值) {
    模态计数::区间 区(&计数_);
    return 内层_.输入文本(文本, 标题, 值);
}
