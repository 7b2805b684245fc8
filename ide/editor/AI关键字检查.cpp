#include "ide/editor/AI关键字检查.h"
#include <iterator>

namespace {

constexpr std::u16string_view 保留词[] = {u"向量加", u"向量乘", u"张量重塑", u"模型载入", u"模型微调",
                                          u"前向推理", u"批量预测", u"点积",     u"向量",     u"张量"};

}  // namespace

宽字符串 检查AI关键字(宽视图 文本) {
    // One pass over the declarations: the smallest (word, kind) pair met is the one the word-by-word
    // search would report first.
    constexpr size_t 无 = SIZE_MAX;
    size_t 最佳 = 无;
    for (size_t 位 = 0; 位 + 3 <= 文本.size(); ++位) {
        size_t 种类;
        if (宽处等于(文本, 位, u"变量 ")) 种类 = 0;
        else if (宽处等于(文本, 位, u"常量 ")) 种类 = 1;
        else continue;
        for (size_t k = 0; k < std::size(保留词); ++k)
            if (宽处等于(文本, 位 + 3, 保留词[k])) {
                最佳 = std::min(最佳, k * 2 + 种类);
                break;  // later words in the order could only rank lower
            }
    }
    if (最佳 == 无) return {};
    宽字符串 消息 = 宽词(u"WX021 词法错误: AI关键字\"");
    消息 += 宽词(保留词[最佳 / 2]);
    消息 += 宽词(最佳 % 2 == 0 ? u"\"不可用作自定义变量名" : u"\"不可用作自定义常量名");
    return 消息;
}
