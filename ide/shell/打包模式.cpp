#include "ide/shell/打包模式.h"
#include "core/文本转换.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"

std::string 执行嵌入源码(const std::string& 源码) {
    try {
        词法分析器 词法(源码);
        auto 令牌 = 词法.分析();
        语法分析器 语法(令牌);
        auto 程序 = 语法.解析();
        解释器 解;
        解.执行(程序);
        return {};
    } catch (const Lumo异常& 异常) {
        return "未捕获的Lumo异常(行" + std::to_string(异常.行号) + "): " + utf32转utf8(异常.值对象.转文本());
    } catch (const std::exception& 异常) {
        return 异常.what();
    }
}
